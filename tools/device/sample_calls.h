#pragma once

#include <cstdint>
#include <vector>

#include "hosts/device/contact_item.h"
#include "platform/phone.h"

namespace kelvaro::device {

// How far back a sample call log reaches.
inline constexpr int kSampleCallDays = 21;

// A realistic call log of `count` calls over the `kSampleCallDays` days before `now` (a file
// time): mostly the numbers of `contacts` in other spellings than stored (with and without the
// country prefix or trunk digit, other separators), some numbers of nobody, some withheld ones
// (no number; never outgoing), and runs of calls with one number a few minutes apart. Missed,
// incoming and outgoing calls with talk times; the same for the same seed and `now`, oldest
// first.
std::vector<platform::CallLogEntry> sample_calls(const std::vector<ContactItem>& contacts,
                                                 int count, uint32_t seed, uint64_t now);

}  // namespace kelvaro::device
