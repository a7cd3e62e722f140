#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "vcard_write.h"

namespace kelvaro::device {

class SqliteContactStore;

// Appends the contacts `ids` (every contact when empty, in identifier order) to `out` as vCards.
// The number of cards written; -1 with the reason when a contact cannot be read (`out` may then
// hold the cards written before).
int export_vcards(SqliteContactStore& store, const std::vector<uint32_t>& ids, VcardVersion version,
                  std::string& out, FieldTally& not_written, std::string& error);
// The same cards written to a stream.
int export_vcards(SqliteContactStore& store, const std::vector<uint32_t>& ids, VcardVersion version,
                  std::ostream& out, FieldTally& not_written, std::string& error);

}  // namespace kelvaro::device
