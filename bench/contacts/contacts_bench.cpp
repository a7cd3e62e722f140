// Loading 10,000 contacts (no photos) from device.db into a sorted ContactList, beside the
// sqlite3 shell reading the same rows from the same file in the same run. Each side runs several
// times; the medians are compared. Also prints the heap memory a loaded contact takes.
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "config/language.h"
#include "config/log.h"
#include "config/param_table.h"
#include "config/settings.h"
#include "contacts/contact_loading.h"
#include "contacts/store_properties.h"
#include "platform/codepage.h"
#include "platform/device/contact_columns.h"
#include "platform/device/device_data.h"
#include "sample_contacts.h"

extern char** environ;

namespace {

using namespace kelvaro;
using Clock = std::chrono::steady_clock;

constexpr int kContacts = 10000;
constexpr int kRuns = 7;
constexpr double kGoal = 3.0;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The query the store runs for the properties read at loading.
std::string peer_query() {
    std::string sql = "SELECT oid";
    for (uint32_t id : kContactProperties)
        if (device::is_stored_property(id)) sql += ", " + device::column_name(id);
    return sql + " FROM contacts ORDER BY oid";
}

// One run of the sqlite3 shell, output thrown away; milliseconds, or -1 when it failed.
double shell_run(const std::string& db_path, const std::string& sql) {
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
    if (spawned != 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "kelvaro-bench-contacts";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    platform::CodePage code_page;
    device::DeviceData data(folder.string(), code_page);
    Log log;
    log.set_path((folder / "kv_log.txt").string());
    data.set_log(log);
    std::vector<device::ContactItem> items = device::sample_contacts(kContacts, 2026, false);
    if (!data.contacts.save_items(items)) {
        std::fprintf(stderr, "bench_contacts: cannot seed %s\n", data.database.path().c_str());
        return 1;
    }

    Settings settings;
    Language language;
    DrawingArea area{240, 320, 240, 320};
    ParamTable table;
    build_settings_table(table, settings, area);
    table.read(std::string(KELVARO_SOURCE_DIR) + "/data/Kelvaro.cfg", 0);
    table.release();
    language.Group_favourites = "Favourites";
    language.Phone_mobile = "Mobile";
    FillEnv env;
    env.settings = &settings;
    env.language = &language;
    env.templates.language = &language;
    env.templates.phone_mask = settings.Contact_phone_mask.view();

    std::vector<double> ours, peer;
    size_t bytes_per_contact = 0;
    const std::string sql = peer_query();
    for (int run = 0; run < kRuns; ++run) {
        const size_t heap_before = mallinfo2().uordblks;
        const auto start = Clock::now();
        auto model = std::make_unique<ContactModel>();
        load_contacts(*model, data.contacts, data.registry, log, env, "", true, nullptr);
        ours.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (model->list.size() != kContacts) {
            std::fprintf(stderr, "bench_contacts: loaded %d contacts\n", model->list.size());
            return 1;
        }
        bytes_per_contact = (mallinfo2().uordblks - heap_before) / kContacts;
        const double shell = shell_run(data.database.path(), sql);
        if (shell < 0) {
            std::fprintf(stderr, "bench_contacts: the sqlite3 shell did not run\n");
            return 1;
        }
        peer.push_back(shell);
    }

    const double ratio = median(ours) / median(peer);
    std::printf("%-40s %10s %10s %7s  %s\n", "figure", "ours (ms)", "peer (ms)", "ratio",
                "peer and goal");
    std::printf("%-40s %10.2f %10.2f %7.2f  sqlite3 shell, same rows; goal <= %.1f %s\n",
                "load 10,000 contacts to a sorted list", median(ours), median(peer), ratio, kGoal,
                ratio <= kGoal ? "met" : "MISSED");
    std::printf("heap per loaded contact: %zu bytes\n", bytes_per_contact);
    std::filesystem::remove_all(folder);
    return 0;
}
