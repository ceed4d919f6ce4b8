#!/usr/bin/env bash
# A broken root template is a start-up error naming the file, exit code 1, never a game that runs
# on with nothing in it: the start root and the service root, each cut short in a copy of the
# shipped resources.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
resources="$(cd "$(dirname "$0")/../../resources" && pwd)"

for root in GameStartRoot NuvServiceRoot; do
  copy="$work/res-$root"
  cp -rs "$resources" "$copy"
  rm "$copy/Prefabs/$root.prefab.json"
  head -c 40 "$resources/Prefabs/$root.prefab.json" >"$copy/Prefabs/$root.prefab.json"
  set +e
  "$game" --headless --seconds 60 --channel Brisel --resources "$copy" --data-dir "$work/d-$root" >"$work/$root.log" 2>&1
  code=$?
  set -e
  [ $code -eq 1 ] || fail "with a broken $root the game exited $code, not 1: $(tail -3 "$work/$root.log")"
  grep -q "The game cannot start: .*Prefabs/$root" "$work/$root.log" \
    || fail "the start-up error does not name Prefabs/$root: $(grep -i error "$work/$root.log" | head -3)"
  grep -q "Template Prefabs/$root does not parse" "$work/$root.log" || fail "the broken file is not named: $(grep -i error "$work/$root.log" | head -3)"
done
echo "broken roots: ok"
