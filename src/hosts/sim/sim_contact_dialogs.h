#pragma once

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/device/contact_item.h"

namespace kelvaro::platform {

// The simulator's contact editor, chooser and card, answered from the script. Each run of the
// editor takes the next queued edit ("FIELD=VALUE" assignments and save or cancel) and prints
// "contact-editor: FIELDS -> save|cancel"; without one it is cancelled. Each run of the chooser
// takes the next queued pick and prints "contact-chooser TITLE -> ID|cancel"; without one, or
// when no listed contact has that identifier, it is cancelled.
class SimContactDialogs : public device::ContactDialogs {
public:
    explicit SimContactDialogs(std::ostream& out) : out_(out) {}

    struct Edit {
        std::vector<std::string> assignments;
        bool save = false;
    };
    void queue_edit(Edit edit) { edits_.push_back(std::move(edit)); }
    // 0 cancels.
    void queue_pick(uint32_t object_id) { picks_.push_back(object_id); }

    bool edit(device::ContactItem& item) override;
    uint32_t choose(const std::string& title,
                    const std::vector<device::ContactItem>& items) override;
    void show_card(const device::ContactItem& item) override;

private:
    std::ostream& out_;
    std::deque<Edit> edits_;
    std::deque<uint32_t> picks_;
};

}  // namespace kelvaro::platform
