#pragma once

#include <cstdint>
#include <vector>

#include "hosts/device/contact_item.h"

namespace kelvaro::device {

// `count` realistic contacts (Latin and Cyrillic names, companies, categories, one to four
// phones, e-mail and messenger addresses, birthdays, notes), the same for the same seed. With
// `photos`, about one in four gets a drawn portrait.
std::vector<ContactItem> sample_contacts(int count, uint32_t seed, bool photos);

}  // namespace kelvaro::device
