#pragma once

#include <cstdint>

#include "contacts/text_template.h"

namespace kelvaro {

struct ContactModel;
struct GroupState;
struct Language;
struct Settings;

namespace platform {
class Phone;
class Registry;
struct SystemTime;
}  // namespace platform

// What building the call history reads.
struct HistoryEnv {
    platform::Phone* phone = nullptr;
    platform::Registry* registry = nullptr;
    const Settings* settings = nullptr;
    const Language* language = nullptr;
    ContactModel* contacts = nullptr;  // rows point at its records and its placeholder
    TemplateEnv templates;             // for a known caller's row text
    int32_t utc_offset_minutes = 0;    // local time = UTC + this
    int year = 0, month = 0, day = 0;  // today, local
};

// Fills the history list from the phone's call log (newest first): the kinds the settings list,
// calls of one number folded together, each row's contact found once and its label composed.
// Resets the phone's missed-call count, also when the log cannot be read.
void build_history(GroupState& groups, const HistoryEnv& env);

}  // namespace kelvaro
