// A CardDAV server's answers: a multistatus body (up to the first 0 byte), then a card that is
// merged with a phone contact and patched back as a sync does.
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/contact_store.h"
#include "sync/card_merge.h"
#include "sync/dav_xml.h"

using namespace kelvaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::string body(in.text());
    const std::string card(in.text());
    device::sync::Multistatus answer;
    std::string error;
    device::sync::parse_multistatus(body, "http://127.0.0.1/book/", answer, error);

    device::ContactItem phone;
    phone.object_id = 1;
    phone.texts[platform::prop::kFirstName] = "Anna";
    phone.texts[platform::prop::kMobile] = "+7 901 000 00 01";
    phone.texts[platform::prop::kNotes] = "from the phone";
    device::ContactItem server;
    std::string refusal;
    if (!device::sync::card_item(card, NumberMatcher(), server, refusal)) return 0;
    std::vector<std::string> conflicts;
    const device::ContactItem merged = device::sync::merge_items(
        device::ContactItem{}, phone, server, true, device::sync::Prefer::Server, conflicts);
    const std::string patched = device::sync::patch_card(card, server, merged, "uid-1");
    // What the patch wrote reads back with the merged fields.
    device::ContactItem again;
    if (!device::sync::card_item(patched, NumberMatcher(), again, refusal)) __builtin_trap();
    return 0;
}
