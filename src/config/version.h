#pragma once

namespace kelvaro {

// The program's version ("0.1.0"): what --version prints and the About page shows.
const char* program_version();

}  // namespace kelvaro
