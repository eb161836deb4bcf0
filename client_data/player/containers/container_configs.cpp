/*
 * Holds the shared reads behind the player records: translated text, checked access to the player
 * document, the errors for absent parts, a saturating number conversion and the choice of a rating
 * colour. Absent translations and colours give an empty result, while an absent player document
 * throws.
 */
#include "client_data/player/containers/container_configs.h"

#include <cmath>
#include <limits>

#include "client_data/translation/translation_manager.h"
#include "network/config/player/resources.h"
#include "network/config/values/shared_values.h"
#include "network/messages/player/player_records.h"
#include "platform/errors/errors.h"

namespace client_data::player::containers::detail {

namespace {

::Config::TranslationMapDataResult::Key KeyOf(const std::shared_ptr<::Config::Shared::TranslationLink>& link) {
    // An absent link or key becomes an empty optional, not an empty string. The view borrows the
    // link's own text, so it must be used while the link is alive.
    if (!link || !link->Key) return std::nullopt;
    return std::string_view(*link->Key);
}

}  // namespace

std::string Translate(const TranslationMap& translation, const std::shared_ptr<::Config::Shared::TranslationLink>& link) {
    if (!translation) return {};
    return translation->GetTextSafe(KeyOf(link), translation::TranslationSettings::CurrentLanguage());
}

std::string Translate(const TranslationMap& translation, const std::shared_ptr<::Config::Shared::TranslationLink>& link,
                      const ::Config::TranslationMapDataResult::DynamicValues& values) {
    if (!translation) return {};
    return translation->GetTextSafe(KeyOf(link), translation::TranslationSettings::CurrentLanguage(), values);
}

// The reference does not share ownership, so it must not outlive the document's owners.
const ::Config::PlayerConfig& PlayerDocumentOf(const PlayerConfigs& config) {
    const PlayerDocument& document = config.Value2();
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    return *document;
}

std::int32_t TruncateToInt(double value) noexcept {
    // NaN fails both range comparisons below and would reach the cast, where its conversion is
    // undefined.
    if (std::isnan(value)) return 0;
    const double truncated = std::trunc(value);
    // The limits are tested before the cast because converting an out-of-range double is
    // undefined. For example, -2.7 gives -2 and 3e9 gives 2147483647.
    if (truncated <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (truncated >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(truncated);
}

void ThrowMissingSection(const char* name) {
    throw platform::errors::InvalidOperationError(std::string("PlayerConfig has no ") + name + " section");
}

void ThrowMissing(const char* name) { throw platform::errors::MakeArgumentNullError(name); }

std::optional<std::string> RatingColor(const ::Config::PlayerRatingHistoryValues& ratingHistory,
                                       const std::shared_ptr<::Message::Services::Player::PlayerRecords>& records) {
    // Zero games is settled here, before the average is asked for.
    if (!records || records->GamesActiveIn == 0) {
        return ratingHistory.UnratedTier ? ratingHistory.UnratedTier->Color : std::nullopt;
    }
    const double average = records->RatingAvg();
    if (!ratingHistory.Tiers) return std::nullopt;
    for (const auto& tier : *ratingHistory.Tiers) {
        // The first match wins, so the configured order matters: with thresholds 2000, 1500, 1000
        // an average of 1600 takes the 1500 tier, while in ascending order it would take the 1000
        // one. Null tiers are skipped.
        if (tier && tier->RatingThreshold <= average) return tier->Color;
    }
    return std::nullopt;
}

}  // namespace client_data::player::containers::detail
