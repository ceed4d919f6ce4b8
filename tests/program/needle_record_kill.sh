#!/usr/bin/env bash
# The pimple needle's site record ("PiPo.rec") survives the game being killed at any moment,
# in the middle of writing it too: after every kill it is missing (never written yet) or a whole
# rotation, the sites of one level taken out of the last one; a following run goes on from it.
#   needle_record_kill.sh GAME RESOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/setup.sh"
resources="$2"
data="$work/data"
mkdir -p "$data"
# Level 14 starts with the pimple needle.
python3 - "$data/prefs.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID")
db.execute("INSERT OR REPLACE INTO prefs VALUES ('curSelectLevel', 'int', 14)")
db.commit()
PY

python3 - "$game" "$data" "$resources" <<'PY'
import json, os, random, signal, subprocess, sys, time
game, data, resources = sys.argv[1:4]
record = os.path.join(data, "PiPo.rec")
sites = len(json.load(open(os.path.join(resources, "Obstacle_Pimple_Pos_Parent.prefab.json")))["children"])
assert sites >= 3, "the outer ear has %d pimple sites" % sites
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ASAN_OPTIONS="detect_leaks=0")


def read():
    if not os.path.exists(record):
        return None
    text = open(record).read()
    try:
        free = json.loads(text)
    except ValueError:
        sys.exit("FAIL: the record is broken: %r" % text)
    assert isinstance(free, list) and all(isinstance(s, int) for s in free), text
    assert len(set(free)) == len(free) and all(0 <= s < sites for s in free), text
    assert text == json.dumps(free, separators=(",", ":")), "written with spaces: %r" % text
    return free


def check_rotation(before, after, what):
    # A level takes 2 or 3 sites out of the free ones; only a list too short to give them all
    # is refilled.
    if after is None or after == before or before is None or len(before) < 3:
        return
    gone = set(before) - set(after)
    assert set(after) < set(before) and len(gone) in (2, 3), "%s: %s then %s" % (what, before, after)


def mtime(path):
    try:
        return os.path.getmtime(path)
    except FileNotFoundError:  # renamed into place between two looks
        return None


def run(seed, kill_at=None):
    """Starts a run; kills it the moment its temporary record appears, or at kill_at seconds."""
    tmp = record + ".tmp"
    stale = mtime(tmp)
    proc = subprocess.Popen([game, "--headless", "--autoplay", "1", "--seed", str(seed), "--data-dir", data],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    start = time.time()
    mid_write = False
    while proc.poll() is None:
        if kill_at is None:
            seen = mtime(tmp)
            if seen is not None and seen != stale:
                proc.send_signal(signal.SIGKILL)
                mid_write = True
                break
            if time.time() - start > 60:
                proc.send_signal(signal.SIGKILL)
                break
            time.sleep(0.0002)
        else:
            if time.time() - start > kill_at:
                proc.send_signal(signal.SIGKILL)
                break
            time.sleep(0.01)
    proc.wait()
    return mid_write


before = read()
mid_writes = 0
for seed in range(1, 11):
    mid_writes += run(seed)
    after = read()
    check_rotation(before, after, "kill %d" % seed)
    before = after
    if mid_writes >= 3:
        break
if mid_writes == 0:
    sys.exit("FAIL: no kill landed while the record was being written")
rng = random.Random(5)
for seed in range(20, 26):
    run(seed, kill_at=rng.uniform(0.5, 4.0))
    after = read()
    check_rotation(before, after, "kill at a random moment, seed %d" % seed)
    before = after
# A whole run after all that goes on with the rotation.
done = subprocess.run([game, "--headless", "--autoplay", "1", "--seed", "7", "--data-dir", data],
                      stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, timeout=240)
assert done.returncode == 0, done.stderr.decode(errors="replace")[-2000:]
after = read()
assert after is not None, "no record after a whole level"
check_rotation(before, after, "the whole run")
print("killed %d times while writing; the record stayed whole" % mid_writes)
PY
echo "needle record under kills: ok"
