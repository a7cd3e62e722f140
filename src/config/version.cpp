/*
 * Gives the program's version as the string the KELVARO_VERSION macro expands to.
 */
#include "config/version.h"

namespace kelvaro {

const char* program_version() {
    return KELVARO_VERSION;
}

}  // namespace kelvaro
