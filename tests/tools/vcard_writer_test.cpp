// The card writer against the vCard library, for contacts whose values are awkward to write:
// a 3.0 card is byte for byte the card the library writes for the same properties, and the
// library reads back every value of a 2.1 or 3.0 card (through the importer's preparation).
#include <libebook-contacts/libebook-contacts.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/device/contact_fields.h"
#include "vcard_charset.h"
#include "vcard_write.h"

namespace kelvaro::testing {
namespace {

// One card property in the shape both sides of a comparison share: what the writer reports through
// Recorder, what library_read gets back from the library, and what library_card_30 builds from.
// Two of them compare field by field: the name, the TYPE values in order, the value list and the
// X-KELVARO-FIELD parameter.
struct Property {
    std::string name;
    std::vector<std::string> types;
    std::vector<std::string> values;  // the photo's bytes for PHOTO
    // The X-KELVARO-FIELD parameter's value; empty stands for no such parameter on both the
    // writing and the reading side.
    std::string field;
};

// The properties a contact's card is written from.
struct Recorder final : device::CardProperties {
    // Kept in the order card_properties reports them, which is the order the read-back properties
    // are expected in.
    std::vector<Property> properties;
    void property(std::string_view name, std::span<const std::string_view> types,
                  std::span<const std::string_view> values, const char* field) override {
        // A null field is stored as empty, the same as a card property read back without the
        // X-KELVARO-FIELD parameter.
        properties.push_back({std::string(name), {types.begin(), types.end()},
                              {values.begin(), values.end()}, field ? field : ""});
    }
    void photo(std::span<const uint8_t> picture, const char* type) override {
        // A picture becomes a PHOTO property with a single value holding its raw bytes. It gets a
        // TYPE only when a type is given, and it never gets a field.
        properties.push_back({"PHOTO",
                              type ? std::vector<std::string>{type} : std::vector<std::string>{},
                              {std::string(picture.begin(), picture.end())},
                              ""});
    }
};

// The reference list for both tests: what device::card_properties reports for the item, in the
// order it reports them.
std::vector<Property> properties_of(const device::ContactItem& item) {
    Recorder r;
    device::card_properties(item, r);
    return r.properties;
}

// The library's own 3.0 card for the properties.
std::string library_card_30(const std::vector<Property>& properties) {
    // Builds the card attribute by attribute in the given order. Parameters go in the order
    // ENCODING (PHOTO only), TYPE, X-KELVARO-FIELD, so the writer's 3.0 card must use that order
    // too to be equal byte for byte.
    EVCard* card = e_vcard_new();
    for (const Property& p : properties) {
        EVCardAttribute* attr = e_vcard_attribute_new(nullptr, p.name.c_str());
        if (p.name == EVC_PHOTO)
            e_vcard_attribute_add_param_with_value(attr, e_vcard_attribute_param_new(EVC_ENCODING),
                                                   "b");
        for (const std::string& t : p.types)
            e_vcard_attribute_add_param_with_value(attr, e_vcard_attribute_param_new(EVC_TYPE),
                                                   t.c_str());
        if (!p.field.empty())
            e_vcard_attribute_add_param_with_value(
                attr, e_vcard_attribute_param_new("X-KELVARO-FIELD"), p.field.c_str());
        for (const std::string& v : p.values) {
            // Photo bytes go in decoded so the library does the base64 encoding; other values go
            // in as text for the library to escape.
            if (p.name == EVC_PHOTO)
                e_vcard_attribute_add_value_decoded(attr, v.data(), static_cast<int>(v.size()));
            else
                e_vcard_attribute_add_value(attr, v.c_str());
        }
        e_vcard_append_attribute(card, attr);
    }
    gchar* text = e_vcard_to_string(card, EVC_FORMAT_VCARD_30);
    // The expected card is the library's text followed by one more CR LF.
    std::string out = std::string(text) + "\r\n";
    g_free(text);
    g_object_unref(card);
    return out;
}

// The properties the library reads from a card, as the importer gives it the card.
std::vector<Property> library_read(std::string text) {
    // The text is a copy, so the preparation changes only what this function parses.
    device::prepare_card_text(text, "UTF-8");
    EVCard* card = e_vcard_new_from_string(text.c_str());
    std::vector<Property> out;
    for (GList* a = e_vcard_get_attributes(card); a; a = a->next) {
        auto* attr = static_cast<EVCardAttribute*>(a->data);
        Property p{e_vcard_attribute_get_name(attr), {}, {}, ""};
        // VERSION is left out of the comparison; every other attribute is kept in card order.
        if (p.name == EVC_VERSION) continue;
        for (GList* t = e_vcard_attribute_get_param(attr, EVC_TYPE); t; t = t->next)
            p.types.emplace_back(static_cast<const char*>(t->data));
        // Only the parameter's first value is kept.
        if (GList* f = e_vcard_attribute_get_param(attr, "X-KELVARO-FIELD"))
            p.field = static_cast<const char*>(f->data);
        if (p.name == EVC_PHOTO) {
            GString* bytes = e_vcard_attribute_get_value_decoded(attr);
            // The length is taken from the GString and not from the first zero byte, so a picture
            // holding zero bytes keeps all of them, such as the one below that starts with 0x00.
            p.values.emplace_back(bytes->str, bytes->len);
            g_string_free(bytes, TRUE);
        } else {
            for (GList* v = e_vcard_attribute_get_values(attr); v; v = v->next)
                p.values.emplace_back(static_cast<const char*>(v->data));
        }
        out.push_back(std::move(p));
    }
    g_object_unref(card);
    return out;
}

// The property names a 2.1 card is expected to carry; the test expects every other name to be
// counted in the writer's tally of what it left out.
bool known_to_21(const std::string& name) {
    return name == "N" || name == "FN" || name == "ORG" || name == "TITLE" || name == "TEL" ||
           name == "EMAIL" || name == "ADR" || name == "URL" || name == "BDAY" || name == "NOTE" ||
           name == "PHOTO";
}

// 3.0 has one escape for a line end: a CR LF or a CR is read back as LF.
std::string lf_line_ends(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // Example: "a\r\nb\rc" gives "a\nb\nc": the CR before the LF is dropped, and the lone CR
        // turns into an LF.
        if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') continue;
        out += value[i] == '\r' ? '\n' : value[i];
    }
    return out;
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Builds a picture of exactly `size` bytes, or the head alone when the head is longer. It starts
// with `head` and goes on with filler byte i*37+11 cut to its low eight bits: index 4 gives 159
// and index 10 gives 381-256=125. The same picture comes out every run.
std::vector<uint8_t> picture(std::initializer_list<uint8_t> head, size_t size) {
    std::vector<uint8_t> p(head);
    for (size_t i = p.size(); i < size; ++i) p.push_back(static_cast<uint8_t>(i * 37 + 11));
    return p;
}

// One test contact: a label for the failure trace, its FIELD=VALUE settings, and a picture that
// stays empty when none is wanted.
struct Awkward {
    const char* what;
    std::vector<std::string> fields;  // FIELD=VALUE as `kelvaro-device add` takes them
    std::vector<uint8_t> picture;
};

std::vector<Awkward> awkward_contacts() {
    // Holds a comma, a semicolon, a backslash and a trailing space, each of which a vCard value
    // has to escape or keep. It is repeated so the value runs well past a folded line.
    const std::string cyrillic = "Щедрин-Ёлкин Александр Вячеславович, ул. Садовая; дом 10\\2 ";
    return {
        {"long Cyrillic values across the fold",
         {"first=" + repeat("Ж", 100), "last=Щедрин", "company=" + repeat(cyrillic, 3),
          "notes=" + repeat("я", 74) + "\n" + repeat("ё", 80), "home_city=Санкт-Петербург"},
         {}},
        {"commas, semicolons, backslashes and line ends",
         {"first=Zoë", "last=Ångström-Çelik", "nickname=a,b;c\\d", "department=R\\D; Sales",
          "notes=Line one: 10:00\nsecond line with a colon: here and then some more text that "
          "runs past the fold of seventy-five characters: yes\r\nthird; with, punctuation\\ and "
          "= signs ====",
          "web=https://x.example/a,b;c", "home_street=Line 1\nLine 2; flat 3",
          "ringtone=ring,tone;1.wav", "children=Ivan, Olga\\Oleg"},
         {}},
        {"every phone kind, the default one preferred",
         {"last=Phones", "mobile=+7 (495) 555-01-01", "business=+7 495 555 0102",
          "business2=+1 555 0103", "home=+1 555 0104", "home2=+1 555 0105",
          "business_fax=+1 555 0106", "home_fax=+1 555 0107", "car=+1 555 0108",
          "pager=+1 555 0109", "radio=+1 555 0110", "company_phone=+1 555 0111",
          "assistant=+1 555 0112", "sim=+1 555 0113", "default=home_fax",
          "email1=ё@пример.рф", "email3=c@example.com", "im2=xmpp:a@b.example"},
         {}},
        {"empty parts and lone fields",
         {"company=Only Company", "work_country=Österreich", "categories=, Друзья,  , a\\b,",
          "anniversary=--06-01", "spouse=Анна"},
         {}},
        {"a tab and a lone CR", {"first=Tab\tName", "last=CR\rName"}, {}},
        {"long ASCII values that 2.1 writes quoted-printable",
         {"first=" + repeat("Nick:name ", 12), "notes=" + repeat("x", 74) + "é" +
                                                   repeat("y", 80) + repeat("=", 30)},
         {}},
        {"a JPEG photo", {"first=Photo", "last=Jpeg"}, picture({0xFF, 0xD8, 0xFF, 0xE0}, 700)},
        {"a PNG photo", {"first=Photo", "last=Png"}, picture({0x89, 'P', 'N', 'G'}, 95)},
        {"a picture of no known format", {"first=Photo", "last=Raw"}, picture({0x00}, 31)},
    };
}

// Applies the fields as `kelvaro-device add` would; a refused field fails the test, but the
// remaining fields are still applied.
device::ContactItem contact(const Awkward& c) {
    device::ContactItem item;
    for (const std::string& f : c.fields) {
        std::string error;
        EXPECT_TRUE(device::apply_field(item, f, error)) << f << ": " << error;
    }
    item.picture = c.picture;
    return item;
}

TEST(VcardWriter, Version30IsTheLibrarysCardByteForByte) {
    for (const Awkward& c : awkward_contacts()) {
        SCOPED_TRACE(c.what);
        const device::ContactItem item = contact(c);
        // 3.0 is expected to write every property, so nothing may be tallied as left out.
        device::FieldTally not_written;
        EXPECT_EQ(device::write_vcard(item, device::VcardVersion::V30, not_written),
                  library_card_30(properties_of(item)));
        EXPECT_TRUE(not_written.empty());
    }
}

// For each contact and version, the expected list is the written one adjusted by version. For 2.1,
// names outside known_to_21 are dropped and each is counted in expected_tally, and no field
// parameter is expected. For 3.0, values other than the photo's are expected back with LF line
// ends.
TEST(VcardWriter, TheLibraryReadsBackEveryValueInBothVersions) {
    for (const Awkward& c : awkward_contacts()) {
        const device::ContactItem item = contact(c);
        const std::vector<Property> written = properties_of(item);
        for (auto version : {device::VcardVersion::V21, device::VcardVersion::V30}) {
            SCOPED_TRACE(std::string(c.what) +
                         (version == device::VcardVersion::V21 ? " (2.1)" : " (3.0)"));
            device::FieldTally not_written;
            const std::string card = device::write_vcard(item, version, not_written);
            const std::vector<Property> read = library_read(card);
            std::vector<Property> expected;
            device::FieldTally expected_tally;
            for (const Property& p : written) {
                if (version == device::VcardVersion::V21 && !known_to_21(p.name)) {
                    ++expected_tally[p.name];
                    continue;
                }
                expected.push_back(p);
                // 2.1 carries no parameters of its own making.
                if (version == device::VcardVersion::V21) expected.back().field.clear();
                if (version == device::VcardVersion::V30 && p.name != EVC_PHOTO)
                    for (std::string& v : expected.back().values) v = lf_line_ends(v);
            }
            EXPECT_EQ(not_written, expected_tally);
            // On a count mismatch the whole test stops here, so the contacts after this one go
            // unchecked; the card is printed to show what was written.
            ASSERT_EQ(read.size(), expected.size()) << card;
            for (size_t i = 0; i < read.size(); ++i) {
                EXPECT_EQ(read[i].name, expected[i].name);
                EXPECT_EQ(read[i].types, expected[i].types) << expected[i].name;
                EXPECT_EQ(read[i].field, expected[i].field) << expected[i].name;
                EXPECT_EQ(read[i].values, expected[i].values) << expected[i].name;
            }
        }
    }
}

}  // namespace
}  // namespace kelvaro::testing
