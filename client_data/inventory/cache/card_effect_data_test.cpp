// The match and training card effect records against the loopback
// inventory-item service: one record and one fetch per card type, the effect
// of a rarity, the match card's screen record and the cache's life.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/inventory/cache/card_effect_data.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "platform/errors/errors.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/inventory/card_effects.h"
#include "testing/player_data/cached_data_fixture.h"

namespace client_data::inventory {
namespace {

using ::Enum::Services::InventoryItem::CardRarity;
using ::Enum::Services::InventoryItem::MatchCardType;
using ::Enum::Services::InventoryItem::TrainingCardType;
using ::Enum::Services::Player::FormationSlot;
using ::Enum::Services::Player::SpecialFormationSlot;
using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using test_kit::cache::FakeDataExpirationSource;
using test_kit::inventory::GET_MATCH_CARD_EFFECT_PATH;
using test_kit::inventory::GET_TRAINING_CARD_EFFECT_PATH;
using test_kit::inventory::MatchEffect;
using test_kit::inventory::MatchEffects;
using test_kit::player_data::Answer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace I = ::Message::Services::InventoryItem;

// The helpers cover the match side, which most tests use; training tests go to their map and path
// directly.
class CardEffectDataTest : public test_kit::player_data::CachedDataTest {
protected:
    void TearDown() override {
        CachedDataTest::TearDown();
        // The maps live as long as the process, so a record left by one test would answer the next
        // one from its cache and upset the request counts.
        test_kit::player_data::EmptyMap(MatchCardEffectData::Map());
        test_kit::player_data::EmptyMap(TrainingCardEffectData::Map());
    }

    // The card type converts implicitly to the map's key. Asking again for the same type gives the
    // record that already exists.
    std::shared_ptr<MatchCardEffectData> Match(MatchCardType type) {
        return MatchCardEffectData::Map()->GetOrCreate(type);
    }
    // The fetch is a bulk call, so the answer is a list, here with a single response. Routing the
    // path again replaces the earlier answer, which the failure test uses to recover from a 500.
    void ServeMatch(std::shared_ptr<I::MatchCardEffectResponse> response) {
        service.Route(GET_MATCH_CARD_EFFECT_PATH, Answer(std::vector{std::move(response)}));
    }
    // Counts requests that reached the path, those answered with an error included.
    std::size_t MatchReads() const { return Calls(GET_MATCH_CARD_EFFECT_PATH); }
};

TEST_F(CardEffectDataTest, OneRecordAndOneFetchPerCardType) {
    ServeMatch(MatchEffects(MatchCardType::GOLAZO, {{CardRarity::RARE, MatchEffect(3)},
                                                    {CardRarity::EPIC, MatchEffect(5)}}));
    const auto first = Match(MatchCardType::GOLAZO);
    const auto second = Match(MatchCardType::GOLAZO);
    // Compares the pointers, so it proves one shared record and not merely equal contents.
    EXPECT_EQ(first, second);

    // Both tasks are created before either result is awaited, so a fetch per caller would show up
    // as a second body below.
    auto one = first->GetMatchCardEffectDataContainerAsync(CardRarity::RARE);
    auto other = second->GetMatchCardEffectDataContainerAsync(CardRarity::RARE);
    EXPECT_EQ(one.Get().second->DisplayValue(), 3);
    EXPECT_EQ(other.Get().second->DisplayValue(), 3);
    const auto epic = first->GetMatchCardEffectDataContainerAsync(CardRarity::EPIC).Get();
    EXPECT_TRUE(epic.first.IsSuccess());
    EXPECT_EQ(epic.second->DisplayValue(), 5) << "answered from the cache";

    const auto bodies = Bodies(GET_MATCH_CARD_EFFECT_PATH);
    // An ASSERT, because the next check indexes the first body and must not run on an empty list.
    ASSERT_EQ(bodies.size(), 1u) << "POST /api/inventoryitem/getmatchcardeffect once";
    // The type travels as a number and not as its name.
    EXPECT_THAT(bodies[0], HasSubstr("\"type\":105"));
}

TEST_F(CardEffectDataTest, TheScreenRecordOfARarity) {
    // The first argument is the display value and the second the use count, as the checks for 14
    // and 2 show.
    auto effect = MatchEffect(14.7, 2);
    effect->Duration = 12.5;
    effect->EnergyBoost = 0.1;
    effect->MoraleBoost = 0.25;
    effect->AffectedSlots = std::make_shared<std::vector<FormationSlot>>(
        std::vector{FormationSlot::BENCH, FormationSlot::CENTER_FORWARD_LEFT});
    effect->AffectedSpecialSlots = std::make_shared<std::vector<SpecialFormationSlot>>(
        std::vector{SpecialFormationSlot::TEAM_CAPTAIN});
    effect->AffectedSetPieces = std::make_shared<std::vector<std::optional<std::string>>>(
        std::vector<std::optional<std::string>>{"corner", std::nullopt});
    // Each rarity exercises one edge of the conversion to int: a fraction, a negative fraction and
    // a value beyond the int range.
    ServeMatch(MatchEffects(MatchCardType::TIKI_TAKA, {{CardRarity::COMMON, effect},
                                                       {CardRarity::RARE, MatchEffect(-1.5)},
                                                       {CardRarity::EPIC, MatchEffect(1e12)}}));
    const auto record = Match(MatchCardType::TIKI_TAKA);

    const auto [status, common] =
        record->GetMatchCardEffectDataContainerAsync(CardRarity::COMMON).Get();
    ASSERT_TRUE(status.IsSuccess());
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->MatchCardType(), MatchCardType::TIKI_TAKA);
    EXPECT_EQ(common->CardRarity(), CardRarity::COMMON);
    // 14.7 is cut to 14; rounding would have given 15.
    EXPECT_EQ(common->DisplayValue(), 14);
    EXPECT_EQ(common->UseCount(), 2);
    EXPECT_EQ(common->Duration(), 12.5f);
    // 0.1 has no exact binary form, so the expected value has to be the float literal: comparing
    // with the double 0.1 would fail. 12.5 and 0.25 are exact in both types.
    EXPECT_EQ(common->EnergyBoost(), 0.1f);
    EXPECT_EQ(common->MoraleBoost(), 0.25f);
    ASSERT_NE(common->AffectedSlots(), nullptr);
    EXPECT_THAT(*common->AffectedSlots(),
                ElementsAre(FormationSlot::BENCH, FormationSlot::CENTER_FORWARD_LEFT));
    EXPECT_NE(common->AffectedSlots().get(), effect->AffectedSlots.get()) << "a new array";
    ASSERT_NE(common->AffectedSpecialSlots(), nullptr);
    EXPECT_THAT(*common->AffectedSpecialSlots(), ElementsAre(SpecialFormationSlot::TEAM_CAPTAIN));
    EXPECT_NE(common->AffectedSpecialSlots().get(), effect->AffectedSpecialSlots.get())
        << "a new array";
    ASSERT_NE(common->AffectedSetPieces(), nullptr);
    // The absent second text arrives as an empty one and the list keeps its length of two.
    EXPECT_THAT(*common->AffectedSetPieces(), ElementsAre("corner", ""));

    // This effect was made without lists, so it shows that an absent list isn't turned into an
    // empty one.
    const auto rare = record->GetMatchCardEffectDataContainerAsync(CardRarity::RARE).Get().second;
    ASSERT_NE(rare, nullptr);
    EXPECT_EQ(rare->DisplayValue(), -1) << "truncated toward zero";
    EXPECT_EQ(rare->AffectedSlots(), nullptr) << "none stays none";
    EXPECT_EQ(rare->AffectedSpecialSlots(), nullptr);
    EXPECT_EQ(rare->AffectedSetPieces(), nullptr);
    const auto epic = record->GetMatchCardEffectDataContainerAsync(CardRarity::EPIC).Get().second;
    ASSERT_NE(epic, nullptr);
    // 1e12 is far above 2147483647, so the result is the limit itself and not a wrapped number.
    EXPECT_EQ(epic->DisplayValue(), INT32_MAX) << "held within the int range";
}

// The first RARE entry has no effect and is passed over, the COMMON one is of another rarity, and
// the RARE entry with 7 wins over the later one with 9.
TEST_F(CardEffectDataTest, TheFirstEntryOfTheRarityWithAnEffectCounts) {
    ServeMatch(MatchEffects(MatchCardType::BRICK_WALL, {{CardRarity::RARE, nullptr},
                                                        {CardRarity::COMMON, MatchEffect(1)},
                                                        {CardRarity::RARE, MatchEffect(7)},
                                                        {CardRarity::RARE, MatchEffect(9)}}));
    const auto record = Match(MatchCardType::BRICK_WALL);
    const auto [status, effect] = record->GetEffectByRarity(CardRarity::RARE).Get();
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->DisplayValue, 7);

    // No entry of the rarity: the read's status without an effect, FAIL for the screen record.
    const auto missing = record->GetEffectByRarity(CardRarity::EPIC).Get();
    EXPECT_TRUE(missing.first.IsSuccess());
    EXPECT_EQ(missing.second, nullptr);
    const auto container = record->GetMatchCardEffectDataContainerAsync(CardRarity::EPIC).Get();
    // The code is compared, not just the failure, because this status is set by the container read
    // itself while the fetch succeeded.
    EXPECT_EQ(container.first.Code(), RequestStatusCode::Fail);
    EXPECT_EQ(container.second, nullptr);
    // Three reads, two of them for an absent rarity, cost one request: a missing rarity doesn't
    // count as a missing response.
    EXPECT_EQ(MatchReads(), 1u);
}

TEST_F(CardEffectDataTest, AFailedFetchAnswersItsStatusAndTheNextReadFetches) {
    service.Route(GET_MATCH_CARD_EFFECT_PATH, test_kit::http::Reply{.status = 500});
    const auto record = Match(MatchCardType::ENERGY_BOOST);
    const auto [status, container] =
        record->GetMatchCardEffectDataContainerAsync(CardRarity::RARE).Get();
    EXPECT_TRUE(status.IsFail());
    // A code other than Fail shows that the status came through from the fetch and wasn't replaced
    // by the one used for an absent effect.
    EXPECT_NE(status.Code(), RequestStatusCode::Fail) << "the fetch's own status";
    EXPECT_EQ(container, nullptr);
    const auto effect = record->GetEffectByRarity(CardRarity::RARE).Get();
    EXPECT_EQ(effect.first, status);
    EXPECT_EQ(effect.second, nullptr);

    // The count so far is recorded instead of assumed, so the test claims just that the recovery
    // adds exactly one request, however many the failing reads made.
    const std::size_t failed = MatchReads();
    ServeMatch(MatchEffects(MatchCardType::ENERGY_BOOST, {{CardRarity::RARE, MatchEffect(2)}}));
    EXPECT_TRUE(
        record->GetMatchCardEffectDataContainerAsync(CardRarity::RARE).Get().first.IsSuccess());
    EXPECT_EQ(MatchReads(), failed + 1);
}

TEST_F(CardEffectDataTest, TheTrainingFormAnswersAFoundFlag) {
    // The COMMON rarity appears twice, first without an effect, so the search has to go on to the
    // second entry to find the 4.
    service.Route(GET_TRAINING_CARD_EFFECT_PATH,
                  Answer(std::vector{test_kit::inventory::TrainingEffects(
                      TrainingCardType::SPEED,
                      {{CardRarity::COMMON, nullptr},
                       {CardRarity::COMMON, test_kit::inventory::TrainingEffect(4)}})}));
    const auto record = TrainingCardEffectData::Map()->GetOrCreate(TrainingCardType::SPEED);
    const auto [found, status, effect] = record->GetEffectByRarity(CardRarity::COMMON).Get();
    EXPECT_TRUE(found);
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->SkillPointsToDistribute, 4);
    // The read itself worked, so the status is a success and the false flag alone reports the
    // absent rarity.
    const auto [rareFound, rareStatus, rare] = record->GetEffectByRarity(CardRarity::RARE).Get();
    EXPECT_FALSE(rareFound);
    EXPECT_TRUE(rareStatus.IsSuccess());
    EXPECT_EQ(rare, nullptr);
    const auto bodies = Bodies(GET_TRAINING_CARD_EFFECT_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_THAT(bodies[0],
                HasSubstr("\"type\":" + std::to_string(static_cast<int>(TrainingCardType::SPEED))));

    service.Route(GET_TRAINING_CARD_EFFECT_PATH, test_kit::http::Reply{.status = 500});
    // A second card type is needed here: the SPEED record already holds its response and would
    // answer from the cache without meeting the 500.
    const auto failing = TrainingCardEffectData::Map()->GetOrCreate(TrainingCardType::BASIC);
    const auto [failedFound, failedStatus, none] =
        failing->GetEffectByRarity(CardRarity::COMMON).Get();
    EXPECT_FALSE(failedFound);
    EXPECT_TRUE(failedStatus.IsFail());
    EXPECT_EQ(none, nullptr);
}

TEST_F(CardEffectDataTest, ADefaultTypeMakesNoRecord) {
    EXPECT_THROW(Match(MatchCardType::DEFAULT), platform::errors::ArgumentError);
    EXPECT_THROW(TrainingCardEffectData::Map()->GetOrCreate(TrainingCardType::DEFAULT),
                 platform::errors::ArgumentError);
    // The refused key must not leave an entry behind in the map.
    EXPECT_TRUE(MatchCardEffectData::Map()->GetAll().empty());
    // A default-made key holds the zero value of its type, which Valid treats as DEFAULT.
    EXPECT_FALSE(MatchCardEffectKey().Valid());
    EXPECT_TRUE(MatchCardEffectKey(MatchCardType::GOLAZO).Valid());
}

TEST_F(CardEffectDataTest, RecordsStayUntilClearedOrTheirConfiguredExpiry) {
    ServeMatch(MatchEffects(MatchCardType::GOLAZO, {{CardRarity::RARE, MatchEffect(3)}}));
    const auto record = Match(MatchCardType::GOLAZO);
    // Each read waits for the stored record's validity, which is computed in
    // the background: the clock must not move before it is.
    const auto readsAfter = [&](TimeSpan advance) {
        clock.Advance(advance);
        EXPECT_TRUE(record->GetEffectByRarity(CardRarity::RARE).Get().first.IsSuccess());
        EXPECT_TRUE(record->HasResponseAsync().Get().IsSuccess());
        // Returns the total number of requests, not the increase, so the expected values run 1, 1,
        // 2, 3, 3, 4.
        return MatchReads();
    };
    EXPECT_EQ(readsAfter(TimeSpan::Zero()), 1u);
    EXPECT_EQ(readsAfter(TimeSpan::FromDays(30)), 1u) << "always valid";
    // The same record pointer is used afterwards: clearing drops the stored response, and the
    // object stays usable.
    network::cache::registry::CacheManager::ClearAllCaches();
    EXPECT_EQ(readsAfter(TimeSpan::Zero()), 2u) << "fetched anew after the logout's clear";

    // The expiry is found by the class name and counts in minutes, as the two steps below show.
    expirations.SetDefault(FakeDataExpirationSource::Success({{"MatchCardEffectData", 10.0}}));
    // Clearing forces a new fetch, so the response under test is stored after the expiry has been
    // configured.
    record->ClearCache();
    EXPECT_EQ(readsAfter(TimeSpan::Zero()), 3u);
    EXPECT_EQ(readsAfter(TimeSpan::FromMinutes(9)), 3u);
    // The advances add up: 9 minutes are still within the 10, and 9 + 2 = 11 are past them.
    EXPECT_EQ(readsAfter(TimeSpan::FromMinutes(2)), 4u) << "the configured expiry holds";
}

}  // namespace
}  // namespace client_data::inventory
