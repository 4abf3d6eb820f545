#include "NameMill/NaturalOrder.h"

#include <array>
#include <cstdint>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace NameMill {

struct NaturalOrder::Collator {
    std::unique_ptr<icu::Collator> icu;
};

NaturalOrder::NaturalOrder() : collator_(std::make_unique<Collator>()) {
    // The C locale becomes en_US_POSIX, whose collation is code-point order with capitals first;
    // the root collation keeps letter case ignored there.
    icu::Locale locale = icu::Locale::getDefault();
    if (std::string_view(locale.getName()) == "en_US_POSIX") locale = icu::Locale::getRoot();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !collator) return;
    collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    collator->setStrength(icu::Collator::SECONDARY);
    if (U_SUCCESS(status)) collator_->icu = std::move(collator);
}

NaturalOrder::~NaturalOrder() = default;
NaturalOrder::NaturalOrder(NaturalOrder&&) noexcept = default;
NaturalOrder& NaturalOrder::operator=(NaturalOrder&&) noexcept = default;

int NaturalOrder::compare(std::string_view a, std::string_view b) const {
    if (collator_ && collator_->icu) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result =
            collator_->icu->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                        icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
        if (U_SUCCESS(status) && result != UCOL_EQUAL) return result == UCOL_LESS ? -1 : 1;
    }
    // Without a collator, and for names the collator finds equal, plain byte order decides.
    const int plain = a.compare(b);
    return plain < 0 ? -1 : (plain > 0 ? 1 : 0);
}

std::string NaturalOrder::sortKey(std::string_view text) const {
    if (!collator_ || !collator_->icu) return {};
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // Most keys fit the buffer; the key then takes only its own length.
    std::array<std::uint8_t, 256> buffer;
    const int32_t length = collator_->icu->getSortKey(unicode, buffer.data(), static_cast<int32_t>(buffer.size()));
    // The key ends with a zero byte that plain comparison does not need.
    if (length <= 0) return {};
    if (length <= static_cast<int32_t>(buffer.size()))
        return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length - 1));
    std::string key(static_cast<std::size_t>(length), '\0');
    collator_->icu->getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()), length);
    key.resize(static_cast<std::size_t>(length - 1));
    return key;
}

}  // namespace NameMill
