#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvaro::device {

class DeviceDatabase;

// One message the phone's messaging program sent. Texts are UTF-8.
struct SentMessage {
    int64_t id = 0;
    int64_t sent = 0;     // seconds since 1970, UTC
    std::string service;  // "SMS" or "MMS"
    std::string recipient;
    std::string text;
};

// The phone's sent items in the device database.
class SentMessages {
public:
    explicit SentMessages(DeviceDatabase& database) : database_(database) {}
    // 1 when the message was stored.
    int add(const SentMessage& message);
    // Every sent message, the oldest first. 1 when read.
    int read_all(std::vector<SentMessage>& out);

private:
    DeviceDatabase& database_;
};

}  // namespace kelvaro::device
