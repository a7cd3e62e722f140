#include "hosts/device/device_data.h"

#include <filesystem>

#include "platform/codepage.h"

namespace kelvaro::device {

TextCodec codec_for(const platform::CodePage& code_page) {
    return TextCodec{[&code_page](std::string_view t) { return code_page.to_utf8(t); },
                     [&code_page](std::string_view t) { return code_page.from_utf8(t); }};
}

DeviceData::DeviceData(const std::string& device_folder, const platform::CodePage& code_page)
    : database((std::filesystem::path(device_folder) / "device.db").string()),
      contacts(database, codec_for(code_page)),
      registry(database, codec_for(code_page)) {
    // The phone's own writes are never dropped for a busy database: kept until they land.
    database.keep_busy_writes(true);
}

}  // namespace kelvaro::device
