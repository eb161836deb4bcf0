// The team boost cost as one table of starters and card values, with its
// information and error lines and the healing days on the server clock; the
// match-card selection's passes, owners, card types and absent inputs.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "network/core/time/server_time.h"
#include "network/rules/inventory/inventory_item_utils.h"
#include "network/rules/inventory/match_card_utils.h"
#include "platform/time/clock.h"
#include "testing/logging/log_capture.h"
#include "testing/messages/message_checks.h"

namespace network::rules {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Enum::Services::InventoryItem::BoosterCardType;
using Enum::Services::InventoryItem::CardRarity;
using Enum::Services::InventoryItem::CardType;
using Enum::Services::InventoryItem::MatchCardType;
using Enum::Services::Player::PlayerStatusEffect;
using Message::Services::Player::PlayerResponse;
using Message::Services::Player::StatusEffectData;
using platform::time::TimeSpan;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::messages::Vec;
using Player = InventoryItemUtils::PlayerPtr;
using Cost = std::tuple<bool, std::int32_t, double>;
using Selection = MatchCardUtils::MatchCardSelection;

// ---- team boost cost ----

class TeamBoostCostTest : public ::testing::Test {
protected:
    // The log capture and the server offset are process-wide, so each test starts by emptying the
    // one and zeroing the other. The members below are built before this body runs, so the manual
    // clock is already in place here.
    TeamBoostCostTest() {
        LogCapture::Instance().Clear();
        core::time::ServerTime::SetServerOffset(TimeSpan());
    }
    // Puts the offset back to zero, because a test that shifts the server clock would otherwise
    // move the clock for whatever runs after it in the same process.
    ~TeamBoostCostTest() override { core::time::ServerTime::SetServerOffset(TimeSpan()); }

    // Builds separate values for the resource boost (energy and morale) and the healing boost, so
    // a row can give one of them odd numbers and show which one the cost reads. Card(0.25, 2, 1,
    // 1) makes a resource card worth 0.25 * 2 = 0.5 and a healing card worth 1.
    static std::shared_ptr<Config::CardConfig> Card(double base, double effectiveness, double healingBase,
                                                    double healingEffectiveness) {
        auto config = std::make_shared<Config::CardConfig>();
        config->BoosterCards = std::make_shared<Config::BoosterCardValues>();
        config->BoosterCards->ResourceTeamBoost = std::make_shared<Config::TeamBoostValues>();
        config->BoosterCards->ResourceTeamBoost->CardBaseValue = base;
        config->BoosterCards->ResourceTeamBoost->ValueEffectiveness = effectiveness;
        config->BoosterCards->HealingTeamBoost = std::make_shared<Config::TeamBoostValues>();
        config->BoosterCards->HealingTeamBoost->CardBaseValue = healingBase;
        config->BoosterCards->HealingTeamBoost->ValueEffectiveness = healingEffectiveness;
        return config;
    }
    // The need is 1 less the value, so an energy of 0.75 asks for 0.25. Morale defaults to full,
    // and StatusEffects is not set here, which the healing case must accept as no injuries.
    static Player Starter(double energy, double morale = 1) {
        auto player = std::make_shared<PlayerResponse>();
        player->Energy = energy;
        player->Morale = morale;
        return player;
    }
    // A starter with effects ending `hours` from now (a negative: ago).
    Player Hurt(std::vector<std::pair<PlayerStatusEffect, double>> effects) const {
        // Energy and morale are both full, so such a starter has a need for healing alone.
        auto player = Starter(1);
        // The list has to exist before the loop appends to it through the pointer.
        player->StatusEffects = Vec<std::shared_ptr<StatusEffectData>>({});
        for (const auto& [type, hours] : effects) {
            auto effect = std::make_shared<StatusEffectData>();
            effect->Type = type;
            // End times are counted from the fixture's manual clock, the one installed as the
            // override, and not from the machine's time, so the hours left are known. A negative
            // number of hours puts the end in the past.
            effect->EndTime = clock.UtcNow() + TimeSpan::FromHours(hours);
            player->StatusEffects->push_back(effect);
        }
        return player;
    }

    // Must stay declared before useClock: members are built in order and destroyed in reverse, so
    // the clock exists before the override refers to it and outlives it.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock{clock};
};

// Runs each row through the same call and compares the returned tuple, the affected starters and
// the log lines. The rows cover a normal cost, the ways to a zero cost, the failures and both
// directions of the half-even rounding.
TEST_F(TeamBoostCostTest, CostsAndAffectedStartersAsATable) {
    // Energy needs of a, b and c are 0.25, 0 and 0.5, while their morale is full. The same three
    // thus cost something for ENERGY and nothing for MORALE.
    const auto a = Starter(0.75, 1);
    const auto b = Starter(1.0, 1);
    const auto c = Starter(0.5, 1);
    const auto injured = Hurt({{PlayerStatusEffect::INJURED, 36}});
    // An injury that ended 30 hours ago is -1.25 days, which rounds up to -1. It lowers the team's
    // sum, yet the starter is not affected because that need is not above 0. The HOT effect adds
    // nothing, though it has 100 hours to run.
    const auto healed = Hurt({{PlayerStatusEffect::INJURED, -30}, {PlayerStatusEffect::HOT, 100}});
    const auto noEffects = Starter(1);
    const auto empty = Starter(0);
    const auto half = Starter(0.5);
    // In the energy row the sum is 0.75: ceil(0.75 / 0.25) = 3 beats round(0.75 / 0.5) = 2, so the
    // cost is 3. The row with healing base 0 fails but still expects the injured starter in the
    // list, since the needs are gathered before the base is judged. DEFAULT fails with no log line
    // at all.
    const struct {
        std::string name;
        std::shared_ptr<Config::CardConfig> config;
        std::vector<Player> starters;
        BoosterCardType resource;
        Cost expected;
        std::vector<Player> affected;
        std::string info, error;
    } cases[] = {
        {"energy", Card(0.25, 2, 1, 1), {a, b, c}, BoosterCardType::ENERGY, {true, 3, 0.5}, {a, c}, "", ""},
        {"full morale", Card(0.25, 2, 1, 1), {a, b, c}, BoosterCardType::MORALE, {true, 0, 0}, {},
         "Team has full resource MORALE: team boost has no cost since it can't be used", ""},
        {"no starters", Card(0.25, 2, 1, 1), {}, BoosterCardType::ENERGY, {true, 0, 0}, {},
         "Team has full resource ENERGY: team boost has no cost since it can't be used", ""},
        {"healing base 0", Card(0.25, 2, 0, 2), {injured}, BoosterCardType::HEALING, {false, 0, 0}, {injured}, "",
         "Invalid config 0 2, team boost has no cost"},
        {"resource DEFAULT", Card(0.25, 2, 1, 1), {a}, BoosterCardType::DEFAULT, {false, 0, 0}, {}, "", ""},
        // 2 days and -1 (a non-injury effect counts 0): sum 1; 1 / 0.5 = 2 against round(1 / 1.5) = 1.
        {"healing days", Card(1, 1, 0.5, 3), {injured, healed, noEffects, nullptr}, BoosterCardType::HEALING,
         {true, 2, 1.5}, {injured}, "", ""},
        // Above ceil(sum / 4) = 1: 2.5 rounds to the even 2, 3.5 to the even 4.
        {"rounded quotient wins, down", Card(4, 0.25, 1, 1), {empty, half, empty}, BoosterCardType::ENERGY,
         {true, 2, 1}, {empty, half, empty}, "", ""},
        {"rounded quotient wins, up", Card(4, 0.25, 1, 1), {empty, b, half, empty, empty}, BoosterCardType::ENERGY,
         {true, 4, 1}, {empty, half, empty, empty}, "", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The capture is shared by all rows, so a line logged by the row before would otherwise be
        // counted against this one.
        LogCapture::Instance().Clear();
        std::vector<Player> affected = {b};  // replaced, not appended to
        const Cost cost = InventoryItemUtils::TeamBoostCost(row.config, row.starters, row.resource, affected);
        // The tuple is compared part by part, so that the card value gets a floating-point
        // comparison while the flag and the cost stay exact.
        EXPECT_EQ(std::get<0>(cost), std::get<0>(row.expected));
        EXPECT_EQ(std::get<1>(cost), std::get<1>(row.expected));
        EXPECT_DOUBLE_EQ(std::get<2>(cost), std::get<2>(row.expected));
        // Compares shared pointers, so the very same player objects are expected, in the order of
        // the starters.
        EXPECT_EQ(affected, row.affected);
        const auto infos = LogCapture::Instance().At(LogLevel::INFORMATION);
        const auto errors = LogCapture::Instance().At(LogLevel::ERROR);
        // An empty text in the row means that no line of that level may appear; otherwise exactly
        // one line with that text must.
        if (row.info.empty()) EXPECT_THAT(infos, IsEmpty()); else EXPECT_THAT(infos, ElementsAre(row.info));
        if (row.error.empty()) EXPECT_THAT(errors, IsEmpty()); else EXPECT_THAT(errors, ElementsAre(row.error));
    }
}

// The injury is set once, 36 hours ahead, and then only the server offset moves. Base and
// effectiveness are 1, so the cost equals the number of days: 23 hours round up to 1 and 49 hours
// to 3, where no offset would give 2.
TEST_F(TeamBoostCostTest, HealingDaysFollowTheServerClock) {
    const auto injured = Hurt({{PlayerStatusEffect::INJURED, 36}});
    const auto config = Card(1, 1, 1, 1);
    std::vector<Player> affected;
    // The server runs 13 hours ahead: 23 hours left, one day.
    core::time::ServerTime::SetServerOffset(TimeSpan::FromHours(13));
    const Cost ahead = InventoryItemUtils::TeamBoostCost(config, {injured}, BoosterCardType::HEALING, affected);
    EXPECT_EQ(std::get<1>(ahead), 1);
    // 13 hours behind: 49 hours left, three days.
    core::time::ServerTime::SetServerOffset(TimeSpan::FromHours(-13));
    const Cost behind = InventoryItemUtils::TeamBoostCost(config, {injured}, BoosterCardType::HEALING, affected);
    EXPECT_EQ(std::get<1>(behind), 3);
}

// A need of 1 over a base of 1e-300 is 1e300, far beyond 32 bits. The cost is held at the largest
// value, and the call still counts as a success.
TEST_F(TeamBoostCostTest, AbsurdQuotientsSaturate) {
    std::vector<Player> affected;
    const Cost cost = InventoryItemUtils::TeamBoostCost(Card(1e-300, 1, 1, 1), {Starter(0)}, BoosterCardType::ENERGY, affected);
    EXPECT_TRUE(std::get<0>(cost));
    EXPECT_EQ(std::get<1>(cost), std::numeric_limits<std::int32_t>::max());
}

// ---- match cards ----

class SelectMatchCardsTest : public ::testing::Test {
protected:
    // The defaults make a card that passes the ownership and type filter for the team built below,
    // whose identifier is also "t1". A test spells out the owner or card type when it wants the
    // card refused.
    static MatchCardUtils::CardPtr Card(std::string id, MatchCardType type, CardRarity rarity, std::string owner = "t1",
                                        CardType cardType = CardType::MATCH) {
        auto card = std::make_shared<Message::Services::InventoryItem::CardResponse>();
        card->Identifier = std::move(id);
        card->Owner = std::move(owner);
        card->CardType = cardType;
        card->Rarity = rarity;
        card->Match = std::make_shared<Message::Services::InventoryItem::MatchCard>();
        card->Match->MatchCardType = type;
        return card;
    }
    static MatchCardUtils::DesiredPtr Wish(MatchCardType type, CardRarity rarity) {
        auto wish = std::make_shared<Message::Services::Team::MatchCardDescription>();
        wish->CardType = type;
        wish->CardRarity = rarity;
        return wish;
    }
    // The wishes keep their order, which decides who picks first within a pass, and may hold null
    // entries.
    static std::shared_ptr<Message::Services::Team::TeamResponse> Team(std::vector<MatchCardUtils::DesiredPtr> wishes) {
        auto team = std::make_shared<Message::Services::Team::TeamResponse>();
        team->Identifier = "t1";
        team->DesiredMatchCards = Vec(std::move(wishes));
        return team;
    }
    // Reduces a selection to its identifiers in the order of choice; "?" marks a card without one,
    // so it cannot pass for a real identifier.
    static std::vector<std::string> Ids(const std::vector<Selection>& selection) {
        std::vector<std::string> ids;
        for (const auto& s : selection) ids.push_back(s.Id.value_or("?"));
        return ids;
    }
};

// The first pass gives "epic" to the first wish although "rare" stands earlier in the list. No
// GOLAZO card exists, so the second wish waits for the third pass, where "rare" is skipped because
// TIKI_TAKA is already selected, and "wall" is taken.
TEST_F(SelectMatchCardsTest, ThreePassesOfDecreasingStrictness) {
    const auto team = Team({Wish(MatchCardType::TIKI_TAKA, CardRarity::EPIC), Wish(MatchCardType::GOLAZO, CardRarity::COMMON)});
    const auto cards = Vec<MatchCardUtils::CardPtr>({Card("rare", MatchCardType::TIKI_TAKA, CardRarity::RARE),
                                                     Card("epic", MatchCardType::TIKI_TAKA, CardRarity::EPIC),
                                                     Card("wall", MatchCardType::BRICK_WALL, CardRarity::COMMON)});
    const auto all = MatchCardUtils::SelectMatchCards(*team, cards, false);
    EXPECT_THAT(all, ElementsAre(Selection{"epic", MatchCardType::TIKI_TAKA, CardRarity::EPIC},
                                 Selection{"wall", MatchCardType::BRICK_WALL, CardRarity::COMMON}));
    // With perfect matches alone the GOLAZO wish stays unfilled, as the passes that would give it
    // "wall" do not run.
    EXPECT_THAT(Ids(MatchCardUtils::SelectMatchCards(*team, cards, true)), ElementsAre("epic"));
    // The cards and the team's list stay as they were.
    EXPECT_EQ(cards->size(), 3u);
    EXPECT_EQ(team->DesiredMatchCards->size(), 2u);
}

// No rarity agrees, so the first pass selects nothing. In the second, the GOLAZO wish passes over
// "tiki" and takes "golazo". The result follows the order of the wishes; had the any-card pass
// served them, "tiki" would come first.
TEST_F(SelectMatchCardsTest, TheSecondPassMatchesTheTypeAlone) {
    const auto team = Team({Wish(MatchCardType::GOLAZO, CardRarity::EPIC), Wish(MatchCardType::TIKI_TAKA, CardRarity::EPIC)});
    const auto cards = Vec<MatchCardUtils::CardPtr>({Card("tiki", MatchCardType::TIKI_TAKA, CardRarity::COMMON),
                                                     Card("golazo", MatchCardType::GOLAZO, CardRarity::RARE)});
    EXPECT_THAT(Ids(MatchCardUtils::SelectMatchCards(*team, cards, false)), ElementsAre("golazo", "tiki"));
}

// Three real wishes are left after the null one is dropped, and the any-card pass is allowed, so a
// single card slipping through the filter would show up in the result.
TEST_F(SelectMatchCardsTest, OnlyTheTeamsOwnMatchCardsWithAMatchSection) {
    const auto team = Team({Wish(MatchCardType::GOLAZO, CardRarity::EPIC), Wish(MatchCardType::TIKI_TAKA, CardRarity::EPIC),
                            nullptr, Wish(MatchCardType::BRICK_WALL, CardRarity::EPIC)});
    // Owner, card type and rarity are all in order here, which leaves the absent Match section as
    // the sole reason to refuse the card.
    auto bare = Card("bare", MatchCardType::BRICK_WALL, CardRarity::EPIC);
    bare->Match = nullptr;
    const auto cards = Vec<MatchCardUtils::CardPtr>({Card("theirs", MatchCardType::GOLAZO, CardRarity::EPIC, "t2"),
                                                     Card("booster", MatchCardType::TIKI_TAKA, CardRarity::EPIC, "t1",
                                                          CardType::BOOSTER),
                                                     nullptr, bare});
    EXPECT_THAT(MatchCardUtils::SelectMatchCards(*team, cards, false), IsEmpty());
}

TEST_F(SelectMatchCardsTest, AbsentCardsOrNoDesiredCardsGiveNothing) {
    const auto cards = Vec<MatchCardUtils::CardPtr>({Card("c1", MatchCardType::GOLAZO, CardRarity::EPIC)});
    const auto team = Team({Wish(MatchCardType::GOLAZO, CardRarity::EPIC)});
    EXPECT_THAT(MatchCardUtils::SelectMatchCards(*team, nullptr, false), IsEmpty());
    EXPECT_THAT(MatchCardUtils::SelectMatchCards(*Team({}), cards, false), IsEmpty());
    // Done last, because it changes the team that the first call above still needs with its wish
    // in place.
    team->DesiredMatchCards = nullptr;
    EXPECT_THAT(MatchCardUtils::SelectMatchCards(*team, cards, false), IsEmpty());
}

TEST(MatchCardSelectionTest, TextForm) {
    EXPECT_EQ((Selection{"c1", MatchCardType::TIKI_TAKA, CardRarity::EPIC}).ToString(),
              "id: c1, type: TIKI_TAKA, rarity: EPIC");
}

}  // namespace
}  // namespace network::rules
