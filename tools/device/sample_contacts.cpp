/*
 * Builds a list of fake contacts that is the same for every run with the same seed, all drawn from
 * one Dice stream. For each contact the loop draws, in a fixed order, a script (Latin or
 * Cyrillic), a given and family name, optional company details and categories, one to four phones
 * in assorted formats, addresses, a birthday, notes, a web page, and finally a photo flag and a
 * hue. Adding, removing or reordering any draw in the loop shifts the stream and changes every
 * later contact for that seed. Portraits are painted with Qt and stored as JPEG bytes, but only
 * when photos are asked for.
 */
#include "sample_contacts.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <array>
#include <cstdio>
#include <string>

#include "config/time_convert.h"
#include "platform/contact_store.h"
#include "sample_dice.h"

namespace kelvaro::device {

namespace {

namespace prop = platform::prop;

// Given names and family names combine freely, so a few hundred samples hold few exact twins.
// Each carries a Latin spelling for addresses; Cyrillic family names also their feminine form.
struct GivenName {
    // The given name as shown; which family-name form goes with it is chosen by `feminine`.
    const char* name;
    // Lower-case stem joined as "stem.family" for e-mail, messenger and web addresses. Latin names
    // hold a short form here, Cyrillic ones only an initial letter, so "Иван Петров" gives
    // "i.petrov".
    const char* latin;
    bool feminine;
};

// Latin entries repeat one spelling in both forms, so a feminine given name leaves their last name
// unchanged.
struct FamilyName {
    const char* masculine;
    const char* feminine;
    const char* latin;
};

// Twelve masculine and twelve feminine entries, alternating; Dice::pick makes each equally likely.
constexpr std::array<GivenName, 24> kLatinGiven = {{
    {"James", "james", false},     {"Mary", "mary", true},     {"Robert", "rob", false},
    {"Patricia", "pat", true},     {"John", "john", false},    {"Jennifer", "jen", true},
    {"Michael", "mike", false},    {"Linda", "linda", true},   {"David", "david", false},
    {"Elizabeth", "liz", true},    {"William", "will", false}, {"Barbara", "barbara", true},
    {"Richard", "rich", false},    {"Susan", "susan", true},   {"Joseph", "joe", false},
    {"Jessica", "jess", true},     {"Thomas", "tom", false},   {"Sarah", "sarah", true},
    {"Charles", "charles", false}, {"Karen", "karen", true},   {"Daniel", "dan", false},
    {"Nancy", "nancy", true},      {"Matthew", "matt", false}, {"Lisa", "lisa", true},
}};

constexpr std::array<FamilyName, 24> kLatinFamily = {{
    {"Smith", "Smith", "smith"},
    {"Johnson", "Johnson", "johnson"},
    {"Williams", "Williams", "williams"},
    {"Brown", "Brown", "brown"},
    {"Jones", "Jones", "jones"},
    {"Garcia", "Garcia", "garcia"},
    {"Miller", "Miller", "miller"},
    {"Davis", "Davis", "davis"},
    {"Wilson", "Wilson", "wilson"},
    {"Anderson", "Anderson", "anderson"},
    {"Taylor", "Taylor", "taylor"},
    {"Thomas", "Thomas", "thomas"},
    {"Moore", "Moore", "moore"},
    {"Martin", "Martin", "martin"},
    {"Jackson", "Jackson", "jackson"},
    {"White", "White", "white"},
    {"Harris", "Harris", "harris"},
    {"Clark", "Clark", "clark"},
    {"Lewis", "Lewis", "lewis"},
    {"Walker", "Walker", "walker"},
    {"Young", "Young", "young"},
    {"Allen", "Allen", "allen"},
    {"King", "King", "king"},
    {"Wright", "Wright", "wright"},
}};

// Several names share a Latin initial, so Cyrillic address stems repeat more often than the names
// do.
constexpr std::array<GivenName, 24> kCyrillicGiven = {{
    {"Александр", "a", false}, {"Елена", "e", true},     {"Дмитрий", "d", false},
    {"Ольга", "o", true},      {"Сергей", "s", false},   {"Наталья", "n", true},
    {"Андрей", "a", false},    {"Татьяна", "t", true},   {"Алексей", "a", false},
    {"Ирина", "i", true},      {"Михаил", "m", false},   {"Светлана", "s", true},
    {"Иван", "i", false},      {"Анна", "a", true},      {"Николай", "n", false},
    {"Юлия", "y", true},       {"Павел", "p", false},    {"Мария", "m", true},
    {"Владимир", "v", false},  {"Екатерина", "e", true}, {"Артём", "a", false},
    {"Алёна", "a", true},      {"Юрий", "y", false},     {"Людмила", "l", true},
}};

constexpr std::array<FamilyName, 24> kCyrillicFamily = {{
    {"Иванов", "Иванова", "ivanov"},        {"Смирнов", "Смирнова", "smirnov"},
    {"Кузнецов", "Кузнецова", "kuznetsov"}, {"Попов", "Попова", "popov"},
    {"Васильев", "Васильева", "vasiliev"},  {"Петров", "Петрова", "petrov"},
    {"Соколов", "Соколова", "sokolov"},     {"Михайлов", "Михайлова", "mikhailov"},
    {"Новиков", "Новикова", "novikov"},     {"Фёдоров", "Фёдорова", "fedorov"},
    {"Морозов", "Морозова", "morozov"},     {"Волков", "Волкова", "volkov"},
    {"Алексеев", "Алексеева", "alekseev"},  {"Лебедев", "Лебедева", "lebedev"},
    {"Семёнов", "Семёнова", "semenov"},     {"Егоров", "Егорова", "egorov"},
    {"Павлов", "Павлова", "pavlov"},        {"Козлов", "Козлова", "kozlov"},
    {"Степанов", "Степанова", "stepanov"},  {"Николаев", "Николаева", "nikolaev"},
    {"Орлов", "Орлова", "orlov"},           {"Ёлкин", "Ёлкина", "yolkin"},
    {"Андреев", "Андреева", "andreev"},     {"Макаров", "Макарова", "makarov"},
}};

// Companies of our own invention; none is meant to name a real one.
constexpr std::array<const char*, 12> kCompanies = {
    "Lindqvist Boats",      "Harrow & Finch",      "Bramblecote Bakery",    "Orrin Instruments",
    "Quayside Print Works", "ООО «Кедровый ключ»", "Артель «Тёплый дом»",   "Мастерская Зуева",
    "Pellworth Couriers",   "Greyfield Optics",    "АО «Ладожский причал»", "Tamsin Vale Gardens"};
constexpr std::array<const char*, 6> kDepartments = {"Sales",       "Support",      "Бухгалтерия",
                                                     "Engineering", "Отдел кадров", "Logistics"};
constexpr std::array<const char*, 6> kJobs = {"Manager",    "Engineer", "Директор",
                                              "Accountant", "Менеджер", "Driver"};
// Up to two of these are drawn per contact; add_category drops a repeat.
constexpr std::array<const char*, 7> kCategories = {"Business", "Personal", "Family", "Friends",
                                                    "Holiday",  "Коллеги",  "Друзья"};
// The default language's favourites group, so the favourites group has members.
constexpr const char* kFavourites = "Favourites";
// The eight phone properties a contact's numbers are spread over. Each contact partly shuffles its
// own copy, so no field gets two numbers.
constexpr std::array<uint32_t, 8> kPhoneFields = {prop::kMobile,      prop::kHome,  prop::kBusiness,
                                                  prop::kBusiness2,   prop::kHome2, prop::kCar,
                                                  prop::kBusinessFax, prop::kPager};
constexpr std::array<const char*, 5> kNotes = {"Met at the conference.\nLikes tea.",
                                               "Позвонить после обеда", "Birthday party in June",
                                               "Код домофона 42\nЭтаж 5", "Prefers e-mail"};
constexpr std::array<const char*, 4> kDomains = {"example.com", "mail.example.org", "example.net",
                                                 "corp.example"};

// Returns `n` decimal digits; each digit takes one draw from the stream.
std::string digits(Dice& dice, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + dice.below(10));
    return s;
}

// One of five shapes, each equally likely. The first four carry 11 digits: "+7 9…" with
// separators, trunk digit 8 with a bracketed area code, "+1 (…)" and a bare "+79" plus nine
// digits. The last is a seven-digit local number such as "123-45-67".
std::string phone_number(Dice& dice) {
    switch (dice.below(5)) {
        case 0:
            return "+7 9" + digits(dice, 2) + " " + digits(dice, 3) + "-" + digits(dice, 2) + "-" +
                   digits(dice, 2);
        case 1:
            return "8 (495) " + digits(dice, 3) + "-" + digits(dice, 2) + "-" + digits(dice, 2);
        case 2:
            return "+1 (" + digits(dice, 3) + ") " + digits(dice, 3) + "-" + digits(dice, 4);
        case 3:
            return "+79" + digits(dice, 9);
        default:
            return digits(dice, 3) + "-" + digits(dice, 2) + "-" + digits(dice, 2);
    }
}

// The first letter of a UTF-8 text (one code point).
QString initial(const std::string& text) {
    // QString holds UTF-16, so left(1) takes the whole first letter of a Cyrillic name rather than
    // half of its UTF-8 bytes; an empty text gives an empty string.
    return QString::fromStdString(text).left(1);
}

// Paints a 96×96 avatar: a background of the given hue, a darker head and shoulders, and white
// initials across the shoulders. Returns the JPEG-encoded bytes.
std::vector<uint8_t> portrait(int hue, const std::string& first, const std::string& last) {
    QImage image(96, 96, QImage::Format_RGB32);
    const QColor background = QColor::fromHsv(hue, 120, 200);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background.darker(140));
    painter.drawEllipse(QRectF(28, 14, 40, 44));  // head
    // This ellipse reaches y = 122, past the 96-pixel bottom edge, so only its top shows.
    painter.drawEllipse(QRectF(12, 62, 72, 60));  // shoulders
    painter.setPen(Qt::white);
    // Qt substitutes another font when this family is not installed, so the output can differ
    // between machines.
    QFont font("DejaVu Sans");
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 66, 96, 28), Qt::AlignCenter, initial(first) + initial(last));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 85 on Qt's 0–100 scale.
    image.save(&buffer, "JPG", 85);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

std::vector<ContactItem> sample_contacts(int count, uint32_t seed, bool photos) {
    Dice dice(seed);
    std::vector<ContactItem> items;
    // Reserves the full count up front; each finished item is moved in at the end of its
    // iteration.
    items.reserve(count);
    for (int n = 0; n < count; ++n) {
        ContactItem item;
        auto& t = item.texts;
        // About 45% of contacts are Cyrillic. Given and family names both come from the chosen
        // script, so a name never mixes alphabets.
        const bool cyrillic = dice.chance(45);
        const GivenName& given = cyrillic ? dice.pick(kCyrillicGiven) : dice.pick(kLatinGiven);
        const FamilyName& family = cyrillic ? dice.pick(kCyrillicFamily) : dice.pick(kLatinFamily);
        // For example, {"Robert", "rob"} with Smith gives "rob.smith".
        const std::string latin = std::string(given.latin) + "." + family.latin;
        // About 6% of contacts are a company alone. The name is drawn before this test, so the
        // draws up to here are the same in both branches.
        const bool company_only = dice.chance(6);
        std::string first = given.name, last = given.feminine ? family.feminine : family.masculine;
        if (company_only) {
            t[prop::kCompany] = dice.pick(kCompanies);
            // Company-only contacts are filed under the company name; `first` and `last` are
            // cleared so the portrait falls back to that name.
            t[prop::kFileAs] = t[prop::kCompany];
            first.clear();
            last.clear();
        } else {
            t[prop::kFirstName] = first;
            t[prop::kLastName] = last;
            // Filed as "Last, First", for example "Smith, Robert".
            t[prop::kFileAs] = last + ", " + first;
            if (dice.chance(40)) {
                t[prop::kCompany] = dice.pick(kCompanies);
                if (dice.chance(60)) t[prop::kDepartment] = dice.pick(kDepartments);
                if (dice.chance(60)) t[prop::kJobTitle] = dice.pick(kJobs);
            }
            // None of the given names holds a space, so find returns npos and the nickname is the
            // whole given name.
            if (dice.chance(10)) t[prop::kNickname] = first.substr(0, first.find(' '));
        }

        std::string categories;
        // Skips any category whose text already appears in the list; the rest are joined with ",
        // ".
        auto add_category = [&](const char* c) {
            if (categories.find(c) != std::string::npos) return;
            categories += (categories.empty() ? "" : ", ") + std::string(c);
        };
        // Favourites comes first when drawn (15%), then zero to two random categories. With none
        // at all, the categories property is left unset.
        if (dice.chance(15)) add_category(kFavourites);
        for (int c = static_cast<int>(dice.below(3)); c > 0; --c)
            add_category(dice.pick(kCategories));
        if (!categories.empty()) t[prop::kCategories] = categories;

        const int phones = 1 + static_cast<int>(dice.below(4));
        std::array<uint32_t, 8> order = kPhoneFields;
        for (int i = 0; i < phones; ++i) {
            // A partial Fisher–Yates shuffle: slot i swaps with a random slot from i to 7. The
            // first `phones` slots therefore hold distinct fields; with two phones, the first is
            // one of 8 and the second one of the remaining 7.
            std::swap(order[i], order[i + dice.below(static_cast<uint32_t>(order.size()) - i)]);
            t[order[i]] = phone_number(dice);
        }
        // A default number is set only when there are several phones. It stores the property id of
        // one of the fields just filled, not a phone number.
        if (phones > 1 && dice.chance(35))
            item.numbers[prop::kDefaultNumber] = order[dice.below(phones)];

        // The 0–99 suffix gives "rob.smith42"; the second e-mail address uses the bare stem.
        const std::string user = latin + std::to_string(dice.below(100));
        if (dice.chance(60)) t[prop::kEmail1] = user + "@" + dice.pick(kDomains);
        if (dice.chance(15)) t[prop::kEmail2] = latin + "@" + dice.pick(kDomains);
        if (dice.chance(20)) t[prop::kIm1] = user + "@jabber.example.org";
        // Years 1950–2005 and days capped at 28, so every drawn date exists in every month.
        if (dice.chance(40))
            item.numbers[prop::kBirthday] = file_time_from_date(
                1950 + static_cast<int>(dice.below(56)), 1 + static_cast<int>(dice.below(12)),
                1 + static_cast<int>(dice.below(28)));
        if (dice.chance(20)) t[prop::kNotes] = dice.pick(kNotes);
        if (dice.chance(10)) t[prop::kWebPage] = "https://" + latin + ".example.com";
        // Drawn the same with or without photos, so --photos changes nothing else.
        const bool has_photo = dice.chance(25);
        // Hue 0–359 suits QColor::fromHsv. This draw happens even without photos, so turning
        // photos on changes nothing else.
        const int hue = static_cast<int>(dice.below(360));
        if (photos && has_photo)
            item.picture = portrait(hue, first.empty() ? t[prop::kCompany] : first, last);
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace kelvaro::device
