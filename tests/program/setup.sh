# Shared start of the program tests, sourced with the game program as $1: `game`, a scratch
# folder `work` removed on exit, and `fail MESSAGE`.
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# For the tests that draw: pictures render offscreen, and Mesa keeps allocations, so the
# address sanitizer's leak report is off there.
draws_pictures() {
  export ASAN_OPTIONS=detect_leaks=0
  export SDL_VIDEODRIVER=offscreen
}
