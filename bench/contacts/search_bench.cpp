// One keystroke of the search keypad in each mode (name, number, text) with the re-layout of the
// list that follows, at 10,000 and 100,000 contacts (ASCII, accented Latin and Cyrillic names),
// through the program's own path on the simulator: the key goes to press_search_key, as a touch
// on the keypad does. The key is the first of a search, so every contact is tested and most
// stay in the list; it is deleted again (untimed) before the next. Name and text search run
// with the shipped settings (the name search also matches numbers); the number search, which
// the shipped settings fold into the name search, with Joint_search off. Beside each, a plain
// memmem over the same contacts' joined texts of that mode: the list texts, the phones' digits,
// or every text in lower case. The worst keystroke at 100,000 contacts is set beside one frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/screen_context.h"
#include "config/text_string.h"
#include "contacts/search.h"
#include "ratio_reporter.h"
#include "screens/search_keys.h"
#include "seeded_contacts.h"
#include "simulator.h"

namespace {

using namespace kelvaro;
namespace fs = std::filesystem;

constexpr double kGoal = 3.0;
constexpr double kFrameMs = 16.0;

struct Mode {
    const char* name;
    uint8_t mode;
    int32_t key;         // the keystroke
    const char* needle;  // what the peer looks for
};
constexpr Mode kModes[] = {
    {"name", kSearchName, 2, "a"},
    {"number", kSearchPhone, 9, "9"},
    {"text", kSearchText, 2, "a"},
};

// A started program over `count` seeded contacts, and its contacts' joined texts per mode.
struct Phone {
    platform::HostOptions options;
    std::ostringstream out;
    std::unique_ptr<Simulator> sim;
    std::vector<std::string> texts[3];
};

void append_line(std::string& out, std::string_view text) {
    out += lower_text(text);
    out += '\n';
}

void join_texts(Phone& phone) {
    for (const ContactRecord* r = phone.sim->app().contacts.list.first(); r; r = r->next) {
        phone.texts[kSearchName].emplace_back(r->list_text.view());
        std::string digits, all;
        for (const PhoneEntry& p : r->phones()) {
            for (char c : p.number)
                if (c >= '0' && c <= '9') digits += c;
            digits += '\n';
        }
        const ContactParts parts = r->details.parts();
        for (std::string_view text : parts.texts) append_line(all, text);
        for (const auto& list : parts.lists)
            for (std::string_view text : list) append_line(all, text);
        append_line(all, r->notes_line.view());
        phone.texts[kSearchPhone].push_back(std::move(digits));
        phone.texts[kSearchText].push_back(std::move(all));
    }
}

std::unique_ptr<Phone> start_phone(int count) {
    auto phone = std::make_unique<Phone>();
    const fs::path root =
        fs::temp_directory_path() / "kelvaro-bench-search" / std::to_string(count);
    if (bench::seed_phone(root.string(), count, false, phone->options) < 0) return nullptr;
    phone->sim = std::make_unique<Simulator>(phone->options, phone->out);
    if (!phone->sim->start() || phone->sim->app().contacts.list.size() != count) {
        std::fprintf(stderr, "bench_search: the program did not start with %d contacts\n", count);
        return nullptr;
    }
    join_texts(*phone);
    return phone;
}

void press(App& app, int32_t key) {
    ScreenContext context = screen_context(app);
    press_search_key(context, key);
}

double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The slowest keystroke seen, by mode, at 100,000 contacts.
std::map<std::string, double> worst_ms;

void ours(benchmark::State& state, Phone& phone, const Mode& mode, bool watch) {
    App& app = phone.sim->app();
    app.settings.Joint_search = mode.mode == kSearchPhone ? 0 : 1;
    for (int i = 0; i < 3 && app.groups.search.mode != mode.mode; ++i) press(app, kKeyMode);
    if (app.groups.search.mode != mode.mode) {
        state.SkipWithError("the mode key did not reach the mode");
        return;
    }
    int shown = 0;
    for (auto _ : state) {
        const double start = thread_cpu_ms();
        press(app, mode.key);
        const double spent = thread_cpu_ms() - start;
        state.PauseTiming();
        if (watch) worst_ms[mode.name] = std::max(worst_ms[mode.name], spent);
        shown = 0;
        for (const ContactRecord* r = app.contacts.list.first(); r; r = r->next)
            shown += r->visible;
        press(app, kKeyClear);
        state.ResumeTiming();
    }
    state.counters["shown"] = shown;
}

void peer(benchmark::State& state, const std::vector<std::string>& texts, const char* needle) {
    const size_t length = std::strlen(needle);
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const std::string& text : texts)
            found += memmem(text.data(), text.size(), needle, length) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.counters["shown"] = found;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    std::vector<std::unique_ptr<Phone>> phones;
    for (const int count : {10000, 100000}) {
        phones.push_back(start_phone(count));
        Phone* phone = phones.back().get();
        if (!phone) return 1;
        for (const Mode& mode : kModes) {
            const std::string figure =
                std::string("keystroke/") + mode.name + "/" + std::to_string(count);
            const bool watch = count == 100000;
            benchmark::RegisterBenchmark((figure + "/ours").c_str(), [phone, &mode,
                                                                      watch](benchmark::State& s) {
                ours(s, *phone, mode, watch);
            })->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((figure + "/peer").c_str(), [phone,
                                                                      &mode](benchmark::State& s) {
                peer(s, phone->texts[mode.mode], mode.needle);
            })->Unit(benchmark::kMillisecond);
            reporter.set_goal(figure, kGoal, "memmem over the same joined texts");
        }
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    std::string worst;
    for (const auto& [mode, ms] : worst_ms)
        if (worst.empty() || ms > worst_ms[worst]) worst = mode;
    if (!worst.empty())
        std::printf(
            "worst keystroke at 100,000 contacts: %s search, %.1f ms cpu; one frame is "
            "%.0f ms: %s\n",
            worst.c_str(), worst_ms[worst], kFrameMs,
            worst_ms[worst] <= kFrameMs ? "within" : "OVER");
    phones.clear();
    fs::remove_all(fs::temp_directory_path() / "kelvaro-bench-search");
    benchmark::Shutdown();
    return 0;
}
