#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro::device {

// Whether a program path has a form we start: absolute, or a bare name without any folder. A
// relative path with folders is refused, as what it names would depend on the current folder.
bool program_path_allowed(std::string_view path);

// The executable file a program path names: an absolute path as it is; a bare name in
// `own_folder` (the folder of our own binary) or else in the first folder of `search_path` (a
// PATH value, folders separated by ':') that holds it. "" when there is none.
std::string find_program(std::string_view path, std::string_view own_folder,
                         std::string_view search_path);

// The folder of the running binary ("" when it cannot be told).
std::string own_binary_folder();

// Starts the file with posix_spawn: argument 0 is `path` as given, then `arguments`. The child's
// process id, or -1 when it could not be started. The caller waits for it.
int spawn_program(const std::string& file, std::string_view path,
                  const std::vector<std::string>& arguments);

// Finds the program (beside our binary, then on PATH) and starts it; a thread of its own waits
// for it to end, so no finished child lingers, and then calls `ended` (on that thread) when
// given. 1 when it started, 0 when not.
int start_program(std::string_view path, const std::vector<std::string>& arguments,
                  std::function<void()> ended = {});

}  // namespace kelvaro::device
