/*
 * Answers the simulated contact dialogs from queues the script filled and logs each answer to the
 * output stream.
 */
#include "hosts/sim/sim_contact_dialogs.h"

#include <algorithm>

#include "hosts/device/contact_fields.h"

namespace kelvaro::platform {

bool SimContactDialogs::edit(device::ContactItem& item) {
    // With nothing queued, the default Edit has no assignments and save false, and it prints
    // "contact-editor:  -> cancel".
    Edit next;
    if (!edits_.empty()) {
        next = std::move(edits_.front());
        edits_.pop_front();
    }
    std::string fields;
    // Assignments go to a copy, so a failed or cancelled edit leaves item unchanged; the first
    // failing assignment ends the run.
    device::ContactItem changed = item;
    for (const std::string& a : next.assignments) {
        std::string error;
        fields += (fields.empty() ? "" : " ") + a;
        if (!device::apply_field(changed, a, error)) {
            out_ << "contact-editor: " << error << " -> cancel" << std::endl;
            return false;
        }
    }
    out_ << "contact-editor: " << fields << " -> " << (next.save ? "save" : "cancel") << std::endl;
    if (next.save) item = std::move(changed);
    return next.save;
}

uint32_t SimContactDialogs::choose(const std::string& title,
                                   const std::vector<device::ContactItem>& items) {
    uint32_t chosen = 0;
    if (!picks_.empty()) {
        chosen = picks_.front();
        picks_.pop_front();
    }
    const bool listed = std::any_of(items.begin(), items.end(), [chosen](const auto& item) {
        return item.object_id == chosen;
    });
    // A pick that matches no listed identifier becomes 0, the cancel answer.
    if (!listed) chosen = 0;
    out_ << "contact-chooser " << title << " -> "
         << (chosen ? std::to_string(chosen) : std::string("cancel")) << std::endl;
    return chosen;
}

void SimContactDialogs::show_card(const device::ContactItem& item) {
    out_ << "contact-card " << item.object_id << std::endl;
}

}  // namespace kelvaro::platform
