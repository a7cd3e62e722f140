#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/device/contact_item.h"
#include "hosts/device/host_options.h"

namespace kelvaro::bench {

// The sample contacts with every third Latin-named one renamed to an accented Latin name, so the
// data holds ASCII, accented Latin and Cyrillic names (and photos when asked for).
std::vector<device::ContactItem> bench_contacts(int count, uint32_t seed, bool photos);

// A program folder with the default files under root, and a device folder holding `count` bench
// contacts saved in random order; `options` is pointed at both. Returns the bytes of the stored
// texts and numbers, or -1 on failure (said on standard error).
int64_t seed_phone(const std::string& root, int count, bool photos, platform::HostOptions& options);

}  // namespace kelvaro::bench
