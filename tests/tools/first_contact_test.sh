#!/usr/bin/env bash
# A contact added with only its name parts shows in the list under the name the store files it
# as: "Last, First", or the order --file-as asks for.
set -u
device=$1
sim=$2
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch" || exit 1
export QT_QPA_PLATFORM=offscreen
fail() { echo "FAIL: $*"; exit 1; }

"$device" --device-dir device add first=Anna last=Berg > /dev/null || fail "add ended with $?"
"$device" --device-dir device add --file-as first-last first=Olof last=Lind company=Fjord \
    > /dev/null || fail "add --file-as ended with $?"
printf 'dump -\n' > dump.txt
out=$("$sim" --program-dir program --device-dir device dump.txt) || fail "sim ended with $?"
case $out in
    *'"list_text":"Berg, Anna"'*'"list_text":"Olof Lind"'*) ;;
    *) fail "list texts: $(grep -o '"list_text":"[^"]*"' <<< "$out")" ;;
esac
echo OK
