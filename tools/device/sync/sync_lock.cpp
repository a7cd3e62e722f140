/*
 * Holds an exclusive, non-blocking flock on "sync.lock" for the object's lifetime; closing the
 * descriptor releases it.
 */
#include "sync/sync_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

namespace kelvaro::device::sync {

SyncLock::SyncLock(const std::string& device_folder) {
    const std::string path = (std::filesystem::path(device_folder) / "sync.lock").string();
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A failed open leaves held_ false without trying the lock.
    held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

SyncLock::~SyncLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace kelvaro::device::sync
