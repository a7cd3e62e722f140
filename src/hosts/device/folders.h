#pragma once

#include <string>

namespace kelvaro::platform {

struct HostOptions;

struct Folders {
    std::string program;  // ends in '/'
    std::string device;
    // The phone's startup folder (its shortcuts run when the phone boots), in the device folder.
    std::string startup() const { return device + "/startup"; }
    // The phone's ringtones, where its audio chooser opens.
    std::string ringtones() const { return device + "/ringtones"; }
};

// The program and device folders: the options' when given, else under $XDG_DATA_HOME
// (~/.local/share when unset).
Folders resolve_folders(const HostOptions& options);

// Where the default program files are: the installed data folder beside the running binary
// ("../share/kelvaro"), else the build tree's data folder. Empty when neither exists.
std::string default_data_folder();

// The program's icon (the largest of its sizes): the installed one beside the running binary,
// else the build tree's.
std::string icon_file();

// Fills a program folder that is missing or empty with a copy of the default data, its language
// file chosen from the environment's locale. A folder that holds anything is left exactly as it
// is. 1 when the folder is ready to use.
int prepare_program_folder(const std::string& folder, const std::string& default_data,
                           std::string& error);

// Gives a device folder without a ringtones/ folder the phone's own ringtones from the default
// data (its ringtones/, which a program folder does not get). A folder that has one, even
// emptied by the user, is left as it is. 1 when the ringtones are there or there are none to
// give.
int prepare_device_ringtones(const Folders& folders, const std::string& default_data,
                             std::string& error);

}  // namespace kelvaro::platform
