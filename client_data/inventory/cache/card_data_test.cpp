// The card record against the loopback inventory-item service: the reads,
// every typed query, the sub-type, the screen record and the configured
// expiry.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "client_data/inventory/cache/card_data.h"
#include "network/cache/entry/cache_entry.h"
#include "network/core/status/request_status_code.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/inventory/card_records.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/player_config.h"

namespace client_data::inventory {
namespace {

using network::cache::entry::MakeEntry;
using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using test_kit::cache::FakeDataExpirationSource;
using test_kit::inventory::CardList;
using test_kit::inventory::GetCardPath;
using test_kit::player_data::Answer;
using ::testing::ElementsAre;
namespace kit = test_kit::inventory;

// Works on card records made directly, without the inventory manager's map, so the tests see the
// record's own reads and no list handling.
class CardDataTest : public test_kit::player_data::CachedDataTest {
protected:
    // `card` served at its own read, and its record.
    std::shared_ptr<CardData> Serve(const std::shared_ptr<CardResponse>& card) {
        // The card must carry an identifier, since it is dereferenced for both the route and the
        // key. The record starts empty and fetches at its first query, so call counts taken before
        // that are still zero.
        service.Route(GetCardPath({*card->Identifier}), Answer(CardList{card}));
        return MakeEntry<CardData>(*card->Identifier);
    }

    const player::containers::PlayerConfigs configs{test_kit::player_data::TranslationMap({}),
                                                    test_kit::player_data::ContainerPlayerConfig()};
};

// First one card is read alone, then two are read in bulk, and the calls are counted per path to
// show which ids went out together.
TEST_F(CardDataTest, ReadsOneCardAndManyInOneCall) {
    const auto one = Serve(kit::MatchCard(Id("c1"), CardRarity::RARE, MatchCardType::GOLAZO));
    const auto [status, type] = one->GetCardTypeAsync().Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(type, CardType::MATCH);
    EXPECT_EQ(Calls(GetCardPath({Id("c1")})), 1u);
    // The same call is counted again under a path put together by hand, so a change in how
    // GetCardPath joins its parts can't hide a wrong address.
    EXPECT_EQ(Calls(test_kit::inventory::GET_CARD_PATH + Id("c1")), 1u) << "GET /api/inventoryitem/getcard/<id>";

    const CardList cards{kit::DraftCard(Id("c2"), CardRarity::COMMON), kit::DraftCard(Id("c3"), CardRarity::EPIC)};
    // The route exists for c2 and c3 together. Reads of either id alone have no answer, so the
    // bulk read has to send both in one call, in the order of the entries.
    service.Route(GetCardPath({Id("c2"), Id("c3")}), Answer(cards));
    const std::vector<std::shared_ptr<CardData>> entries{MakeEntry<CardData>(Id("c2")), MakeEntry<CardData>(Id("c3"))};
    const auto bulk = CardData::GetBulkResponseAsync(entries).Get();
    ASSERT_TRUE(bulk.first.IsSuccess());
    EXPECT_EQ(Calls(GetCardPath({Id("c2"), Id("c3")})), 1u);
    // Asks the second entry, whose EPIC differs from the first one's COMMON, so a mix-up of the
    // answers would show.
    EXPECT_EQ(entries[1]->GetCardRarityAsync().Get().second, CardRarity::EPIC);
    EXPECT_EQ(Calls(GetCardPath({Id("c3")})), 0u) << "the bulk read stored both";
}

// Each kind of card is asked for its own sub-record first, and then for ones it lacks, which must
// give FAIL with the enumeration's default or 0.
TEST_F(CardDataTest, TypedQueriesReadTheirSubRecordOrFail) {
    const auto booster = Serve(kit::BoosterCard(Id("b"), CardRarity::EPIC, BoosterCardType::HEALING,
                                                BoosterCardTargetType::PLAYER, 2.9));
    EXPECT_EQ(booster->GetCardRarityAsync().Get().second, CardRarity::EPIC);
    EXPECT_EQ(booster->GetBoosterCardTypeAsync().Get().second, BoosterCardType::HEALING);
    EXPECT_EQ(booster->GetBoosterTargetTypeAsync().Get().second, BoosterCardTargetType::PLAYER);
    // 2.9 has no exact binary form, so the float nearest to it differs from the double. The
    // equality holds because the query narrows the value; the unconverted double would not compare
    // equal to 2.9f.
    EXPECT_EQ(booster->GetBoosterValueAsync().Get().second, 2.9f);
    EXPECT_TRUE(booster->GetBoosterValueAsync().Get().first.IsSuccess());

    const auto match = Serve(kit::MatchCard(Id("m"), CardRarity::RARE, MatchCardType::TIKI_TAKA));
    EXPECT_EQ(match->GetMatchCardTypeAsync().Get().second, MatchCardType::TIKI_TAKA);
    const auto training = Serve(kit::TrainingCard(Id("t"), CardRarity::RARE, TrainingCardType::SPEED));
    EXPECT_EQ(training->GetTrainingCardTypeAsync().Get().second, TrainingCardType::SPEED);
    const auto draft = Serve(kit::DraftCard(Id("d"), CardRarity::RARE));
    // Only the status is checked, because this card's draft type is DEFAULT, the same value a
    // failed query gives.
    EXPECT_TRUE(draft->GetDraftCardTypeAsync().Get().first.IsSuccess());
    const auto assign = Serve(kit::AssignCard(Id("a"), SpecialAbilityType::MATCH_ABILITY, "strike"));
    const auto [assignStatus, ability] = assign->GetSpecialAbilityAssign().Get();
    EXPECT_TRUE(assignStatus.IsSuccess());
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(ability->Identifier, "strike");

    // The match card has none of the other sub-records.
    EXPECT_EQ(match->GetBoosterCardTypeAsync().Get(), std::pair(RequestStatus::FAIL, BoosterCardType::DEFAULT));
    EXPECT_EQ(match->GetBoosterTargetTypeAsync().Get(), std::pair(RequestStatus::FAIL, BoosterCardTargetType::DEFAULT));
    EXPECT_EQ(match->GetBoosterValueAsync().Get(), std::pair(RequestStatus::FAIL, 0.0f));
    EXPECT_EQ(match->GetTrainingCardTypeAsync().Get(), std::pair(RequestStatus::FAIL, TrainingCardType::DEFAULT));
    EXPECT_EQ(match->GetDraftCardTypeAsync().Get(), std::pair(RequestStatus::FAIL, DraftCardType::DEFAULT));
    // The reverse case: a booster has no match sub-record, so the missing data isn't a trait of
    // match cards alone.
    EXPECT_EQ(booster->GetMatchCardTypeAsync().Get(), std::pair(RequestStatus::FAIL, MatchCardType::DEFAULT));
    // Covers two ways to have no ability: a card of another type, and an assign card made without
    // one. Both answer BadRequest where the queries above answer FAIL.
    for (const auto& card : {match, Serve(kit::AssignCard(Id("a2"), std::nullopt))}) {
        const auto [status, none] = card->GetSpecialAbilityAssign().Get();
        EXPECT_EQ(status.Code(), RequestStatusCode::BadRequest);
        EXPECT_EQ(none, nullptr);
    }
}

// The variant compares its alternative as well as its number, so an answer with the right number
// but the wrong enumeration fails the test.
TEST_F(CardDataTest, SubTypeByCardType) {
    struct Row {
        const char* name;
        std::shared_ptr<CardResponse> card;
        bool success;
        CardSubType subType;
    };
    // An empty subType stands for the variant's empty alternative. The draft row shows why that
    // matters: DraftCardType::DEFAULT with success is a real answer and not equal to the empty
    // one. Assign and upgrade cards fail although their types are known, as neither has a
    // sub-type. Every row has its own id, so no row can be served another row's card.
    const std::vector<Row> rows{
        {"booster",
         kit::BoosterCard(Id("b"), CardRarity::RARE, BoosterCardType::MORALE, BoosterCardTargetType::TEAM, 0.5), true,
         BoosterCardType::MORALE},
        {"match", kit::MatchCard(Id("m"), CardRarity::RARE, MatchCardType::GOLAZO), true, MatchCardType::GOLAZO},
        {"training", kit::TrainingCard(Id("t"), CardRarity::RARE, TrainingCardType::BASIC), true,
         TrainingCardType::BASIC},
        {"draft", kit::DraftCard(Id("d"), CardRarity::RARE), true, DraftCardType::DEFAULT},
        {"booster without its sub-record", kit::Card(Id("b2"), CardType::BOOSTER, CardRarity::RARE), false, {}},
        {"assign", kit::AssignCard(Id("a"), SpecialAbilityType::MATCH_ABILITY, "strike"), false, {}},
        {"upgrade", kit::Card(Id("u"), CardType::SPECIAL_ABILITY_UPGRADE, CardRarity::RARE), false, {}},
        {"default", kit::Card(Id("x"), CardType::DEFAULT, CardRarity::RARE), false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [status, subType] = Serve(row.card)->GetCardSubTypeAsync().Get();
        EXPECT_EQ(status.IsSuccess(), row.success);
        EXPECT_EQ(subType, row.subType) << "tagged with its enumeration";
    }
}

// Compares each built container with one made by hand, and expects FAIL and null where the card
// type, the booster type or the missing ability leaves nothing to build.
TEST_F(CardDataTest, TheScreenRecordPerCardType) {
    const auto booster = [&](std::string id, BoosterCardType type, double value) {
        return kit::BoosterCard(Id(id), CardRarity::RARE, type, BoosterCardTargetType::TEAM, value);
    };
    using Card = std::shared_ptr<const ICardDataContainer>;
    struct Row {
        const char* name;
        std::shared_ptr<CardResponse> card;
        Card expected;  // none: FAIL
    };
    // The expected containers have an empty GUID while the built ones carry the card's, so Equals
    // must leave the GUID out; it is checked on its own in the loop. Healing is compared as a
    // whole amount: 2.9 equals a container made with 2.0f. The energy and morale values, 0.125 and
    // 0.375, are exact in binary, so narrowing to float doesn't change them.
    const std::vector<Row> rows{
        {"energy", booster("e", BoosterCardType::ENERGY, 0.125),
         std::make_shared<EnergyBoosterDataContainer>("", CardRarity::RARE, BoosterCardTargetType::TEAM, 0.125f)},
        {"morale", booster("mo", BoosterCardType::MORALE, 0.375),
         std::make_shared<MoraleBoosterDataContainer>("", CardRarity::RARE, BoosterCardTargetType::TEAM, 0.375f)},
        {"healing", booster("h", BoosterCardType::HEALING, 2.9),
         std::make_shared<HealingBoosterDataContainer>("", CardRarity::RARE, BoosterCardTargetType::TEAM, 2.0f)},
        {"unknown booster type", booster("b0", BoosterCardType::DEFAULT, 1), nullptr},
        {"match", kit::MatchCard(Id("m"), CardRarity::EPIC, MatchCardType::GOLAZO),
         std::make_shared<MatchCardDataContainer>("", CardRarity::EPIC, MatchCardType::GOLAZO)},
        {"training", kit::TrainingCard(Id("t"), CardRarity::COMMON, TrainingCardType::BASIC),
         std::make_shared<TrainingCardDataContainer>(configs, "", CardRarity::COMMON, TrainingCardType::BASIC)},
        {"assign", kit::AssignCard(Id("a"), SpecialAbilityType::MATCH_ABILITY, "strike"),
         std::make_shared<SpecialAbilityAssignCardDataContainer>(
             configs, "", test_kit::inventory::AssignCard("", SpecialAbilityType::MATCH_ABILITY, "strike")
                              ->SpecialAbilityAssign->Ability)},
        {"assign without an ability", kit::AssignCard(Id("a0"), std::nullopt), nullptr},
        {"upgrade", kit::Card(Id("u"), CardType::SPECIAL_ABILITY_UPGRADE, CardRarity::EPIC),
         std::make_shared<SpecialAbilityUpgradeCardDataContainer>(configs, "", CardRarity::EPIC)},
        {"draft", kit::DraftCard(Id("d"), CardRarity::RARE),
         std::make_shared<DraftCardDataContainer>("", DraftCardType::DEFAULT, CardRarity::RARE)},
        {"default", kit::Card(Id("x"), CardType::DEFAULT, CardRarity::RARE), nullptr},
        {"out of the members", kit::Card(Id("y"), static_cast<CardType>(42), CardRarity::RARE), nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [status, container] = Serve(row.card)->GetCardDataContainerAsync(configs).Get();
        // Rows without a container end here, because the checks further down dereference both
        // pointers.
        if (!row.expected) {
            EXPECT_EQ(status.Code(), RequestStatusCode::Fail);
            EXPECT_EQ(container, nullptr);
            continue;
        }
        EXPECT_TRUE(status.IsSuccess());
        ASSERT_NE(container, nullptr);
        EXPECT_TRUE(container->Equals(*row.expected)) << "the same kind with the same values";
        EXPECT_EQ(container->GUID(), *row.card->Identifier);
    }
    // 0.125 is 12.5 hundredths, and the whole amount expected is 12, not 13.
    const auto [status, energy] = Serve(booster("e2", BoosterCardType::ENERGY, 0.125))->GetCardDataContainerAsync(configs).Get();
    // The cast has to succeed before the next line dereferences its result, so a failure here
    // stops the test.
    ASSERT_NE(std::dynamic_pointer_cast<const IBoosterDataContainer>(energy), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<const IBoosterDataContainer>(energy)->BoostAmount(), 12);
}

// A failure must not be stored as the record's answer: both queries report it, and the first query
// after the service recovers gets the card.
TEST_F(CardDataTest, AFailedReadAnswersItsStatusAndTheNextReadFetches) {
    const std::string id = Id("c");
    service.Route(GetCardPath({id}), test_kit::http::Reply{.status = 500});
    const auto card = MakeEntry<CardData>(id);
    const auto [status, type] = card->GetCardTypeAsync().Get();
    EXPECT_TRUE(status.IsFail());
    EXPECT_EQ(type, CardType::DEFAULT);
    // Asks the same record a second time while the service still fails, so the container query is
    // shown to pass the failure on with null.
    const auto [containerStatus, container] = card->GetCardDataContainerAsync(configs).Get();
    EXPECT_TRUE(containerStatus.IsFail());
    EXPECT_EQ(container, nullptr);

    // How many calls the two failed queries made is left open. The count is taken here so that the
    // check at the end needs just one more.
    const std::size_t failedReads = Calls(GetCardPath({id}));
    service.Route(GetCardPath({id}), Answer(CardList{kit::MatchCard(id, CardRarity::RARE, MatchCardType::GOLAZO)}));
    // Comparing the whole pair checks the status and the type together, so a default value left
    // over from the failed reads can't pass.
    EXPECT_EQ(card->GetCardTypeAsync().Get(), std::pair(RequestStatus::SUCCESS, CardType::MATCH));
    EXPECT_EQ(Calls(GetCardPath({id})), failedReads + 1);
}

// Walks one record across a ten-minute limit: at 0 minutes it is fetched, at 9 it is still valid,
// and at 11 it is fetched again.
TEST_F(CardDataTest, AConfiguredExpiryEndsValidityOnTheDeviceClock) {
    // The limit is looked up by the class name "CardData" and is in minutes. It is set before the
    // card is first read, as the validity is worked out when the record is stored.
    expirations.SetDefault(FakeDataExpirationSource::Success({{"CardData", 10.0}}));
    const auto card = Serve(kit::MatchCard(Id("c"), CardRarity::RARE, MatchCardType::GOLAZO));
    // Each read waits for the stored record's validity, which is computed in
    // the background: the clock must not move before it is.
    const auto readsAfter = [&](TimeSpan advance) {
        clock.Advance(advance);
        EXPECT_TRUE(card->GetCardTypeAsync().Get().first.IsSuccess());
        // This second read waits until the validity is known, so the next advance of the clock
        // can't overtake it. It adds no call of its own, as the counts below show.
        EXPECT_TRUE(card->HasResponseAsync().Get().IsSuccess());
        return Calls(GetCardPath({Id("c")}));
    };
    EXPECT_EQ(readsAfter(TimeSpan::Zero()), 1u);
    EXPECT_EQ(readsAfter(TimeSpan::FromMinutes(9)), 1u);
    // The advances add up: 0 + 9 + 2 makes 11 minutes since the first fetch, one past the limit.
    EXPECT_EQ(readsAfter(TimeSpan::FromMinutes(2)), 2u) << "fetched again after ten minutes";
}

// The counterpart of the test above: no limit is set for "CardData", so age alone doesn't end the
// record's validity.
TEST_F(CardDataTest, WithoutAConfiguredExpiryTheRecordStays) {
    const auto card = Serve(kit::MatchCard(Id("c"), CardRarity::RARE, MatchCardType::GOLAZO));
    EXPECT_TRUE(card->GetCardTypeAsync().Get().first.IsSuccess());
    // Far beyond the ten minutes used above, so a limit left over from another test would show as
    // a second call.
    clock.Advance(TimeSpan::FromDays(30));
    EXPECT_TRUE(card->GetCardTypeAsync().Get().first.IsSuccess());
    EXPECT_EQ(Calls(GetCardPath({Id("c")})), 1u);
}

}  // namespace
}  // namespace client_data::inventory
