// Ticket identifiers: the factories, the identifier readers, reading a ticket
// back from its text and ticket equality with its log line.

#include "client_data/tickets/records/ticket_data_container.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testing/logging/log_capture.h"
#include "testing/time/civil_time.h"

namespace client_data::tickets::records {
namespace {

using ::Enum::Services::Club::ArenaUpgradeType;
using ::Enum::Services::Club::FacilityType;
using ::Enum::Services::InventoryItem::TrainingCardType;
using T = TicketDataContainer;
using Type = T::TicketType;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;

// The expected texts spell out each type number and enumeration value, so renumbering one fails
// here; such a change would make stored tickets read back as something else.
TEST(TicketFactoriesTest, EachFactoryWritesItsIdentifier) {
    // 2025-01-01 00:00:00.9 UTC: 63871286400 whole stored seconds.
    const auto injured = test_kit::time::Utc(2025, 1, 1, 0, 0, 0, 900);
    struct Case {
        T ticket;
        Type type;
        std::string identifier;
    };
    // An absent player leaves "202%" with its separator, and the injury's 900 milliseconds vanish.
    // The level 4294967295 shows that unsigned values do not turn negative. The last row calls
    // Create directly to cover a signed 64-bit part and a bool that must not come out as a number.
    const std::vector<Case> cases = {
        {T::InProgressPlayerAnalysis("p1"), Type::IN_PROGRESS_PLAYER_ANALYSIS, "0%p1"},
        {T::InProgressFacilityUpgrade(FacilityType::ARENA, 4, ArenaUpgradeType::MEGA_STORE, 2),
         Type::IN_PROGRESS_FACILITY_UPGRADE, "1%1%4%3%2"},
        {T::InProgressScout("s1"), Type::IN_PROGRESS_SCOUT, "2%s1"},
        {T::FinishedScout("s1"), Type::FINISHED_SCOUT, "100%s1"},
        {T::FinishedTransfer("a1", true), Type::FINISHED_TRANSFER, "101%a1%True"},
        {T::FinishedPlayerAnalysis("p1"), Type::FINISHED_PLAYER_ANALYSIS, "102%p1"},
        {T::FinishedFacilityUpgrade(FacilityType::TRAINING, 3, ArenaUpgradeType::FAST_FOOD, -1),
         Type::FINISHED_FACILITY_UPGRADE, "103%2%3%0%-1"},
        {T::ClaimableSpecialAbility("p1", 2), Type::CLAIMABLE_SPECIAL_ABILITY, "104%p1%2"},
        {T::PlayerContractEnding("p1", 3), Type::PLAYER_CONTRACT_ENDING, "200%p1%3"},
        {T::PlayerLowEnergy("p1"), Type::PLAYER_LOW_ENERGY, "201%p1"},
        {T::PlayerLowMorale(std::nullopt), Type::PLAYER_LOW_MORALE, "202%"},
        {T::PlayerInjured("p1", injured), Type::PLAYER_INJURED, "203%p1%63871286400"},
        {T::AuctionOutbid("a1", false, "b7"), Type::AUCTION_OUTBID, "204%a1%False%b7"},
        {T::RecommendCupEvent("c1"), Type::RECOMMEND_CUP_EVENT, "300%c1"},
        {T::RecommendFacilityUpgrade(FacilityType::BOARDROOM, 4294967295u, ArenaUpgradeType::VIPSEATS),
         Type::RECOMMEND_FACILITY_UPGRADE, "301%4%4294967295%15"},
        {T::RecommendGetAcademyPlayer(2), Type::RECOMMEND_GET_JUNIOR_PLAYER, "302%3%2%0"},
        {T::RecommendStartTeamTraining(), Type::RECOMMEND_START_TEAM_TRAINING, "303"},
        {T::RecommendStartIndividualTraining("p1", TrainingCardType::SPEED), Type::RECOMMEND_START_INDIVIDUAL_TRAINING,
         "304%p1%101"},
        {T::RecommendStartAnalysis("p1"), Type::RECOMMEND_START_PLAYER_ANALYSIS, "305%p1"},
        {T::RecommendSendScout(), Type::RECOMMEND_SEND_SCOUT, "306"},
        {T::RecommendAssignSpecialAbilityCard("p1", "ability_a"), Type::RECOMMEND_ASSIGN_SPECIAL_ABILITY_CARD,
         "307%p1"},
        {T::RecommendAssignSpecialAbilityCard("p1", "ability_b"), Type::RECOMMEND_ASSIGN_SPECIAL_ABILITY_CARD,
         "307%p1"},
        // Parts are written without escaping.
        {T::PlayerLowEnergy("p%1#x"), Type::PLAYER_LOW_ENERGY, "201%p%1#x"},
        {T::Create(Type::RECOMMEND_CUP_EVENT, std::string("x"), std::int64_t{-9000000000}, false, 7u),
         Type::RECOMMEND_CUP_EVENT, "300%x%-9000000000%False%7"},
    };
    // The type is compared on its own because ticket equality would not notice a wrong one.
    for (const Case& c : cases) {
        EXPECT_EQ(c.ticket.Type(), c.type) << c.identifier;
        EXPECT_EQ(c.ticket.InternalIdentifier(), c.identifier);
        EXPECT_EQ(c.ticket.Serialize(), c.identifier);
    }
}

// Each text goes through every reader, whatever type number it starts with, since the readers go
// by pieces alone. Hence "103%1%4%0%2" is expected to satisfy the training reader as well, as
// player "1" with card 4.
TEST(TicketReadersTest, EveryReaderOverIdentifiers) {
    struct Item {
        bool ok;
        std::optional<std::string> id;
    };
    struct Facility {
        bool ok;
        std::int32_t type;
        std::int32_t level;
        std::int32_t arena;
    };
    struct Auction {
        bool ok;
        std::optional<std::string> id;
        bool owned;
    };
    struct Training {
        bool ok;
        std::optional<std::string> id;
        std::int32_t card;
    };
    struct Case {
        std::string identifier;
        Item item;
        Facility facility;
        Auction auction;
        Training training;
    };
    // What a failed reader must leave behind. The item reader is the exception for an empty piece
    // 2, so those rows write {false, ""} instead of noItem.
    const Item noItem{false, std::nullopt};
    const Facility noFacility{false, 0, 0, 0};
    const Auction noAuction{false, std::nullopt, false};
    const Training noTraining{false, std::nullopt, 0};
    // Extra pieces after the last one a reader needs must not disturb it, which the overlong texts
    // test. In "103% 1 %+4%-0" the numbers tolerate spaces and a sign, while the id keeps its
    // spaces as " 1 "; a boolean tolerates no spaces, so "101%a1% True" fails. 2147483648 is one
    // above the signed 32-bit maximum, so it fails as an arena type, yet the training reader does
    // not look at piece 4 and succeeds.
    const std::vector<Case> cases = {
        {"0%p1", {true, "p1"}, noFacility, noAuction, noTraining},
        {"201%p1%x%y%z", {true, "p1"}, noFacility, noAuction, noTraining},
        {"204%a1%False%b7", {true, "a1"}, noFacility, {true, "a1", false}, noTraining},
        {"101%a1%True", {true, "a1"}, noFacility, {true, "a1", true}, noTraining},
        {"101%a1%tRUE%x%y", {true, "a1"}, noFacility, {true, "a1", true}, noTraining},
        {"101%a1%yes", {true, "a1"}, noFacility, noAuction, noTraining},
        {"101%a1% True", {true, "a1"}, noFacility, noAuction, noTraining},
        {"101%%True", {false, ""}, noFacility, noAuction, noTraining},
        {"103%1%4%0%2", {true, "1"}, {true, 1, 4, 0}, noAuction, {true, "1", 4}},
        {"103%1%4%0%2%9", {true, "1"}, {true, 1, 4, 0}, noAuction, {true, "1", 4}},
        {"301%4%7%15", {true, "4"}, {true, 4, 7, 15}, noAuction, {true, "4", 7}},
        {"103% 1 %+4%-0", {true, " 1 "}, {true, 1, 4, 0}, noAuction, {true, " 1 ", 4}},
        {"103%1%4", {true, "1"}, noFacility, noAuction, {true, "1", 4}},
        {"103%1%x%0", {true, "1"}, noFacility, noAuction, noTraining},
        {"103%1%4%2147483648", {true, "1"}, noFacility, noAuction, {true, "1", 4}},
        {"103%1%4%0%%", {true, "1"}, {true, 1, 4, 0}, noAuction, {true, "1", 4}},
        {"304%p1%100", {true, "p1"}, noFacility, noAuction, {true, "p1", 100}},
        {"304%p1%100%x%y", {true, "p1"}, noFacility, noAuction, {true, "p1", 100}},
        {"304%p1%1x", {true, "p1"}, noFacility, noAuction, noTraining},
        {"304%p1", {true, "p1"}, noFacility, noAuction, noTraining},
        {"304%%100", {false, ""}, noFacility, noAuction, noTraining},
        {"303", noItem, noFacility, noAuction, noTraining},
        {"", noItem, noFacility, noAuction, noTraining},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        // The constructor stores the text unchecked and the type is the same for all rows, so what
        // the readers find can come only from the text.
        const T ticket(Type::PLAYER_LOW_ENERGY, c.identifier);
        // Outputs start with values the readers must replace.
        std::optional<std::string> id = "stale";
        EXPECT_EQ(ticket.TryGetItemIdentifier(id), c.item.ok);
        EXPECT_EQ(id, c.item.id);
        // Put back before the next call, as the previous reader has just left the expected value
        // there and would hide one that writes nothing.
        id = "stale";
        EXPECT_EQ(ticket.TryGetPlayerIdentifier(id), c.item.ok);
        EXPECT_EQ(id, c.item.id);
        id = "stale";
        EXPECT_EQ(ticket.TryGetScoutIdentifier(id), c.item.ok);
        EXPECT_EQ(id, c.item.id);

        // The level 99 is expected in no row, so a reader that returned early without clearing it
        // would be noticed.
        FacilityType facility = FacilityType::TRANSFER;
        std::int32_t level = 99;
        ArenaUpgradeType arena = ArenaUpgradeType::TIFO;
        EXPECT_EQ(ticket.TryGetFacilityData(facility, level, arena), c.facility.ok);
        EXPECT_EQ(static_cast<std::int32_t>(facility), c.facility.type);
        EXPECT_EQ(level, c.facility.level);
        EXPECT_EQ(static_cast<std::int32_t>(arena), c.facility.arena);

        id = "stale";
        // Starts true so that a failing row proves the reader sets it to false.
        bool owned = true;
        EXPECT_EQ(ticket.TryGetAuctionData(id, owned), c.auction.ok);
        EXPECT_EQ(id, c.auction.id);
        EXPECT_EQ(owned, c.auction.owned);

        id = "stale";
        TrainingCardType card = TrainingCardType::BASIC;
        EXPECT_EQ(ticket.TryGetIndividualTrainingData(id, card), c.training.ok);
        EXPECT_EQ(id, c.training.id);
        EXPECT_EQ(static_cast<std::int32_t>(card), c.training.card);
    }
}

TEST(TicketTextTest, ReadBackFromItsIdentifier) {
    // Failing rows expect type 0, the default. That is also the number of an in-progress player
    // analysis, so the flag and the empty identifier are what mark a failure.
    struct Case {
        std::string text;
        bool ok;
        std::int32_t type;
    };
    // The number may stand alone ("999"), carry a sign or have spaces around it. It fails when
    // nothing precedes the separator ("%x"), when a space splits the digits ("1 2") or when it is
    // 2147483648, one more than a signed 32-bit integer can hold.
    const std::vector<Case> cases = {
        {"999", true, 999},          {"201%p1", true, 201},   {"-3%z", true, -3}, {" 7 %q", true, 7},
        {"306%", true, 306},         {"", false, 0},          {"%x", false, 0},   {"abc", false, 0},
        {"2147483648%p", false, 0},  {"1 2%p", false, 0},
    };
    for (const Case& c : cases) {
        // Holds a real ticket beforehand, so a failed read has to empty it rather than leave it
        // alone.
        T ticket = T::PlayerLowEnergy("stale");
        EXPECT_EQ(T::TryDeserialize(c.text, ticket), c.ok) << c.text;
        EXPECT_EQ(static_cast<std::int32_t>(ticket.Type()), c.type) << c.text;
        EXPECT_EQ(ticket.InternalIdentifier(), c.ok ? c.text : "") << c.text;
    }
}

TEST(TicketEqualityTest, IdentifiersDecideTypesLog) {
    struct Case {
        T a;
        T b;
        bool equal;
        std::vector<std::string> logged;
    };
    // The "{0}" row guards the log call: the joined text must go through untouched, not be taken
    // as a format with placeholders. The last two rows separate the two decisions: different types
    // silence the log, but only the identifiers settle equality.
    const std::vector<Case> cases = {
        {T::PlayerLowEnergy("p1"), T::PlayerLowEnergy("p1"), true, {"201%p1 == 201%p1"}},
        {T::PlayerLowEnergy("p1"), T::PlayerLowEnergy("p2"), false, {"201%p1 != 201%p2"}},
        {T::PlayerLowEnergy("p1"), T::PlayerLowEnergy("P1"), false, {"201%p1 != 201%P1"}},
        {T::PlayerLowEnergy("{0}"), T::PlayerLowEnergy("{1}"), false, {"201%{0} != 201%{1}"}},
        {T::PlayerLowEnergy("p1"), T::PlayerLowMorale("p1"), false, {}},
        // The identifier decides, whatever the types.
        {T(Type::PLAYER_LOW_ENERGY, "x"), T(Type::PLAYER_LOW_MORALE, "x"), true, {}},
    };
    for (const Case& c : cases) {
        // The capture is shared by all rows, so lines left from the row before would be counted
        // here.
        LogCapture::Instance().Clear();
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.InternalIdentifier() << " " << c.b.InternalIdentifier();
        EXPECT_EQ(LogCapture::Instance().At(LogLevel::INFORMATION), c.logged);
        // Catches a line written at any other level, which the check above would miss.
        EXPECT_EQ(LogCapture::Instance().All().size(), c.logged.size());
    }
}

}  // namespace
}  // namespace client_data::tickets::records
