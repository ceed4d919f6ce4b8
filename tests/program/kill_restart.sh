#!/usr/bin/env bash
# Nothing saved is lost to a kill: autoplay runs from fresh folders are killed at seeded moments
# of their play and restarted on their folders; after every kill the store is whole and holds
# what was committed, the record files parse, and the progress and the coins never go back past
# what was saved (kill_restart.py says what is checked).
#   kill_restart.sh GAME
# OTO_KILLS sets the number of kills (default 4; OTO_KILLS=100 for a long run), OTO_KILL_SEED the
# seed of their moments (default 1); kill_restart.py lists the other settings.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
python3 "$(dirname "$0")/kill_restart.py" "$game" "$work/data" "${OTO_KILLS:-4}" "${OTO_KILL_SEED:-1}" \
  || fail "a kill lost or damaged saved data"
echo "kill and restart: ok"
