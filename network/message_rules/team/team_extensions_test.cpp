// The tactics rules over the team messages: the entry of a type, the typed
// view of an entry (the squad's own object, written in place), an
// enumeration outside the table, the bot's empty match-card selection and the
// absent inputs.

#include "network/message_rules/team/team_extensions.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "network/core/enums/player.h"
#include "platform/errors/errors.h"
#include "testing/logging/log_capture.h"
#include "testing/messages/message_checks.h"

namespace Config::TeamExtensions {
namespace {

using Enum::Services::Team::TacticsType;
using Message::Services::Team::GenericTacticsData;
using Message::Services::Team::TacticsData;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using Entry = std::shared_ptr<GenericTacticsData>;

// Takes the type as a plain number, so that entries outside the enumeration, such as 42 below, can
// be made as well.
Entry MakeEntry(std::int32_t type, std::uint32_t current = 0) {
    auto entry = std::make_shared<GenericTacticsData>();
    entry->Type = static_cast<TacticsType>(type);
    entry->Current = current;
    return entry;
}

// Null entries are kept as given, because the lookup has to cope with them.
std::shared_ptr<TacticsData> Squad(std::vector<Entry> entries) {
    auto tactics = std::make_shared<TacticsData>();
    tactics->GenericTactics = test_kit::messages::Vec(std::move(entries));
    return tactics;
}

TEST(GetTacticTest, FindsTheFirstEntryOfTheTypeOrNone) {
    // The two entries share type 3 and differ in Current. The checks compare pointers, so
    // returning the second entry or a copy of the first would both fail.
    const auto firstPass = MakeEntry(3, 1);
    const auto secondPass = MakeEntry(3, 2);
    const auto odd = MakeEntry(42);
    // The null stands in front of the first PASS entry, so the search must step over it to get
    // there.
    const auto squad = Squad({MakeEntry(0), nullptr, firstPass, secondPass, odd});

    EXPECT_EQ(GetTactic(squad, TacticsType::PASS), firstPass);
    EXPECT_EQ(GetTactic(squad->GenericTactics, TacticsType::PASS), firstPass);
    EXPECT_EQ(GetTactic(squad, TacticsType::PRESSURE), nullptr);
    // A number outside the enumeration is found when an entry has it. -1 has no entry and gives
    // null like any other missing type.
    EXPECT_EQ(GetTactic(squad, static_cast<TacticsType>(42)), odd);
    EXPECT_EQ(GetTactic(squad, static_cast<TacticsType>(-1)), nullptr);

    const auto empty = Squad({});
    for (const auto type : Enum::Services::Team::TacticsTypeExtensions::Values) {
        EXPECT_EQ(GetTactic(empty, type), nullptr);
    }
    // TEAM_FORMATION is type 0, so this shows that an absent entry is not mistaken for one of type
    // 0.
    EXPECT_EQ(GetTactic(Squad({nullptr}), TacticsType::TEAM_FORMATION), nullptr);
}

// A squad with one entry of every type, in an order unlike the types', and a
// second entry of each type behind it.
class SpecificTacticsTest : public ::testing::Test {
protected:
    SpecificTacticsTest() {
        // The log capture is shared between tests. It is emptied first, so the warning checks see
        // only what their own test has logged.
        LogCapture::Instance().Clear();
        std::vector<Entry> entries;
        // No type stands at the index equal to its number, so a lookup by position would find the
        // wrong entry. Type 0 is at index 4, which the write test below relies on.
        for (const std::int32_t type : {7, 5, 3, 1, 0, 2, 4, 6}) {
            firsts[static_cast<std::size_t>(type)] = MakeEntry(type, 1);
            entries.push_back(firsts[static_cast<std::size_t>(type)]);
        }
        // The second entries have Current 2 where the first have 1, so the value alone tells which
        // of the two was found.
        for (std::int32_t type = 0; type < 8; ++type) entries.push_back(MakeEntry(type, 2));
        squad = Squad(std::move(entries));
    }

    // Runs both overloads, the one over the squad and the one over its array, and expects each to
    // wrap the very entry stored first. Current must come back as the enumeration value with
    // number 1.
    template <class E>
    void ExpectFinds(TacticsType type) {
        SCOPED_TRACE(static_cast<int>(type));
        const auto& first = firsts[static_cast<std::size_t>(type)];
        EXPECT_EQ(SpecificTactics<E>(squad).GenericTactics(), first);
        const auto wrapper = SpecificTactics<E>(squad->GenericTactics);
        EXPECT_EQ(wrapper.GenericTactics(), first);
        EXPECT_EQ(wrapper.Current(), static_cast<E>(1));
    }

    // Indexed by the number of the type, not by the position in the squad.
    std::array<Entry, 8> firsts;
    std::shared_ptr<TacticsData> squad;
};

// Covers the eight types with their enumerations. The empty warning list at the end shows that
// none of them took the branch for an enumeration without a tactics type.
TEST_F(SpecificTacticsTest, EachEnumerationFindsTheEntryOfItsType) {
    using namespace Enum::Services::Team;
    ExpectFinds<TeamFormation>(TacticsType::TEAM_FORMATION);
    ExpectFinds<StrategyMentality>(TacticsType::MENTALITY);
    ExpectFinds<StrategyTackle>(TacticsType::TACKLE);
    ExpectFinds<StrategyPass>(TacticsType::PASS);
    ExpectFinds<StrategyPassingTempo>(TacticsType::PASSING_TEMPO);
    ExpectFinds<StrategyLongPass>(TacticsType::LONG_PASS);
    ExpectFinds<StrategyLongShoot>(TacticsType::LONG_SHOOT);
    ExpectFinds<StrategyPressure>(TacticsType::PRESSURE);
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING), ::testing::IsEmpty());
}

// SkillType belongs to no tactics type, so the lookup is skipped at compile time in favour of the
// warning. ElementsAre also demands that there is exactly one warning. Only the wrapped pointer is
// read here, as there is no entry behind the wrapper.
TEST_F(SpecificTacticsTest, AnEnumerationOutsideTheTableWarnsAndWrapsNone) {
    const auto wrapper = SpecificTactics<Enum::Services::Player::SkillType>(squad);
    EXPECT_EQ(wrapper.GenericTactics(), nullptr);
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING),
                ::testing::ElementsAre("Unexpected tactics type SkillType"));
}

TEST_F(SpecificTacticsTest, AMissingTypeWrapsNone) {
    // The squad has an entry of type 1 only, while the formation is type 0. The wrapper is created
    // all the same and holds null, so callers have to look at GenericTactics() to tell whether
    // there is an entry.
    EXPECT_EQ(Formation(Squad({MakeEntry(1)})).GenericTactics(), nullptr);
    EXPECT_EQ(Formation(Squad({})).GenericTactics(), nullptr);
}

// Two wrappers made separately have to lead to one entry. The first write stores 16, the number of
// FORMATION_42121, and the second wrapper reads it back; the second write stores 2, which the
// plain lookup and the squad's own list then show.
TEST_F(SpecificTacticsTest, WritesThroughEveryNewWrapperReachTheSquadsEntry) {
    using Enum::Services::Team::TeamFormation;
    auto first = Formation(squad);
    auto second = Formation(squad);
    first.SetCurrent(TeamFormation::FORMATION_42121);
    EXPECT_EQ(firsts[0]->Current, 16u);
    EXPECT_EQ(second.Current(), TeamFormation::FORMATION_42121);
    second.SetCurrent(TeamFormation::FORMATION_433);
    EXPECT_EQ(GetTactic(squad, TacticsType::TEAM_FORMATION)->Current, 2u);
    // Index 4 is the place of type 0 in the order built by the fixture.
    EXPECT_EQ(squad->GenericTactics->at(4)->Current, 2u);
}

TEST(BotMatchCardSelectionTest, GivesMaxSelectedMatchCardsDistinctDefaultEntries) {
    auto config = std::make_shared<TeamGenerationValues>();
    config->MaxSelectedMatchCards = 3;
    const auto cards = GetBotMatchCardSelectionData(config);
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->size(), 3u);
    for (std::size_t i = 0; i < cards->size(); ++i) {
        const auto& card = cards->at(i);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->CardType, Enum::Services::InventoryItem::MatchCardType::DEFAULT);
        EXPECT_EQ(card->CardRarity, Enum::Services::InventoryItem::CardRarity::DEFAULT);
        // Compares each card with those before it. With three cards that covers the pairs 1-0, 2-0
        // and 2-1, so no object can appear twice.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(card, cards->at(j));
    }

    // A maximum of 0 is a valid setting and gives an empty array, so callers need no null check
    // for it.
    config->MaxSelectedMatchCards = 0;
    const auto none = GetBotMatchCardSelectionData(config);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
}

// An absent input raises ArgumentNullError naming it.
TEST(TeamExtensionsAbsentInputTest, RaisesArgumentNullErrorNamingTheInput) {
    using platform::errors::ArgumentNullError;
    // Turns the outcome of a call into text. A call that does not throw yields "no error", which
    // fails the match with a readable message, and an error of another type leaves the lambda and
    // fails the test.
    const auto message = [](const auto& call) -> std::string {
        try {
            call();
        } catch (const ArgumentNullError& e) {
            return e.what();
        }
        return "no error";
    };
    const std::shared_ptr<TacticsData> noSquad;
    const auto noArray = std::make_shared<TacticsData>();
    // Set explicitly, so the case does not depend on what a new record holds.
    noArray->GenericTactics = nullptr;
    const GenericTactics noEntries;
    using Enum::Services::Team::StrategyTackle;

    // The quotes are part of the expected text: 'tactics' with its closing quote does not match
    // 'tactics.GenericTactics', so the two cases cannot be confused.
    EXPECT_THAT(message([&] { GetTactic(noSquad, TacticsType::PASS); }), ::testing::HasSubstr("'tactics'"));
    EXPECT_THAT(message([&] { GetTactic(noArray, TacticsType::PASS); }),
                ::testing::HasSubstr("'tactics.GenericTactics'"));
    EXPECT_THAT(message([&] { GetTactic(noEntries, TacticsType::PASS); }), ::testing::HasSubstr("'genericTactics'"));
    EXPECT_THAT(message([&] { SpecificTactics<StrategyTackle>(noSquad); }), ::testing::HasSubstr("'tactics'"));
    EXPECT_THAT(message([&] { SpecificTactics<StrategyTackle>(noEntries); }), ::testing::HasSubstr("'genericTactics'"));
    // Even an enumeration without a tactics type has its array checked first, so the error comes
    // before any warning.
    EXPECT_THAT(message([&] { SpecificTactics<Enum::Services::Player::SkillType>(noEntries); }),
                ::testing::HasSubstr("'genericTactics'"));
    EXPECT_THAT(message([&] { Formation(noSquad); }), ::testing::HasSubstr("'tactics'"));
    EXPECT_THAT(message([&] { GetBotMatchCardSelectionData(nullptr); }), ::testing::HasSubstr("'config'"));
}

}  // namespace
}  // namespace Config::TeamExtensions
