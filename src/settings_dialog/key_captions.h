#pragma once

#include <cstdint>
#include <string>

namespace kelvaro {

// How the Buttons page shows a binding: the key's name with its code ("Escape (27)", "Talk
// (114)", "5 (53)"), "None (0)" for no key, the code alone for a key without a name.
std::string key_caption(int32_t code);

}  // namespace kelvaro
