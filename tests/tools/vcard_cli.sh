#!/usr/bin/env bash
# kelvaro-device import and export as processes: standard input and output through "-", the
# summary, the exit codes.
set -u
device=$1
fixtures=$2
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

out=$("$device" --device-dir dev import - < "$fixtures/web_40.vcf")
rc=$?
[ $rc -eq 0 ] || fail "import from standard input ended with $rc: $out"
[ "$(echo "$out" | head -1)" = "imported 1 contact" ] || fail "summary: $out"

"$device" --device-dir dev export --version 2.1 - > out.vcf 2> err.txt
rc=$?
[ $rc -eq 0 ] || fail "export ended with $rc"
grep -q '^VERSION:2.1' out.vcf || fail "no 2.1 card: $(cat out.vcf)"
grep -q '^FN:Anna Berg' out.vcf || fail "no name: $(cat out.vcf)"
[ "$(head -1 err.txt)" = "exported 1 contact" ] || fail "export said: $(cat err.txt)"

"$device" --device-dir dev export all.vcf 2> /dev/null || fail "export to a file failed"
out=$("$device" --device-dir other import all.vcf)
[ "$(echo "$out" | head -1)" = "imported 1 contact" ] || fail "reading the export back: $out"
"$device" --device-dir dev export missing/all.vcf 2> err.txt
[ $? -eq 2 ] || fail "export into a missing folder did not end with 2"
grep -q "cannot write missing/all.vcf" err.txt || fail "export said: $(cat err.txt)"

"$device" --device-dir dev export --id 99 x.vcf 2> err.txt
[ $? -eq 2 ] || fail "export of a missing contact did not end with 2"
[ ! -e x.vcf ] || fail "a failed export left a file"

head -c 5000 /dev/urandom > noise.vcf
"$device" --device-dir dev import noise.vcf > /dev/null 2> err.txt
[ $? -eq 2 ] || fail "noise did not end with 2"
grep -q "noise.vcf: not a vCard file" err.txt || fail "noise said: $(cat err.txt)"
# A 2.1 card in Windows-1251 naming no charset: decoded, and the summary says so.
printf 'BEGIN:VCARD\r\nVERSION:2.1\r\nN:\xc8\xe2\xe0\xed\xee\xe2;\xcf\xb8\xf2\xf0\r\nEND:VCARD\r\n' > cp1251.vcf
out=$("$device" --device-dir cs import cp1251.vcf) || fail "cp1251 import ended with $?"
echo "$out" | grep -q "^decoded as WINDOWS-1251 (8-bit text naming no charset): cp1251.vcf: card 1 (line 1)$" ||
    fail "cp1251 summary: $out"
"$device" --device-dir cs list | grep -q "first=Пётр" ||
    fail "cp1251 name: $("$device" --device-dir cs list)"

# Duplicates already stored: listed, then joined.
"$device" --device-dir dup add first=Anna last=Berg mobile="+46 70 123 45 67" > /dev/null
"$device" --device-dir dup add first=Anna last=Berg mobile="070-123 45 67" home="+46 8 555 010 00" > /dev/null
out=$("$device" --device-dir dup duplicates)
[ "$out" = "$(printf '1\tBerg, Anna\trepeated by 2\n1 contact repeats an earlier one (duplicates --merge joins them)')" ] ||
    fail "duplicates said: $out"
out=$("$device" --device-dir dup duplicates --merge) || fail "duplicates --merge ended with $?"
echo "$out" | grep -q "^joined 1 contact into the earlier one$" || fail "duplicates --merge said: $out"
[ "$("$device" --device-dir dup list | wc -l)" -eq 1 ] || fail "not joined: $("$device" --device-dir dup list)"
"$device" --device-dir dup list | grep -q "home=+46 8 555 010 00" || fail "the second number was lost"

# The call log: seeded, added to, listed the newest first, cleared.
out=$("$device" --device-dir log seed 20 --seed 3 --calls 50) || fail "seed --calls ended with $?"
[ "$out" = "seeded 20 contacts and 50 calls (seed 3)" ] || fail "seed said: $out"
[ "$("$device" --device-dir log calllog list | wc -l)" -eq 50 ] || fail "not 50 calls"
"$device" --device-dir log calllog add missed withheld --at 2030-01-02T03:04:05Z --duration 9 ||
    fail "calllog add ended with $?"
"$device" --device-dir log calllog add outgoing "+7 912 000-00-01" --at "2029-12-31 23:00" ||
    fail "calllog add ended with $?"
[ "$("$device" --device-dir log calllog list | head -2)" = "$(printf '2030-01-02 03:04:05\tmissed\twithheld\t9\n2029-12-31 23:00:00\toutgoing\t+7 912 000-00-01\t0')" ] ||
    fail "calllog list: $("$device" --device-dir log calllog list | head -3)"
[ "$("$device" --device-dir log calllog clear)" = "removed 52 calls" ] || fail "calllog clear"
[ -z "$("$device" --device-dir log calllog list)" ] || fail "the log was not cleared"
"$device" --device-dir log list | grep -q . || fail "clearing the log touched the contacts"
echo "vcard cli: all passed"
