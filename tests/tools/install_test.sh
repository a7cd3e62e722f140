#!/usr/bin/env bash
# `cmake --install` to a fresh prefix: programs, data, the desktop entry (which
# desktop-file-validate accepts), the icon in every hicolor size, the six manual pages and the
# phone's ringtones; the installed simulator fills a new program folder from the installed data.
set -u
build=$1
prefix=$2
rm -rf "$prefix"
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$prefix.log" 2>&1 || fail "install: $(tail -3 "$prefix.log")"
share=$prefix/share
for program in kelvaro kelvaro-sim kelvaro-device kelvaro-messages kelvaro-skin kelvaro-mkfont; do
    [ -x "$prefix/bin/$program" ] || fail "no bin/$program"
    man=$share/man/man1/$program.1
    [ -s "$man" ] || fail "no manual page $man"
    grep -q 'show the version and exit' "$man" || fail "$man lacks the options"
done
[ -f "$share/applications/kelvaro.desktop" ] || fail "no desktop entry"
if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$share/applications/kelvaro.desktop" || fail "desktop entry invalid"
fi
for size in 16 22 24 32 48 64 128 256; do
    [ -s "$share/icons/hicolor/${size}x${size}/apps/kelvaro.png" ] || fail "no ${size}px icon"
done
[ -f "$share/kelvaro/lang_ru.cfg" ] && [ -f "$share/kelvaro/skins/Default_qvga/skin.cfg" ] ||
    fail "data not installed"
[ -s "$share/kelvaro/ringtones/Harbour Bell.wav" ] || fail "the phone's ringtones not installed"
[ -z "$(find "$share/kelvaro/ringtones" -type f ! -name '*.wav')" ] ||
    fail "build files installed with the ringtones"

printf 'dump -\n' > "$prefix/dump.txt"
QT_QPA_PLATFORM=offscreen LC_ALL= LC_MESSAGES= LANG=ru_RU.UTF-8 "$prefix/bin/kelvaro-sim" \
    --program-dir "$prefix/program" --device-dir "$prefix/device" "$prefix/dump.txt" > /dev/null ||
    fail "installed kelvaro-sim ended with $?"
cmp -s "$prefix/program/lang.cfg" "$share/kelvaro/lang_ru.cfg" ||
    fail "a first start under LANG=ru_RU.UTF-8 did not pick the Russian language file"
echo "OK: installed into $prefix"
