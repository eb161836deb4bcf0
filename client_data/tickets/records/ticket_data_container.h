#pragma once
// Home tickets by type and text identifier. The identifier is the decimal
// type number followed by the ticket's parts, each preceded by "%"; it names
// the ticket uniquely and is also its stored form. Parts are written as they
// are, without escaping.
//
// The readers split the identifier into at most their fixed number of pieces
// (the last keeps any further "%") and never raise: a missing piece, or one
// that does not parse, gives false with empty outputs. Numbers read with the
// project's invariant reader (white space around them and one leading sign
// allowed); booleans are "True" or "False" in any letter case.

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "network/core/enums/club.h"
#include "network/core/enums/inbox.h"
#include "network/core/enums/inventory_item.h"
#include "platform/text/number_text.h"
#include "platform/time/date_time.h"

namespace client_data::tickets::records {

// Stored times are whole seconds since 0001-01-01 00:00:00 UTC: a time's
// ticks divided by 10,000,000, truncated.
std::int64_t ToStoredSeconds(platform::time::DateTime time) noexcept;
// That many seconds after the origin, in UTC; seconds from 0 to
// kMaxStoredSeconds.
platform::time::DateTime FromStoredSeconds(std::int64_t seconds);
// 9999-12-31 23:59:59 UTC, the last second a stored time can name.
inline constexpr std::int64_t kMaxStoredSeconds = 315'537'897'599;

class TicketDataContainer {
public:
    using TicketType = ::Enum::Services::Inbox::TicketType;
    using FacilityType = ::Enum::Services::Club::FacilityType;
    using ArenaUpgradeType = ::Enum::Services::Club::ArenaUpgradeType;
    using TrainingCardType = ::Enum::Services::InventoryItem::TrainingCardType;
    using Id = std::optional<std::string>;

    static constexpr char SERIALIZE_SEPARATOR = '%';
    static constexpr std::string_view SERIALIZE_SEPARATOR_STRING = "%";
    static constexpr std::array<char, 1> SERIALIZE_SEPARATOR_ARRAY{SERIALIZE_SEPARATOR};

    // The empty ticket: type 0 and an empty identifier.
    TicketDataContainer() = default;
    // Both stored unchanged.
    TicketDataContainer(TicketType type, std::string serializedIdentifier)
        : type_(type), internal_identifier_(std::move(serializedIdentifier)) {}

    // The type's number, then "%" and each part: texts as they are (an absent
    // one as nothing), integers in decimal, booleans "True" or "False".
    template <class... Parts>
    static TicketDataContainer Create(TicketType type, const Parts&... additionalIdParts) {
        std::string identifier = platform::text::FormatInteger(static_cast<std::int32_t>(type));
        ((identifier += SERIALIZE_SEPARATOR, AppendPart(identifier, additionalIdParts)), ...);
        return TicketDataContainer(type, std::move(identifier));
    }

    // ---- one factory per type ----
    static TicketDataContainer InProgressPlayerAnalysis(const Id& playerId);
    static TicketDataContainer InProgressFacilityUpgrade(FacilityType facilityType, std::uint32_t facilityLevel,
                                                         ArenaUpgradeType arenaUpgrade, std::int32_t facilitySubLevel);
    static TicketDataContainer InProgressScout(const Id& scoutId);
    static TicketDataContainer FinishedScout(const Id& scoutId);
    static TicketDataContainer FinishedTransfer(const Id& auctionId, bool auctionOwned);
    static TicketDataContainer FinishedPlayerAnalysis(const Id& playerId);
    static TicketDataContainer FinishedFacilityUpgrade(FacilityType facilityType, std::uint32_t previousFacilityLevel,
                                                       ArenaUpgradeType arenaUpgrade, std::int32_t facilitySubLevel);
    static TicketDataContainer ClaimableSpecialAbility(const Id& playerId, std::int32_t abilityIndex);
    static TicketDataContainer PlayerContractEnding(const Id& playerId, std::int32_t contractIndex);
    static TicketDataContainer PlayerLowEnergy(const Id& playerId);
    static TicketDataContainer PlayerLowMorale(const Id& playerId);
    // The start in stored seconds.
    static TicketDataContainer PlayerInjured(const Id& playerId, platform::time::DateTime startTime);
    static TicketDataContainer AuctionOutbid(const Id& auctionId, bool auctionOwned, const Id& myLastBidId);
    static TicketDataContainer RecommendCupEvent(const Id& challengeTrackerId);
    static TicketDataContainer RecommendFacilityUpgrade(FacilityType facilityType, std::uint32_t facilityLevel,
                                                        ArenaUpgradeType arenaUpgrade);
    // Written as an academy facility ticket: 302%3%<level>%0.
    static TicketDataContainer RecommendGetAcademyPlayer(std::uint32_t facilityLevel);
    static TicketDataContainer RecommendStartTeamTraining();
    static TicketDataContainer RecommendStartIndividualTraining(const Id& playerId, TrainingCardType cardType);
    static TicketDataContainer RecommendStartAnalysis(const Id& playerId);
    static TicketDataContainer RecommendSendScout();
    // abilityCardType, the identifier of the card's ability, is not written,
    // so one snooze covers every card for a player.
    static TicketDataContainer RecommendAssignSpecialAbilityCard(const Id& playerId, const Id& abilityCardType);

    TicketType Type() const noexcept { return type_; }
    const std::string& InternalIdentifier() const noexcept { return internal_identifier_; }

    // The identifier.
    const std::string& Serialize() const noexcept { return internal_identifier_; }
    // Type from the number before the first "%" (any number, member or not),
    // identifier the whole text. False with the empty ticket for an empty text
    // or a number that does not parse.
    static bool TryDeserialize(std::string_view serialized, TicketDataContainer& data);

    // The id of a player, scout or auction ticket: piece 2 of at most 3; false
    // with an empty id when that piece is empty, with none when it is missing.
    bool TryGetItemIdentifier(Id& id) const;
    bool TryGetPlayerIdentifier(Id& id) const { return TryGetItemIdentifier(id); }
    bool TryGetScoutIdentifier(Id& id) const { return TryGetItemIdentifier(id); }
    // Pieces 2 to 4 of at most 5 as 32-bit integers; the sub-level is not read.
    bool TryGetFacilityData(FacilityType& facilityType, std::int32_t& facilityLevel,
                            ArenaUpgradeType& arenaUpgradeType) const;
    // A non-empty piece 2 and a boolean piece 3, of at most 4.
    bool TryGetAuctionData(Id& id, bool& auctionOwned) const;
    // A non-empty piece 2 and a 32-bit integer piece 3, of at most 4.
    bool TryGetIndividualTrainingData(Id& playerId, TrainingCardType& cardType) const;

    // Equal identifiers, compared exactly. Tickets of one type log the
    // comparison at INFORMATION ("<this> == <other>" or "<this> != <other>").
    bool Equals(const TicketDataContainer& other) const;
    friend bool operator==(const TicketDataContainer& a, const TicketDataContainer& b) { return a.Equals(b); }

private:
    static void AppendPart(std::string& out, std::string_view part) { out += part; }
    static void AppendPart(std::string& out, const std::string& part) { out += part; }
    static void AppendPart(std::string& out, const char* part) { out += part; }
    static void AppendPart(std::string& out, const Id& part) {
        if (part) out += *part;
    }
    template <std::same_as<bool> B>
    static void AppendPart(std::string& out, B part) {
        out += part ? "True" : "False";
    }
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    static void AppendPart(std::string& out, T part) {
        platform::text::AppendInteger(out, part);
    }

    TicketType type_{};
    std::string internal_identifier_;
};

}  // namespace client_data::tickets::records
