/*
 * Resolves a program name to an executable file and starts it as a child process, without a shell.
 * start_program joins the steps: it reads PATH, lets find_program look beside the running binary
 * (found through /proc/self/exe) and then in each PATH folder in turn, starts the file with
 * spawn_program, and hands the child's id to a detached thread that reaps it and then runs the
 * caller's callback.
 */
#include "hosts/device/program_start.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

extern char** environ;

namespace kelvaro::device {

namespace {

bool is_executable_file(const std::string& path) {
    std::error_code error;
    // Both checks are needed, as access with X_OK alone also passes for folders, whose execute bit
    // means they can be searched.
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool program_path_allowed(std::string_view path) {
    if (path.empty()) return false;
    return path.front() == '/' || path.find('/') == std::string_view::npos;
}

std::string find_program(std::string_view path, std::string_view own_folder,
                         std::string_view search_path) {
    if (!program_path_allowed(path)) return {};
    if (path.front() == '/') {
        std::string file(path);
        return is_executable_file(file) ? file : std::string();
    }
    auto in_folder = [&](std::string_view folder) -> std::string {
        if (folder.empty()) return {};  // an empty PATH entry would mean the current folder
        std::string file(folder);
        // A folder written with or without its trailing slash gives the same file: "/usr/bin" and
        // "/usr/bin/" both give "/usr/bin/ls".
        if (file.back() != '/') file += '/';
        file += path;
        return is_executable_file(file) ? file : std::string();
    };
    if (std::string file = in_folder(own_folder); !file.empty()) return file;
    // Walks PATH one entry at a time: for "/a::/b" it tries "/a", skips the empty entry, then
    // tries "/b"; after the last entry, or a trailing colon, the rest is empty and the loop ends.
    while (!search_path.empty()) {
        const size_t colon = search_path.find(':');
        std::string file = in_folder(search_path.substr(0, colon));
        if (!file.empty()) return file;
        search_path =
            colon == std::string_view::npos ? std::string_view() : search_path.substr(colon + 1);
    }
    return {};
}

std::string own_binary_folder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

int spawn_program(const std::string& file, std::string_view path,
                  const std::vector<std::string>& arguments) {
    std::vector<std::string> words;
    words.reserve(arguments.size() + 1);
    words.emplace_back(path);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    // argv points into the strings of words, so words must not change size and must outlive the
    // posix_spawn call.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, file.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

int start_program(std::string_view path, const std::vector<std::string>& arguments,
                  std::function<void()> ended) {
    const char* search_path = std::getenv("PATH");
    const std::string file =
        find_program(path, own_binary_folder(), search_path ? search_path : "");
    if (file.empty()) return 0;
    const int pid = spawn_program(file, path, arguments);
    if (pid < 0) return 0;
    std::thread([pid, ended = std::move(ended)] {
        ::waitpid(pid, nullptr, 0);
        if (ended) ended();
    }).detach();
    return 1;
}

}  // namespace kelvaro::device
