#!/usr/bin/env bash
# `make install PREFIX=…` after `make run`: every file `cmake --install` takes from the build
# tree is made by the kelvaro_install_set target that `make install` builds first (so nothing is
# missing however little was built before), and the install into a temporary prefix works.
set -u
source=$1
build=$2
prefix=$3
rm -rf "$prefix"
fail() { echo "FAIL: $*"; exit 1; }

# Every file the target's build graph makes or reads.
made=$(ninja -C "$build" -t graph kelvaro_install_set | grep -o 'label="[^"]*"' |
       sed 's/^label="//; s/"$//') || fail "ninja cannot draw the target's graph"
missing=$(python3 - "$build" "$made" <<'PY'
import os, re, sys
build = os.path.realpath(sys.argv[1])
made = {os.path.normpath(os.path.join(build, p)) for p in sys.argv[2].split("\n") if p}
installed = set()
for root, _, files in os.walk(build):
    if "cmake_install.cmake" in files:
        text = open(os.path.join(root, "cmake_install.cmake")).read()
        for block in re.findall(r'file\(INSTALL[^)]*\)', text):
            installed.update(p for p in re.findall(r'"([^"]+)"', block.split(" FILES", 1)[-1])
                             if p.startswith(build + "/"))
for path in sorted(installed):
    p = os.path.normpath(path)
    if p not in made and not any(m.startswith(p + "/") for m in made):
        print(path)
PY
)
[ -z "$missing" ] || fail "installed but not built by kelvaro_install_set: $missing"
make -C "$source" install BUILD_DIR="$build" PREFIX="$prefix" > "$prefix.log" 2>&1 ||
    fail "make install: $(tail -3 "$prefix.log")"
for program in kelvaro kelvaro-sim kelvaro-device kelvaro-messages kelvaro-skin kelvaro-mkfont; do
    [ -x "$prefix/bin/$program" ] || fail "no bin/$program"
    [ -s "$prefix/share/man/man1/$program.1" ] || fail "no manual page of $program"
done
"$prefix/bin/kelvaro-device" calllog --help | grep -q "calllog add KIND NUMBER" ||
    fail "the installed device tool lacks calllog"
echo "OK: make install into $prefix"
