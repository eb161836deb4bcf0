// The cards' effect tables: every card type answered at each rarity, stronger
// with each, the types of no card left out; and the client's own request for
// the effect of one match card.

#include "tools/local_service/rules/economy/card_effect_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_data/inventory/requests/inventory_requests.h"
#include "tools/local_service/calls/generic_rules.h"
#include "tools/local_service/calls/served_calls.h"
#include "testing/local_service/local_world.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RuleAnswer;
namespace inventory = ::Message::Services::InventoryItem;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
using TrainingCardType = ::Enum::Services::InventoryItem::TrainingCardType;
using Rarity = ::Enum::Services::InventoryItem::CardRarity;

// The rules are run at this fixed moment, noon UTC, so no answer here depends on the machine's
// clock.
const platform::time::DateTime kNow =
    platform::time::DateTime::FromCivil(2027, 1, 1, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);

// Runs the card effect rules directly on a context built by hand, without the client or a service
// in between. The rule set holds what AddCardEffectRules registers and nothing else.
class CardEffectRules : public ::testing::Test {
protected:
    CardEffectRules() : store(std::nullopt, calls::RecordClasses(calls::ServedCalls())) { AddCardEffectRules(rules); }

    // Sends one request per type, in the order given, as a single call and returns the rule's
    // answer. The caller names the request class; the enum is deduced from the vector.
    template <class Request, class Type>
    RuleAnswer Ask(std::string_view name, const std::vector<Type>& types) {
        std::vector<world::RecordPtr> requests;
        for (Type type : types) {
            auto request = std::make_shared<Request>();
            request->Type = type;
            requests.push_back(std::move(request));
        }
        for (const calls::ServedCall& call : calls::ServedCalls()) {
            if (call.FullName() != name) continue;
            // The values are given by position and must follow the order CallContext expects.
            // Moving the requests inside the loop is fine, since the same pass returns.
            CallContext context{call, store, std::string("me"), nullptr, {}, std::move(requests), {}, kNow};
            return (*rules.Find(call))(context);
        }
        // Reached when no served call has this name. ADD_FAILURE does not stop the test, so an
        // empty answer goes back and the callers' size checks end it before they index.
        ADD_FAILURE() << name;
        return {};
    }

    world::WorldStore store;
    calls::RuleSet rules;
};

TEST_F(CardEffectRules, EveryMatchCardTypeHasValidValuesGrowingWithRarity) {
    // The order matters: answer i is compared with type i below.
    const std::vector<MatchCardType> types = {MatchCardType::BRICK_WALL,   MatchCardType::ENERGY_BOOST,
                                              MatchCardType::OH_CAPTAIN_MY_CAPTAIN, MatchCardType::THE_GREAT_DANE,
                                              MatchCardType::TIKI_TAKA,    MatchCardType::GOLAZO};
    const RuleAnswer answer = Ask<inventory::MatchCardEffectRequest>("InventoryItemRouting.GetMatchCardEffect", types);
    ASSERT_TRUE(answer.IsSuccess());
    // An ASSERT, because the loop indexes the records by the position of the type.
    ASSERT_EQ(answer.records.size(), types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        const auto& table = static_cast<const inventory::MatchCardEffectResponse&>(*answer.records[i]);
        // Adds the type's number to a failure message, which would otherwise not tell which pass
        // of the loop failed.
        SCOPED_TRACE(static_cast<int>(types[i]));
        EXPECT_EQ(table.Type, types[i]);
        EXPECT_TRUE(table.Validate([](std::string_view error) { ADD_FAILURE() << error; }));
        // Guards the fixed indexes 0 to 2 used below.
        ASSERT_EQ(table.Rarities->size(), 3u);
        EXPECT_EQ((*table.Rarities)[0]->Rarity, Rarity::COMMON);
        EXPECT_EQ((*table.Rarities)[2]->Rarity, Rarity::EPIC);
        // Starts at 1 to compare each rarity with the one before: RARE against COMMON, then EPIC
        // against RARE. Equal values fail too.
        for (std::size_t r = 1; r < 3; ++r)
            EXPECT_GT((*table.Rarities)[r]->Effect->DisplayValue, (*table.Rarities)[r - 1]->Effect->DisplayValue);
    }
}

TEST_F(CardEffectRules, TrainingCardsSpreadPointsOverTheirSkill) {
    const RuleAnswer answer = Ask<inventory::TrainingCardEffectRequest>(
        "InventoryItemRouting.GetTrainingCardEffect",
        std::vector<TrainingCardType>{TrainingCardType::PASSING, TrainingCardType::BASIC, TrainingCardType::HEADING});
    ASSERT_EQ(answer.records.size(), 3u);
    const auto& passing = static_cast<const inventory::TrainingCardEffectResponse&>(*answer.records[0]);
    EXPECT_TRUE(passing.Validate([](std::string_view error) { ADD_FAILURE() << error; }));
    const auto& common = *(*passing.Rarities)[0]->Effect;
    // A skill's own card has a set of exactly one skill, so front() is the whole set.
    ASSERT_EQ(common.SkillDistributionSet->size(), 1u);
    EXPECT_EQ(common.SkillDistributionSet->front(), ::Enum::Services::Player::SkillType::PASSING);
    EXPECT_LT(common.SkillPointsToDistribute, (*passing.Rarities)[2]->Effect->SkillPointsToDistribute);
    // Answers keep the order asked, so index 1 is BASIC and index 2 is HEADING.
    const auto& basic = *(*static_cast<const inventory::TrainingCardEffectResponse&>(*answer.records[1]).Rarities)[0]->Effect;
    EXPECT_EQ(basic.SkillDistributionSet->size(), 20u);
    EXPECT_EQ(basic.SkillsToSelect->Max, 3);
    EXPECT_EQ((*static_cast<const inventory::TrainingCardEffectResponse&>(*answer.records[2]).Rarities)[0]
                  ->Effect->SkillDistributionSet->front(),
              ::Enum::Services::Player::SkillType::HEADING);
}

TEST_F(CardEffectRules, ATypeOfNoCardIsLeftOut) {
    // Three types are asked and one is answered, so a caller must match answers by their Type and
    // not by position.
    const auto match = Ask<inventory::MatchCardEffectRequest>(
        "InventoryItemRouting.GetMatchCardEffect",
        std::vector<MatchCardType>{MatchCardType::DEFAULT, MatchCardType::GOLAZO, static_cast<MatchCardType>(99)});
    ASSERT_TRUE(match.IsSuccess());
    ASSERT_EQ(match.records.size(), 1u);
    EXPECT_EQ(static_cast<const inventory::MatchCardEffectResponse&>(*match.records[0]).Type, MatchCardType::GOLAZO);
    const auto training = Ask<inventory::TrainingCardEffectRequest>(
        "InventoryItemRouting.GetTrainingCardEffect",
        std::vector<TrainingCardType>{TrainingCardType::DEFAULT, static_cast<TrainingCardType>(120)});
    // Asking for unknown types alone is still a success, with an empty list.
    ASSERT_TRUE(training.IsSuccess());
    EXPECT_TRUE(training.records.empty());
}

// Takes the client's own path: the request goes through InventoryRequests inside a LocalWorld, and
// Answer turns the callback's arguments into the pair tested below.
TEST(CardEffectRequests, TheClientReadsTheEffectOfAMatchCard) {
    test_kit::local_service::LocalWorld world;
    auto [status, effect] = world.Answer<network::core::status::RequestStatus, client_data::inventory::MatchCardEffectData::Container>(
        [](auto callback) {
            client_data::inventory::InventoryRequests::RequestGetMatchCardEffect(MatchCardType::BRICK_WALL, Rarity::RARE,
                                                                                         std::move(callback));
        });
    ASSERT_TRUE(status.IsSuccess()) << static_cast<int>(status.Code());
    ASSERT_TRUE(effect);
    // These numbers pin the RARE entry of BRICK_WALL: strength 10, one use, 15 match minutes. A
    // change to that entry of the table has to be made here too.
    EXPECT_EQ(effect->DisplayValue(), 10);
    EXPECT_EQ(effect->UseCount(), 1);
    EXPECT_FLOAT_EQ(effect->Duration(), 15);
}

}  // namespace
}  // namespace tools::local_service::rules
