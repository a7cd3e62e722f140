#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kelvaro::device {

class DeviceDatabase;
class SqliteContactStore;

// The device database and its store, opened once a command's arguments are good (so that
// --help or a bad option touches nothing); null when they cannot be, reported already.
struct OpenedDevice {
    DeviceDatabase* db = nullptr;
    SqliteContactStore* store = nullptr;
};
using OpenDevice = std::function<OpenedDevice()>;

// kelvaro-device import [--merge] [--charset NAME] FILE.vcf... ("-" for standard input): prints
// a summary and returns 0 when every card was imported, 1 when some were refused, 2 when a file
// could not be read or is not a vCard file.
int import_command(const std::vector<std::string>& args, const OpenDevice& open);

// kelvaro-device export [--id ID]... [--version 2.1|3.0] OUT.vcf ("-" for standard output).
int export_command(const std::vector<std::string>& args, const OpenDevice& open);

}  // namespace kelvaro::device
