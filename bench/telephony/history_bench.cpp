// Building the call history from 2,000 logged calls against 10,000 contacts (the sample
// contacts, some renamed with accented Latin names) through the program's own path: folding the
// calls into rows and finding each row's contact. Beside it, a hash join of the same numbers' last
// seven digits in plain C++: the contacts' numbers hashed once, each call folded and looked up by
// its key. Each side runs several times; the medians of processor time are compared.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/language.h"
#include "config/settings.h"
#include "contacts/contact_model.h"
#include "contacts/groups.h"
#include "hosts/device/contact_fields.h"
#include "hosts/device/phone_number_plan.h"
#include "platform/contact_store.h"
#include "platform/phone.h"
#include "seeded_contacts.h"
#include "support/logged_phone.h"
#include "telephony/call_history.h"

namespace {

using namespace kelvaro;

constexpr int kContacts = 10000;
constexpr int kCalls = 2000;
constexpr int kRuns = 7;
constexpr int kPeerRepeats = 20;
constexpr double kGoal = 2.0;
constexpr uint64_t kMinute = 60ull * 10000000ull;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double cpu_ms() {
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// The sample contacts as the program holds them after a load (read in store order, then put in
// list order at once), and every number stored for them.
void fill_contacts(ContactModel& model, std::vector<std::string>& numbers) {
    uint32_t id = 0;
    std::vector<ContactRecord> records;
    for (const device::ContactItem& item : bench::bench_contacts(kContacts, 2026, false)) {
        ContactRecord& r = records.emplace_back();
        r.store_id = ++id;
        const auto file_as = item.texts.find(platform::prop::kFileAs);
        r.list_text = file_as == item.texts.end() ? std::string("?") : file_as->second;
        std::vector<PhoneEntry> phones;
        for (const auto& [property, text] : item.texts) {
            if (!device::is_phone_property(property)) continue;
            phones.push_back(PhoneEntry{0, static_cast<int32_t>(property), text});
            numbers.push_back(text);
        }
        r.details.set_phones(std::move(phones));
    }
    model.list.insert_all(std::move(records));
}

std::string random_digits(std::mt19937& dice, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + dice() % 10);
    return s;
}

// 2,000 calls, newest first, from 700 numbers: most belong to contacts (a "+7" number at times
// dialled with the trunk prefix 8 instead), the others to nobody, some of them abroad.
std::vector<platform::CallLogEntry> make_calls(const std::vector<std::string>& stored) {
    std::mt19937 dice(23);
    std::vector<std::string> pool;
    while (pool.size() < 700) {
        if (dice() % 10 < 6) {
            std::string n = stored[dice() % stored.size()];
            if (n.rfind("+7", 0) == 0 && dice() % 3 == 0) n = "8" + n.substr(2);
            pool.push_back(n);
        } else {
            static const char* const kAbroad[] = {"+375 29 ", "+852 ", "+44 20 ", "+49 30 ", ""};
            pool.push_back(kAbroad[dice() % 5] + random_digits(dice, 7 + dice() % 2));
        }
    }
    std::vector<platform::CallLogEntry> calls;
    uint64_t start = 13000000000000000000ull;
    for (int i = 0; i < kCalls; ++i) {
        start -= (1 + dice() % 90) * kMinute;
        const int32_t kind = static_cast<int32_t>(dice() % 3);
        calls.push_back({start, start + (dice() % 10) * kMinute, kind, pool[dice() % pool.size()]});
    }
    return calls;
}

// The peer: the last seven digits of a number as a key; 0 for a number with fewer.
uint64_t tail_key(std::string_view number) {
    uint64_t key = 0, scale = 1;
    int digits = 0;
    for (auto c = number.rbegin(); c != number.rend() && digits < 7; ++c) {
        if (*c < '0' || *c > '9') continue;
        key += static_cast<uint64_t>(*c - '0') * scale;
        scale *= 10;
        ++digits;
    }
    return digits == 7 ? key + scale : 0;
}

struct PeerRow {
    const std::string* number;
    int32_t contact;
    int32_t calls;
};

// One row per number (as the shipped settings list them), each with its contact.
size_t hash_join(const std::vector<std::string>& stored,
                 const std::vector<platform::CallLogEntry>& calls, size_t& known) {
    std::unordered_map<uint64_t, int32_t> owners;
    owners.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i)
        if (const uint64_t key = tail_key(stored[i])) owners.emplace(key, static_cast<int32_t>(i));
    std::vector<PeerRow> rows;
    std::unordered_map<uint64_t, size_t> row_of;
    for (const platform::CallLogEntry& call : calls) {
        const uint64_t key = tail_key(call.number);
        const auto [row, created] = row_of.emplace(key, rows.size());
        if (!created) {
            ++rows[row->second].calls;
            continue;
        }
        const auto owner = owners.find(key);
        rows.push_back({&call.number, owner == owners.end() ? -1 : owner->second, 1});
    }
    known = static_cast<size_t>(
        std::count_if(rows.begin(), rows.end(), [](const PeerRow& r) { return r.contact >= 0; }));
    return rows.size();
}

}  // namespace

int main() {
    const platform::PhoneNumberPlan plan;
    ContactModel contacts;
    contacts.matcher.set_plan(&plan);
    std::vector<std::string> stored;
    fill_contacts(contacts, stored);
    testing::LoggedPhone phone;
    phone.log = make_calls(stored);

    Settings settings;
    settings.History_missed = settings.History_incoming = settings.History_outgoing = 1;
    settings.History_unique = 1;
    settings.Max_history_size = kCalls;
    settings.Contact_phone_format = "[%P (%t)]";
    Language language;
    language.History_unknown = "Unknown";

    HistoryEnv env;
    env.phone = &phone;
    env.settings = &settings;
    env.language = &language;
    env.contacts = &contacts;
    env.templates.language = &language;
    env.year = 2026;
    env.month = 12;
    env.day = 13;

    std::vector<double> ours, peer;
    size_t our_rows = 0, our_known = 0, peer_rows = 0, peer_known = 0;
    for (int run = 0; run < kRuns; ++run) {
        GroupState groups;
        double start = cpu_ms();
        build_history(groups, env);
        ours.push_back(cpu_ms() - start);
        our_rows = our_known = 0;
        for (const HistoryNode* n = groups.history.head(); n; n = n->next) {
            ++our_rows;
            our_known += n->contact != &contacts.placeholder;
        }
        // The peer is quick: repeated for a readable processor time.
        start = cpu_ms();
        for (int i = 0; i < kPeerRepeats; ++i) peer_rows = hash_join(stored, phone.log, peer_known);
        peer.push_back((cpu_ms() - start) / kPeerRepeats);
    }
    if (our_rows == 0 || peer_rows == 0) {
        std::fprintf(stderr, "bench_history: no rows\n");
        return 1;
    }
    std::printf("%-44s %10s %10s %8s  %s\n", "figure", "ours (ms)", "peer (ms)", "ratio", "peer");
    const double ratio = median(ours) / median(peer);
    std::printf("%-44s %10.2f %10.2f %8.2f  hash join of the last seven digits; goal <= %.1f %s\n",
                "history of 2,000 calls, 10,000 contacts, cpu", median(ours), median(peer), ratio,
                kGoal, ratio <= kGoal ? "met" : "MISSED");
    std::printf("rows: ours %zu (%zu with a contact), peer %zu (%zu with a contact)\n", our_rows,
                our_known, peer_rows, peer_known);
    return 0;
}
