/*
 * Writes a home ticket's facts into one "%"-separated text and reads them back as typed values.
 * The factories turn enumerations into numbers and times into whole seconds before calling Create,
 * so their argument order is the piece order the readers rely on. Each reader splits the text
 * afresh and clears its outputs before looking at it. No reader checks the ticket's type, so the
 * caller must pick the one that fits. Equality likewise rests on the text alone.
 */
#include "client_data/tickets/records/ticket_data_container.h"

#include <cstddef>
#include <type_traits>

#include "common/logging/logger.h"
#include "platform/text/case.h"

namespace client_data::tickets::records {

namespace {

using ::Enum::Services::Inbox::TicketType;
using platform::time::DateTime;
using platform::time::TimeSpan;

// `text` split at "%" into at most kMax pieces, the last keeping the rest.
template <std::size_t kMax>
struct Pieces {
    // Views into the constructor's text, which must outlive this object. Slots that were not
    // filled stay empty views, so a reader tests count to tell a missing piece from an empty one.
    std::array<std::string_view, kMax> piece{};
    std::size_t count = 0;

    // Stops cutting with one slot left, which then takes everything that remains, further
    // separators included: "201%p1%x%y" with kMax 3 gives "201", "p1" and "x%y". The remainder is
    // stored even when empty, so count is at least 1 and "202%" counts two pieces.
    explicit Pieces(std::string_view text) {
        while (count + 1 < kMax) {
            const std::size_t at = text.find(TicketDataContainer::SERIALIZE_SEPARATOR);
            if (at == std::string_view::npos) break;
            piece[count++] = text.substr(0, at);
            text.remove_prefix(at + 1);
        }
        piece[count++] = text;
    }
    // Piece n, counted from 1 as the identifier form names them.
    std::string_view operator[](std::size_t n) const { return piece[n - 1]; }
};

// White space is not trimmed, so " True" gives no value, which callers can tell from a false one.
std::optional<bool> ParseBool(std::string_view text) {
    if (platform::text::EqualsIgnoreCase(text, "True")) return true;
    if (platform::text::EqualsIgnoreCase(text, "False")) return false;
    return std::nullopt;
}

// Enumeration values are written as their numbers.
template <class E>
    requires std::is_enum_v<E>
std::int32_t Number(E value) {
    return static_cast<std::int32_t>(value);
}

}  // namespace

// Integer division drops the fraction, so 00:00:00.9 and 00:00:00.0 of one day store the same
// second. Reading back therefore gives the start of that second.
std::int64_t ToStoredSeconds(DateTime time) noexcept { return time.Ticks() / TimeSpan::kTicksPerSecond; }

// The range is the caller's to keep, as nothing is checked here. At kMaxStoredSeconds the product
// is about 3.16e18 ticks, which still fits a signed 64-bit integer.
DateTime FromStoredSeconds(std::int64_t seconds) {
    return DateTime(seconds * TimeSpan::kTicksPerSecond, platform::time::DateTimeKind::Utc);
}

// ---- factories ----

TicketDataContainer TicketDataContainer::InProgressPlayerAnalysis(const Id& playerId) {
    return Create(TicketType::IN_PROGRESS_PLAYER_ANALYSIS, playerId);
}

// Type, level and arena upgrade must stay in this order, as TryGetFacilityData takes them from
// pieces 2 to 4. The sub-level goes last, where that reader passes over it.
TicketDataContainer TicketDataContainer::InProgressFacilityUpgrade(FacilityType facilityType,
                                                                   std::uint32_t facilityLevel,
                                                                   ArenaUpgradeType arenaUpgrade,
                                                                   std::int32_t facilitySubLevel) {
    return Create(TicketType::IN_PROGRESS_FACILITY_UPGRADE, Number(facilityType), facilityLevel, Number(arenaUpgrade),
                  facilitySubLevel);
}

TicketDataContainer TicketDataContainer::InProgressScout(const Id& scoutId) {
    return Create(TicketType::IN_PROGRESS_SCOUT, scoutId);
}

TicketDataContainer TicketDataContainer::FinishedScout(const Id& scoutId) {
    return Create(TicketType::FINISHED_SCOUT, scoutId);
}

TicketDataContainer TicketDataContainer::FinishedTransfer(const Id& auctionId, bool auctionOwned) {
    return Create(TicketType::FINISHED_TRANSFER, auctionId, auctionOwned);
}

TicketDataContainer TicketDataContainer::FinishedPlayerAnalysis(const Id& playerId) {
    return Create(TicketType::FINISHED_PLAYER_ANALYSIS, playerId);
}

// Same layout as the in-progress ticket, so one reader serves both, but the level is the one
// before the upgrade.
TicketDataContainer TicketDataContainer::FinishedFacilityUpgrade(FacilityType facilityType,
                                                                 std::uint32_t previousFacilityLevel,
                                                                 ArenaUpgradeType arenaUpgrade,
                                                                 std::int32_t facilitySubLevel) {
    return Create(TicketType::FINISHED_FACILITY_UPGRADE, Number(facilityType), previousFacilityLevel,
                  Number(arenaUpgrade), facilitySubLevel);
}

TicketDataContainer TicketDataContainer::ClaimableSpecialAbility(const Id& playerId, std::int32_t abilityIndex) {
    return Create(TicketType::CLAIMABLE_SPECIAL_ABILITY, playerId, abilityIndex);
}

TicketDataContainer TicketDataContainer::PlayerContractEnding(const Id& playerId, std::int32_t contractIndex) {
    return Create(TicketType::PLAYER_CONTRACT_ENDING, playerId, contractIndex);
}

TicketDataContainer TicketDataContainer::PlayerLowEnergy(const Id& playerId) {
    return Create(TicketType::PLAYER_LOW_ENERGY, playerId);
}

TicketDataContainer TicketDataContainer::PlayerLowMorale(const Id& playerId) {
    return Create(TicketType::PLAYER_LOW_MORALE, playerId);
}

// Two injuries of one player that start within the same second give equal tickets, since the
// fraction is dropped.
TicketDataContainer TicketDataContainer::PlayerInjured(const Id& playerId, DateTime startTime) {
    return Create(TicketType::PLAYER_INJURED, playerId, ToStoredSeconds(startTime));
}

// The bid is part of the identifier, so being outbid on a later bid makes a different ticket for
// the same auction.
TicketDataContainer TicketDataContainer::AuctionOutbid(const Id& auctionId, bool auctionOwned, const Id& myLastBidId) {
    return Create(TicketType::AUCTION_OUTBID, auctionId, auctionOwned, myLastBidId);
}

TicketDataContainer TicketDataContainer::RecommendCupEvent(const Id& challengeTrackerId) {
    return Create(TicketType::RECOMMEND_CUP_EVENT, challengeTrackerId);
}

TicketDataContainer TicketDataContainer::RecommendFacilityUpgrade(FacilityType facilityType,
                                                                  std::uint32_t facilityLevel,
                                                                  ArenaUpgradeType arenaUpgrade) {
    return Create(TicketType::RECOMMEND_FACILITY_UPGRADE, Number(facilityType), facilityLevel, Number(arenaUpgrade));
}

TicketDataContainer TicketDataContainer::RecommendGetAcademyPlayer(std::uint32_t facilityLevel) {
    // The closing 0 fills the arena place; with only three pieces TryGetFacilityData would return
    // false.
    return Create(TicketType::RECOMMEND_GET_JUNIOR_PLAYER, Number(FacilityType::ACADEMY), facilityLevel, 0);
}

TicketDataContainer TicketDataContainer::RecommendStartTeamTraining() {
    return Create(TicketType::RECOMMEND_START_TEAM_TRAINING);
}

TicketDataContainer TicketDataContainer::RecommendStartIndividualTraining(const Id& playerId,
                                                                          TrainingCardType cardType) {
    return Create(TicketType::RECOMMEND_START_INDIVIDUAL_TRAINING, playerId, Number(cardType));
}

TicketDataContainer TicketDataContainer::RecommendStartAnalysis(const Id& playerId) {
    return Create(TicketType::RECOMMEND_START_PLAYER_ANALYSIS, playerId);
}

TicketDataContainer TicketDataContainer::RecommendSendScout() { return Create(TicketType::RECOMMEND_SEND_SCOUT); }

TicketDataContainer TicketDataContainer::RecommendAssignSpecialAbilityCard(const Id& playerId,
                                                                           const Id& /*abilityCardType*/) {
    return Create(TicketType::RECOMMEND_ASSIGN_SPECIAL_ABILITY_CARD, playerId);
}

// ---- reading ----

bool TicketDataContainer::TryDeserialize(std::string_view serialized, TicketDataContainer& data) {
    // Cleared first so that both false returns leave the empty ticket. As this happens before the
    // text is read, serialized must not be a view of data's own identifier.
    data = TicketDataContainer();
    if (serialized.empty()) return false;
    const auto type = platform::text::ParseNumber<std::int32_t>(Pieces<2>(serialized)[1]);
    if (!type) return false;
    // The text is kept as given rather than rebuilt from the number: " 7 %q" gets type 7 yet does
    // not equal a ticket holding "7%q".
    data = TicketDataContainer(static_cast<TicketType>(*type), std::string(serialized));
    return true;
}

bool TicketDataContainer::TryGetItemIdentifier(Id& id) const {
    id.reset();
    // A limit of 3 ends the id at the second separator. With 2, "204%a1%False%b7" would give
    // "a1%False%b7" as the id.
    const Pieces<3> pieces(internal_identifier_);
    if (pieces.count < 2) return false;
    // Set before the emptiness test, so a caller can tell "202%" (an empty id) from "303" (no id).
    id = std::string(pieces[2]);
    return !id->empty();
}

bool TicketDataContainer::TryGetFacilityData(FacilityType& facilityType, std::int32_t& facilityLevel,
                                             ArenaUpgradeType& arenaUpgradeType) const {
    facilityType = FacilityType{};
    facilityLevel = 0;
    arenaUpgradeType = ArenaUpgradeType{};
    // The fifth slot catches the sub-level and whatever follows it. With a limit of 4, piece 4 of
    // "103%1%4%0%2" would be "0%2" and not parse.
    const Pieces<5> pieces(internal_identifier_);
    if (pieces.count < 4) return false;
    const auto type = platform::text::ParseNumber<std::int32_t>(pieces[2]);
    const auto level = platform::text::ParseNumber<std::int32_t>(pieces[3]);
    const auto arena = platform::text::ParseNumber<std::int32_t>(pieces[4]);
    if (!type || !level || !arena) return false;
    facilityType = static_cast<FacilityType>(*type);
    facilityLevel = *level;
    arenaUpgradeType = static_cast<ArenaUpgradeType>(*arena);
    return true;
}

bool TicketDataContainer::TryGetAuctionData(Id& id, bool& auctionOwned) const {
    id.reset();
    auctionOwned = false;
    // The fourth slot keeps the bid id of an outbid ticket out of the flag, which would otherwise
    // read "False%b7".
    const Pieces<4> pieces(internal_identifier_);
    if (pieces.count < 3 || pieces[2].empty()) return false;
    const auto owned = ParseBool(pieces[3]);
    if (!owned) return false;
    id = std::string(pieces[2]);
    auctionOwned = *owned;
    return true;
}

bool TicketDataContainer::TryGetIndividualTrainingData(Id& playerId, TrainingCardType& cardType) const {
    playerId.reset();
    cardType = TrainingCardType{};
    const Pieces<4> pieces(internal_identifier_);
    if (pieces.count < 3 || pieces[2].empty()) return false;
    const auto card = platform::text::ParseNumber<std::int32_t>(pieces[3]);
    if (!card) return false;
    playerId = std::string(pieces[2]);
    cardType = static_cast<TrainingCardType>(*card);
    return true;
}

// operator== comes through here, so each comparison of two tickets of one type, a search through a
// list included, writes a log line.
bool TicketDataContainer::Equals(const TicketDataContainer& other) const {
    const bool equal = internal_identifier_ == other.internal_identifier_;
    if (type_ == other.type_) {
        // A finished text: identifiers may hold braces.
        common::logging::Logger::LogInfo(internal_identifier_ + (equal ? " == " : " != ") + other.internal_identifier_);
    }
    return equal;
}

}  // namespace client_data::tickets::records
