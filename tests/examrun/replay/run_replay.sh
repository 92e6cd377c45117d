#!/usr/bin/env bash
# Runs a replay sitting on a copy of a test folder and checks the outcome:
#   run_replay.sh EXAMRUN FOLDER ACTIONS EXPECTED_CODE [SEED] [grep patterns the transcript must hold...]
# The test folder must come back byte for byte (the bank restored, no OrigQ.dat left).
set -u
examrun=$1 folder=$2 actions=$3 expected=$4 seed=${5:-1}
shift 5 || shift $#
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$folder" "$work/test"
"$examrun" --seed "$seed" --replay "$actions" --transcript "$work/out.tsv" "$work/test/" 2>"$work/err.txt"
code=$?
status=0
if [ "$code" != "$expected" ]; then
  echo "exit code $code, expected $expected"; cat "$work/err.txt"; status=1
fi
if ! tail -n 1 "$work/out.tsv" | grep -q "^exit	$expected\$"; then
  echo "the transcript does not end with exit $expected"; status=1
fi
for pattern in "$@"; do
  grep -qE -- "$pattern" "$work/out.tsv" || { echo "transcript lacks: $pattern"; status=1; }
done
cmp -s "$folder/qzqd.dat" "$work/test/qzqd.dat" || { echo "the bank was not restored"; status=1; }
[ ! -e "$work/test/OrigQ.dat" ] || { echo "OrigQ.dat was left behind"; status=1; }
[ "$status" = 0 ] || { echo "--- transcript"; cat "$work/out.tsv"; }
exit $status
