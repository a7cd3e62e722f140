#pragma once

#include <string>

namespace kelvaro::device::sync {

// Only one sync of a device folder at a time: the tool's and the desktop phone's background
// sync take "sync.lock" in the folder. The lock goes with the process, so a killed sync leaves
// none behind.
class SyncLock {
public:
    explicit SyncLock(const std::string& device_folder);
    ~SyncLock();
    SyncLock(const SyncLock&) = delete;
    SyncLock& operator=(const SyncLock&) = delete;

    // False when another sync holds the lock (or the lock file cannot be made).
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace kelvaro::device::sync
