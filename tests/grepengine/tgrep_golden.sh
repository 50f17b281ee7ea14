#!/usr/bin/env bash
# tgrep_golden.sh GOLDEN [EMULATOR] TGREP: runs tgrep (through the emulator, for the
# Windows builds) with a table of options over a fixture tree and compares its items, with
# the tree's own path written as DIR and '\' as '/', to the golden file. Every build must
# give the same items. With TGREP_GOLDEN_UPDATE=1 it rewrites the golden file instead.
set -euo pipefail
set -f  # the masks are tgrep's to expand
golden=$1
shift
run=("$@")

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/deep" "$tree/docs" "$tree/.hidden" "$tree/loop"
# A link back up the tree: Wine shows it as a directory, which the walk must not enter again
# (natively a linked directory is never walked).
ln -s .. "$tree/loop/up"
printf 'looped needle\n' >"$tree/loop/l.txt"
printf 'int main(void)\n{\n  return needle;\n}\n' >"$tree/src/main.c"
printf 'needle at start\nmiddle\nNEEDLE upper\nneedles plural\nend needle' >"$tree/src/notail.c"
printf 'dos line\r\nneedle dos\r\nlone\rcr needle\r\n\x1aneedle after ctrl-z\r\n' >"$tree/src/dos.txt"
printf '' >"$tree/src/empty.txt"
printf 'abcd ab\nabcd\nab\n' >"$tree/docs/words.txt"
printf 'caf\xe9 needle\nCAF\xc9\n' >"$tree/docs/latin1.txt"
printf 'secret needle\n' >"$tree/.hidden/h.txt"
awk 'BEGIN { for (i = 1; i <= 20000; i++) { if (i % 1500 == 0) print "line " i " needle"; else print "line " i } }' \
  >"$tree/src/deep/big.txt"
awk 'BEGIN { s = ""; for (i = 0; i < 100000; i++) s = s "x"; print "short"; printf "%sneedle", s }' \
  >"$tree/src/deep/long.txt"

cases=(
  "-r needle"
  "-r -i needle"
  "-r -w ab"
  "-r -x ab"
  "-r -c needle"
  "-r -l needle"
  "-r -L needle"
  "-r -v -c needle"
  "-r -B 2 -A 1 needle"
  "-r -g *.c -g m*.* needle"
  "-F -e needle -e middle DIR/src"
  "-e needle -e middle DIR/src"
  "-r -c -e EMPTY DIR/docs"
  "-r -s -A x needle"
  "-r -i -w CAF"
  "-r -G ne*dle"
  "-r -E need(le|ful)s?$"
  "-r -E -x line.1500.needle"
  "-r -i -E ^NEE+DLE"
  "-r -w -G need.e"
  "-r -E -c x{3}needle"
  "-r -G \\(ne\\)edle\\|middle"
  "-r -G -w n\\(e\\)\\\\1dle"
  "-r -E (needle"
  "-r -G a\\{1"
)

out=$(mktemp)
for c in "${cases[@]}"; do
  args=()
  dirGiven=0
  for a in $c; do
    a=$(printf '%b' "$a")
    case $a in
      DIR*) a=$tree${a#DIR}; dirGiven=1 ;;
      EMPTY) a= ;;
    esac
    args+=("$a")
  done
  [ $dirGiven = 1 ] || args+=("$tree")
  status=0
  printf '== %s\n' "$c" >>"$out"
  "${run[@]}" "${args[@]}" >"$out.items" 2>"$out.errors" || status=$?
  # Paths: Z:\tmp\x\a.c under Wine, /tmp/x/a.c natively; both become DIR/a.c.
  sed -e 's|\\|/|g' -e "s|^Z:${tree}|DIR|" -e "s|^${tree}|DIR|" "$out.items" >>"$out"
  # Standard error is a text stream: CR LF on Windows.
  tr -d '\r' <"$out.errors" | sed 's/^/stderr: /' >>"$out"
  printf '== status %d\n' "$status" >>"$out"
done

if [ "${TGREP_GOLDEN_UPDATE:-0}" = 1 ]; then
  cp "$out" "$golden"
  echo "updated $golden"
  exit 0
fi
if ! diff -u "$golden" "$out"; then
  echo "tgrep's items differ from $golden" >&2
  exit 1
fi
rm -f "$out" "$out.items" "$out.errors"
