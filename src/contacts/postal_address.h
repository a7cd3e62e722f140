#pragma once

#include <string>
#include <vector>

#include "contacts/contact_record.h"

namespace kelvaro {

// An address as people write it: the street's lines, the postal code with the locality, the
// region, the country; blanks around each line and empty lines left out.
std::vector<std::string> address_lines(const PostalAddress& address);

// The same lines joined by ", ", as a map search takes an address.
std::string address_line(const PostalAddress& address);

}  // namespace kelvaro
