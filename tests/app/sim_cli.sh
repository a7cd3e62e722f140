#!/usr/bin/env bash
# kelvaro-sim as a process: the program's exit code is the tool's, message boxes go to standard
# output, a bad script line is named and ends the run with 2.
set -u
sim=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

mkdir program
printf 'Current_skin=skins\\Blue\n' > program/Kelvaro.cfg
printf 'dump -\n' > ok.txt
out=$("$sim" --program-dir program --device-dir device ok.txt)
rc=$?
[ $rc -eq 1 ] || fail "missing skin ended with $rc"
[ "$out" = 'message-box Error: No "skins\Blue" skin for 320x240 screens -> ok' ] ||
    fail "missing skin printed: $out"

printf 'wait 100\n\nfrobnicate\ndump -\n' > bad.txt
out=$("$sim" --program-dir fresh --device-dir device bad.txt 2>err.txt)
rc=$?
[ $rc -eq 2 ] || fail "bad script ended with $rc"
[ "$(cat err.txt)" = "bad.txt:3: unknown command: frobnicate" ] || fail "error: $(cat err.txt)"
[ -z "$out" ] || fail "commands after the bad line ran: $out"

out=$("$sim" --program-dir fresh --device-dir device --screen 320x240 ok.txt /silent)
rc=$?
[ $rc -eq 0 ] || fail "good script ended with $rc"
case $out in
    '{"screen":0,"window":{"visible":false,"active":false},'*) ;;
    *) fail "dump: $out" ;;
esac
[ -f fresh/Kelvaro.cfg ] && [ -f fresh/skins/Default/skin.cfg ] || fail "fresh folder not filled"

"$sim" --pixel-format 556 ok.txt 2>/dev/null
[ $? -eq 2 ] || fail "a bad option does not end with 2"
echo OK
