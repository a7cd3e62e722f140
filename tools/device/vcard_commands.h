#pragma once

#include <string>
#include <vector>

namespace kelvaro::device {

class DeviceDatabase;
class SqliteContactStore;

// kelvaro-device import [--merge] [--charset NAME] FILE.vcf... ("-" for standard input): prints
// a summary and returns 0 when every card was imported, 1 when some were refused, 2 when a file
// could not be read or is not a vCard file.
int import_command(DeviceDatabase& db, SqliteContactStore& store,
                   const std::vector<std::string>& args);

// kelvaro-device export [--id ID]... [--version 2.1|3.0] OUT.vcf ("-" for standard output).
int export_command(SqliteContactStore& store, const std::vector<std::string>& args);

}  // namespace kelvaro::device
