#!/usr/bin/env bash
# tgrep_faults.sh [EMULATOR] TGREP: what tgrep does with its own output: results written into
# the searched tree leave that file out (it would feed on itself), and results that cannot
# be written end with status 3 and a message, never with success; a pattern nested too deep
# ends the same way before anything is searched; a tree too deep to walk ends with status 2.
set -uo pipefail
run=("$@")
# The test's own standard output is what is tested: Wine runs the program straight, not
# through ctest's emulator, which passes the output on through files of its own.
[ $# = 2 ] && run=(wine "$2")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
for i in 1 2 3 4 5 6 7 8; do printf 'needle %d\n' "$i" >"$tree/a$i.txt"; done

# The output file lies in the tree, created before the walk reaches it.
status=0
timeout 60 "${run[@]}" -r needle "$tree" >"$tree/out.txt" 2>"$tree/err.log" || status=$?
[ "$status" = 2 ] || fail "output in the tree: status $status, expected 2"
items=$(tr -d '\r' <"$tree/out.txt")
last=$(printf '%s\n' "$items" | tail -n 1)
case $last in
  *out.txt:\ input\ file\ is\ also\ the\ output) ;;
  *) fail "output in the tree: last item '$last'" ;;
esac
lines=$(printf '%s\n' "$items" | awk -F'|' 'NF >= 4' | wc -l)
[ "$lines" = 8 ] || fail "output in the tree: $lines line items, expected 8"
rm -f "$tree/out.txt" "$tree/err.log"

# Standard output open for reading only: every write fails.
status=0
"${run[@]}" -r needle "$tree" 1<"$tree/a1.txt" 2>"$tree/err.log" || status=$?
[ "$status" = 3 ] || fail "unwritable output: status $status, expected 3"
tr -d '\r' <"$tree/err.log" | awk '/^tgrep: cannot write the results: / { found = 1 } END { exit !found }' ||
  fail "unwritable output: message '$(cat "$tree/err.log")'"
rm -f "$tree/err.log"

# A full disk, where the system has one to offer.
if [ ${#run[@]} = 1 ] && [ -w /dev/full ]; then
  status=0
  "${run[@]}" -r needle "$tree" >/dev/full 2>"$tree/err.log" || status=$?
  [ "$status" = 3 ] || fail "full disk: status $status, expected 3"
  awk '/^tgrep: cannot write the results: / { found = 1 } END { exit !found }' "$tree/err.log" ||
    fail "full disk: message '$(cat "$tree/err.log")'"
fi
# Groups nested 8000 deep overflowed the stack of the regular-expression compiler.
deep=$(awk 'BEGIN { for (i = 0; i < 8000; i++) printf "("; printf "needle"; for (i = 0; i < 8000; i++) printf ")" }')
status=0
"${run[@]}" -E -e "$deep" "$tree" >"$tree/out.log" 2>"$tree/err.log" || status=$?
[ "$status" = 3 ] || fail "deep nesting: status $status, expected 3"
[ "$(tr -d '\r' <"$tree/err.log")" = "Regular expression too big" ] || fail "deep nesting: message '$(cat "$tree/err.log")'"
[ ! -s "$tree/out.log" ] || fail "deep nesting: items printed"
rm -f "$tree/out.log" "$tree/err.log"

# A tree deeper than the walk goes (natively) or than the system's paths reach (Windows): what
# is left out ends with status 2, its item hidden by -s but never the status.
deep_tree="$tree/deep"
deep_dir="$deep_tree"
for i in $(seq 1 130); do deep_dir="$deep_dir/d"; done
mkdir -p "$deep_dir"
printf 'needle\n' >"$deep_tree/hit.txt"
printf 'needle\n' >"$deep_dir/hit.txt"
for quiet in "" -s; do
  status=0
  "${run[@]}" -r $quiet needle "$deep_tree" >"$tree/out.log" 2>"$tree/err.log" || status=$?
  [ "$status" = 2 ] || fail "deep tree ${quiet:-without -s}: status $status, expected 2"
  errors=$(tr -d '\r' <"$tree/out.log" | awk '/^tarnw: .*: (nested too deeply \(more than 128 levels\)|\(206\))$/' | wc -l)
  expected=1
  [ -n "$quiet" ] && expected=0
  [ "$errors" = "$expected" ] || fail "deep tree ${quiet:-without -s}: $errors error items, expected $expected"
  tr -d '\r' <"$tree/out.log" | awk -F'|' '$1 ~ /deep.hit\.txt$/ { found = 1 } END { exit !found }' ||
    fail "deep tree ${quiet:-without -s}: the reachable file is not found"
done
rm -f "$tree/out.log" "$tree/err.log"
exit $((failures > 0))
