#!/usr/bin/env bash
# kelvaro-device while another program holds the device database. Beside a writer, every command
# that writes waits for it, then says "database is busy" and ends with 1, and the commands that
# read go on; a lock that shuts out readers too makes them wait and say the same.
set -u
device=$1
fixtures=$2
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

"$device" --device-dir dev add first=Ann last=Lee > /dev/null || fail "the first contact"

# Holds the database with this SQL for the given seconds, in the background.
hold() {
    { echo "$1"; sleep "$2"; echo "COMMIT;"; } | sqlite3 dev/device.db > /dev/null 2>&1 &
    holder=$!
    sleep 1
}

# Runs each NAME:COMMAND at once in the background; their output goes to NAME.out and NAME.err.
run_all() {
    local pids=()
    for job in "$@"; do
        local name=${job%%:*}
        # shellcheck disable=SC2086
        ( "$device" --device-dir dev ${job#*:} > "$name.out" 2> "$name.err"; echo $? > "$name.rc" ) &
        pids+=($!)
    done
    wait "${pids[@]}"
}

expect_busy() {
    for name in "$@"; do
        [ "$(cat "$name.rc")" = 1 ] || fail "$name ended with $(cat "$name.rc"): $(cat "$name.err")"
        [ "$(cat "$name.err")" = "kelvaro-device: database is busy" ] ||
            fail "$name said: $(cat "$name.err")"
    done
}

hold "BEGIN IMMEDIATE; INSERT INTO call_log (start, finish, kind, number) VALUES (1, 2, 0, '5');" 9
run_all "seed:seed 2" "add:add first=Bo" "remove:remove 1" \
    "import:import $fixtures/web_40.vcf" "list:list" "export:export -" "messages:messages"
expect_busy seed add remove import
for name in list export messages; do
    [ "$(cat $name.rc)" = 0 ] || fail "$name beside a writer ended with $(cat $name.rc)"
done
grep -q "first=Ann" list.out || fail "list beside a writer: $(cat list.out)"
wait "$holder"

hold "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM call_log;" 9
run_all "list2:list" "export2:export -" "messages2:messages" "add2:add first=Cy" \
    "accounts:account list" "sync:sync"
expect_busy list2 export2 messages2 add2 accounts sync
wait "$holder"

out=$("$device" --device-dir dev list) || fail "list once free"
[ "$(echo "$out" | wc -l)" = 1 ] || fail "a busy command changed the contacts: $out"
echo "busy database: all passed"
