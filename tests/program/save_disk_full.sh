#!/usr/bin/env bash
# A disk that fills mid-run, on a real small tmpfs (skipped where none can be mounted): the run
# tells the player, exits 4 naming what it could not save, and the store stays sound with
# everything saved before the disk filled; restarted with space, the game carries on and saves.
# A read-only folder is told and exits 4 in the same way.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
export ASAN_OPTIONS=detect_leaks=0
disk="$work/disk"
mkdir "$disk"
if ! mount -t tmpfs -o size=4m tmpfs "$disk" 2>/dev/null; then
  echo "SKIP: no tmpfs can be mounted here (needs root in a namespace that allows mounts)"
  exit 77
fi
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; umount "$disk" 2>/dev/null || true; rm -rf "$work"' EXIT
data="$disk/data"
mkdir "$data"
told="the player is told: Progress can't be saved right now"

stored() {  # KEY: the stored integer, or -1
  python3 - "$data/prefs.db" "$1" <<'PY'
import sqlite3, sys
db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
row = db.execute("SELECT value FROM prefs WHERE key = ?", (sys.argv[2],)).fetchone()
print(row[0] if row else -1)
PY
}

# Run 1: the disk fills once the first level is saved.
"$game" --headless --autoplay 3 --seed 1 --data-dir "$data" >"$work/run1.log" 2>&1 &
pid=$!
for _ in $(seq 1 1200); do
  grep -q "Autoplay: level 1 finished" "$work/run1.log" && [ "$(stored curSelectLevel)" -ge 2 ] && break
  kill -0 $pid 2>/dev/null || fail "the run ended early: $(tail -5 "$work/run1.log")"
  sleep 0.05
done
before=$(stored curSelectLevel)
[ "$before" -ge 2 ] || fail "level 1 was never saved"
dd if=/dev/zero of="$disk/filler" bs=64k >/dev/null 2>&1 || true
set +e
wait $pid
code=$?
set -e
pid=
[ $code -eq 4 ] || fail "a run whose disk filled exited $code, not 4: $(tail -5 "$work/run1.log")"
grep -q "$told" "$work/run1.log" || fail "the player was not told"
[ "$(grep -c "$told" "$work/run1.log")" -eq 1 ] || fail "the tip came more than once in one failure episode"
grep -q "Saving: not saved at exit: .*curSelectLevel" "$work/run1.log" || fail "the exit does not say what was not saved"
python3 - "$data/prefs.db" <<'PY' || fail "the store is damaged"
import sqlite3, sys
db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
assert db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
PY
after=$(stored curSelectLevel)
[ "$after" -ge "$before" ] || fail "the stored level went back from $before to $after"
python3 -c "import json,sys; json.load(open(sys.argv[1]))" "$data/lrewd.rec" || fail "lrewd.rec does not parse"

# Run 2: space again; the game goes on from the stored level and saves.
rm -f "$disk/filler"
"$game" --headless --autoplay 1 --seed 2 --data-dir "$data" >"$work/run2.log" 2>&1 \
  || fail "the restart with space failed: $(tail -5 "$work/run2.log")"
grep -q "Saving: everything is saved" "$work/run2.log" || fail "the restart did not save everything"
! grep -q "$told" "$work/run2.log" || fail "the restart told of failing saves"
[ "$(stored curSelectLevel)" -gt "$after" ] || fail "the restart's level was not saved"

# A read-only folder: the player's progress shows, the tip comes, and the run exits 4.
level=$(stored curSelectLevel)
mount -o remount,ro "$disk"
set +e
"$game" --headless --seconds 1 --seed 3 --data-dir "$data" >"$work/run3.log" 2>&1
code=$?
set -e
mount -o remount,rw "$disk"
[ $code -eq 4 ] || fail "a run on a read-only folder exited $code, not 4: $(tail -5 "$work/run3.log")"
grep -q "$told" "$work/run3.log" || fail "the player was not told on a read-only folder"
[ "$(stored curSelectLevel)" -eq "$level" ] || fail "the read-only run changed the store"
echo "disk full: exit 4, told once, level $before kept (stored $after); restart saved level $level; read-only: exit 4"
