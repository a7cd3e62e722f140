// Start-up of the program with 10,000 and 100,000 contacts stored in random order (ASCII,
// accented Latin and Cyrillic names, no photos), through the program's own path on the
// simulator: from the start to the first frame with the splash done and the list ready. Beside it,
// the sqlite3 shell reading the same rows from the same file in the same run; each side runs
// several times and the medians are compared. Also the heap a loaded contact takes beside the bytes
// of the texts and numbers stored for it. Times are processor time (user + system): on a shared
// machine the wall clock mostly measures the other programs; the wall-clock medians are printed
// beside them.
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "contacts/store_properties.h"
#include "hosts/device/contact_columns.h"
#include "hosts/device/host_options.h"
#include "seeded_contacts.h"
#include "simulator.h"

extern char** environ;

namespace {

using namespace kelvaro;
using bench::seed_phone;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr double kTimeGoal = 1.0;
constexpr double kMemoryGoal = 2.0;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double milliseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double cpu_milliseconds(const rusage& r) {
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(r.ru_utime) + ms(r.ru_stime);
}

double own_cpu_milliseconds() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return cpu_milliseconds(r);
}

// Processor and wall-clock milliseconds of one run.
struct Timing {
    double cpu = -1, wall = -1;
};

// The query the store runs for the properties read at start-up.
std::string peer_query() {
    std::string sql = "SELECT oid";
    for (uint32_t id : kContactProperties)
        if (device::is_stored_property(id)) sql += ", " + device::column_name(id);
    return sql + " FROM contacts ORDER BY oid";
}

// One run of the sqlite3 shell, output thrown away; negative times when it failed.
Timing shell_run(const std::string& db_path, const std::string& sql) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words = {"sqlite3", "-readonly", db_path, sql};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    int status = 0;
    const int spawned = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    rusage usage{};
    if (spawned != 0 || wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return {};
    return {cpu_milliseconds(usage), milliseconds_since(start)};
}

// Bytes of the heap in use: allocated chunks, counted with their headers, and blocks mapped
// on their own (large ones).
int64_t heap_in_use() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

struct StartRun {
    Timing time;
    int64_t heap = 0;  // heap the started program holds
    int contacts = -1;
};

StartRun start_program(const platform::HostOptions& options) {
    StartRun run;
    std::ostringstream out;
    const int64_t heap_before = heap_in_use();
    const auto start = Clock::now();
    const double cpu_start = own_cpu_milliseconds();
    Simulator sim(options, out);
    if (!sim.start()) return run;
    run.time = {own_cpu_milliseconds() - cpu_start, milliseconds_since(start)};
    run.heap = heap_in_use() - heap_before;
    run.contacts = sim.app().contacts.list.size();
    return run;
}

}  // namespace

int main() {
    const fs::path base = fs::temp_directory_path() / "kelvaro-bench-startup";
    const std::string sql = peer_query();

    platform::HostOptions empty;
    if (seed_phone((base / "0").string(), 0, false, empty) < 0) return 1;
    // The first start also fills caches that stay for the process (the collation's data, for
    // one): the second is the baseline every later start is measured against.
    start_program(empty);
    const StartRun idle = start_program(empty);
    if (idle.contacts != 0) {
        std::fprintf(stderr, "bench_contacts: the program did not start without contacts\n");
        return 1;
    }

    std::printf("%-40s %11s %11s %6s  %s\n", "figure", "ours", "peer", "ratio", "peer and goal");
    for (const int count : {10000, 100000}) {
        platform::HostOptions options;
        const int64_t content =
            seed_phone((base / std::to_string(count)).string(), count, false, options);
        if (content < 0) return 1;
        const std::string db_path = (fs::path(options.device_dir) / "device.db").string();
        const int runs = count > 10000 ? 3 : 7;
        std::vector<double> ours_cpu, ours_wall, peer_cpu, peer_wall;
        int64_t heap = 0;
        for (int run = 0; run < runs; ++run) {
            const StartRun started = start_program(options);
            if (started.contacts != count) {
                std::fprintf(stderr, "bench_contacts: started with %d of %d contacts\n",
                             started.contacts, count);
                return 1;
            }
            ours_cpu.push_back(started.time.cpu);
            ours_wall.push_back(started.time.wall);
            heap = started.heap;
            const Timing shell = shell_run(db_path, sql);
            if (shell.cpu < 0) {
                std::fprintf(stderr, "bench_contacts: the sqlite3 shell did not run\n");
                return 1;
            }
            peer_cpu.push_back(shell.cpu);
            peer_wall.push_back(shell.wall);
        }
        const std::string n = std::to_string(count) + " contacts";
        const double ratio = median(ours_cpu) / median(peer_cpu);
        std::printf("%-40s %9.1fms %9.1fms %6.2f  sqlite3 shell, same rows; goal <= %.1f %s\n",
                    ("start-up to the list, " + n + ", cpu").c_str(), median(ours_cpu),
                    median(peer_cpu), ratio, kTimeGoal, ratio <= kTimeGoal ? "met" : "MISSED");
        std::printf("%-40s %9.1fms %9.1fms %6.2f  the same runs by the wall clock\n",
                    ("start-up to the list, " + n + ", wall").c_str(), median(ours_wall),
                    median(peer_wall), median(ours_wall) / median(peer_wall));
        const double per_contact = static_cast<double>(heap - idle.heap) / count;
        const double content_per_contact = static_cast<double>(content) / count;
        const double memory_ratio = per_contact / content_per_contact;
        std::printf("%-40s %10.0fB %10.0fB %6.2f  its texts and numbers; goal <= %.1f %s\n",
                    ("heap per contact, " + n).c_str(), per_contact, content_per_contact,
                    memory_ratio, kMemoryGoal, memory_ratio <= kMemoryGoal ? "met" : "MISSED");
        std::fflush(stdout);
    }
    fs::remove_all(base);
    return 0;
}
