#!/usr/bin/env bash
# The desktop phone in a real X window: it starts under Xvfb, --screenshot grabs its screen and
# ends it, and a second start with /history reaches a running one and ends with 0. Skipped (77)
# without xvfb-run.
set -u
kelvaro=$1
scratch=$2
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "SKIPPED: xvfb-run is missing; install xvfb and xauth to run the real-window smoke test"
    exit 77
fi
rm -rf "$scratch"
mkdir -p "$scratch"
chmod 700 "$scratch"
export XDG_RUNTIME_DIR="$scratch"  # the instance socket stays inside the scratch folder
shot="$scratch/phone.png"
args=(--program-dir "$scratch/program" --device-dir "$scratch/device")

xvfb-run -a -s "-screen 0 800x900x24" bash -c '
    kelvaro=$1; shot=$2; scratch=$3; shift 3
    # --screenshot writes the grab and ends the program.
    QT_QPA_PLATFORM=xcb timeout 30 "$kelvaro" "$@" --screenshot "$shot"
    rc=$?
    [ $rc -eq 0 ] || { echo "FAIL: --screenshot ended with $rc"; exit 1; }
    [ -s "$shot" ] || { echo "FAIL: no screen grab"; exit 1; }
    QT_QPA_PLATFORM=xcb "$kelvaro" "$@" &
    first=$!
    # Up once its instance socket listens.
    for _ in $(seq 100); do [ -n "$(find "$scratch" -maxdepth 1 -type s)" ] && break; sleep 0.1; done
    [ -n "$(find "$scratch" -maxdepth 1 -type s)" ] || { echo "FAIL: no instance"; kill $first; exit 1; }
    QT_QPA_PLATFORM=offscreen "$kelvaro" "$@" /history
    second=$?
    kill -0 $first || { echo "FAIL: the first instance ended"; exit 1; }
    kill $first; wait $first
    [ $second -eq 0 ] || { echo "FAIL: second start ended with $second"; exit 1; }
    echo "OK: grabbed $shot, second start ended with 0"
' smoke "$kelvaro" "$shot" "$scratch" "${args[@]}"
