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
echo "vcard cli: all passed"
