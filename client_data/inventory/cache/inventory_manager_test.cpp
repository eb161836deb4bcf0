// The inventory manager against the loopback inventory-item service: the
// owned lists and their reads, the typed getters, the look-ups, the display
// records, the lists following the maps, the configured expiry, the
// match-finish handler and the manager of a new sign-in.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/inventory/cache/inventory_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/match/report_classes.h"
#include "platform/errors/errors.h"
#include "testing/client_data/match_finish.h"
#include "testing/inventory/inventory_fixture.h"
#include "testing/player_data/player_config.h"

namespace client_data::inventory {
namespace {

using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using test_kit::cache::FakeDataExpirationSource;
using test_kit::http::Reply;
using test_kit::inventory::CardList;
using test_kit::inventory::GetCardPath;
using test_kit::player_data::Answer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace kit = test_kit::inventory;
namespace M = ::Message::Services::Match;

using Cards = InventoryManager::CardList;

class InventoryManagerTest : public kit::InventoryTest {
protected:
    // Cards built without a value all carry 0.5, so they differ in nothing but their id. The
    // matching test depends on that default: e1 and e2 count as equal there, and e3 is told apart
    // by its 0.25 alone.
    std::shared_ptr<CardResponse> Energy(std::string id, double value = 0.5) {
        return Owned(kit::BoosterCard(Id(id), CardRarity::RARE, BoosterCardType::ENERGY, BoosterCardTargetType::PLAYER,
                                      value));
    }
    std::shared_ptr<CardResponse> Morale(std::string id) {
        return Owned(kit::BoosterCard(Id(id), CardRarity::RARE, BoosterCardType::MORALE, BoosterCardTargetType::TEAM, 1));
    }
    std::shared_ptr<CardResponse> Match(std::string id) {
        return Owned(kit::MatchCard(Id(id), CardRarity::EPIC, MatchCardType::GOLAZO));
    }

    // The ids of `cards` in order, as the records name them.
    static std::vector<std::string> Ids(const Cards& cards) {
        // A card without an identifier shows up as a dash instead of being skipped, so the result
        // has one element for each card and a wrong entry still fails at its own position.
        std::vector<std::string> ids;
        for (const auto& card : cards) ids.push_back(card->GetIdentifier().value_or("-"));
        return ids;
    }
    // Asks the group for its cached answer and starts no fetch. A test can therefore check that a
    // list was dropped and still expect an unchanged request count afterwards, which a call to
    // GetCards would spoil.
    template <class Group>
    static bool HoldsList(const std::shared_ptr<Group>& group) {
        typename Group::OwnerResponsePtr held;
        return group->TryGetCachedResponse(held);
    }
    const player::containers::PlayerConfigs configs{test_kit::player_data::TranslationMap({}),
                                                    test_kit::player_data::ContainerPlayerConfig()};
};

TEST_F(InventoryManagerTest, OwnedListsReadTheOwnerRoutesAndBulkReadMissingRecords) {
    const auto manager = SignIn();
    // The routes have to be in place before the first getter runs, since signing in leaves the
    // owned lists unread and the getter is what sends the request.
    ServeOwnedCards({Energy("c1"), Match("c2")});
    ServeOwnedPacks({OwnedPack("p1")});

    const auto [status, cards] = manager->GetCards().Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_THAT(Ids(cards), ElementsAre(Id("c1"), Id("c2")));
    EXPECT_EQ(OwnedCardReads(), 1u) << "GET /api/inventoryitem/getcardbyowner/<id>";
    EXPECT_EQ(cards[0], InventoryManager::Cards()->GetOrCreate(Id("c1"))) << "filed in the card map";
    EXPECT_EQ(Calls(GetCardPath({Id("c1"), Id("c2")})), 0u) << "the owner answer brought the records";

    // Records dropped since: the next read fetches them all in one call; GetCard does not.
    manager->OwnedCards()->ClearCacheItems();
    // Clearing the cache items drops the card records but leaves the list of owned entries, as the
    // unchanged owner count below shows. GetCard finds c2 in that list by its id and hands back
    // the same entry as before, without needing its record.
    const auto [cardStatus, card] = manager->GetCard(Id("c2")).Get();
    EXPECT_TRUE(cardStatus.IsSuccess());
    EXPECT_EQ(card, cards[1]);
    EXPECT_EQ(Calls(GetCardPath({Id("c1"), Id("c2")})), 0u);
    // GetCards does need the records. Both are gone, so it asks for c1 and c2 together, and the
    // count for the combined path goes from 0 to 1 while the owner route stays at one request.
    EXPECT_EQ(manager->GetCards().Get().second, cards);
    EXPECT_EQ(Calls(GetCardPath({Id("c1"), Id("c2")})), 1u);
    EXPECT_EQ(OwnedCardReads(), 1u);

    const auto [packStatus, packs] = manager->GetPacks().Get();
    EXPECT_TRUE(packStatus.IsSuccess());
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0]->GetIdentifier(), Id("p1"));
    EXPECT_EQ(OwnedPackReads(), 1u);
}

TEST_F(InventoryManagerTest, TypedGettersSelectByTypeAndSubType) {
    using Getter = std::function<InventoryManager::Read<Cards>(const InventoryManager&)>;
    // The position in this table is the column in each row's expected lists. A getter added or
    // moved here needs the same change in every row, because the loop indexes expected with the
    // getter's position.
    const std::vector<std::pair<const char*, Getter>> getters{
        {"energy", &InventoryManager::GetEnergyBoosters},       {"morale", &InventoryManager::GetMoraleBoosters},
        {"healing", &InventoryManager::GetHealingBoosters},     {"match", &InventoryManager::GetMatchCards},
        {"training", &InventoryManager::GetTrainingCards},      {"assign", &InventoryManager::GetAbilityAssignCards},
        {"upgrade", &InventoryManager::GetAbilityUpgradeCards}, {"draft", &InventoryManager::GetDraftCards},
    };
    // One owned inventory with the result of every getter on it. The status is shared by the whole
    // row, since all the getters draw on the same owned list.
    struct Row {
        const char* name;
        std::function<void()> serve;
        RequestStatusCode status;
        std::vector<std::vector<std::string>> expected;  // per getter, in getter order
    };
    const auto one = [this](std::string id) { return std::vector<std::string>{Id(id)}; };
    const std::vector<Row> rows{
        {"no cards", [this] { ServeOwnedCards({}); }, RequestStatusCode::OK,
         {{}, {}, {}, {}, {}, {}, {}, {}}},
        {"two energy boosters and one morale booster",
         [this] {
             // Card b is a booster by type but is built without booster data. It is served between
             // the others and expected in no getter's list, so the card type alone does not select
             // a booster.
             ServeOwnedCards({Energy("e1"), Morale("m1"),
                                Owned(kit::Card(Id("b"), CardType::BOOSTER, CardRarity::RARE)), Energy("e2")});
         },
         RequestStatusCode::OK,
         {{Id("e1"), Id("e2")}, one("m1"), {}, {}, {}, {}, {}, {}}},
        {"every other kind",
         [this] {
             // One card of each kind that is not a booster, so each of the last five getters must
             // pick out exactly one and the three booster getters none.
             ServeOwnedCards({Match("m"), Owned(kit::TrainingCard(Id("t"), CardRarity::RARE, TrainingCardType::BASIC)),
                                Owned(kit::AssignCard(Id("a"), SpecialAbilityType::MATCH_ABILITY, "x")),
                                Owned(kit::Card(Id("u"), CardType::SPECIAL_ABILITY_UPGRADE, CardRarity::RARE)),
                                Owned(kit::DraftCard(Id("d"), CardRarity::RARE))});
         },
         RequestStatusCode::OK,
         {{}, {}, {}, one("m"), one("t"), one("a"), one("u"), one("d")}},
        {"a failed owned read",
         [this] { service.Route(kit::GET_CARD_BY_OWNER_PATH + Me(), Reply{.status = 503}); },
         RequestStatusCode::HttpServiceUnavailable,
         {{}, {}, {}, {}, {}, {}, {}, {}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Routes and request counts go first, then the caches, because the card map is static and
        // would carry the previous row's records into this one. The row is served only after that,
        // or the reset would remove its routes again.
        service.Reset();
        network::cache::registry::CacheManager::ClearAllCaches();
        const auto manager = SignIn();
        row.serve();
        for (std::size_t i = 0; i < getters.size(); ++i) {
            SCOPED_TRACE(getters[i].first);
            const auto [status, cards] = getters[i].second(*manager).Get();
            // In the failed row the getters report the 503 of the owned read with an empty list. A
            // caller can tell this from an empty inventory only by the status, which is OK in the
            // first row.
            EXPECT_EQ(status.Code(), row.status);
            EXPECT_EQ(Ids(cards), row.expected[i]);
        }
    }
}

// After the getters' bulk read every record is held, so a failing type read
// is shown on the filters themselves.
TEST_F(InventoryManagerTest, FiltersLeaveOutCardsWhoseTypeCannotBeRead) {
    const auto& cards = InventoryManager::Cards();
    // The stored entries come back in the order given, so held[0] is e1, held[1] is m1 and held[2]
    // is e3.
    const Cards held = cards->AddOrRefreshData(CardList{Energy("e1"), Match("m1"), Energy("e3")});
    // Nothing has stored a record for e2, so this entry is bare and its type has to be fetched.
    // The route below makes that fetch fail.
    const auto unread = cards->GetOrCreate(Id("e2"));
    service.Route(GetCardPath({Id("e2")}), Reply{.status = 500});
    const Cards input{held[0], unread, held[1], held[2]};
    // The input order is e1, e2, m1, e3. Losing e2 to its failed read neither fails the whole
    // filter nor disturbs the order of the other three.
    EXPECT_THAT(Ids(InventoryManager::GetFromTypes(input, {CardType::BOOSTER, CardType::MATCH}).Get()),
                ElementsAre(Id("e1"), Id("m1"), Id("e3")));
    // Naming a booster type is enough to exclude m1: the filter takes no card type, and a match
    // card has no booster type to compare.
    EXPECT_THAT(Ids(InventoryManager::GetFromSubTypes<BoosterCardType>(input, {BoosterCardType::ENERGY}).Get()),
                ElementsAre(Id("e1"), Id("e3")));
    EXPECT_THAT(Ids(InventoryManager::GetFromSubTypes<MatchCardType>(input, {MatchCardType::GOLAZO}).Get()),
                ElementsAre(Id("m1")))
        << "a value of another enumeration never matches";
}

TEST_F(InventoryManagerTest, CardAmountAndOneCard) {
    const auto manager = SignIn();
    ServeOwnedCards({Energy("c1"), Match("c2")});
    EXPECT_EQ(manager->GetCardAmount().Get(), std::pair(RequestStatus::SUCCESS, std::size_t{2}));
    const auto [status, card] = manager->GetCard(Id("c1")).Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(card->GetIdentifier(), Id("c1"));
    // An id that is not among the owned cards gives NotFound and a null card, although the list
    // itself was read successfully.
    const auto [missingStatus, missing] = manager->GetCard(Id("elsewhere")).Get();
    EXPECT_EQ(missingStatus.Code(), RequestStatusCode::NotFound);
    EXPECT_EQ(missing, nullptr);

    service.Route(kit::GET_CARD_BY_OWNER_PATH + Me(), Reply{.status = 500});
    // The new route matters only once the cached list is gone. Without this call both reads below
    // would still be answered from the earlier success.
    manager->ClearCache();
    // The amount falls to 0 when the list cannot be read, so a caller has to look at the status
    // before trusting the number.
    EXPECT_EQ(manager->GetCardAmount().Get().second, 0u);
    // The status is that of the failed list read and not NotFound, because without a list nothing
    // is known about whether c1 is owned.
    EXPECT_EQ(manager->GetCard(Id("c1")).Get().first.Code(), RequestStatusCode::HttpInternalServerError);
}

TEST_F(InventoryManagerTest, MatchingCardsAreTheOwnedCardsOfAnEqualRecord) {
    const auto manager = SignIn();
    // Against e2, m1 differs in kind and e3 only in its boost, 0.25 instead of 0.5. That leaves e1
    // and e2 as the equal ones, in owned order.
    ServeOwnedCards({Energy("e1"), Match("m1"), Energy("e2"), Energy("e3", 0.25)});
    const auto given = InventoryManager::Cards()->GetOrCreate(Id("e2"));
    const auto [status, matching] = manager->GetMatchingCards(configs, given).Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_THAT(Ids(matching), ElementsAre(Id("e1"), Id("e2"))) << "the card itself among them";

    // A later card whose record fails stops the search, though earlier cards matched.
    service.Reset();
    manager->ClearCache();
    // Card x has the default type, for which no display record can be made. It stands last on
    // purpose: e1 and e2 have matched by then, and the result must still be a failure with no
    // cards instead of a partial list.
    ServeOwnedCards({Energy("e1"), Energy("e2"), Owned(kit::Card(Id("x"), CardType::DEFAULT, CardRarity::RARE))});
    const auto [failed, none] = manager->GetMatchingCards(configs, given).Get();
    EXPECT_EQ(failed.Code(), RequestStatusCode::Fail);
    EXPECT_THAT(none, IsEmpty());
}

TEST_F(InventoryManagerTest, DisplayRecordsOfACardSource) {
    const auto manager = SignIn();
    ServeOwnedCards({Energy("e1", 0.25), Match("m1"), Energy("e2", 0.5)});
    // The source is a callable and not a list, so GetCardDataContainers runs the read itself. It
    // holds its own reference to the manager.
    const auto source = [manager] { return manager->GetEnergyBoosters(); };
    using EnergyRecord = EnergyBoosterDataContainer;
    const auto guids = [](const std::vector<EnergyRecord>& records) {
        std::vector<std::string> ids;
        for (const auto& record : records) ids.push_back(record.GUID());
        return ids;
    };

    const auto [status, inOrder] = InventoryManager::GetCardDataContainers<EnergyRecord>(configs, source).Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_THAT(guids(inOrder), ElementsAre(Id("e1"), Id("e2")));
    // Reversing gives e2 before e1, an order that neither the owned list nor a sort by rising
    // boost would produce, so the result proves that the passed function was applied last.
    const auto reverse = [](const std::vector<EnergyRecord>& records) {
        return std::vector<EnergyRecord>(records.rbegin(), records.rend());
    };
    EXPECT_THAT(guids(InventoryManager::GetCardDataContainers<EnergyRecord>(configs, source, reverse).Get().second),
                ElementsAre(Id("e2"), Id("e1")));

    // A card without a record of its own is dropped; the source's status stays.
    const auto broken = InventoryManager::Cards()->AddOrRefreshData(
        Owned(kit::BoosterCard(Id("b0"), CardRarity::RARE, BoosterCardType::DEFAULT, BoosterCardTargetType::TEAM, 1)));
    const auto e1 = InventoryManager::Cards()->GetOrCreate(Id("e1"));
    // This source pairs a failure status with two cards, which separates the two rules: records
    // are still made from the cards, and the status is passed through. Of b0 and e1 only e1 yields
    // a record, and NotFound remains.
    const auto mixed = [&]() -> InventoryManager::Read<Cards> {
        return InventoryManager::Read<Cards>::FromResult(
            std::pair<RequestStatus, Cards>(RequestStatusCode::NotFound, Cards{broken, e1}));
    };
    const auto [mixedStatus, kept] = InventoryManager::GetCardDataContainers<EnergyRecord>(configs, mixed).Get();
    EXPECT_EQ(mixedStatus.Code(), RequestStatusCode::NotFound);
    EXPECT_THAT(guids(kept), ElementsAre(Id("e1")));

    // A record of another kind is a programming error.
    const auto matches = [manager] { return manager->GetMatchCards(); };
    // The match card does have a display record, but of another class than the one asked for. That
    // is treated differently from b0 above, which had none and was dropped without an exception.
    EXPECT_THROW(InventoryManager::GetCardDataContainers<EnergyRecord>(configs, matches).Get(),
                 platform::errors::InvalidOperationError);
}

TEST_F(InventoryManagerTest, TheCachedListFollowsTheCardMap) {
    const auto manager = SignIn();
    ServeOwnedCards({Energy("c1"), Energy("c2"), Energy("c3")});
    ASSERT_TRUE(manager->GetCards().Get().first.IsSuccess());
    const auto& cards = InventoryManager::Cards();

    clock.Advance(TimeSpan::FromSeconds(1));
    // The list starts as c1, c2, c3. Storing c1 under another owner takes it off, removing c2 from
    // the map takes that off, and of the two cards stored next only new belongs to the user, which
    // leaves c3 and new.
    cards->AddOrRefreshData(Owned(kit::DraftCard(Id("c1"), CardRarity::RARE), Id("buyer")));  // sold
    EXPECT_TRUE(cards->TryRemove(std::vector<std::string>{Id("c2")}));                           // used
    cards->AddOrRefreshData(CardList{Energy("new"), Owned(kit::DraftCard(Id("theirs"), CardRarity::RARE), Id("other"))});
    EXPECT_THAT(Listed(*manager), ElementsAre(Id("c3"), Id("new")));
    EXPECT_THAT(Ids(manager->GetCards().Get().second), ElementsAre(Id("c3"), Id("new")));
    EXPECT_EQ(OwnedCardReads(), 1u) << "no refetch";

    // A group without a list is left alone and fetches on its next read.
    manager->ClearCache();
    // Storing a card of the user's own must not start a list that holds just this card. Such a
    // list would look complete and hide the other cards from the next read.
    cards->AddOrRefreshData(Energy("later"));
    EXPECT_FALSE(HoldsList(manager->OwnedCards()));
    // The served answer alone decides the refetched list. It still names c1 and c2, so they return
    // despite the earlier changes in the map, and the card stored as later is absent.
    EXPECT_THAT(Ids(manager->GetCards().Get().second), ElementsAre(Id("c1"), Id("c2"), Id("c3")));
    EXPECT_EQ(OwnedCardReads(), 2u);
}

TEST_F(InventoryManagerTest, TheOwnedCardExpiryEndsTheCardListOnly) {
    // Only the card list gets an expiry. The steps below place it between 9 and 11 minutes, so
    // 10.0 acts as minutes, and the pack list has no entry and stays valid.
    expirations.SetDefault(FakeDataExpirationSource::Success({{"OwnedCardData", 10.0}}));
    const auto manager = SignIn();
    ServeOwnedCards({Energy("c1")});
    ServeOwnedPacks({OwnedPack("p1")});
    // Advances the clock, reads both lists and returns the request totals so far. It waits for
    // both validities before returning, so that the next advance cannot overtake the background
    // work and make the counts depend on timing.
    const auto readsAfter = [&](TimeSpan advance) {
        clock.Advance(advance);
        EXPECT_TRUE(manager->GetCards().Get().first.IsSuccess());
        EXPECT_TRUE(manager->GetPacks().Get().first.IsSuccess());
        // The validity of what was stored is computed in the background.
        EXPECT_TRUE(manager->OwnedCards()->HasResponseAsync().Get().IsSuccess());
        EXPECT_TRUE(manager->OwnedPacks()->HasResponseAsync().Get().IsSuccess());
        return std::pair(OwnedCardReads(), OwnedPackReads());
    };
    EXPECT_EQ(readsAfter(TimeSpan::Zero()), std::pair(std::size_t{1}, std::size_t{1}));
    // The advances add up, so the three calls stand at 0, 9 and 11 minutes and must stay in this
    // order. At 9 both lists are still served from the cache; at 11 the cards alone are fetched a
    // second time.
    EXPECT_EQ(readsAfter(TimeSpan::FromMinutes(9)), std::pair(std::size_t{1}, std::size_t{1}));
    EXPECT_EQ(readsAfter(TimeSpan::FromMinutes(2)), std::pair(std::size_t{2}, std::size_t{1}));
}

// Puts a report of `team` in `slot`, with `cards` as its used cards unless without.
M::ProcessedMatchReportTeam* Report(std::shared_ptr<M::ProcessedMatchReportTeam>& slot, std::string team,
                                    std::vector<std::string> cards, bool withCards = true) {
    // Replaces whatever report the slot held, including one that came with a newly created match
    // result.
    slot = std::make_shared<M::ProcessedMatchReportTeam>();
    slot->Identifier = std::move(team);
    // An absent list and an empty one are different inputs for the finish handler. Passing false
    // leaves the list unset, while an empty vector still creates a list with no entries.
    if (withCards) {
        slot->UsedCards = std::make_shared<std::vector<std::optional<std::string>>>(cards.begin(), cards.end());
    }
    // The slot keeps ownership, so the pointer is good only as long as the slot holds this report.
    return slot.get();
}

TEST_F(InventoryManagerTest, AFinishedMatchClearsTheCardListWhenTheUserPlayedCards) {
    // One shape of match result and whether it must drop the user's card list. The callback
    // receives the user's id because that is known only after the row has signed in.
    struct Row {
        const char* name;
        std::function<void(M::MatchResult&, const std::string& me)> result;  // none: no result at all
        bool cleared;
    };
    const std::vector<Row> rows{
        {"home team with used cards",
         [](M::MatchResult& r, const std::string& me) {
             Report(r.TeamHome, me, {"c1"});
             Report(r.TeamAway, "them", {});
         },
         true},
        {"away team with used cards",
         [](M::MatchResult& r, const std::string& me) {
             // Both teams used cards here, so the handler has to find the user's report by its
             // identifier and cannot rely on the home side.
             Report(r.TeamHome, "them", {"x"});
             Report(r.TeamAway, me, {"c1", "c2"});
         },
         true},
        {"only the opponent used cards",
         [](M::MatchResult& r, const std::string& me) {
             // The opponent's card x must not count for the user, whose own list is present but
             // empty.
             Report(r.TeamHome, "them", {"x"});
             Report(r.TeamAway, me, {});
         },
         false},
        {"the user's used-card list absent",
         [](M::MatchResult& r, const std::string& me) {
             // Two gaps at once: the user's report has no card list and the other team has no
             // report. The handler has to get past both and leave the list cached.
             Report(r.TeamHome, me, {}, false);
             r.TeamAway = nullptr;
         },
         false},
        {"no match result", nullptr, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        service.Reset();
        network::cache::registry::CacheManager::ClearAllCaches();
        const auto manager = SignIn();
        ServeOwnedCards({Energy("c1"), Energy("c2")});
        ServeOwnedPacks({OwnedPack("p1")});
        // Both lists must be cached before the finish is raised. Otherwise a missing list
        // afterwards would say nothing about the handler, and the rows that expect it to stay
        // would fail.
        ASSERT_TRUE(manager->GetCards().Get().first.IsSuccess());
        ASSERT_TRUE(manager->GetPacks().Get().first.IsSuccess());

        const auto match = test_kit::client_data::FinishedMatch(Id("match"));
        // A row without a callback leaves the match with no result at all, which the handler also
        // has to accept.
        if (row.result) {
            match->MatchResult = M::MatchResult::Create();
            row.result(*match->MatchResult, Me());
        }
        test_kit::client_data::RaiseMatchFinish(match);
        EXPECT_EQ(HoldsList(manager->OwnedCards()), !row.cleared);
        EXPECT_EQ(OwnedCardReads(), 1u) << "nothing fetched at the finish";
        EXPECT_TRUE(HoldsList(manager->OwnedPacks()));
        EXPECT_TRUE(InventoryManager::Cards()->Contains(Id("c1"))) << "the records stay";

        // Both owned cards are energy boosters, so this is empty in every row. The call is here to
        // make an ordinary read that fetches again only if the finish dropped the list.
        EXPECT_EQ(Ids(manager->GetMatchCards().Get().second), std::vector<std::string>{});
        // A cleared row goes from one request to two; in the other rows the cached list answers
        // and the count stays at 1.
        EXPECT_EQ(OwnedCardReads(), row.cleared ? 2u : 1u);
        EXPECT_EQ(OwnedPackReads(), 1u);
    }
}

TEST_F(InventoryManagerTest, ANewSignInBindsToTheSameMapsAndRetiresTheOldGroup) {
    const auto first = SignIn();
    ServeOwnedCards({Energy("c1")});
    const auto firstCards = first->GetCards().Get().second;

    // No cache is cleared between the two sign-ins, so both managers serve the same user from the
    // same static card map while each has its own group for the owned list.
    const auto second = SignIn();
    EXPECT_EQ(InventoryManager::MyInventory(), second);
    const auto secondCards = second->GetCards().Get().second;
    ASSERT_EQ(secondCards.size(), 1u);
    EXPECT_EQ(secondCards[0], firstCards[0]) << "the same entry of the same map";
    EXPECT_EQ(OwnedCardReads(), 2u) << "each group fetches its own list";

    const auto match = test_kit::client_data::FinishedMatch(Id("match"));
    match->MatchResult = M::MatchResult::Create();
    // The user is the home team and played c1, the case that clears a list. Both groups hold one
    // at this point, so the outcome shows which of them still listens.
    Report(match->MatchResult->TeamHome, Me(), {"c1"});
    test_kit::client_data::RaiseMatchFinish(match);
    EXPECT_FALSE(HoldsList(second->OwnedCards()));
    // The earlier manager is still alive through first, so its group keeps the list because it no
    // longer receives finishes and not because it was destroyed.
    EXPECT_TRUE(HoldsList(first->OwnedCards())) << "off the match-finish list";
}

}  // namespace
}  // namespace client_data::inventory
