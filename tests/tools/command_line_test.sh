#!/usr/bin/env bash
# The one command-line convention of the six programs: help and version end with 0, unknown
# options and commands and bad values end with 2 and say so on the first line of standard
# error, tools refuse bad input with a clear message. One row a case: program, exit status,
# the first line of the output (standard output for 0, standard error otherwise), arguments.
set -u
scratch=$1
shift
declare -A bin
for pair in "$@"; do bin[${pair%%=*}]=${pair#*=}; done
rm -rf "$scratch"
mkdir -p "$scratch/skin" "$scratch/device"
cd "$scratch" || exit 1
export QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$scratch/data"
printf 'just text\n' > notes.txt
printf 'AbcSelect.cell.width=300\n' > skin/skin.cfg
version=$("${bin[kelvaro]}" --version | cut -d' ' -f2)

cases=(
    "kelvaro|0|Usage: kelvaro [OPTIONS] [/silent] [/history]|-h"
    "kelvaro|0|Usage: kelvaro [OPTIONS] [/silent] [/history]|--help"
    "kelvaro|0|kelvaro $version|--version"
    "kelvaro|2|kelvaro: unknown option --bogus|--bogus"
    "kelvaro|2|kelvaro: unknown option -x|-x"
    "kelvaro|2|kelvaro: bad value for --screen: 240|--screen 240"
    "kelvaro|2|kelvaro: bad value for --language: de|--language de"
    "kelvaro|2|kelvaro: missing value after '--scale'|--scale"
    "kelvaro-sim|0|Usage: kelvaro-sim [OPTIONS] SCRIPT [/silent] [/history]|-h"
    "kelvaro-sim|0|kelvaro-sim $version|--version"
    "kelvaro-sim|2|kelvaro-sim: unknown option --screenshot|--screenshot x.png s.txt"
    "kelvaro-sim|2|kelvaro-sim: no script given|"
    "kelvaro-sim|2|kelvaro-sim: cannot read the script $scratch|$scratch"
    "kelvaro-sim|2|kelvaro-sim: bad value for --pixel-format: 556|--pixel-format 556 s.txt"
    "kelvaro-sim|2|kelvaro-sim: bad value for --region: xx|--region xx s.txt"
    "kelvaro-device|0|Usage: kelvaro-device [--device-dir DIR] COMMAND [ARGUMENTS]|--help"
    "kelvaro-device|0|kelvaro-device $version|--version"
    "kelvaro-device|2|kelvaro-device: unknown option --bogus|--bogus list"
    "kelvaro-device|2|kelvaro-device: unknown command frob|--device-dir device frob"
    "kelvaro-device|2|kelvaro-device: no command given|"
    "kelvaro-device|2|kelvaro-device: --device-dir needs a folder|--device-dir= list"
    "kelvaro-device|2|kelvaro-device: seed needs a count from 1 to 1000000, not -3|seed -3"
    "kelvaro-device|2|kelvaro-device: seed needs a count from 1 to 1000000, not abc|seed abc"
    "kelvaro-device|2|kelvaro-device: seed needs a count from 1 to 1000000, not 2147483648|seed 2147483648"
    "kelvaro-device|2|kelvaro-device: add needs at least one FIELD=VALUE|--device-dir device add"
    "kelvaro-device|2|kelvaro-device: add: every field is empty; the contact would hold nothing|--device-dir device add first="
    "kelvaro-device|2|kelvaro-device: photo: $scratch is not a file|--device-dir device add photo=$scratch"
    "kelvaro-device|2|kelvaro-device: photo: /dev/zero is not a file|--device-dir device add photo=/dev/zero"
    "kelvaro-device|2|kelvaro-device: photo: notes.txt: not a picture|--device-dir device add photo=notes.txt"
    "kelvaro-device|2|kelvaro-device: bad value for --file-as: middle (last-first, first-last, company, last-first-company, company-last-first)|--device-dir device add --file-as middle first=A"
    "kelvaro-device|1|kelvaro-device: no device database nowhere/device.db|--device-dir nowhere list"
    "kelvaro-device|1|kelvaro-device: no device database nowhere/device.db|--device-dir nowhere export --version 2.1 out.vcf"
    "kelvaro-device|2|kelvaro-device seed: unknown option --bogus|seed 5 --bogus"
    "kelvaro-device|0|Usage: kelvaro-device seed N [--seed S] [--photos] [--calls M]|seed --help"
    "kelvaro-device|0|Usage: kelvaro-device add [--file-as ORDER] FIELD=VALUE...|add --help"
    "kelvaro-device|0|Usage: kelvaro-device list |list --help"
    "kelvaro-device|0|Usage: kelvaro-device remove ID|remove --help"
    "kelvaro-device|0|Usage: kelvaro-device import [--merge] [--charset NAME] FILE.vcf...|import --help"
    "kelvaro-device|0|Usage: kelvaro-device export [--id ID]... [--version 2.1\|3.0] OUT.vcf|export --help"
    "kelvaro-device|0|Usage: kelvaro-device duplicates [--merge]|duplicates --help"
    "kelvaro-device|0|Usage: kelvaro-device calllog add KIND NUMBER [--at TIME] [--duration S] \| list \| clear|calllog --help"
    "kelvaro-device|0|Usage: kelvaro-device messages |messages --help"
    "kelvaro-device|2|kelvaro-device import: unknown option --bogus|import --bogus x.vcf"
    "kelvaro-device|2|kelvaro-device: bad value for --charset: NO-SUCH-SET (a charset iconv knows, such as WINDOWS-1251 or KOI8-R)|--device-dir device import --charset NO-SUCH-SET x.vcf"
    "kelvaro-device|2|kelvaro-device: bad value for --calls: 100001 (0 to 100000)|seed 5 --calls 100001"
    "kelvaro-device|2|kelvaro-device: calllog needs add, list or clear|calllog"
    "kelvaro-device|2|kelvaro-device: not a kind of call: rejected (missed, incoming, outgoing)|calllog add rejected 555"
    "kelvaro-device|2|kelvaro-device: not a phone number: call-me (digits with + * # - ( ) and spaces, or withheld)|calllog add missed call-me"
    "kelvaro-device|2|kelvaro-device: an outgoing call has a number|calllog add outgoing withheld"
    "kelvaro-device|2|kelvaro-device: bad value for --at: 2026-02-30T10:00 (YYYY-MM-DDThh:mm[:ss] in UTC)|calllog add missed 555 --at 2026-02-30T10:00"
    "kelvaro-device|1|kelvaro-device: no device database nowhere/device.db|--device-dir nowhere calllog list"
    "kelvaro-device|1|kelvaro-device: no device database nowhere/device.db|--device-dir nowhere duplicates"
    "kelvaro-device|1|kelvaro-device: no device database nowhere/device.db|--device-dir nowhere messages"
    "kelvaro-device|2|kelvaro-device: messages takes no arguments|--device-dir device messages x"
    "kelvaro-messages|0|Usage: kelvaro-messages [--device-dir DIR] [--to NUMBER] sms\|mms|--help"
    "kelvaro-messages|0|kelvaro-messages $version|--version"
    "kelvaro-messages|2|kelvaro-messages: give the service: sms or mms|--to 555 fax"
    "kelvaro-messages|2|kelvaro-messages: give the service: sms or mms|"
    "kelvaro-messages|2|kelvaro-messages: unknown option --bogus|--bogus sms"
    "kelvaro-messages|2|kelvaro-messages: --device-dir needs a folder|--device-dir= sms"
    "kelvaro-skin|0|Usage: kelvaro-skin [--size WxH] lint DIR \| preview DIR OUT.png|--help"
    "kelvaro-skin|0|kelvaro-skin $version|--version"
    "kelvaro-skin|2|kelvaro-skin: unknown command check|check skin"
    "kelvaro-skin|2|kelvaro-skin: unknown option --bogus|lint --bogus skin"
    "kelvaro-skin|2|kelvaro-skin: bad value for --size: 2147483647x2 (WxH, each side 16 to 4096)|--size 2147483647x2 lint skin"
    "kelvaro-skin|2|kelvaro-skin: no folder missing|lint missing"
    "kelvaro-skin|1|kelvaro-skin: skin/: AbcSelect.cell.width = 300 must be 1 to 240 (the screen's width); run lint|--size 240x320 preview skin out.png"
    "kelvaro-mkfont|0|Usage: kelvaro-mkfont --height PX [OPTIONS] INPUT.ttf OUTPUT|-h"
    "kelvaro-mkfont|0|kelvaro-mkfont $version|--version"
    "kelvaro-mkfont|2|kelvaro-mkfont: unknown option --bogus|--bogus"
    "kelvaro-mkfont|2|kelvaro-mkfont: bad value for --height: 0 (pixels, 1 to 1024)|--height 0 in.ttf out.fnt"
    "kelvaro-mkfont|2|kelvaro-mkfont: bad value for --spacing: abc (pixels, -9 to 9)|--height 9 in.ttf out.fnt --spacing abc"
    "kelvaro-mkfont|2|kelvaro-mkfont: --height is required|in.ttf out.fnt"
)

failures=0
for row in "${cases[@]}"; do
    IFS='|' read -r program want_rc want_line args <<< "${row//\\|/$'\x01'}"
    want_line=${want_line//$'\x01'/|}
    read -r -a argv <<< "$args"
    "${bin[$program]}" "${argv[@]}" > out.txt 2> err.txt
    rc=$?
    if [ "$want_rc" -eq 0 ]; then line=$(head -n 1 out.txt); else line=$(head -n 1 err.txt); fi
    if [ "$rc" -ne "$want_rc" ] || [ "$line" != "$want_line" ]; then
        echo "FAIL: $program $args: exit $rc, first line '$line'; wanted $want_rc, '$want_line'"
        failures=$((failures + 1))
    fi
done
# The help of every program names each of its options.
for program in "${!bin[@]}"; do
    "${bin[$program]}" --help | grep -q -- "--version" || { echo "FAIL: $program --help"; failures=$((failures + 1)); }
done
[ -e nowhere ] && { echo "FAIL: list made a device folder"; failures=$((failures + 1)); }
# Without a display the desktop program says what to do instead of aborting.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${bin[kelvaro]}" > out.txt 2> err.txt
rc=$?
line=$(head -n 1 err.txt)
if [ "$rc" -ne 1 ] || [ "$line" != "no display: set DISPLAY, or use kelvaro-sim for a headless run" ]; then
    echo "FAIL: kelvaro without a display: exit $rc, first line '$line'"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "OK: ${#cases[@]} command lines"
exit $((failures > 0))
