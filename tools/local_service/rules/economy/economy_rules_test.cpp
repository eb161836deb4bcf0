// The shop, currency and inventory rules through the client's own requests
// on a local world with the seeded shop (150 coins, 25000 cash) and inventory
// (nine cards, two packs; the boardroom holds 50 cards).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include <string>
#include <vector>

#include "client_data/debug/debug_requests.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/shop/requests/shop_requests.h"
#include "common/json/serializer.h"
#include "network/core/message/network_message.h"
#include "network/core/messages/date_time_duration.h"
#include "network/messages/inventory_item/card_use.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/game_account/onboarding_data.h"
#include "network/messages/game_account/payments.h"
#include "network/messages/game_account/tutorial.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/inventory_item/packs.h"
#include "network/messages/player/formation_status.h"
#include "network/messages/player/player_response.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "network/messages/shop/shop.h"
#include "testing/local_service/direct_request.h"
#include "testing/local_service/local_world.h"

namespace tools::local_service::rules {
namespace {

using client_data::inventory::InventoryRequests;
using client_data::shop::ShopRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using Label = ::Enum::Services::GameAccount::TransactionLabel;
using ::Message::Services::GameAccount::CurrencyTransactionResponse;
using ::Message::Services::GameAccount::GameAccountResponse;
namespace inventory = ::Message::Services::InventoryItem;
using ::Message::Services::Player::PlayerResponse;
using StoredWorld = tools::local_service::world::Transaction;
using CardType = ::Enum::Services::InventoryItem::CardType;
using CardRarity = ::Enum::Services::InventoryItem::CardRarity;
using BoosterType = ::Enum::Services::InventoryItem::BoosterCardType;
using BoosterTarget = ::Enum::Services::InventoryItem::BoosterCardTargetType;

// Each test acts on a world of its own and then reads the result back from the service's store.
// Actions go out either as the client's own requests, whose callback arguments `world.Answer`
// hands back, or as a bare POST through `Send`. Reads and direct edits open a transaction on the
// account's stored records, so they bypass the request rules. A test therefore sets the store up,
// sends a request and compares both the status and what the store holds afterwards.
class EconomyRules : public ::testing::Test {
protected:
    // Opens a new transaction on each call, so the result shows what was committed up to then. It
    // is null when the account has no such record. Tests keep an earlier result to compare with a
    // later one, and so count on it staying as it was read.
    std::shared_ptr<GameAccountResponse> Account() {
        return std::dynamic_pointer_cast<GameAccountResponse>(
            world.Service().Store().Begin(world.Account())->Find(GameAccountResponse::Desc(), world.Account()));
    }
    // Overwrites both balances and writes no transaction record, so the counts from `Transactions`
    // stay as they were. Nothing is stored until the commit, which takes its time from the current
    // clock.
    void SetBalances(std::int64_t coins, std::int64_t cash) {
        auto transaction = world.Service().Store().Begin(world.Account());
        auto account = std::dynamic_pointer_cast<GameAccountResponse>(
            transaction->Find(GameAccountResponse::Desc(), world.Account()));
        account->Coins = coins;
        account->Cash = cash;
        transaction->Put(*account);
        transaction->Commit(platform::time::CurrentClock().UtcNow());
    }
    // Counts only the packs owned by the account; a pack stored under another owner does not show
    // here.
    std::size_t Packs() {
        return world.Service().Store().Begin(world.Account())->OwnedBy(inventory::PackResponse::Desc(), world.Account()).size();
    }
    // Counts the account's currency transactions with this label over the whole life of the world.
    // A test that makes more than one change under a label has to compare with an earlier count.
    std::size_t Transactions(Label label) {
        std::size_t n = 0;
        for (auto& record : world.Service().Store().Begin(world.Account())->OwnedBy(CurrencyTransactionResponse::Desc(),
                                                                                    world.Account())) {
            if (static_cast<const CurrencyTransactionResponse&>(*record).Label == label) ++n;
        }
        return n;
    }
    // Buys through the client's general purchase call, which takes any kind of item. The types
    // given to `Answer` have to match the callback's arguments in order; the label and the entries
    // are dropped because the tests check the stored records instead.
    RequestStatus Buy(std::string item) {
        auto [status, label, entries] = world.Answer<RequestStatus, Label, std::vector<client_data::shop::PurchaseDataContainer>>(
            [item](auto callback) { ShopRequests::RequestPurchaseItem(item, std::move(callback)); });
        return status;
    }

    // Runs `change` on the account's stored world and commits it; `change`
    // holds the world, so it reads nothing through the helpers below.
    template <class Change>
    void Edit(Change change) {
        // One transaction spans the whole change, so its removals and puts are committed together
        // once `change` returns.
        auto transaction = world.Service().Store().Begin(world.Account());
        change(*transaction);
        transaction->Commit(platform::time::CurrentClock().UtcNow());
    }
    // Returns the cards in the order the store gives them. Tests find a card by its id or kind,
    // never by its place in the list.
    std::vector<std::shared_ptr<inventory::CardResponse>> Cards() {
        std::vector<std::shared_ptr<inventory::CardResponse>> cards;
        for (auto& record : world.Service().Store().Begin(world.Account())->OwnedBy(inventory::CardResponse::Desc(),
                                                                                    world.Account()))
            cards.push_back(std::static_pointer_cast<inventory::CardResponse>(record));
        return cards;
    }
    // Puts a card straight into the store, past the inventory limit and past the client, which may
    // still hold an older inventory. Only a DRAFT card gets a draft part, and a card has a booster
    // part only if the caller passes one.
    void AddCard(const std::string& id, CardType type, CardRarity rarity,
                 std::shared_ptr<inventory::BoosterCard> booster = nullptr) {
        Edit([&](StoredWorld& stored) {
            inventory::CardResponse card;
            card.Identifier = id;
            card.Owner = world.Account();
            card.CardType = type;
            card.Rarity = rarity;
            card.Booster = std::move(booster);
            if (type == CardType::DRAFT) card.Draft = std::make_shared<inventory::DraftCard>();
            stored.Put(card);
        });
    }
    std::vector<std::shared_ptr<PlayerResponse>> Players() {
        std::vector<std::shared_ptr<PlayerResponse>> players;
        for (auto& record : world.Service().Store().Begin(world.Account())->OwnedBy(PlayerResponse::Desc(), world.Account()))
            players.push_back(std::static_pointer_cast<PlayerResponse>(record));
        return players;
    }
    // The seeded packs are named after the account, so `Pack(1)` is the account's id followed by
    // "-pack-1".
    std::string Pack(int n) const { return world.Account() + "-pack-" + std::to_string(n); }
    // Opens through the client. The drawn cards in the answer are dropped, since the tests find
    // them by comparing the stored cards before and after.
    RequestStatus Open(const std::string& pack) {
        auto [status, cards, before] =
            world.Answer<RequestStatus, InventoryRequests::CardList, client_data::inventory::CardPackDataContainer>(
                [pack](auto callback) { InventoryRequests::RequestOpenCardPack(pack, std::move(callback)); });
        return status;
    }

    // The status of a POST sent as from any client of the account: the HTTP
    // status, or the service's own code above 600.
    int Send(const std::string& target, std::string body = "") {
        // The client's own checks are skipped here, so a refusal seen through this call is the
        // service's. The body stays empty for the calls that carry the id in their path.
        return test_kit::local_service::SendDirect(world, "POST", target, std::move(body));
    }
    template <class Request>
    static std::string Body(std::shared_ptr<Request> request) {
        return test_kit::local_service::BodyOf(std::move(request));
    }

    // The test framework builds a new fixture for each test, so each one starts from the seeded
    // balances, cards and packs. The rows of a table inside one test do share it, and earlier rows
    // change what later ones see.
    test_kit::local_service::LocalWorld world;
};

// The rows run in order on one account, so each row's balances and packs are totals since the
// start, not the price of that row.
TEST_F(EconomyRules, PurchasesAreChargedInTheirCurrencyAndDelivered) {
    struct Case {
        const char* item;
        std::int64_t coins, cash;  // after
        std::size_t packs;         // added
        Label label;
    };
    std::int64_t coins = Account()->Coins, cash = Account()->Cash;
    const std::size_t packs = Packs();
    // From 150 coins and 25000 cash: cash-small takes 10 coins and gives 5000 cash (140 and
    // 30000), buy-starter takes 2000 cash for a pack (140 and 28000), deal-weekly takes 15 coins
    // for another pack (125 and 28000). A reordered or added row needs the totals after it worked
    // out again.
    for (const Case& c : {Case{"cash-small", coins - 10, cash + 5000, 0, Label::SHOP_CASH},
                          Case{"buy-starter", coins - 10, cash + 3000, 1, Label::SHOP_PACK},
                          Case{"deal-weekly", coins - 25, cash + 3000, 2, Label::SHOP_DEAL}}) {
        const RequestStatus status = Buy(c.item);
        // A failed purchase ends the test here, because the totals of the rows after it would all
        // be off.
        ASSERT_EQ(status.Code(), RequestStatusCode::HttpOK) << c.item << " " << status.ToString();
        EXPECT_EQ(Account()->Coins, c.coins) << c.item;
        EXPECT_EQ(Account()->Cash, c.cash) << c.item;
        EXPECT_EQ(Packs(), packs + c.packs) << c.item;
        EXPECT_GE(Transactions(c.label), 1u) << c.item;
    }
}

TEST_F(EconomyRules, AnOfferSellsOnceAndAShortBalanceBuysNothing) {
    ASSERT_TRUE(Buy("special-once").IsSuccess());
    // A one-time offer bought again and an item the shop does not know get the same answer,
    // NoChange, so the status alone does not tell them apart.
    EXPECT_EQ(Buy("special-once").Code(), RequestStatusCode::NoChange);
    EXPECT_EQ(Buy("no-such-item").Code(), RequestStatusCode::NoChange);

    // Each balance is one short of a price: cash-small costs 10 coins and buy-starter 2000 cash.
    // Comparing with the wrong currency or being off by one would let a purchase through.
    SetBalances(9, 1999);
    const std::size_t packs = Packs();
    EXPECT_EQ(Buy("cash-small").Code(), RequestStatusCode::InsufficientCoins);
    EXPECT_EQ(Buy("buy-starter").Code(), RequestStatusCode::InsufficientCash);
    // A refused purchase must leave both currencies as they were and deliver nothing.
    EXPECT_EQ(Account()->Coins, 9);
    EXPECT_EQ(Account()->Cash, 1999);
    EXPECT_EQ(Packs(), packs);
}

TEST_F(EconomyRules, CoinsExchangeForCashAtTheShopsRate) {
    const auto [preview, price] = world.Answer<RequestStatus, std::uint32_t>(
        [](auto callback) { ShopRequests::RequestPreviewCoinToCash(5000, std::move(callback)); });
    ASSERT_TRUE(preview.IsSuccess()) << preview.ToString();
    // The exchange below sends the literal 10, so the test stops if the shop's price for 5000 cash
    // is something else.
    ASSERT_EQ(price, 10u);
    const std::int64_t coins = Account()->Coins, cash = Account()->Cash;
    // The client sends the price it expects along with the amount, and the service compares it
    // with its own.
    const auto [exchanged] = world.Answer<RequestStatus>(
        [](auto callback) { ShopRequests::RequestExchangeCoinToCash(5000, 10, std::move(callback)); });
    ASSERT_TRUE(exchanged.IsSuccess()) << exchanged.ToString();
    EXPECT_EQ(Account()->Coins, coins - 10);
    EXPECT_EQ(Account()->Cash, cash + 5000);
    // One exchange leaves two records under this label. The preview before it leaves none, or the
    // count would be higher.
    EXPECT_EQ(Transactions(Label::CURRENCY_EXCHANGE), 2u);
    // Not the shop's price: nothing changes.
    const auto [wrong] = world.Answer<RequestStatus>(
        [](auto callback) { ShopRequests::RequestExchangeCoinToCash(5000, 1, std::move(callback)); });
    // The same amount offered for 1 coin instead of 10 is a bad request, not a cheaper exchange.
    EXPECT_EQ(wrong.Code(), RequestStatusCode::HttpBadRequest);
    EXPECT_EQ(Account()->Coins, coins - 10);
}

// What a card is, whatever its id.
std::string Kind(const inventory::CardResponse& card) {
    // Builds a text to compare cards by, since the ids of two draws need not match. Type and
    // rarity come first, then a part for each of booster, match and training that the card has. A
    // booster's value is part of its kind, so boosters of 0.25 and 0.5 count as different.
    std::string kind = std::to_string(static_cast<int>(card.CardType)) + "/" + std::to_string(static_cast<int>(card.Rarity));
    if (card.Booster) kind += "/b" + std::to_string(static_cast<int>(card.Booster->BoosterType)) + ":" + std::to_string(card.Booster->Value);
    if (card.Match) kind += "/m" + std::to_string(static_cast<int>(card.Match->MatchCardType));
    if (card.Training) kind += "/t" + std::to_string(static_cast<int>(card.Training->TrainingCardType));
    return kind;
}

TEST_F(EconomyRules, AnOpenedPackAddsItsCardsAndTheSamePackDrawsTheSameCards) {
    const auto before = Cards();
    // The pack's record is kept because opening removes it from the store, and the second half of
    // the test puts it back.
    const auto pack = world.Service().Store().Begin(world.Account())->Find(inventory::PackResponse::Desc(), Pack(1));
    ASSERT_TRUE(pack);
    ASSERT_TRUE(Open(Pack(1)).IsSuccess());
    EXPECT_FALSE(world.Service().Store().Begin(world.Account())->Find(inventory::PackResponse::Desc(), Pack(1)));
    // A multiset, because a pack may hold two cards of the same kind and both have to count.
    std::multiset<std::string> drawn;
    for (const auto& card : Cards()) {
        // A card is new when its id was not among the cards owned before the opening.
        if (std::none_of(before.begin(), before.end(), [&](const auto& old) { return old->Identifier == card->Identifier; }))
            drawn.insert(Kind(*card));
    }
    ASSERT_EQ(drawn.size(), 3u);

    // The pack again, its cards gone: the same draw.
    const auto opened = Cards();
    Edit([&](StoredWorld& stored) {
        // `opened` holds the cards from before as well as the drawn ones, so the removals have to
        // come first; the other way round they would take the restored cards out again. Afterwards
        // the inventory and the pack are as they were before the first opening.
        for (const auto& card : opened) stored.Remove(inventory::CardResponse::Desc(), *card->Identifier);
        for (const auto& card : before) stored.Put(*card);
        stored.Put(*pack);
    });
    // The same pack in the same world has to draw the same kinds again, so the draw cannot depend
    // on how many packs were opened before.
    ASSERT_TRUE(Open(Pack(1)).IsSuccess());
    std::multiset<std::string> again;
    for (const auto& card : Cards()) {
        if (std::none_of(before.begin(), before.end(), [&](const auto& old) { return old->Identifier == card->Identifier; }))
            again.insert(Kind(*card));
    }
    EXPECT_EQ(again, drawn);
}

// The world's seed (the service's --world-seed): the same seed opens the
// same cards in a new run, another seed others.
TEST(SeededPacks, TheSameWorldSeedDrawsTheSameCardsAndAnotherSeedOthers) {
    // Builds a whole world for the seed, opens its first pack and returns the kinds of the new
    // cards. The fixture is not used because its world is made without options.
    const auto drawn = [](std::uint32_t seed) {
        tools::local_service::Options options;
        options.worldSeed = seed;
        test_kit::local_service::LocalWorld world(options);
        // Shows that the option reached the store; otherwise two equal draws might only mean that
        // the seed was ignored.
        EXPECT_EQ(world.Service().Store().Begin(world.Account())->Seed(), seed);
        const auto owned = [&world] {
            // Keyed by id so that the cards from before the opening can be told from the new ones,
            // with the kind kept as the value to compare.
            std::map<std::string, std::string> kinds;
            for (auto& record : world.Service().Store().Begin(world.Account())->OwnedBy(inventory::CardResponse::Desc(),
                                                                                        world.Account())) {
                const auto& card = static_cast<const inventory::CardResponse&>(*record);
                kinds.emplace(*card.Identifier, Kind(card));
            }
            return kinds;
        };
        const auto before = owned();
        const std::string pack = world.Account() + "-pack-1";
        auto [status, cards, opened] =
            world.Answer<RequestStatus, InventoryRequests::CardList, client_data::inventory::CardPackDataContainer>(
                [pack](auto callback) { InventoryRequests::RequestOpenCardPack(pack, std::move(callback)); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        std::multiset<std::string> kinds;
        for (const auto& [id, kind] : owned())
            if (before.count(id) == 0) kinds.insert(kind);
        EXPECT_EQ(kinds.size(), 3u);
        return kinds;
    };
    // Seed 11 is drawn in two separate worlds, so equal draws cannot come from shared state.
    // Different seeds can in principle draw the same kinds, so a change to the packs' contents may
    // call for a seed other than 12 here.
    const auto first = drawn(11);
    EXPECT_EQ(drawn(11), first);
    EXPECT_NE(drawn(12), first);
}

TEST_F(EconomyRules, APackThatDoesNotFitTheInventoryIsNotOpened) {
    // 48 cards: the three of the pack pass the 50 of the boardroom.
    for (std::size_t n = Cards().size(); n < 48; ++n) AddCard("extra-" + std::to_string(n), CardType::MATCH, CardRarity::COMMON);
    // 48 and 3 make 51, one over the limit; from 47 cards the pack would just fit.
    EXPECT_EQ(Open(Pack(1)).Code(), RequestStatusCode::InsufficientSpace);
    // The pack is refused as a whole: no card is added up to the limit, and the pack stays to be
    // opened later.
    EXPECT_EQ(Cards().size(), 48u);
    EXPECT_TRUE(world.Service().Store().Begin(world.Account())->Find(inventory::PackResponse::Desc(), Pack(1)));
}

TEST_F(EconomyRules, ASoldCardPaysTheSellValue) {
    const std::int64_t cash = Account()->Cash;
    const auto [status, left] = world.Answer<RequestStatus, std::string>([this](auto callback) {
        InventoryRequests::RequestSellItem(world.Account() + "-card-golazo", 1, std::move(callback));
    });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    // The other value of the callback comes back as an empty string on this sale.
    EXPECT_EQ(left, "");
    EXPECT_EQ(Account()->Cash, cash + 200);
    EXPECT_EQ(Transactions(Label::SELL_CARD), 1u);
    // One of the nine seeded cards is gone, so the card was taken as well as paid for.
    EXPECT_EQ(Cards().size(), 8u);
}

// The client sends only cards it owns, so these go to the service as from
// another client: a card, pack or player of another owner is refused.
TEST_F(EconomyRules, AnotherOwnersCardPackOrPlayerIsRefused) {
    // The card and the pack exist in the store under another owner, so the refusals below are
    // about ownership and not about an unknown id.
    Edit([&](StoredWorld& stored) {
        inventory::CardResponse card;
        card.Identifier = "foreign-card";
        card.Owner = "bot-team-01";
        card.CardType = CardType::BOOSTER;
        card.Booster = std::make_shared<inventory::BoosterCard>();
        stored.Put(card);
        inventory::PackResponse pack;
        pack.Identifier = "foreign-pack";
        pack.Owner = "bot-team-01";
        stored.Put(pack);
    });
    const std::string own = world.Account() + "-card-energy";
    struct Case {
        const char* target;
        std::string body;
    };
    auto booster = std::make_shared<inventory::BoosterCardUseRequest>();
    // Here the card is the account's own and only the target player is not, so this row checks the
    // owner of the target.
    booster->Identifier = own;
    booster->TargetId = "bot-team-01-player-01";
    for (const Case& c : {Case{"/api/inventoryitem/sellcard/foreign-card", ""},
                          Case{"/api/inventoryitem/openpack/foreign-pack", ""},
                          Case{"/api/inventoryitem/useboostercard", Body(booster)}})
        EXPECT_EQ(Send(c.target, c.body), 403) << c.target;
    // `Cards` counts the account's own cards only. Still nine means that the refused booster was
    // not used up.
    EXPECT_EQ(Cards().size(), 9u);
}

// A player booster raises the player's resource up to full; a team booster
// aimed at one player raises the whole team's.
TEST_F(EconomyRules, ABoosterRaisesItsTargetsResource) {
    struct Case {
        BoosterTarget target;
        double value;
        double after;             // the target's energy, from 0.5
        bool othersBoosted;
    };
    // From 0.5, a value of 0.25 gives 0.75, while 0.75 would give 1.25 and stops at the full 1.0.
    // The TEAM row names a single player too, yet all the others have to rise with him.
    for (const Case& c : {Case{BoosterTarget::PLAYER, 0.25, 0.75, false}, Case{BoosterTarget::PLAYER, 0.75, 1.0, false},
                          Case{BoosterTarget::TEAM, 0.25, 0.75, true}}) {
        // Both lists are read before the edit, because the change inside it must not call these
        // helpers.
        const auto players = Players();
        const auto cards = Cards();
        // Puts every player back to 0.5 after the row before and removes all boosters. The request
        // names a booster type and not a card, so the card added below has to be the only one it
        // can find.
        Edit([&](StoredWorld& stored) {
            for (const auto& player : players) {
                player->Energy = 0.5;
                stored.Put(*player);
            }
            for (const auto& card : cards)
                if (card->CardType == CardType::BOOSTER) stored.Remove(inventory::CardResponse::Desc(), *card->Identifier);
        });
        auto booster = std::make_shared<inventory::BoosterCard>();
        booster->BoosterType = BoosterType::ENERGY;
        booster->TargetType = c.target;
        booster->Value = c.value;
        AddCard("booster", CardType::BOOSTER, CardRarity::COMMON, booster);
        const std::string target = *Players().front()->Identifier;
        // The card was put into the store behind the client's back. Dropping the client's
        // inventory makes it load the new card before it looks for a booster to use.
        world.Answer<RequestStatus>(
            [](auto callback) { InventoryRequests::RequestInvalidateMyInventoryCashe(std::move(callback)); });
        const auto [status] = world.Answer<RequestStatus>([target](auto callback) {
            InventoryRequests::RequestUsePlayerBooster(BoosterType::ENERGY, target, std::move(callback));
        });
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        for (const auto& player : Players()) {
            // The condition covers both parts: a player gets the raised value if he is the target
            // or if the row boosts the whole team.
            const double expected = *player->Identifier == target || c.othersBoosted ? c.after : 0.5;
            EXPECT_DOUBLE_EQ(player->Energy, expected) << c.value;
        }
        // One list: the begin and end of two calls' lists would be of two vectors.
        const auto left = Cards();
        // A booster is used up by one use, also when part of its value went over the full mark.
        EXPECT_TRUE(std::none_of(left.begin(), left.end(), [](const auto& card) { return card->Identifier == "booster"; }));
    }
}

// The seeded morale booster on starters at 0.9 morale: the team needs 44
// cards (0.05 base at 0.5), so one cuts each need by a 44th.
TEST_F(EconomyRules, ATeamBoostUsesTheCardsItNeedsAndWithoutCardsChangesNothing) {
    const auto players = Players();
    // All players get 0.9, also those outside the line-up, so that the check below can show who
    // was left out.
    Edit([&](StoredWorld& stored) {
        for (const auto& player : players) {
            player->Morale = 0.9;
            stored.Put(*player);
        }
    });
    // The boost names a type and no card or player; the service picks both.
    const auto boost = [this] {
        const auto [status] = world.Answer<RequestStatus>([](auto callback) {
            InventoryRequests::RequestUseTeamBoost(BoosterType::MORALE, false, std::move(callback));
        });
        return status;
    };
    ASSERT_TRUE(boost().IsSuccess());
    int starters = 0;
    for (const auto& player : Players()) {
        const bool starter = player->FormationSlot != ::Enum::Services::Player::FormationSlot::NONE &&
                             player->FormationSlot != ::Enum::Services::Player::FormationSlot::BENCH;
        starters += starter;
        // A starter lacks 0.1, and one card of the 44 closes a 44th of that: 0.9 + 0.1 / 44 is
        // about 0.90227. Players on the bench or without a slot stay at 0.9.
        EXPECT_NEAR(player->Morale, starter ? 0.9 + 0.1 / 44 : 0.9, 1e-9);
    }
    // Without this count the check above would also pass if no player held a starting slot.
    EXPECT_EQ(starters, 11);
    // No morale card left: the service answers 604, which the client takes
    // as the expected answer it is, and nothing changes.
    const auto morale = [this] {
        double sum = 0;
        for (const auto& player : Players()) sum += player->Morale;
        return sum;
    };
    const double before = morale();
    // Success here only says that the client accepted the answer, so the unchanged morale below is
    // the real check.
    EXPECT_TRUE(boost().IsSuccess());
    EXPECT_DOUBLE_EQ(morale(), before);
}

TEST_F(EconomyRules, DraftCardsMergeIntoOneOfTheNextRarity) {
    const std::string named = world.Account() + "-card-draft";  // the seed's RARE draft card
    const auto merge = [&] {
        const auto [status] = world.Answer<RequestStatus>(
            [named](auto callback) { InventoryRequests::RequestMergeDraftCard(named, std::move(callback)); });
        return status;
    };
    // With the seeded card this makes two RARE draft cards.
    AddCard("draft-2", CardType::DRAFT, CardRarity::RARE);
    EXPECT_EQ(merge().Code(), RequestStatusCode::HttpForbidden);  // two of the three it takes
    // Now there are three draft cards but still only two RARE ones. The merge counts cards of the
    // named card's rarity, so the COMMON one does not help.
    AddCard("draft-3", CardType::DRAFT, CardRarity::COMMON);
    EXPECT_EQ(merge().Code(), RequestStatusCode::HttpForbidden);
    AddCard("draft-4", CardType::DRAFT, CardRarity::RARE);
    ASSERT_TRUE(merge().IsSuccess());
    std::vector<CardRarity> drafts;
    for (const auto& card : Cards())
        if (card->CardType == CardType::DRAFT) drafts.push_back(card->Rarity);
    // The three RARE cards are gone and one EPIC card has come in their place; the COMMON card was
    // not touched.
    EXPECT_THAT(drafts, ::testing::UnorderedElementsAre(CardRarity::COMMON, CardRarity::EPIC));
}

TEST_F(EconomyRules, TheNotificationClaimCountsOnceAndTutorialLoopsTakeTheirStates) {
    namespace account = ::Message::Services::GameAccount;
    // Builds the body of a request that sets one tutorial loop to FINISHED for the given user. The
    // user is in the body and not in the path, so the service has to check it there.
    const auto loops = [](const std::string& user) {
        auto request = std::make_shared<account::TutorialLoopRequest>();
        request->Identifier = user;
        auto edit = std::make_shared<account::TutorialLoopEdit>();
        edit->Type = static_cast<::Enum::Services::GameAccount::TutorialLoopType>(1);
        edit->State = ::Enum::Services::GameAccount::TutorialLoopState::FINISHED;
        request->Loops = std::make_shared<std::vector<std::shared_ptr<account::TutorialLoopEdit>>>(1, edit);
        return Body(request);
    };
    struct Case {
        std::string target, body;
        int status;
    };
    // The order matters: the first claim succeeds and the same claim again gets 604. The claim for
    // another account gets 403, as does the loop sent for another user.
    for (const Case& c : {Case{"/api/gameaccount/claimnotificationenable/" + world.Account(), "", 200},
                          Case{"/api/gameaccount/claimnotificationenable/" + world.Account(), "", 604},
                          Case{"/api/gameaccount/claimnotificationenable/bot-team-01", "", 403},
                          Case{"/api/gameaccount/settutorialloop", loops(world.Account()), 200},
                          Case{"/api/gameaccount/settutorialloop", loops("bot-team-01"), 403}})
        EXPECT_EQ(Send(c.target, c.body), c.status) << c.target;
    const auto onboarding = Account()->Onboarding;
    EXPECT_TRUE(onboarding->NotificationEnableClaimed);
    // Two loop requests were sent and one loop is stored, so the refused one left nothing on this
    // account.
    ASSERT_EQ(onboarding->Tutorial->Loops->size(), 1u);
    EXPECT_EQ(onboarding->Tutorial->Loops->front()->State, ::Enum::Services::GameAccount::TutorialLoopState::FINISHED);
    // Finishing a loop also stamps the time. Exact equality needs the clock to stand still between
    // the request and this read.
    EXPECT_EQ(onboarding->Tutorial->LastLoopFinishTime, platform::time::CurrentClock().UtcNow());
}

// The typed purchases sell only their kind; the store's currency packs are refused.
TEST_F(EconomyRules, TypedPurchasesSellTheirKindOnly) {
    // Sends the same purchase body to whichever typed call is named, so the call alone decides
    // what may be sold.
    const auto buy = [this](const std::string& call, const std::string& item) {
        auto request = std::make_shared<::Message::Services::Shop::PurchaseRequest>();
        request->PurchaseId = item;
        request->UserId = world.Account();
        return Send("/api/shop/" + call, Body(request));
    };
    const std::size_t packs = Packs();
    struct Case {
        const char* call;
        const char* item;
        int status;
    };
    const std::vector<Case> cases = {
        {"purchasepack", "deal-weekly", 604},     // a deal, not a pack
        {"purchaseoffer", "buy-pro", 604},        // a pack, not an offer
        {"purchaseoffer", "offer-welcome", 403},  // a store purchase
        {"purchasecash", "cash-small", 403},
        {"purchasecoins", "cash-small", 403},
    };
    // `cash-small` sells through the general purchase in the tests above, so its two 403 rows come
    // from the typed calls and not from the item.
    for (const Case& c : cases) EXPECT_EQ(buy(c.call, c.item), c.status) << c.call << " " << c.item;
    EXPECT_EQ(Packs(), packs);
    EXPECT_EQ(buy("purchasepack", "buy-pro"), 200);
    EXPECT_EQ(Packs(), packs + 1);
    // Counted from the seeded 150 coins, so this also shows that none of the refused calls above
    // took any.
    EXPECT_EQ(Account()->Coins, 150 - 25);

    // A deal's pack (five cards) is opened at once: no pack left, its cards added.
    EXPECT_EQ(buy("purchasedeal", "buy-pro"), 604) << "a pack, not a deal";
    const std::size_t cards = Cards().size();
    EXPECT_EQ(buy("purchasedeal", "deal-weekly"), 200);
    // Still just the pack from buy-pro. The general purchase of the same deal leaves its pack
    // unopened, while this call opens it and adds the five cards.
    EXPECT_EQ(Packs(), packs + 1);
    EXPECT_EQ(Cards().size(), cards + 5);
    // buy-pro took 25 coins and the deal 15, which leaves 110.
    EXPECT_EQ(Account()->Coins, 150 - 25 - 15);
}

// The debug document gives 10000 cash or 100 coins; each gift is an ADMIN transaction.
TEST_F(EconomyRules, TheDebugGiftCreditsTheDebugDocumentsAmounts) {
#ifdef KLD_DEVELOPER_REQUESTS  // the client's debug requests exist only with it
    using client_data::debug::DebugRequests;
    // The requests are held as function pointers so that both gifts run through the same checks.
    // Each row credits one currency and expects the other unchanged.
    const struct {
        const char* what;
        void (*request)(DebugRequests::Callback);
        std::int64_t cash;
        std::int64_t coins;
    } gifts[] = {
        {"cash", &DebugRequests::RequestCreateMoreCash, 10000, 0},
        {"coins", &DebugRequests::RequestCreateMoreCoins, 0, 100},
    };
    for (const auto& gift : gifts) {
        SCOPED_TRACE(gift.what);
        // Balances and count are read anew for each gift, because the gift before has already
        // changed them.
        const auto before = Account();
        const std::size_t written = Transactions(Label::ADMIN);
        auto [status] = world.Answer<RequestStatus>([&](auto callback) { gift.request(std::move(callback)); });
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        EXPECT_EQ(Account()->Cash, before->Cash + gift.cash);
        EXPECT_EQ(Account()->Coins, before->Coins + gift.coins);
        EXPECT_EQ(Transactions(Label::ADMIN), written + 1);
    }
#endif
    // Sends the gift request straight to the service, so the refusals below are also checked in
    // builds without the client's debug requests.
    const auto give = [this](const std::string& user, std::uint32_t amount) {
        auto payment = std::make_shared<::Message::Services::GameAccount::PaymentAmountFixed>();
        payment->Type = ::Enum::Services::GameAccount::PaymentCurrencyType::CASH_ABSOLUE;
        payment->Amount = amount;
        auto request = std::make_shared<::Message::Services::GameAccount::PaymentRequestSimple>();
        request->Identifier = user;
        request->Payment = std::move(payment);
        return Send("/api/gameaccount/debuggivecurrency", Body(request));
    };
    const auto cash = Account()->Cash;
    // Another account is refused with 403, and an amount of zero for the own account is a bad
    // request, 400.
    const struct {
        const char* what;
        std::string user;
        std::uint32_t amount;
        int status;
    } refused[] = {{"another account", "bot-team-01", 100, 403}, {"a gift of nothing", world.Account(), 0, 400}};
    for (const auto& row : refused) EXPECT_EQ(give(row.user, row.amount), row.status) << row.what;
    EXPECT_EQ(Account()->Cash, cash);
}

// The typed pass purchase (200 coins) sets BoughtPass on the running season
// pass's track (the seeded one), once.
TEST_F(EconomyRules, ThePassCallSellsThePassOfTheRunningSeasonPassOnce) {
    using ::Message::Services::RewardTrack::RewardTrackResponse;
    const auto buy = [this](const std::string& item) {
        auto request = std::make_shared<::Message::Services::Shop::PurchaseRequest>();
        request->PurchaseId = item;
        request->UserId = world.Account();
        return Send("/api/shop/purchasepass", Body(request));
    };
    // The seeded world's season pass runs; with its track ended there is none to buy the pass for.
    const std::string pass = world.Account() + "-season-pass";
    // Moves the end of the seeded season pass's track in the store, which makes the pass ended or
    // running without letting time pass.
    const auto endAt = [&](platform::time::DateTime end) {
        Edit([&](StoredWorld& stored) {
            auto track = std::static_pointer_cast<RewardTrackResponse>(stored.Find(RewardTrackResponse::Desc(), pass));
            // A missing track leaves only this lambda, before anything is put.
            ASSERT_TRUE(track) << "the seeded season pass";
            track->ExpirationTime = end;
            stored.Put(*track);
        });
    };
    // One minute in the past is enough for the track to count as ended, and there is then no pass
    // to sell.
    endAt(platform::time::CurrentClock().UtcNow() - platform::time::TimeSpan::FromMinutes(1));
    EXPECT_EQ(buy("season-pass"), 604) << "no season pass runs";
    endAt(platform::time::CurrentClock().UtcNow() + platform::time::TimeSpan::FromDays(1));
    const auto bought = [&] {
        return std::static_pointer_cast<RewardTrackResponse>(
                   world.Service().Store().Begin(world.Account())->Find(RewardTrackResponse::Desc(), pass))
            ->BoughtPass;
    };
    // buy-pro is tried with 250 coins, more than the pass costs, so it is refused for its kind and
    // not for the balance. The season pass is tried with 150, which is 50 short.
    const struct {
        const char* item;
        std::int64_t coins;
        int status;
    } refused[] = {{"buy-pro", 250, 604}, {"season-pass", 150, 703}};
    for (const auto& row : refused) {
        SCOPED_TRACE(row.item);
        SetBalances(row.coins, 25000);
        EXPECT_EQ(buy(row.item), row.status);
        EXPECT_FALSE(bought());
        EXPECT_EQ(Account()->Coins, row.coins);
    }
    // 250 coins cover the price of 200 and leave 50.
    SetBalances(250, 25000);
    EXPECT_EQ(buy("season-pass"), 200);
    EXPECT_TRUE(bought());
    EXPECT_EQ(Account()->Coins, 50);
    EXPECT_EQ(Transactions(Label::BUY_SHOP_PASS), 1u);
    // The 50 coins left would not pay for a second pass either, yet the answer is 604 and not the
    // 703 of a short balance. The service looks at whether the pass is owned before it looks at
    // the coins.
    EXPECT_EQ(buy("season-pass"), 604) << "bought already";
    EXPECT_EQ(Account()->Coins, 50);
}

// The seed's shop holds three ad boosts until a day after the start.
TEST_F(EconomyRules, AdBoostsFillTheStartersEnergyUntilGoneAndRestockAtTheirTime) {
    const auto claim = [this](bool reward) {
        auto [status] = world.Answer<RequestStatus>(
            [reward](auto callback) { ShopRequests::RequestClaimAdTeamEnergyBoost(reward, std::move(callback)); });
        return status.Code();
    };
    const auto shopRecord = [this] {
        return std::dynamic_pointer_cast<::Message::Services::Shop::ShopResponse>(world.Service().Store().Begin(world.Account())->Find(
            ::Message::Services::Shop::ShopResponse::Desc(), world.Account()));
    };
    // A claim without the reward succeeds and uses nothing up: all three boosts are still there.
    EXPECT_EQ(claim(false), RequestStatusCode::HttpOK);
    EXPECT_EQ(shopRecord()->AdTeamEnergyBoost->RemainingUses, 3u);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(claim(true), RequestStatusCode::HttpOK) << i;
    for (const auto& player : Players()) {
        // Only players in a starting slot have to be full; the energy of the others is not
        // checked.
        if (player->FormationSlot != ::Enum::Services::Player::FormationSlot::NONE &&
            player->FormationSlot != ::Enum::Services::Player::FormationSlot::BENCH) {
            EXPECT_EQ(player->Energy, 1.0) << *player->Identifier;
        }
    }
    EXPECT_EQ(shopRecord()->AdTeamEnergyBoost->RemainingUses, 0u);
    // With no boost left a claim changes nothing until the restock time has passed.
    EXPECT_EQ(claim(true), RequestStatusCode::NoChange);
    // Read before the clock moves, because the claim after the restock writes a new time over it.
    const auto restock = shopRecord()->AdTeamEnergyBoost->NextRestock;
    // Moves the clock to one minute after the restock time.
    world.Loop().Advance(restock - platform::time::CurrentClock().UtcNow() +
                         platform::time::TimeSpan::FromTicks(platform::time::TimeSpan::kTicksPerMinute));
    EXPECT_EQ(claim(true), RequestStatusCode::HttpOK);
    const auto restocked = shopRecord()->AdTeamEnergyBoost;
    // The restock brings the boosts back to three and the claim itself takes one.
    EXPECT_EQ(restocked->RemainingUses, 2u);
    // The next restock is a day after the previous restock time, not after the claim that came a
    // minute late, so late claims do not push the schedule back.
    EXPECT_EQ(restocked->NextRestock - restock, platform::time::TimeSpan::FromTicks(24 * platform::time::TimeSpan::kTicksPerHour));
}

// The seed's catalogue: the special offer ends a day after the first change,
// the welcome offer a day later, the weekly deal on the seventh.
TEST_F(EconomyRules, TheCatalogueRotatesOutWhatHasEndedAndKeepsAChangeAhead) {
    using ::Message::Services::Shop::ShopResponse;
    const auto shopRecord = [this] {
        return std::dynamic_pointer_cast<ShopResponse>(
            world.Service().Store().Begin(world.Account())->Find(ShopResponse::Desc(), world.Account()));
    };
    // Moves the clock forward to the given time, never back, and then runs what is due for the
    // account, so the catalogue is up to date when it is read.
    const auto runTo = [this](platform::time::DateTime time) {
        const auto now = platform::time::CurrentClock().UtcNow();
        if (time > now) world.Loop().Advance(time - now);
        world.Service().Clock().RunDue(world.Account(), platform::time::CurrentClock().UtcNow());
    };
    const auto start = shopRecord();
    ASSERT_TRUE(start->SpecialOffer && start->Offers && start->Deals);
    // The three ends are taken from the first record, because the entries are dropped from the
    // shop as they end.
    const auto specialEnd = start->SpecialOffer->Duration->End;
    const auto offerEnd = start->Offers->front()->Duration->End;
    const auto dealEnd = start->Deals->front()->Duration->End;
    // The first change has to come before anything ends, or the step below would not show a change
    // that removes nothing.
    ASSERT_LT(start->NextChange, specialEnd);

    runTo(start->NextChange);
    auto shop = shopRecord();
    EXPECT_TRUE(shop->SpecialOffer) << "nothing had ended yet";
    // The change time moves on to the next end in the catalogue. The deals keep a time of their
    // own, which is the end of the weekly deal.
    EXPECT_EQ(shop->NextChange, specialEnd);
    EXPECT_EQ(shop->NextDealsChange, dealEnd);

    runTo(specialEnd);
    shop = shopRecord();
    EXPECT_FALSE(shop->SpecialOffer);
    EXPECT_EQ(shop->Offers->size(), 1u);
    // With the special offer gone, the welcome offer is the next thing to end.
    EXPECT_EQ(shop->NextChange, offerEnd);

    // This jumps past the end of the welcome offer as well, so one catch-up has to clear both the
    // offer and the deal.
    runTo(dealEnd);
    shop = shopRecord();
    EXPECT_TRUE(shop->Offers->empty());
    EXPECT_TRUE(shop->Deals->empty());
    // Nothing is left in the catalogue to take a time from, and both change times still have to
    // lie in the future.
    EXPECT_GT(shop->NextChange, platform::time::CurrentClock().UtcNow()) << "a change always ahead";
    EXPECT_GT(shop->NextDealsChange, platform::time::CurrentClock().UtcNow());
}

}  // namespace
}  // namespace tools::local_service::rules
