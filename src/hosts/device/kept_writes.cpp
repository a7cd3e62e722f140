/*
 * Turns the device database's kept writes into message boxes. tell_kept_writes reports new ones
 * after each step. finish_kept_writes keeps asking, until they are saved or the user gives up.
 */
#include "hosts/device/kept_writes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "hosts/device/device_database.h"
#include "platform/shell.h"

namespace kelvaro::device {

namespace {

// The descriptions in their order, each once ("changes to “Ann”" may come from several writes).
std::string joined(const std::vector<std::string>& what) {
    std::string text;
    // Keeps only the first occurrence of each description by searching the ones before it. {"A",
    // "B", "A"} gives "A; B"; an empty list gives an empty text.
    for (size_t i = 0; i < what.size(); ++i)
        if (std::find(what.begin(), what.begin() + i, what[i]) == what.begin() + i)
            text += (text.empty() ? "" : "; ") + what[i];
    return text;
}

}  // namespace

void tell_kept_writes(DeviceDatabase& database, platform::Shell& shell) {
    database.retry_kept(false);
    const std::vector<std::string> kept = database.take_newly_kept();
    if (kept.empty()) return;
    shell.message_box("Not saved yet",
                      "Another program is writing the phone's database. Not saved yet: " +
                          joined(kept) + ". It is saved as soon as the database is free.",
                      platform::MessageBoxButtons::Ok);
}

int finish_kept_writes(DeviceDatabase& database, platform::Shell& shell) {
    // Each Yes retries with the full wait again; the loop ends only on success or on No.
    while (!database.retry_kept(true)) {
        const std::string what = joined(database.kept_descriptions());
        if (shell.message_box("Not saved",
                              "Another program is still writing the phone's database. Not saved: " +
                                  what + ". Try again?",
                              platform::MessageBoxButtons::YesNo) == platform::kResultYes)
            continue;
        shell.message_box("Not saved", "Lost: " + what + ".", platform::MessageBoxButtons::Ok);
        return 0;
    }
    // Everything was saved, so the list is taken and dropped.
    database.take_newly_kept();
    return 1;
}

}  // namespace kelvaro::device
