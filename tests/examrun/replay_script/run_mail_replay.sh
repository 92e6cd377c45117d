#!/usr/bin/env bash
# A replayed sitting whose script mails its results to a real SMTP server on the loopback address
# (tests/support/smtp_server.py, run with the system's Python that has aiosmtpd):
#   run_mail_replay.sh TESTMAKER EXAMRUN SOURCE_DIR NAME CHECK.py [transcript patterns...]
# NAME.yaml, NAME.qs and the assets are copied with "@SMTP@" in the script replaced by the server's
# address; the sitting replays NAME.replay through run_script_replay.sh; then CHECK.py reads what
# the server received (message1.json, message2.json, ... in the server's folder).
set -u
testmaker=$1 examrun=$2 here=$3 name=$4 check=$5
shift 5
work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/server" "$work/source"
mkfifo "$work/server_in"
/usr/bin/python3 "$here/../../support/smtp_server.py" normal "$work/server/" <"$work/server_in" >"$work/server_out" 2>&1 &
server_pid=$!
exec 3>"$work/server_in"   # the server stops when this closes
for _ in $(seq 900); do grep -q '^port ' "$work/server_out" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/^port //p' "$work/server_out")
[ -n "$port" ] || { echo "the SMTP server did not start"; cat "$work/server_out"; exit 1; }
cp "$here"/* "$work/source/"
sed -i "s/@SMTP@/127.0.0.1:$port/" "$work/source/$name.qs"
status=0
QT_QPA_PLATFORM=offscreen "$here/run_script_replay.sh" "$testmaker" "$examrun" "$work/source/$name.yaml" \
  "$work/source/$name.replay" 0 1 "$@" || status=1
/usr/bin/python3 "$check" "$work/server" || status=1
exit $status
