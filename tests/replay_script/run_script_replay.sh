#!/usr/bin/env bash
# Builds a test folder from a YAML source with testmaker, runs a replay sitting on it and checks
# the transcript:
#   run_script_replay.sh TESTMAKER EXAMRUN SOURCE.yaml ACTIONS EXPECTED_CODE SEED [patterns...]
# The patterns (extended regular expressions) must match transcript lines in the order given;
# a pattern starting with "!" must match no line at all. The folder must come back as it was
# built (the bank restored, no OrigQ.dat left).
set -u
testmaker=$1 examrun=$2 source=$3 actions=$4 expected=$5 seed=$6
shift 6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$testmaker" build "$source" "$work/built" >"$work/build.txt" 2>&1; then
  echo "testmaker could not build $source"; cat "$work/build.txt"; exit 1
fi
cp -r "$work/built" "$work/test"
"$examrun" --seed "$seed" --replay "$actions" --transcript "$work/out.tsv" "$work/test/" 2>"$work/err.txt"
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
cmp -s "$work/built/qzqd.dat" "$work/test/qzqd.dat" || { echo "the bank was not restored"; status=1; }
[ ! -e "$work/test/OrigQ.dat" ] || { echo "OrigQ.dat was left behind"; status=1; }
[ "$status" = 0 ] || { echo "--- transcript"; cat "$work/out.tsv"; }
exit $status
