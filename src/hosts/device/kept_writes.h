#pragma once

namespace kelvaro::platform {
class Shell;
}

namespace kelvaro::device {

class DeviceDatabase;

// What the phone tells its user about writes the device database keeps while another program
// holds it (DeviceDatabase::write).

// Retries the kept writes without waiting, then shows one message box naming the writes kept
// since the last call. The hosts call it after every step of the program.
void tell_kept_writes(DeviceDatabase& database, platform::Shell& shell);

// Before the phone lets the program go: retries with the full wait, and while writes are still
// kept asks whether to try again; the user who declines is told what was not saved. 1 when
// nothing was left unsaved.
int finish_kept_writes(DeviceDatabase& database, platform::Shell& shell);

}  // namespace kelvaro::device
