#!/usr/bin/env bash
# Builds a test folder from a YAML source with testmaker, runs a replay sitting on it and checks
# the transcript:
#   run_script_replay.sh TESTMAKER EXAMRUN SOURCE.yaml ACTIONS EXPECTED_CODE SEED [patterns...]
# The patterns (extended regular expressions) must match transcript lines in the order given;
# a pattern starting with "!" must match no line at all; "@NAME@PATTERN" must match a line of the
# file NAME that the sitting left in the test folder. The folder must come back as it was
# built (the bank restored, no OrigQ.dat left).
# With PRINTED_TEXT set, print jobs go to PDF files (--print-to) and the first job's text must
# match that pattern (checked with pdftotext where it is installed).
set -u
testmaker=$1 examrun=$2 source=$3 actions=$4 expected=$5 seed=$6
shift 6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$testmaker" build "$source" "$work/built" >"$work/build.txt" 2>&1; then
  echo "testmaker could not build $source"; cat "$work/build.txt"; exit 1
fi
cp -r "$work/built" "$work/test"
print_args=()
if [ -n "${PRINTED_TEXT:-}" ]; then
  mkdir -p "$work/printed"
  print_args=(--print-to "$work/printed")
fi
"$examrun" --seed "$seed" "${print_args[@]}" --replay "$actions" --transcript "$work/out.tsv" "$work/test/" 2>"$work/err.txt"
code=$?
status=0
if [ "$code" != "$expected" ]; then
  echo "exit code $code, expected $expected"; cat "$work/err.txt"; status=1
fi
if ! tail -n 1 "$work/out.tsv" | grep -q "^exit	$expected\$"; then
  echo "the transcript does not end with exit $expected"; status=1
fi
line=0
for pattern in "$@"; do
  if [ "${pattern:0:1}" = "@" ]; then
    file=${pattern#@}; file=${file%%@*}; wanted=${pattern#@*@}
    grep -qE -- "$wanted" "$work/test/$file" 2>/dev/null || { echo "$file lacks: $wanted"; status=1; }
    continue
  fi
  if [ "${pattern:0:1}" = "!" ]; then
    if grep -qE -- "${pattern:1}" "$work/out.tsv"; then echo "transcript holds: ${pattern:1}"; status=1; fi
    continue
  fi
  found=$(tail -n +"$((line + 1))" "$work/out.tsv" | grep -nE -m1 -- "$pattern" | cut -d: -f1)
  if [ -z "$found" ]; then
    echo "transcript lacks (after line $line): $pattern"; status=1
  else
    line=$((line + found))
  fi
done
if [ -n "${PRINTED_TEXT:-}" ]; then
  pdf=$(ls "$work/printed"/*.pdf 2>/dev/null | head -n 1)
  if [ -z "$pdf" ]; then
    echo "nothing was printed"; status=1
  elif command -v pdftotext >/dev/null && ! pdftotext "$pdf" - | grep -qE -- "$PRINTED_TEXT"; then
    echo "the printed page lacks: $PRINTED_TEXT"; pdftotext "$pdf" -; status=1
  fi
fi
cmp -s "$work/built/qzqd.dat" "$work/test/qzqd.dat" || { echo "the bank was not restored"; status=1; }
[ ! -e "$work/test/OrigQ.dat" ] || { echo "OrigQ.dat was left behind"; status=1; }
[ "$status" = 0 ] || { echo "--- transcript"; cat "$work/out.tsv"; }
exit $status
