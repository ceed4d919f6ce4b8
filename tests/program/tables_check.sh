#!/usr/bin/env bash
# The designers' checker from the outside: clean on the shipped content, non-zero with the place
# of the fault on a broken copy, 2 on a usage error.
set -euo pipefail
checker="$1"
resources="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$checker" "$resources" >"$work/shipped.out" 2>&1 || { cat "$work/shipped.out" >&2; fail "the shipped content is not clean"; }
grep -q "clean" "$work/shipped.out" || fail "no clean message for the shipped content"

# A copy whose level 1 reward range lost its comma (row 2, column of 奖励随机范围).
mkdir -p "$work/broken"
cp -r "$resources/_GLD" "$work/broken/"
cp "$resources"/language_*.txt "$work/broken/"
range_col="$(head -1 "$resources/_GLD/LevelGLD_Android.csv" | sed '1s/^\xEF\xBB\xBF//' | tr -d '\r' | tr ',' '\n' | grep -n '^奖励随机范围$' | cut -d: -f1)"
[ -n "$range_col" ] || fail "the level table has no reward range column"
sed -i '2s/"\([0-9]*\),\([0-9]*\)"/\1 \2/' "$work/broken/_GLD/LevelGLD_Android.csv"
status=0
"$checker" "$work/broken" >"$work/broken.out" 2>&1 || status=$?
[ "$status" -eq 1 ] || { cat "$work/broken.out" >&2; fail "a broken copy exited $status, not 1"; }
grep -q "^_GLD/LevelGLD_Android.csv:2:$range_col: reward range .* has no comma" "$work/broken.out" \
  || { cat "$work/broken.out" >&2; fail "the broken range was not reported at row 2, column $range_col"; }

# Usage errors.
status=0
"$checker" "$work/nowhere" >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "a missing folder exited $status, not 2"
status=0
"$checker" "$resources" extra >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "two arguments exited $status, not 2"
status=0
"$checker" --frobnicate >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "an unknown option exited $status, not 2"
"$checker" --help | grep -q "usage: otoclinic-tables" || fail "no usage text for --help"
echo "tables check: ok"
