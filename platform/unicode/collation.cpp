/*
 * Sorts positions instead of the texts themselves, comparing through an ICU collator made for the
 * locale. If no collator can be made, it falls back to byte order.
 */
#include "platform/unicode/collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>

namespace platform::unicode {

namespace {

std::unique_ptr<icu::Collator> MakeCollator(const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale chosen = locale.empty() ? icu::Locale::getRoot() : icu::Locale(locale.c_str());
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(chosen, status));
    // U_SUCCESS also accepts warnings, such as ICU's note that it fell back from an unknown
    // locale.
    if (U_SUCCESS(status) && collator) return collator;
    // ICU functions do nothing when handed a failed status, so it is cleared before the second
    // try.
    status = U_ZERO_ERROR;
    collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    // The move is needed: a conditional expression would otherwise copy, which unique_ptr forbids.
    return U_SUCCESS(status) ? std::move(collator) : nullptr;
}

icu::StringPiece Piece(std::string_view text) {
    return icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size()));
}

}  // namespace

std::vector<std::size_t> CollationOrder(const std::vector<std::string_view>& texts, const std::string& locale) {
    std::vector<std::size_t> order(texts.size());
    // Starts as 0, 1, 2...; for the texts "b", "a" the result is 1, 0.
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::unique_ptr<icu::Collator> collator = MakeCollator(locale);
    if (!collator) {
        // Without ICU's data: code point order, which UTF-8 bytes keep.
        std::sort(order.begin(), order.end(), [&texts](std::size_t a, std::size_t b) { return texts[a] < texts[b]; });
        return order;
    }
    std::sort(order.begin(), order.end(), [&texts, &collator](std::size_t a, std::size_t b) {
        UErrorCode status = U_ZERO_ERROR;
        // True for strictly less only, as std::sort requires; equal texts give false both ways.
        return collator->compareUTF8(Piece(texts[a]), Piece(texts[b]), status) == UCOL_LESS;
    });
    return order;
}

}  // namespace platform::unicode
