/*
 * Puts an ICU collator and an immutable alphabetic index behind the Collation interface.
 * IcuCollations::open sets up the collator, clones it for the index, adds the label sets and
 * returns nullptr on any ICU failure. The constructor then caches the bucket labels as UTF-8 and
 * fills a table of base letters for U+0080 to U+1FFF. Sort keys and comparisons go through the
 * collator, and heads through the index. Base letters come from the table or, past it, from the
 * same decomposition worked out on each call.
 */
#include "hosts/device/icu_collation.h"

#include <unicode/alphaindex.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/tblcoll.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <string>
#include <vector>

namespace kelvaro::platform {

namespace {

// Characters whose base letters are worked out once: Latin, Greek and Cyrillic with their
// extensions. Others are worked out when asked, without the Latin transliteration.
constexpr UChar32 kTableStart = 0x80;
// The table holds 0x2000 - 0x80 = 8064 entries, one UChar32 each, all filled in the constructor.
constexpr UChar32 kTableEnd = 0x2000;

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// The first character of a text, or `fallback` when it is empty.
UChar32 first_of(const icu::UnicodeString& text, UChar32 fallback) {
    return text.isEmpty() ? fallback : text.char32At(0);
}

class IcuCollation final : public Collation {
public:
    IcuCollation(std::unique_ptr<icu::Collator> collator,
                 std::unique_ptr<icu::AlphabeticIndex::ImmutableIndex> index)
        : collator_(std::move(collator)), index_(std::move(index)) {
        // Labels are converted once, so head_label can hand out views into labels_ that stay valid
        // as long as this object.
        for (int32_t i = 0; i < index_->getBucketCount(); ++i) {
            std::string label;
            index_->getBucket(i)->getLabel().toUTF8String(label);
            labels_.push_back(std::move(label));
        }
        UErrorCode status = U_ZERO_ERROR;
        nfd_ = icu::Normalizer2::getNFDInstance(status);
        if (U_FAILURE(status)) nfd_ = nullptr;
        std::unique_ptr<icu::Transliterator> to_ascii(
            icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
        // The transliterator lives only through the constructor, so characters beyond the table
        // never get it.
        if (U_FAILURE(status)) to_ascii.reset();
        bases_.resize(kTableEnd - kTableStart);
        for (UChar32 c = kTableStart; c < kTableEnd; ++c)
            bases_[c - kTableStart] = work_out_base(c, to_ascii.get());
    }

    void append_sort_key(std::string_view text, std::string& out) const override {
        const icu::UnicodeString u = unicode(text);
        const size_t start = out.size();
        // Most keys fit in the room a first try leaves; ICU tells the length of one that does not.
        out.resize(start + 64);
        int32_t length =
            collator_->getSortKey(u, reinterpret_cast<uint8_t*>(out.data() + start), 64);
        if (length > 64) {
            out.resize(start + static_cast<size_t>(length));
            length =
                collator_->getSortKey(u, reinterpret_cast<uint8_t*>(out.data() + start), length);
        }
        // A reported length of 0 appends nothing.
        out.resize(start + (length > 0 ? static_cast<size_t>(length - 1) : 0));  // no closing 0
    }

    int compare(std::string_view a, std::string_view b) const override {
        UErrorCode status = U_ZERO_ERROR;
        // The status is not read; the result is ICU's less, equal or greater as -1, 0 or 1.
        return collator_->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                      icu::StringPiece(b.data(), static_cast<int32_t>(b.size())),
                                      status);
    }

    int32_t head_of(std::string_view text) const override {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t head = index_->getBucketIndex(unicode(text), status);
        // A failed lookup or a negative bucket counts as bucket 0, so every text gets some head.
        return U_FAILURE(status) || head < 0 ? 0 : head;
    }

    std::string_view head_label(int32_t head) const override {
        return head >= 0 && head < static_cast<int32_t>(labels_.size()) ? labels_[head]
                                                                        : std::string_view();
    }

    uint32_t base_letter(uint32_t character) const override {
        const auto c = static_cast<UChar32>(character);
        if (c < kTableStart) return static_cast<uint32_t>(u_tolower(c));
        if (c < kTableEnd) return static_cast<uint32_t>(bases_[c - kTableStart]);
        // Past the table, the base is worked out again on every call, without the Latin
        // transliteration.
        return static_cast<uint32_t>(work_out_base(c, nullptr));
    }

private:
    // The character without its marks (its canonical decomposition's first character), a Latin
    // letter without a decomposition through its ASCII transliteration ("Ł" to "L", "Æ" to
    // "AE"), lower-cased.
    UChar32 work_out_base(UChar32 c, const icu::Transliterator* to_ascii) const {
        UChar32 base = c;
        if (nfd_) {
            icu::UnicodeString decomposed;
            // For 'é' (U+00E9), the decomposition is 'e' plus a combining acute, so the base
            // becomes 'e'.
            if (nfd_->getDecomposition(c, decomposed)) base = first_of(decomposed, c);
        }
        UErrorCode status = U_ZERO_ERROR;
        if (to_ascii && base >= 0x80 && uscript_getScript(base, &status) == USCRIPT_LATIN &&
            u_isalpha(base)) {
            icu::UnicodeString ascii(base);
            to_ascii->transliterate(ascii);
            const UChar32 first = first_of(ascii, base);
            // Only an ASCII letter is taken, so a transliteration that yields punctuation or
            // nothing leaves the decomposed base.
            if (first < 0x80 && u_isalpha(first)) base = first;
        }
        return u_tolower(base);
    }

    std::unique_ptr<icu::Collator> collator_;
    std::unique_ptr<icu::AlphabeticIndex::ImmutableIndex> index_;
    std::vector<std::string> labels_;
    const icu::Normalizer2* nfd_ = nullptr;
    std::vector<UChar32> bases_;
};

}  // namespace

std::unique_ptr<Collation> IcuCollations::open(std::string_view language) const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(std::string(language).c_str());
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !collator) return nullptr;
    collator->setStrength(icu::Collator::SECONDARY);
    const int32_t scripts[] = {USCRIPT_LATIN, USCRIPT_CYRILLIC, USCRIPT_GREEK};
    collator->setReorderCodes(scripts, 3, status);
    // The index gets its own clone, made after the strength and script order are set, so its
    // buckets sort as compare does. AlphabeticIndex takes ownership of it.
    auto* for_index = dynamic_cast<icu::RuleBasedCollator*>(collator->clone());
    if (U_FAILURE(status) || !for_index) {
        delete for_index;
        return nullptr;
    }
    icu::AlphabeticIndex index(for_index, status);  // adopts the clone
    for (const char* labels : {"en", "ru", "el"}) index.addLabels(icu::Locale(labels), status);
    index.addLabels(locale, status);
    std::unique_ptr<icu::AlphabeticIndex::ImmutableIndex> immutable(
        index.buildImmutableIndex(status));
    // Any failure along the way yields nullptr, so callers must handle a language ICU cannot open.
    if (U_FAILURE(status) || !immutable) return nullptr;
    return std::make_unique<IcuCollation>(std::move(collator), std::move(immutable));
}

}  // namespace kelvaro::platform
