/*
 * Implements the "account" and "sync" commands of kelvaro-device. Each parses its arguments with
 * platform::CommandLine, checks them, then hands over to add_account, list_accounts,
 * remove_account or run_sync and prints the outcome. Bad arguments end with CommandLine's failure
 * code and an unknown subcommand with 2 from account_usage. list and remove fail with 1, and add
 * and sync pass on whatever add_account or run_sync returns. Results go to standard output and
 * errors to standard error.
 */
#include "sync/sync_commands.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "contacts/contact_loading.h"
#include "contacts/contact_model.h"
#include "hosts/device/command_line.h"
#include "hosts/device/device_data.h"
#include "hosts/device/phone_number_plan.h"
#include "hosts/device/sqlite_registry.h"
#include "sync/carddav_account.h"
#include "sync/carddav_sync.h"
#include "sync/password_store.h"

namespace kelvaro::device::sync {

namespace {

// CommandLine parses a full argv, so the program name is put first; the pointers borrow from args,
// which outlives the call. A returned value means parsing already ended the command, with that
// exit code.
std::optional<int> parse(platform::CommandLine& command, const std::vector<std::string>& args) {
    std::vector<const char*> argv{"kelvaro-device"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return command.parse(static_cast<int>(argv.size()), argv.data());
}

int account_add(DeviceDatabase& db, const std::string& folder,
                const std::vector<std::string>& args) {
    platform::CommandLine options(
        "kelvaro-device account add",
        "URL --user NAME (--password-stdin | --password-file FILE) [--name NAME] [--book HREF] "
        "[--interval MIN] [--insecure]",
        "Adds the CardDAV account the phone's contacts sync with. URL may be the server's "
        "root: its address books are found as clients find them.");
    options.add({"user", "the user name on the server", "NAME"});
    options.add({"password-stdin", "read the password from the first line of standard input"});
    options.add({"password-file", "read the password from the first line of FILE", "FILE"});
    options.add({"name", "a name for the account (default: the user name)", "NAME"});
    options.add({"book", "the address book to sync when there are several", "HREF"});
    options.add({"interval",
                 "minutes between the desktop phone's syncs (default 15; a fraction is fine)",
                 "MIN"});
    options.add({"insecure",
                 "allow plain http to a host that is not this computer: the password and "
                 "contacts then travel unencrypted"});
    if (std::optional<int> code = parse(options, args)) return *code;
    // Exactly one positional argument is accepted: the URL.
    if (options.positional().size() != 1) return options.fail("account add needs one URL");
    if (!options.is_set("user") || options.value("user").empty())
        return options.fail("account add needs --user");
    // The two flags being equal means both or neither were given; exactly one password source is
    // required.
    if (options.is_set("password-stdin") == options.is_set("password-file"))
        return options.fail("account add needs --password-stdin or --password-file");
    NewAccount account;
    account.url = options.positional()[0];
    account.user = options.value("user");
    account.name = options.value("name");
    account.book = options.value("book");
    account.insecure = options.is_set("insecure");
    if (options.is_set("interval")) {
        const std::string text = options.value("interval");
        char* end = nullptr;
        const double minutes = std::strtod(text.c_str(), &end);
        // The whole text must be a number: "1.5" passes, while "1.5m" fails on *end. The negated
        // comparison also rejects NaN. The limits are one second and 10080 minutes.
        if (text.empty() || *end != '\0' || !(minutes * 60 >= 1) || minutes > 7 * 24 * 60)
            return options.fail("bad value for --interval: " + text +
                                " (minutes, at least a second, at most a week)");
        // Rounds to the nearest second: 0.5 gives 30, and 1.01 gives 60.6 + 0.5, stored as 61.
        account.interval_seconds = static_cast<int64_t>(minutes * 60 + 0.5);
    }
    if (options.is_set("password-stdin")) {
        // Only the first line is read, so the password cannot contain a newline.
        if (!read_password_line(stdin, account.password))
            return options.fail("no password on standard input");
    } else {
        const std::string path = options.value("password-file");
        std::FILE* in = std::fopen(path.c_str(), "re");
        // errno is read right after fopen fails, before any other call can change it.
        if (!in) return options.fail("cannot read " + path + ": " + std::strerror(errno));
        const bool ok = read_password_line(in, account.password);
        std::fclose(in);
        if (!ok) return options.fail(path + " holds no password");
    }
    std::vector<std::string> notes;
    std::string error;
    // notes collects messages that add_account wants shown on success; they are printed after the
    // confirmation.
    const int code = add_account(db, folder, account, notes, error);
    if (code != 0) {
        std::fprintf(stderr, "kelvaro-device: account add: %s\n", error.c_str());
        return code;
    }
    // Falls back to the user name when no --name was given, matching that option's stated default.
    std::printf("account added: %s\n",
                account.name.empty() ? account.user.c_str() : account.name.c_str());
    for (const std::string& note : notes) std::printf("%s\n", note.c_str());
    return 0;
}

void show_progress(const char* what, int done, int total) {
    // The carriage return rewrites one terminal line, such as "sync: <what> 3 of 10"; the line
    // ends only when done reaches total.
    std::fprintf(stderr, "\rsync: %s %d of %d", what, done, total);
    if (done == total) std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

void print_summary(const SyncReport& r) {
    if (!r.backup.empty()) std::printf("backup of the phone's contacts: %s\n", r.backup.c_str());
    std::printf("phone: %d added, %d changed, %d deleted\n", r.phone_added, r.phone_changed,
                r.phone_deleted);
    std::printf("server: %d added, %d changed, %d deleted\n", r.server_added, r.server_changed,
                r.server_deleted);
    // The merge count is printed only when nonzero, while the conflict count always appears.
    if (r.merged) std::printf("phone contacts found on the server and made one: %d\n", r.merged);
    std::printf("conflicts: %zu\n", r.conflicts.size());
    for (const std::string& c : r.conflicts) std::printf("conflict: %s\n", c.c_str());
    for (const std::string& c : r.refused) std::printf("refused: %s\n", c.c_str());
    for (const std::string& c : r.failed) std::printf("not done: %s\n", c.c_str());
    // The error is printed after the counts, so a partial sync still shows what was done.
    if (!r.error.empty()) std::fprintf(stderr, "kelvaro-device: sync: %s\n", r.error.c_str());
}

}  // namespace

int account_command(DeviceDatabase& db, const std::string& folder,
                    const std::vector<std::string>& args) {
    // An empty argument list gives an empty subcommand, which falls through to the usage error.
    const std::string what = args.empty() ? "" : args[0];
    // Holds the arguments after the subcommand; the ternary avoids begin() + 1 on an empty vector.
    const std::vector<std::string> rest(args.empty() ? args.end() : args.begin() + 1, args.end());
    if (what == "add") return account_add(db, folder, rest);
    // list and remove take no further arguments; extra ones also end in the usage error.
    if (what == "list" && rest.empty()) {
        std::vector<std::string> lines;
        if (!list_accounts(db, lines)) {
            std::fprintf(stderr, "kelvaro-device: cannot read the device database\n");
            return 1;
        }
        for (const std::string& line : lines) std::printf("%s\n", line.c_str());
        return 0;
    }
    if (what == "remove" && rest.empty()) {
        std::string error;
        if (!remove_account(db, folder, error)) {
            std::fprintf(stderr, "kelvaro-device: account remove: %s\n", error.c_str());
            return 1;
        }
        // Only the account is removed; the contacts on the phone are kept.
        std::printf("account removed; the phone's contacts stay\n");
        return 0;
    }
    return account_usage(false);
}

int account_usage(bool asked) {
    const char* usage =
        "account add URL --user NAME (--password-stdin | --password-file FILE) [--name NAME] "
        "[--book HREF] [--interval MIN] [--insecure], account list or account remove";
    // When help was asked for, it goes to standard output with status 0; otherwise it is an error
    // on standard error with status 2.
    if (asked) {
        std::printf("Usage: kelvaro-device %s\n", usage);
        return 0;
    }
    std::fprintf(stderr, "kelvaro-device: %s\n", usage);
    return 2;
}

int sync_command(DeviceDatabase& db, SqliteContactStore& store, const std::string& folder,
                 const std::vector<std::string>& args) {
    platform::CommandLine options("kelvaro-device sync", "[--prefer server|phone]",
                                  "Syncs the phone's contacts with the account's address book "
                                  "both ways.");
    options.add({"prefer",
                 "whose value stays where both sides changed the same field: server (default) "
                 "or phone",
                 "SIDE"});
    if (std::optional<int> code = parse(options, args)) return *code;
    if (!options.positional().empty()) return options.fail("sync takes no arguments");
    SyncOptions sync;
    sync.device_folder = folder;
    // Without --prefer, or with "server", sync.prefer keeps its default.
    if (options.is_set("prefer")) {
        const std::string side = options.value("prefer");
        if (side == "phone")
            sync.prefer = Prefer::Phone;
        else if (side != "server")
            return options.fail("bad value for --prefer: " + side + " (server or phone)");
    }
    ContactModel preferences;
    SqliteRegistry registry(db);
    // The device's own preferences supply the number matcher, so the sync compares phone numbers
    // as the phone does.
    read_device_preferences(preferences, registry);
    // Static so the plan pointer held by the matcher stays valid, including in the copy made for
    // sync.numbers.
    static const platform::PhoneNumberPlan plan;
    preferences.matcher.set_plan(&plan);
    sync.numbers = preferences.matcher;
    // The progress line is drawn only on a terminal, so redirected output carries no carriage
    // returns.
    if (isatty(STDERR_FILENO)) sync.progress = show_progress;
    SyncReport report;
    const int code = run_sync(db, store, sync, report);
    // When report.busy is set, only the reason is printed and no summary follows.
    if (report.busy) {
        std::fprintf(stderr, "kelvaro-device: sync: %s\n", report.error.c_str());
        return code;
    }
    print_summary(report);
    return code;
}

}  // namespace kelvaro::device::sync
