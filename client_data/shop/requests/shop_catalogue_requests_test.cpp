// The catalogue requests end to end: the shape every shop request shares
// (tags, discrete twins, the main thread, no shop), the section states, the
// lists and their order, one offer, the season pass, the special offer, the
// next changes, the free-offer check, the cash exchanges and the refresh.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/shop/requests/shop_requests_fixture.h"
#include "client_data/team/data/team_manager.h"
#include "network/core/status/request_status_code.h"
#include "testing/client_data/frame_events.h"
#include "testing/inventory/pack_records.h"

namespace client_data::shop::test {
namespace {

namespace inv = test_kit::inventory;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::client_data::CallbackRecorder;
using test_kit::client_data::CallerOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using Items = std::vector<ShopItemDataContainer>;

// Keeps order and duplicates, so a matcher on the ids also checks the order of the items.
std::vector<std::string> Ids(const Items& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(item.ShopItemID());
    return ids;
}

// Adds to the shared request fixture a way to look at a request while its fetch is still under
// way. The tests below otherwise use Ask for a single answer and Fetches to count reads of the
// shop.
class ShopCatalogueTest : public ShopRequestsTest {
protected:
    // Runs `request` while the shop's fetch of `record` is held, collecting
    // the tracking lines; the one answer, checked for thread and tag.
    template <class... Values, class Request>
    std::pair<std::vector<std::string>, std::tuple<RequestStatus, Values...>> WhileFetching(
        std::string_view tag, const ShopPtr& record, Request request) {
        // With a shop still in the cache the request could answer without a fetch, and the wait
        // for one call in flight below would not be met.
        shop->ClearCache();
        Reply held = Answer(std::vector{record});
        // The held reply keeps the request open until Release, which leaves time to collect the
        // lines sent before the answer.
        held.hold = true;
        service.Route(ShopPath(), held);
        test_kit::client_data::FrameEventRecorder events;
        std::vector<std::string> lines;
        // Appends rather than replaces, because the lines arrive over several frames and both the
        // start and the finish are wanted.
        const auto deliver = [&] {
            for (const std::string& line : events.Deliver()) lines.push_back(line);
        };
        CallbackRecorder<RequestStatus, Values...> recorder;
        request(recorder.Callback());
        // Delivering inside the condition collects the events on each check, not just once the
        // fetch has been seen.
        EXPECT_TRUE(loop.WaitUntil([&] {
            deliver();
            return service.InFlight() == 1;
        }));
        // Picks up what is still queued from before the release, so the lines stay in the order
        // they were sent.
        deliver();
        service.Release();
        EXPECT_TRUE(loop.WaitUntil([&] {
            deliver();
            return recorder.Count() > 0;
        }));
        // One more frame gives a second, unwanted callback the chance to arrive before the calls
        // are counted.
        loop.Frame();
        deliver();
        const auto calls = recorder.Calls();
        EXPECT_EQ(calls.size(), 1u);
        // EXPECT does not leave the function, so without this return a request that did not answer
        // would read past the end of the empty list.
        if (calls.empty()) return {lines, {}};
        // The answer must come on the thread that runs the test and its loop, not on a worker. The
        // status must also name the request that was asked.
        EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
        EXPECT_EQ(CallerOf(std::get<0>(calls[0].arguments)), tag);
        return {lines, calls[0].arguments};
    }
};

// ---- the shape ----

TEST_F(ShopCatalogueTest, TheAsyncTwinsAreDiscreteTheirTwinsNotAndBothAnswerAlike) {
    // Durations in the record are on the server clock, so the special offer's hour on either side
    // is counted from server time. The one record serves both forms, which lets their answers be
    // compared exactly.
    const DateTime now = ServerTime::UtcNow();
    auto record = Record();
    record->Offers = kit::List<Shop::Offer>({kit::Offer("o1", kit::Coins(5), "pk"), kit::Offer("o2", kit::Cash(5), "pk")});
    record->SpecialOffer = kit::SpecialOffer("so", kit::Coins(1), "pk", 2, kit::During(now - TimeSpan::FromHours(1),
                                                                                        now + TimeSpan::FromHours(1)));
    struct Twins {
        std::string tag;
        std::function<std::string(bool)> run;  // the answer as text, for the discrete form or not
    };
    // Each run overwrites this with its own lines. The checks must therefore follow directly on
    // the run they belong to, before the other form is run.
    const auto lines = std::make_shared<std::vector<std::string>>();
    const std::vector<Twins> twins{
        {"RequestGetOffers",
         [&](bool discrete) {
             auto [seen, answer] = WhileFetching<Items>("RequestGetOffers", record, [discrete](R::ItemsCallback cb) {
                 discrete ? R::RequestGetOffersAsync(cb) : R::RequestGetOffers(cb);
             });
             *lines = seen;
             // Turning the answer into text lets three requests with different value types share
             // one loop. The status code comes first, and the loop relies on that.
             return std::to_string(Code(std::get<0>(answer))) + ::testing::PrintToString(Ids(std::get<1>(answer)));
         }},
        {"RequestGetHasSpecialOffer",
         [&](bool discrete) {
             auto [seen, answer] = WhileFetching<bool>("RequestGetHasSpecialOffer", record, [discrete](R::BoolCallback cb) {
                 discrete ? R::RequestGetHasSpecialOfferAsync(cb) : R::RequestGetHasSpecialOffer(cb);
             });
             *lines = seen;
             return std::to_string(Code(std::get<0>(answer))) + (std::get<1>(answer) ? " true" : " false");
         }},
        {"RequestGetSpecialOfferStartEndTime",
         [&](bool discrete) {
             // Both times go into the text as ticks, so a difference of a single tick between the
             // two forms would show.
             auto [seen, answer] = WhileFetching<values::DateTimeDurationDataContainer>(
                 "RequestGetSpecialOfferStartEndTime", record, [discrete](R::DurationCallback cb) {
                     discrete ? R::RequestGetSpecialOfferStartEndTimeAsync(cb) : R::RequestGetSpecialOfferStartEndTime(cb);
                 });
             *lines = seen;
             return std::to_string(Code(std::get<0>(answer))) + " " +
                    std::to_string(std::get<1>(answer).StartTime().Ticks()) + " " +
                    std::to_string(std::get<1>(answer).EndTime().Ticks());
         }},
    };
    // The two forms differ in the flag on the tracking lines and in nothing the caller receives:
    // the plain form reports false, the Async one true, and both carry the plain form's tag.
    for (const Twins& pair : twins) {
        SCOPED_TRACE(pair.tag);
        const std::string plain = pair.run(false);
        EXPECT_THAT(*lines, Contains("triggered " + pair.tag + " false"));
        EXPECT_THAT(*lines, Contains("finished false"));
        const std::string discrete = pair.run(true);
        EXPECT_THAT(*lines, Contains("triggered " + pair.tag + " true"));
        EXPECT_THAT(*lines, Contains("finished true"));
        EXPECT_EQ(plain, discrete);
        // Two equal failures would also pass the comparison above. The first three characters are
        // the status code, so this makes sure that the equal answers are successes.
        EXPECT_EQ(plain.substr(0, 3), "200");
    }
}

TEST_F(ShopCatalogueTest, WithoutAShopEveryRequestAnswers401) {
    // Takes the player's shop away before the requests are asked. What is left to check is that
    // each still answers, with 401 and an empty value.
    ShopData::MyShop(nullptr);
    struct Row {
        std::string tag;
        std::function<RequestStatus()> ask;
    };
    // Builds a row for a state request. The inner lambda is called after this helper has returned,
    // so it copies the tag and the function pointer. Without a shop the state reads ENABLED, so a
    // caller has to look at the status to notice the failure.
    const auto state = [this](std::string tag, void (*request)(R::StateCallback)) {
        return Row{tag, [this, tag, request] {
                       const auto answer = Ask<ShopState>(tag, request);
                       EXPECT_EQ(std::get<1>(answer), ShopState::ENABLED);
                       return std::get<0>(answer);
                   }};
    };
    const auto list = [this](std::string tag, void (*request)(R::ItemsCallback)) {
        return Row{tag, [this, tag, request] {
                       const auto answer = Ask<Items>(tag, request);
                       EXPECT_TRUE(std::get<1>(answer).empty());
                       return std::get<0>(answer);
                   }};
    };
    // Takes a std::function where the helpers above take a plain pointer, so that a lambda with an
    // offer id inside can be passed as well.
    const auto item = [this](std::string tag, std::function<void(R::ItemCallback)> request) {
        return Row{tag, [this, tag, request] {
                       const auto answer = Ask<ShopItemDataContainer>(tag, request);
                       EXPECT_EQ(std::get<1>(answer).ShopItemID(), "");
                       return std::get<0>(answer);
                   }};
    };
    // The values serve for their types alone: decltype turns them into the template arguments of
    // Ask, and their contents are not compared. A request that answers with just a status passes
    // none, which gives Ask<>.
    const auto one = [this](std::string tag, auto request, [[maybe_unused]] auto... values) {
        return Row{tag, [this, tag, request] {
                       return std::get<0>(Ask<decltype(values)...>(tag, request));
                   }};
    };
    // An Async form is listed under the same tag as its plain twin, since that is the name its
    // status carries. RequestPurchaseItem appears twice, once for each overload, without and with
    // a store receipt.
    const std::vector<Row> rows{
        state("RequestGetOfferState", &R::RequestGetOfferState),
        state("RequestGetPackState", &R::RequestGetPackState),
        state("RequestGetDailyState", &R::RequestGetDailyState),
        state("RequestGetCashState", &R::RequestGetCashState),
        state("RequestGetCoinState", &R::RequestGetCoinState),
        list("RequestGetOffers", &R::RequestGetOffers),
        list("RequestGetOffers", &R::RequestGetOffersAsync),
        list("RequestGetPacks", &R::RequestGetPacks),
        list("RequestGetDeals", &R::RequestGetDeals),
        list("RequestGetCashExchanges", &R::RequestGetCashExchanges),
        list("RequestGetCoinExchanges", &R::RequestGetCoinExchanges),
        item("RequestGetOffer", [](R::ItemCallback cb) { R::RequestGetOffer("o1", cb); }),
        item("RequestGetSeasonPass", &R::RequestGetSeasonPass),
        item("RequestGetSpecialOffer", &R::RequestGetSpecialOffer),
        one("RequestGetHasSpecialOffer", [](R::BoolCallback cb) { R::RequestGetHasSpecialOffer(cb); }, false),
        one("RequestGetHasSpecialOffer", [](R::BoolCallback cb) { R::RequestGetHasSpecialOfferAsync(cb); }, false),
        one("RequestGetSpecialOfferStartEndTime",
            [](R::DurationCallback cb) { R::RequestGetSpecialOfferStartEndTime(cb); },
            values::DateTimeDurationDataContainer()),
        one("RequestGetSpecialOfferStartEndTime",
            [](R::DurationCallback cb) { R::RequestGetSpecialOfferStartEndTimeAsync(cb); },
            values::DateTimeDurationDataContainer()),
        one("RequestGetNextChange", [](R::TimeCallback cb) { R::RequestGetNextChange(cb); }, DateTime()),
        one("RequestGetNextDealsChange", [](R::TimeCallback cb) { R::RequestGetNextDealsChange(cb); }, DateTime()),
        one("RequestGetHasFreeOfferOrDeal", [](R::BoolCallback cb) { R::RequestGetHasFreeOfferOrDeal(cb); }, false),
        one("RequestRefreshShopCache", [](R::StatusCallback cb) { R::RequestRefreshShopCache(cb); }),
        one("RequestPurchaseItem", [](R::PurchaseCallback cb) { R::RequestPurchaseItem("o1", cb); },
            TransactionLabel::NONE, std::vector<PurchaseDataContainer>()),
        one("RequestPurchaseItem",
            [](R::PurchaseCallback cb) {
                R::RequestPurchaseItem("o1", ThirdPartyReceiptDataContainer(ThirdPartyStore::GOOGLE, "p", "u"), cb);
            },
            TransactionLabel::NONE, std::vector<PurchaseDataContainer>()),
        one("RequestGetRealMoneyPurchases", [](R::ProductsCallback cb) { R::RequestGetRealMoneyPurchases(cb); },
            std::vector<ProductInfoDataContainer>()),
        one("RequestPreviewCoinToCash", [](R::CoinsCallback cb) { R::RequestPreviewCoinToCash(100, cb); },
            std::uint32_t{0}),
        one("RequestExchangeCoinToCash", [](R::StatusCallback cb) { R::RequestExchangeCoinToCash(100, 10, cb); }),
        one("GetAdTeamEnergyBoostInfo", [](R::BoostCallback cb) { R::GetAdTeamEnergyBoostInfo(cb); },
            AdTeamEnergyBoostDataContainer()),
        one("RequestClaimAdTeamEnergyBoost", [](R::StatusCallback cb) { R::RequestClaimAdTeamEnergyBoost(true, cb); }),
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        EXPECT_EQ(Code(row.ask()), 401);
    }
    // The refusal comes before the network. Neither the shop nor the purchase, exchange and claim
    // paths may have been called by the requests above.
    EXPECT_EQ(Fetches(), 0u);
    EXPECT_EQ(Calls(PURCHASE_PATH) + Calls(EXCHANGE_PATH) + Calls(CLAIM_PATH), 0u);
}

// ---- section states ----

TEST_F(ShopCatalogueTest, EachStateIsItsSectionsAndAFailedReadAnswersEnabledOnce) {
    using Field = ShopState Shop::ShopResponse::*;
    // Ties a request to the member of the shop response it has to read. The pointer to member lets
    // the test change that one field by table row.
    struct Row {
        std::string tag;
        void (*request)(R::StateCallback);
        Field field;
    };
    const std::vector<Row> rows{
        {"RequestGetOfferState", &R::RequestGetOfferState, &Shop::ShopResponse::OffersState},
        {"RequestGetPackState", &R::RequestGetPackState, &Shop::ShopResponse::PacksState},
        {"RequestGetDailyState", &R::RequestGetDailyState, &Shop::ShopResponse::DealsState},
        {"RequestGetCashState", &R::RequestGetCashState, &Shop::ShopResponse::CashExchangesState},
        {"RequestGetCoinState", &R::RequestGetCoinState, &Shop::ShopResponse::CoinPurchasesState},
    };
    // Hides one section at a time and asks all five requests, 25 answers in total. With just the
    // packs hidden, RequestGetPackState must say HIDDEN and the other four ENABLED, so a request
    // that reads its neighbour's field fails.
    for (const Row& section : rows) {
        SCOPED_TRACE(section.tag + " hidden");
        auto record = Record();
        (*record).*section.field = ShopState::HIDDEN;
        Hold(record);
        for (const Row& row : rows) {
            const auto [status, state] = Ask<ShopState>(row.tag, row.request);
            EXPECT_EQ(Code(status), 200);
            // Both loops walk the same vector by reference, so equal addresses mean the same
            // section.
            EXPECT_EQ(state, &row == &section ? ShopState::HIDDEN : ShopState::ENABLED) << row.tag;
        }
    }
    // The record held before the failure has each section DISABLED. An ENABLED answer with status
    // 503 therefore cannot have come from the old record; it is the value given when the read
    // fails.
    auto disabled = Record();
    for (const Row& row : rows) (*disabled).*row.field = ShopState::DISABLED;
    Hold(disabled);
    FailReads(503);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        const auto [status, state] = Ask<ShopState>(row.tag, row.request);
        EXPECT_EQ(Code(status), 503);
        EXPECT_EQ(state, ShopState::ENABLED);
    }
}

// ---- the lists ----

TEST_F(ShopCatalogueTest, OffersComeActiveFirstEachGroupInTheShopsOrder) {
    // The ended and the running durations are laid around server time, an hour or more away from
    // the present, so the groups do not depend on the exact moment of the request.
    const DateTime now = ServerTime::UtcNow();
    const auto ended = kit::During(now - TimeSpan::FromHours(2), now - TimeSpan::FromHours(1));
    const auto running = kit::During(now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(1));
    auto record = Record();
    // Ended and active offers alternate. o4 has no duration and counts as active, so o2 and o4
    // move to the front and o1 and o3 follow, each pair in the order the shop gave.
    record->Offers = kit::List<Shop::Offer>({kit::Offer("o1", kit::Coins(1), "pk", ended),
                                             kit::Offer("o2", kit::Coins(1), "pk", running),
                                             kit::Offer("o3", kit::Coins(1), "pk", ended),
                                             kit::Offer("o4", kit::Coins(1), "pk")});
    Hold(record);
    const auto mixed = Ask<Items>("RequestGetOffers", &R::RequestGetOffers);
    EXPECT_EQ(Code(std::get<0>(mixed)), 200);
    EXPECT_THAT(Ids(std::get<1>(mixed)), ElementsAre("o2", "o4", "o1", "o3"));

    // With no active offer the list is neither emptied nor reordered: ended offers are moved back,
    // not dropped.
    auto inactive = Record();
    inactive->Offers = kit::List<Shop::Offer>({kit::Offer("o5", kit::Coins(1), "pk", ended),
                                               kit::Offer("o6", kit::Coins(1), "pk", ended),
                                               kit::Offer("o7", kit::Coins(1), "pk", ended)});
    Hold(inactive);
    EXPECT_THAT(Ids(std::get<1>(Ask<Items>("RequestGetOffers", &R::RequestGetOffers))), ElementsAre("o5", "o6", "o7"));
}

// These four lists are passed on as the shop sends them, without the active-first grouping of the
// offers. Packs and coin purchases are given in descending id order, so sorting by id would show.
TEST_F(ShopCatalogueTest, PacksDealsCoinPurchasesAndCashExchangesKeepTheShopsOrder) {
    const DateTime now = ServerTime::UtcNow();
    auto record = Record();
    record->Packs = kit::List<Shop::PackPurchase>({kit::Pack("p2", kit::Coins(3), "pk-2"), kit::Pack("p1", kit::Coins(3), "pk-1")});
    record->Deals = kit::List<Shop::TimedPackPurchase>(
        {kit::Deal("d1", kit::Cash(4), "pk-d", kit::During(now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(2)))});
    record->CoinPurchases = kit::List<Shop::CurrencyExchange>(
        {kit::Exchange("c2", kit::RealMoney("c2"), GameCurrencyType::COIN, 200),
         kit::Exchange("c1", kit::RealMoney("c1"), GameCurrencyType::COIN, 100)});
    record->CashExchanges = kit::List<Shop::CurrencyExchange>({kit::Exchange("x1", kit::Coins(10), GameCurrencyType::CASH, 500)});
    Hold(record);
    // The first cash read learns the team's skill and fetches the shop again.
    Serve(record);
    // The route for the three packs fails with 503, and the item lists below are expected in full
    // all the same. Its ids put the deal's pack before those of the packs section.
    service.Route(inv::GetPackPath({"pk-d", "pk-2", "pk-1"}), Reply{.status = 503});

    const auto packs = std::get<1>(Ask<Items>("RequestGetPacks", &R::RequestGetPacks));
    EXPECT_THAT(Ids(packs), ElementsAre("p2", "p1"));
    for (const auto& pack : packs) {
        EXPECT_FALSE(pack.HasEndTime());
        EXPECT_EQ(pack.BaseType(), ShopItemType::Pack);
    }
    EXPECT_EQ(packs.at(0).PackId(), "pk-2");

    const auto deals = std::get<1>(Ask<Items>("RequestGetDeals", &R::RequestGetDeals));
    ASSERT_EQ(deals.size(), 1u);
    EXPECT_TRUE(deals[0].HasEndTime());
    // The same moment on both clocks: the item keeps the server's end and gives the converted one
    // separately.
    EXPECT_EQ(deals[0].ServerEndTime(), now + TimeSpan::FromHours(2));
    EXPECT_EQ(deals[0].EndTime(), ServerTime::ToLocalUtc(now + TimeSpan::FromHours(2)));

    const auto coins = std::get<1>(Ask<Items>("RequestGetCoinExchanges", &R::RequestGetCoinExchanges));
    EXPECT_THAT(Ids(coins), ElementsAre("c2", "c1"));
    // For an exchange the reward is what the player receives and the cost is what is paid. The
    // coin item c2 gives 200 coins, and the cash item x1 below gives 500 cash for 10 coins.
    EXPECT_EQ(coins.at(0).BaseType(), ShopItemType::Currency);
    EXPECT_EQ(coins.at(0).RewardCurrencyType(), GameCurrencyType::COIN);
    EXPECT_EQ(coins.at(0).RewardValue(), 200);

    const auto cash = std::get<1>(Ask<Items>("RequestGetCashExchanges", &R::RequestGetCashExchanges));
    ASSERT_EQ(cash.size(), 1u);
    EXPECT_EQ(cash[0].BaseType(), ShopItemType::Currency);
    EXPECT_EQ(cash[0].RewardCurrencyType(), GameCurrencyType::CASH);
    EXPECT_EQ(cash[0].RewardValue(), 500);
    EXPECT_EQ(cash[0].PurchaseCost(), 10);

    // After the successful reads above, a failing one must hand on its own status with an empty
    // list and not the items read earlier.
    FailReads(502);
    for (const auto& [tag, request] : std::vector<std::pair<std::string, void (*)(R::ItemsCallback)>>{
             {"RequestGetOffers", &R::RequestGetOffers},
             {"RequestGetPacks", &R::RequestGetPacks},
             {"RequestGetDeals", &R::RequestGetDeals},
             {"RequestGetCoinExchanges", &R::RequestGetCoinExchanges},
             {"RequestGetCashExchanges", &R::RequestGetCashExchanges}}) {
        SCOPED_TRACE(tag);
        const auto [status, items] = Ask<Items>(tag, request);
        EXPECT_EQ(Code(status), 502);
        EXPECT_TRUE(items.empty());
    }
}

// ---- one offer, the season pass, the special offer ----

TEST_F(ShopCatalogueTest, OneOfferById) {
    // Copies the id into the request, so that one helper covers the empty, the known and the
    // unknown ids.
    const auto ask = [this](std::string id) {
        return Ask<ShopItemDataContainer>("RequestGetOffer", [id](R::ItemCallback cb) { R::RequestGetOffer(id, cb); });
    };
    const auto empty = ask("");
    EXPECT_EQ(Code(std::get<0>(empty)), 400);
    EXPECT_EQ(Fetches(), 0u) << "refused before the shop is read";

    auto record = Record();
    // Two offers share the id o1 and differ in their pack. The first in the shop's order must win,
    // which the pack id "first" shows.
    record->Offers = kit::List<Shop::Offer>({kit::Offer("o1", kit::Coins(1), "first"), kit::Offer("o2", kit::Coins(1), "pk"),
                                             kit::Offer("o1", kit::Coins(1), "second")});
    Serve(record);
    const auto found = ask("o1");
    EXPECT_EQ(Code(std::get<0>(found)), 200);
    EXPECT_EQ(std::get<1>(found).ShopItemID(), "o1");
    EXPECT_EQ(std::get<1>(found).PackId(), "first");

    // O1 differs from o1 in case alone and is still unknown, so ids are compared exactly. An
    // unknown id gives 704, unlike the 400 for an empty one, and the item that comes with it is
    // blank.
    for (const std::string unknown : {"o3", "O1"}) {
        SCOPED_TRACE(unknown);
        const auto missing = ask(unknown);
        EXPECT_EQ(Code(std::get<0>(missing)), 704);
        EXPECT_EQ(std::get<1>(missing).ShopItemID(), "");
    }
}

// The season pass is a single optional part of the shop, not a list. Its item has no end time even
// when the pass is there.
TEST_F(ShopCatalogueTest, TheSeasonPassItemAndAShopWithoutOne) {
    auto record = Record();
    record->SeasonPassPurchase = kit::SeasonPass("pass", kit::RealMoney("pass"));
    Hold(record);
    const auto pass = Ask<ShopItemDataContainer>("RequestGetSeasonPass", &R::RequestGetSeasonPass);
    EXPECT_EQ(Code(std::get<0>(pass)), 200);
    EXPECT_EQ(std::get<1>(pass).ShopItemID(), "pass");
    EXPECT_FALSE(std::get<1>(pass).HasEndTime());

    auto without = Record();
    // A null pass is a valid shop. The request answers 800 with a blank item, a different code
    // from the 704 of an offer that is not found.
    without->SeasonPassPurchase = nullptr;
    Hold(without);
    const auto none = Ask<ShopItemDataContainer>("RequestGetSeasonPass", &R::RequestGetSeasonPass);
    EXPECT_EQ(Code(std::get<0>(none)), 800);
    EXPECT_EQ(std::get<1>(none).ShopItemID(), "");
}

// Three requests read the same part of the shop: one for the item, one for its times and one for
// whether it runs. They treat a missing special offer differently, which the second half checks.
TEST_F(ShopCatalogueTest, TheSpecialOfferItsTimesOnTheServerClockAndWhetherItRuns) {
    const DateTime now = ServerTime::UtcNow();
    // Started five minutes ago and ending in an hour, the offer is running on the server clock.
    // Read as device times, which are three hours behind, the same values would put its start in
    // the future.
    const DateTime start = now - TimeSpan::FromMinutes(5);
    const DateTime end = now + TimeSpan::FromHours(1);
    auto record = Record();
    record->SpecialOffer = kit::SpecialOffer("so", kit::Coins(1), "pk", 1.5, kit::During(start, end));
    Hold(record);
    const auto special = Ask<ShopItemDataContainer>("RequestGetSpecialOffer", &R::RequestGetSpecialOffer);
    EXPECT_EQ(Code(std::get<0>(special)), 200);
    EXPECT_EQ(std::get<1>(special).ShopItemID(), "so");
    EXPECT_FLOAT_EQ(std::get<1>(special).ValueMultiplier(), 1.5f);
    const auto times = Ask<values::DateTimeDurationDataContainer>("RequestGetSpecialOfferStartEndTime",
                                                                  &R::RequestGetSpecialOfferStartEndTime);
    EXPECT_EQ(Code(std::get<0>(times)), 200);
    // This request hands out the server's times, whereas StartTime and EndTime on a shop item are
    // moved to the device clock. A caller must not mix the two.
    EXPECT_EQ(std::get<1>(times).StartTime(), start) << "unconverted";
    EXPECT_EQ(std::get<1>(times).EndTime(), end);
    for (auto* request : {&R::RequestGetHasSpecialOffer, &R::RequestGetHasSpecialOfferAsync}) {
        EXPECT_EQ(Ask<bool>("RequestGetHasSpecialOffer", request), std::tuple(RequestStatus::SUCCESS, true));
    }

    // This record has no special offer. The item and the times then answer 704, but for the
    // yes-or-no request the absence is itself an answer: SUCCESS with false.
    Hold(Record());
    EXPECT_EQ(Code(std::get<0>(Ask<ShopItemDataContainer>("RequestGetSpecialOffer", &R::RequestGetSpecialOffer))), 704);
    for (auto* request : {&R::RequestGetSpecialOfferStartEndTime, &R::RequestGetSpecialOfferStartEndTimeAsync}) {
        const auto none = Ask<values::DateTimeDurationDataContainer>("RequestGetSpecialOfferStartEndTime", request);
        EXPECT_EQ(Code(std::get<0>(none)), 704);
        EXPECT_EQ(std::get<1>(none).EndTime(), DateTime());
    }
    for (auto* request : {&R::RequestGetHasSpecialOffer, &R::RequestGetHasSpecialOfferAsync}) {
        EXPECT_EQ(Ask<bool>("RequestGetHasSpecialOffer", request), std::tuple(RequestStatus::SUCCESS, false));
    }
}

// ---- next changes ----

TEST_F(ShopCatalogueTest, NextChangesComeOnTheDeviceClockAlsoAfterAFailedRead) {
    // The sums below rest on the fixture's server clock being three hours ahead of the device, so
    // the test stops here if it is not. The equality also needs the clock to stand still between
    // the two readings.
    ASSERT_EQ(ServerTime::ToLocalUtc(ServerTime::UtcNow()) + TimeSpan::FromHours(3), ServerTime::UtcNow());
    auto record = Record(TimeSpan::FromHours(5));
    // Four hours ahead of the server's present. Moved to the device clock, the expected value is 4
    // - 3 = 1 hour past the server's present, which is still four hours ahead of the device's own.
    record->NextDealsChange = ServerTime::UtcNow() + TimeSpan::FromHours(4);
    Hold(record);
    const auto next = Ask<DateTime>("RequestGetNextChange", &R::RequestGetNextChange);
    EXPECT_EQ(Code(std::get<0>(next)), 200);
    EXPECT_EQ(std::get<1>(next), record->NextChange - TimeSpan::FromHours(3));
    const auto deals = Ask<DateTime>("RequestGetNextDealsChange", &R::RequestGetNextDealsChange);
    EXPECT_EQ(std::get<1>(deals), record->NextDealsChange - TimeSpan::FromHours(3));

    // A failed read still goes through the conversion, so the time that arrives has no meaning of
    // its own. The status is what tells the caller to ignore it.
    FailReads(503);
    for (const auto& [tag, request] : std::vector<std::pair<std::string, void (*)(R::TimeCallback)>>{
             {"RequestGetNextChange", &R::RequestGetNextChange},
             {"RequestGetNextDealsChange", &R::RequestGetNextDealsChange}}) {
        SCOPED_TRACE(tag);
        const auto failed = Ask<DateTime>(tag, request);
        EXPECT_EQ(Code(std::get<0>(failed)), 503);
        EXPECT_EQ(std::get<1>(failed), ServerTime::ToLocalUtc(DateTime())) << "the empty record's time, moved";
    }
}

// ---- the free offer or deal ----

TEST_F(ShopCatalogueTest, AFreeOfferOrDealOnSaleNow) {
    // Durations are checked against the server clock. The device's present, three hours earlier,
    // is needed for the one row that would come out true if the wrong clock were used.
    const DateTime now = ServerTime::UtcNow();
    const DateTime deviceNow = ServerTime::ToLocalUtc(now);
    struct Row {
        std::string name;
        std::vector<std::shared_ptr<Shop::Offer>> offers;
        std::vector<std::shared_ptr<Shop::TimedPackPurchase>> deals;
        bool free;
    };
    // In the first and the fifth row the free entry comes second, so the search must go on past a
    // priced one. A duration that starts exactly now already counts. The device-clock row ended 2
    // hours 59 minutes ago by the server. An offer without a price part does not count here,
    // although a shop item made from such a price reports IsFree.
    const std::vector<Row> rows{
        {"a free offer without duration", {kit::Offer("o", kit::Coins(5), "pk"), kit::Offer("f", kit::Coins(0), "pk")}, {}, true},
        {"free for cash, starting now", {kit::Offer("f", kit::Cash(0), "pk", kit::During(now, now + TimeSpan::FromMinutes(1)))}, {}, true},
        {"its duration ended a second ago",
         {kit::Offer("f", kit::Coins(0), "pk", kit::During(now - TimeSpan::FromHours(1), now - TimeSpan::FromSeconds(1)))},
         {},
         false},
        {"running by the device clock, ended by the server's",
         {kit::Offer("f", kit::Coins(0), "pk", kit::During(deviceNow - TimeSpan::FromMinutes(1), deviceNow + TimeSpan::FromMinutes(1)))},
         {},
         false},
        {"a free deal only", {kit::Offer("o", kit::Coins(5), "pk")}, {kit::Deal("d", kit::Coins(1), "pk"), kit::Deal("f", kit::Coins(0), "pk")}, true},
        {"empty lists", {}, {}, false},
        {"real money and ads never count",
         {kit::Offer("r", kit::RealMoney("r"), "pk"), kit::Offer("a", kit::Ad(), "pk"), kit::Offer("n", kit::NoPrice(), "pk")},
         {kit::Deal("r", kit::RealMoney("r"), "pk"), kit::Deal("a", kit::Ad(), "pk")},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto record = Record();
        // A row without offers or deals leaves those lists as Record() made them, so the "empty
        // lists" row asks about an otherwise untouched shop.
        if (!row.offers.empty()) record->Offers = kit::List<Shop::Offer>(row.offers);
        if (!row.deals.empty()) record->Deals = kit::List<Shop::TimedPackPurchase>(row.deals);
        Hold(record);
        EXPECT_EQ(Ask<bool>("RequestGetHasFreeOfferOrDeal", &R::RequestGetHasFreeOfferOrDeal),
                  std::tuple(RequestStatus::SUCCESS, row.free));
    }
    FailReads(503);
    EXPECT_EQ(Code(std::get<0>(Ask<bool>("RequestGetHasFreeOfferOrDeal", &R::RequestGetHasFreeOfferOrDeal))), 503);
}

// ---- cash exchanges ----

TEST_F(ShopCatalogueTest, AFailedDocumentAnswersItsStatusWithoutReadingTheShop) {
    // The cash exchanges need both the player and the team document before the shop. One of them
    // fails in each pass, with a status of its own, 503 or 502, so the answer shows which one
    // stopped the request.
    for (const bool player : {true, false}) {
        SCOPED_TRACE(player ? "PlayerConfig" : "TeamConfig");
        // Drops the documents from earlier reads, so that the failing reply set next is the one
        // the request meets.
        ClearDocuments();
        if (player) {
            config.Reply<::Config::PlayerConfig>(Reply{.status = 503});
        } else {
            config.Reply<::Config::TeamConfig>(Reply{.status = 502});
        }
        const auto failed = Ask<Items>("RequestGetCashExchanges", &R::RequestGetCashExchanges);
        EXPECT_EQ(Code(std::get<0>(failed)), player ? 503 : 502);
        EXPECT_TRUE(std::get<1>(failed).empty());
        // The shop must not be read once a document has failed, since the request cannot go on
        // without it.
        EXPECT_EQ(Fetches(), 0u);
        // Puts both good answers back. Without this the player document would still fail in the
        // second pass, and the team document's 502 would not be tested on its own.
        config.Answer<::Config::PlayerConfig>(
            ::Config::PlayerConfig::GetResponseFromValue(test_kit::player_data::SquadPlayerConfig()));
        config.Answer<::Config::TeamConfig>(::Config::TeamConfig::GetResponseFromValue(BestOf(3)));
    }
}

// The cash exchanges depend on the team's skill, so a shop fetched for an older skill must not be
// used for them once the skill has changed.
TEST_F(ShopCatalogueTest, AChangedTeamSkillMakesTheShopRefetchBeforeTheExchanges) {
    auto first = Record();
    first->CashExchanges = kit::List<Shop::CurrencyExchange>({kit::Exchange("x1", kit::Coins(10), GameCurrencyType::CASH, 100)});
    auto second = Record();
    second->CashExchanges = kit::List<Shop::CurrencyExchange>({kit::Exchange("x2", kit::Coins(10), GameCurrencyType::CASH, 200)});
    // Two answers served in turn. The item id then tells which fetch a list came from: x1 from the
    // first, x2 from the second.
    Serve(std::vector{first, second});
    EXPECT_THAT(Ids(std::get<1>(Ask<Items>("RequestGetCashExchanges", &R::RequestGetCashExchanges))), ElementsAre("x1"));
    EXPECT_EQ(Fetches(), 1u);

    // Serving other players is not enough by itself. The player cache of the team has to be
    // cleared too, so that the next request reads them again and notices the new skill.
    ServeTeam({90, 90});
    team::data::TeamManager::Teams()->GetOrCreate(Me())->Players()->ClearCache();
    EXPECT_THAT(Ids(std::get<1>(Ask<Items>("RequestGetCashExchanges", &R::RequestGetCashExchanges))), ElementsAre("x2"));
    // Exactly one more fetch: the changed skill causes a single refetch, not one for each document
    // read.
    EXPECT_EQ(Fetches(), 2u);
}

// ---- the refresh ----

TEST_F(ShopCatalogueTest, TheRefreshAnswersAtOnceAndStartsTheFetchAndThePackEntries) {
    // The refresh does not wait for what it starts. To prove it, the shop's reply is held, so an
    // answer that depended on the fetch could not arrive before Release.
    Hold(Record());
    auto next = Record();
    next->Offers = kit::List<Shop::Offer>({kit::Offer("o1", kit::Coins(1), "pk-o1")});
    next->Packs = kit::List<Shop::PackPurchase>({kit::Pack("p1", kit::Coins(1), "pk-p1")});
    Reply held = Answer(std::vector{next});
    held.hold = true;
    service.Route(ShopPath(), held);
    // The pack contents fail to load. The checks further down ask whether the packs have entries
    // in the inventory, and these must appear even so.
    service.Route(inv::GetPackPath({"pk-o1", "pk-p1"}), Reply{.status = 503});

    CallbackRecorder<RequestStatus> recorder;
    R::RequestRefreshShopCache(recorder.Callback());
    // Both conditions together show that the request has answered while its fetch is still open.
    // Waiting for the answer alone would not show that a fetch was started.
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() == 1 && service.InFlight() == 1; }));
    EXPECT_EQ(Code(std::get<0>(recorder.Calls()[0].arguments)), 200) << "while the fetch is held";
    EXPECT_EQ(CallerOf(std::get<0>(recorder.Calls()[0].arguments)), "RequestRefreshShopCache");
    service.Release();
    // The pack ids are known once the shop has arrived, so their entries appear some time after
    // the release. The test has to wait for them, as no further callback announces them.
    ASSERT_TRUE(loop.WaitUntil([&] { return inventory::InventoryManager::CardPacks()->Contains("pk-p1"); }));
    EXPECT_EQ(Fetches(), 1u);
    EXPECT_TRUE(inventory::InventoryManager::CardPacks()->Contains("pk-o1"));

    // A refresh whose fetch fails still answers 200, because the status says that the refresh was
    // started and not how it ended.
    service.Route(ShopPath(), Reply{.status = 503});
    EXPECT_EQ(Code(std::get<0>(Ask<>("RequestRefreshShopCache", &R::RequestRefreshShopCache))), 200);
    // The answer arrives ahead of the fetch, so the second read has to be waited for before it can
    // be counted.
    ASSERT_TRUE(loop.WaitUntil([&] { return Fetches() == 2u; }));
    // Lets the background work run before the last check. The first recorder must still hold its
    // one call: neither the end of its own fetch nor the later failure may call it again.
    loop.RunWorkers();
    EXPECT_EQ(recorder.Count(), 1u);
}

}  // namespace
}  // namespace client_data::shop::test
