#pragma once

#include <functional>
#include <string>

#include "contacts/contact_model.h"
#include "contacts/record_fill.h"

namespace kelvaro {

class Log;
namespace platform {
class CodePage;
class ContactStore;
class Registry;
}  // namespace platform

// The start-up read of the contact store: ringtone rules from `rules_path`, every contact into
// the sorted list, the number match length and short date format from the registry. Unless
// `silent`, `on_progress` is called with each new load progress (tenths) so the splash screen
// can redraw. Returns 1 when the store could be read; otherwise logs "Can't init poom" and
// "Can't init poom2" and leaves the list empty.
int load_contacts(ContactModel& model, platform::ContactStore& store, platform::Registry& registry,
                  Log& log, FillEnv env, const std::string& rules_path,
                  const platform::CodePage* code_page, bool silent,
                  const std::function<void(int32_t progress)>& on_progress);

// The number match length and short date format the phone's registry gives.
void read_device_preferences(ContactModel& model, platform::Registry& registry);

}  // namespace kelvaro
