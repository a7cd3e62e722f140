/*
 * Builds the name a contact is filed under from its name, company, e-mail and phone texts, and
 * decides after an edit whether a stored file-as name should follow the new names. compose_file_as
 * joins the parts in a chosen order and falls back through the other fields. file_as_after_edit
 * reuses it to find which order produced the old name and recomposes in that order.
 */
#include "hosts/device/file_as.h"

#include "platform/contact_store.h"
#include "hosts/device/contact_fields.h"

namespace kelvaro::device {

namespace {

namespace prop = platform::prop;

struct OrderName {
    const char* name;
    FileAsOrder order;
};

constexpr OrderName kOrders[] = {
    {"last-first", FileAsOrder::LastFirst},
    {"first-last", FileAsOrder::FirstLast},
    {"company", FileAsOrder::Company},
    {"last-first-company", FileAsOrder::LastFirstCompany},
    {"company-last-first", FileAsOrder::CompanyLastFirst},
};

std::string text(const ContactItem& item, uint32_t id) {
    auto t = item.texts.find(id);
    return t == item.texts.end() ? std::string() : t->second;
}

// Drops the separator when either part is empty: joined("", ", ", "Anna") gives "Anna".
std::string joined(const std::string& a, const char* between, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + between + b;
}

}  // namespace

std::optional<FileAsOrder> file_as_order_from_name(std::string_view name) {
    for (const OrderName& o : kOrders)
        if (name == o.name) return o.order;
    return std::nullopt;
}

const char* file_as_order_names() {
    return "last-first, first-last, company, last-first-company, company-last-first";
}

std::string compose_file_as(const ContactItem& item, FileAsOrder order) {
    const std::string given =
        joined(text(item, prop::kFirstName), " ", text(item, prop::kMiddleName));
    const std::string last = text(item, prop::kLastName);
    const std::string company = text(item, prop::kCompany);
    // Last "Berg", first "Anna" and middle "M" give "Berg, Anna M"; with no last name it is just
    // "Anna M".
    const std::string last_first = joined(last, ", ", given);
    std::string name;
    switch (order) {
        case FileAsOrder::LastFirst:
            name = last_first;
            break;
        case FileAsOrder::FirstLast:
            name = joined(given, " ", last);
            break;
        case FileAsOrder::Company:
            name = company.empty() ? last_first : company;
            break;
        case FileAsOrder::LastFirstCompany:
            // The company is appended in parentheses only when both parts are present; a missing
            // name leaves last_first empty, which then falls back to the company below.
            name = last_first.empty() || company.empty() ? last_first
                                                         : last_first + " (" + company + ")";
            break;
        case FileAsOrder::CompanyLastFirst:
            name =
                last_first.empty() || company.empty() ? company : company + " (" + last_first + ")";
            break;
    }
    // The fallbacks run in order: the company, the first non-empty of the three e-mail addresses,
    // then the first phone number in contact_fields() order.
    if (!name.empty()) return name;
    if (!company.empty()) return company;
    for (uint32_t id : {prop::kEmail1, prop::kEmail2, prop::kEmail3})
        if (std::string e = text(item, id); !e.empty()) return e;
    for (const ContactField& f : contact_fields())
        if (is_phone_property(f.id))
            if (std::string number = text(item, f.id); !number.empty()) return number;
    return {};
}

std::string file_as_after_edit(const ContactItem& before, const ContactItem& after,
                               FileAsOrder preferred) {
    const std::string old_name = text(before, prop::kFileAs);
    const std::string name = text(after, prop::kFileAs);
    // A name the editor changed, or an old name that was empty, is returned as the editor left it.
    if (name != old_name || old_name.empty()) return name;
    // The preferred order is tried first, so when several orders compose the same old name (a
    // contact with no company) the preferred one decides the new name.
    if (compose_file_as(before, preferred) == old_name) return compose_file_as(after, preferred);
    // Otherwise the first order in kOrders that reproduces the old name wins; if none does, the
    // name was typed by the user and stays.
    for (const OrderName& o : kOrders)
        if (compose_file_as(before, o.order) == old_name) return compose_file_as(after, o.order);
    return name;
}

}  // namespace kelvaro::device
