// The reward requests end to end: on the headless loop, through the request
// frame, against the loopback reward-track, game-account, inventory-item,
// player and league services and the configuration double. The frame of
// every request first, then the manager level, the missions and their
// flags, claims with what they show, promo codes, the reward look-up and
// aborts.

#include "client_data/rewards/requests/reward_requests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/rewards/requests/reward_requests_fixture.h"
#include "network/cache/registry/cache_manager.h"
#include "network/messages/game_account/tutorial.h"
#include "network/messages/inventory_item/packs.h"
#include "testing/client_data/event_counter.h"
#include "testing/inventory/card_records.h"
#include "testing/inventory/pack_opening.h"
#include "testing/inventory/pack_records.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"

namespace client_data::rewards::requests::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using R = RewardRequests;
using inventory::CardRarity;
using inventory::CardType;
using inventory::MatchCardType;
using records::ClaimReferenceDataContainer;
using records::RewardContentDataContainer;
using Content = std::tuple<RequestStatus, RewardContentDataContainer>;
namespace inv = test_kit::inventory;

const std::string REDEEM_PATH = "/api/gameaccount/redeempromocode";

// "mission" of two levels (10 coins, then 20 coins and 30 cash) in set
// "daily", "first" in the onboarding set "onb", the season pass "pass-1" in
// "sp", and the manager-level track of needs 10, 20, 30 with two tiers.
RewardTrackConfigDocument Document() {
    const std::vector<kit::LevelValues> levels{
        {.need = 1, .rewards = {{.amount = 10}}},
        {.need = 1,
         .rewards = {{.amount = 20},
                     {.currency = ::Enum::Services::GameAccount::PaymentCurrencyType::CASH_ABSOLUE, .amount = 30}}}};
    auto document = kit::RewardTrackDocument(
        kit::ManagerLevelTrack({{.need = 10}, {.need = 20}, {.need = 30}}, {kit::Tier(2, "#222"), kit::Tier(0, "#000")}),
        {kit::TrackDefinition("mission", levels), kit::TrackDefinition("first", levels)},
        {kit::SeasonPassDefinition("pass-1", levels)},
        {kit::ActivationSet("daily"), kit::ActivationSet("onb", SetType::ONBOARDING),
         kit::ActivationSet("sp", SetType::SEASON_PASS)});
    document->Mission = std::make_shared<::Config::RewardTrackMissionValues>();
    document->Mission->AbortMissionCostCoins = 25;
    document->Mission->FreeAbortMissionIntervalMinutes = 0;
    kit::SetSeasonPassShared(*document, {}, 40);
    return document;
}

class RewardRequestsE2ETest : public RewardRequestsTest {
protected:
    void SetUp() override {
        RewardRequestsTest::SetUp();
        ServeWholeDocument(document);
    }

    RewardTrackConfigDocument document = Document();
};

// ---- the frame ----

struct FrameRow {
    std::string tag;
    bool discrete;
    // Sends the request; every value but the status is dropped.
    std::function<void(std::function<void(RequestStatus)>)> send;
};

template <class Callback>
Callback Forward(std::function<void(RequestStatus)> done) {
    return [done](RequestStatus status, auto&&...) { done(std::move(status)); };
}

std::vector<FrameRow> FrameRows() {
    using Done = std::function<void(RequestStatus)>;
    const ClaimReferenceDataContainer reference("t", 0, 0);
    return {
        {"RequestGetMission", false, [](Done d) { R::RequestGetMission("t", Forward<R::TrackCallback>(d)); }},
        {"RequestGetManagerLevelTrack", false,
         [](Done d) { R::RequestGetManagerLevelTrack(Forward<R::ManagerLevelTrackCallback>(d)); }},
        {"RequestGetMyManagerLevelProgress", false,
         [](Done d) { R::RequestGetMyManagerLevelProgress(Forward<R::ProgressCallback>(d)); }},
        {"RequestGetMyManagerLevelProgressAsync", true,
         [](Done d) { R::RequestGetMyManagerLevelProgressAsync(Forward<R::ProgressCallback>(d)); }},
        {"RequestGetManagerLevelProgress", false,
         [](Done d) { R::RequestGetManagerLevelProgress("team", Forward<R::ProgressCallback>(d)); }},
        {"RequestGetCurrentMissions", false,
         [](Done d) { R::RequestGetCurrentMissions(Forward<R::MissionsCallback>(d)); }},
        {"RequestGetCurrentMissionRewardAvailable", false,
         [](Done d) { R::RequestGetCurrentMissionRewardAvailable(Forward<R::BoolCallback>(d)); }},
        {"RequestGetIsOnboardingMissionsCompleted", false,
         [](Done d) { R::RequestGetIsOnboardingMissionsCompleted(Forward<R::BoolCallback>(d)); }},
        {"RequestClaimSpecificReward", false,
         [](Done d) { R::RequestClaimFirstReward("t", Forward<R::ContentCallback>(d)); }},
        {"RequestClaimSpecificReward", false,
         [reference](Done d) { R::RequestClaimSpecificReward(reference, Forward<R::ContentCallback>(d)); }},
        {"RequestRedeemPromoCode", false,
         [](Done d) { R::RequestRedeemPromoCode("code", Forward<R::ContentCallback>(d)); }},
        {"RequestGetRewardByClaimReference", false,
         [reference](Done d) { R::RequestGetRewardByClaimReference(reference, Forward<R::RewardCallback>(d)); }},
        {"RequestAbortRewardTrack", false, [](Done d) { R::RequestAbortRewardTrack("t", {}, d); }},
        {"RequestGetAbortRewardTrackInfo", false,
         [](Done d) { R::RequestGetAbortRewardTrackInfo(Forward<R::AbortCallback>(d)); }},
    };
}

TEST_F(RewardRequestsE2ETest, AFailedBundleEndsEveryRequestWithItsCodeUnderItsTagAndSendsNothing) {
    SignIn();
    ::Config::RewardTrackConfig::Clear();
    ::Config::PackConfig::Clear();
    config.Reply<::Config::RewardTrackConfig>(Reply{.status = 503});
    config.Reply<::Config::PackConfig>(Reply{.status = 502});
    for (const FrameRow& row : FrameRows()) {
        SCOPED_TRACE(row.tag);
        const auto [lines, answer] = Tracked<>(row.send);
        const bool content = row.tag == "RequestClaimSpecificReward" || row.tag == "RequestRedeemPromoCode";
        EXPECT_EQ(Code(std::get<0>(answer)), content ? 502 : 503);
        EXPECT_EQ(CallerOf(std::get<0>(answer)), row.tag);
        // A start and end between two deliveries leave only the finish notice.
        const std::string flag = row.discrete ? "true" : "false";
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "finished " + flag);
        if (lines.size() > 1) {
            EXPECT_THAT(lines, ElementsAre("triggered " + row.tag + " " + flag, "finished " + flag));
        }
    }
    EXPECT_EQ(Calls(kit::CLAIM_REWARD_PATH) + Calls(REDEEM_PATH) + Calls(kit::ABORT_REWARD_TRACK_PATH), 0u);
    EXPECT_EQ(Calls(kit::GetRewardTrackByOwnerPath(Me())), 0u);
}

TEST_F(RewardRequestsE2ETest, SignedOutTheMyFormsAnswer401UnderMyAndTheUncheckedOwnTrackRequestsFail) {
    for (const FrameRow& row : FrameRows()) {
        SCOPED_TRACE(row.tag);
        const auto [lines, answer] = Tracked<>(row.send);
        const bool my = row.tag.find("RequestGetMy") == 0;
        const bool checked = row.tag == "RequestRedeemPromoCode" || row.tag == "RequestGetRewardByClaimReference";
        if (my) {
            EXPECT_EQ(Code(std::get<0>(answer)), 401);
            EXPECT_EQ(CallerOf(std::get<0>(answer)), "My");
            EXPECT_TRUE(lines.empty()) << "nothing is run";
        } else if (checked) {
            EXPECT_EQ(Code(std::get<0>(answer)), 401);
            EXPECT_EQ(CallerOf(std::get<0>(answer)), row.tag);
        } else if (row.tag == "RequestGetManagerLevelTrack" || row.tag == "RequestGetCurrentMissions" ||
                   row.tag == "RequestGetCurrentMissionRewardAvailable" ||
                   row.tag == "RequestGetIsOnboardingMissionsCompleted" || row.tag == "RequestGetAbortRewardTrackInfo") {
            EXPECT_EQ(Code(std::get<0>(answer)), 800);
            EXPECT_EQ(CallerOf(std::get<0>(answer)), row.tag);
        }
    }
}

TEST_F(RewardRequestsE2ETest, AValidatedStepAnswersItsCodeAloneAndAStepHandedOnKeepsItsValues) {
    SignIn();
    service.Route(kit::GetRewardTrackByOwnerPath(Me()), Refusal());
    service.Route(kit::GetRewardTrackByOwnerPath(Id("rival")), Refusal());
    service.Route(kit::GetRewardTrackPath({Id("unread")}), Refusal());
    service.Route(GET_GAME_ACCOUNT_PATH + Me(), Refusal());
    struct Row {
        FrameRow request;
        bool asIs;
    };
    using Done = std::function<void(RequestStatus)>;
    const std::vector<Row> rows{
        {{"RequestGetMission", false,
          [this](Done d) { R::RequestGetMission(Id("unread"), Forward<R::TrackCallback>(d)); }},
         true},
        {{"RequestGetManagerLevelTrack", false,
          [](Done d) { R::RequestGetManagerLevelTrack(Forward<R::ManagerLevelTrackCallback>(d)); }},
         false},
        {{"RequestGetManagerLevelProgress", false,
          [this](Done d) { R::RequestGetManagerLevelProgress(Id("rival"), Forward<R::ProgressCallback>(d)); }},
         false},
        {{"RequestGetCurrentMissions", false,
          [](Done d) { R::RequestGetCurrentMissions(Forward<R::MissionsCallback>(d)); }},
         true},
        {{"RequestGetIsOnboardingMissionsCompleted", false,
          [](Done d) { R::RequestGetIsOnboardingMissionsCompleted(Forward<R::BoolCallback>(d)); }},
         false},
        {{"RequestGetAbortRewardTrackInfo", false,
          [](Done d) { R::RequestGetAbortRewardTrackInfo(Forward<R::AbortCallback>(d)); }},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request.tag);
        const auto [lines, answer] = Tracked<>(row.request.send);
        EXPECT_EQ(Code(std::get<0>(answer)), 703);
        EXPECT_EQ(HasAmount(std::get<0>(answer)), row.asIs);
        EXPECT_EQ(CallerOf(std::get<0>(answer)), row.request.tag);
    }
    EXPECT_TRUE(cache::RewardManager::RewardTracks()->Contains(Id("unread"))) << "the mission's entry is made";
}

// ---- the manager level ----

TEST_F(RewardRequestsE2ETest, TheManagerLevelTrackWithTheAbortOfferAndTiers) {
    SignIn();
    ServeOwned({TrackOf("ml", "manager_level", 15, 3), TrackOf("m", "mission", 0, 2, {}, {})});
    const auto [status, track] =
        Answer<records::ManagerLevelTrackDataContainer>("RequestGetManagerLevelTrack", [](auto callback) {
            R::RequestGetManagerLevelTrack(callback);
        });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(track.RewardTrack().TrackIdentifier(), Id("ml"));
    EXPECT_EQ(track.RewardTrack().LevelAchieved(), 1);
    EXPECT_EQ(track.AbortMissionData().CoinCost, 25u);
    EXPECT_FALSE(track.AbortMissionData().HasFreeUse);
    EXPECT_EQ(track.Config().Tiers().size(), 2u);

    // Without a manager-level track the step's code alone.
    ServeOwned({TrackOf("m", "mission", 0, 2)}, Id("other"));
    const auto [code, none] = Answer<progress::ManagerLevelProgressDataContainer>(
        "RequestGetManagerLevelProgress",
        [this](auto callback) { R::RequestGetManagerLevelProgress(Id("other"), callback); });
    EXPECT_EQ(Code(code), 704);
    EXPECT_EQ(none, progress::ManagerLevelProgressDataContainer());
}

TEST_F(RewardRequestsE2ETest, TheProgressOfAGivenTeamAndOfTheSignedInTeam) {
    SignIn();
    ServeOwned({TrackOf("ml", "manager_level", 35, 3)});
    ServeOwned({TrackOf("ml2", "manager_level", 12, 3, {}, Id("rival"))}, Id("rival"));
    EXPECT_FALSE(cache::RewardManager::OwnedRewardTracks()->Contains(Id("rival")));
    const auto [status, rival] = Answer<progress::ManagerLevelProgressDataContainer>(
        "RequestGetManagerLevelProgress",
        [this](auto callback) { R::RequestGetManagerLevelProgress(Id("rival"), callback); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(rival.AchievedLevel(), 1);
    EXPECT_TRUE(cache::RewardManager::OwnedRewardTracks()->Contains(Id("rival"))) << "made on demand";

    for (const char* tag : {"RequestGetMyManagerLevelProgress", "RequestGetMyManagerLevelProgressAsync"}) {
        const auto [code, mine] = Answer<progress::ManagerLevelProgressDataContainer>(tag, [tag](auto callback) {
            if (std::string(tag).ends_with("Async")) {
                R::RequestGetMyManagerLevelProgressAsync(callback);
            } else {
                R::RequestGetMyManagerLevelProgress(callback);
            }
        });
        EXPECT_EQ(Code(code), 200);
        EXPECT_EQ(mine.AchievedLevel(), 2) << tag;
    }
}

// ---- missions and flags ----

TEST_F(RewardRequestsE2ETest, TheMissionsAndTheirFlags) {
    SignIn();
    struct Row {
        const char* name;
        std::vector<TrackPtr> tracks;
        std::vector<std::string> sets;
        bool rewardAvailable;
        bool onboardingCompleted;
    };
    const std::vector<Row> rows{
        {"no tracks", {}, {}, false, true},
        {"a mission in progress", {TrackOf("m", "mission", 0, 2)}, {"daily"}, false, true},
        {"a claimable mission", {TrackOf("m", "mission", 1, 2, {0})}, {"daily"}, true, true},
        {"an unfinished onboarding mission", {TrackOf("o", "first", 0, 2, {}), TrackOf("m", "mission", 1, 2, {0})},
         {"onb"}, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test_kit::player_data::EmptyMap(cache::RewardManager::OwnedRewardTracks());
        test_kit::player_data::EmptyMap(cache::RewardManager::RewardTracks());
        ServeOwned(row.tracks);
        const auto [status, sets] =
            Answer<std::vector<records::RewardTrackActivationSetDataContainer>>("RequestGetCurrentMissions", [](auto c) {
                R::RequestGetCurrentMissions(c);
            });
        EXPECT_EQ(Code(status), 200);
        std::vector<std::string> ids;
        for (const auto& set : sets) ids.push_back(set.ActivationSetId());
        EXPECT_EQ(ids, row.sets);
        const auto [available, claimable] = Answer<bool>(
            "RequestGetCurrentMissionRewardAvailable", [](auto c) { R::RequestGetCurrentMissionRewardAvailable(c); });
        EXPECT_EQ(Code(available), 200);
        EXPECT_EQ(claimable, row.rewardAvailable);
        const auto [onboarding, completed] = Answer<bool>(
            "RequestGetIsOnboardingMissionsCompleted", [](auto c) { R::RequestGetIsOnboardingMissionsCompleted(c); });
        EXPECT_EQ(Code(onboarding), 200);
        EXPECT_EQ(completed, row.onboardingCompleted);
    }
}

TEST_F(RewardRequestsE2ETest, AFailedListAnswersItsCodeAloneForTheFlagsAndAsIsForTheList) {
    SignIn();
    Reply refused{.status = 409, .headers = {}};
    service.Route(kit::GetRewardTrackByOwnerPath(Me()), refused);
    const auto [status, sets] = Answer<std::vector<records::RewardTrackActivationSetDataContainer>>(
        "RequestGetCurrentMissions", [](auto c) { R::RequestGetCurrentMissions(c); });
    EXPECT_EQ(Code(status), 409);
    EXPECT_TRUE(sets.empty());
    const auto [flag, value] =
        Answer<bool>("RequestGetCurrentMissionRewardAvailable", [](auto c) { R::RequestGetCurrentMissionRewardAvailable(c); });
    EXPECT_EQ(Code(flag), 409);
    EXPECT_FALSE(value);
}

// ---- claims and what they show ----

class ClaimRequestsTest : public RewardRequestsE2ETest {
protected:
    void SetUp() override {
        RewardRequestsE2ETest::SetUp();
        SignIn();
        ServeOwned({TrackOf("m", "mission", 1, 2, {0})});
    }
    void TearDown() override {
        test_kit::player_data::EmptyMap(player::data::PlayerManager::Players());
        RewardRequestsE2ETest::TearDown();
    }
    // The claim answers `answer`.
    void ServeClaim(const std::shared_ptr<cache::RewardClaimResponse>& answer) {
        service.Route(kit::CLAIM_REWARD_PATH, test_kit::player_data::Answer(std::vector{answer}));
    }
    Content Claim(const ClaimReferenceDataContainer& reference) {
        return Answer<RewardContentDataContainer>("RequestClaimSpecificReward", [reference](auto callback) {
            R::RequestClaimSpecificReward(reference, callback);
        });
    }
    // Pack `id` as the inventory-item service sends it.
    void ServePack(const std::string& id) {
        auto pack = inv::Pack(id);
        pack->Owner = Me();
        pack->Timestamp = ServerTime::UtcNow();
        service.Route(inv::GetPackPath({id}), test_kit::player_data::Answer(inv::PackList{pack}));
    }
    std::shared_ptr<::Message::Services::Player::PlayerResponse> OpenedPlayer(std::string_view id) {
        // Of another owner, so the user's team reads none of them.
        auto player = Player(id, Id("rival"));
        test_kit::player_data::GiveSkills(*player, 61.5);
        return player;
    }
    // What a content shows: "card <id>", "cash <n>", "coins <n>", "player <id>".
    static std::vector<std::string> Shown(const RewardContentDataContainer::CardList& cards) {
        std::vector<std::string> lines;
        for (const auto& card : cards) {
            if (const auto* currency = dynamic_cast<const inventory::CurrencyCardDataContainer*>(card.get())) {
                lines.push_back(
                    (currency->CurrencyCardType() == inventory::GameCurrencyType::CASH ? "cash " : "coins ") +
                    std::to_string(currency->Amount()));
            } else if (const auto* player = dynamic_cast<const inventory::PlayerCardDataContainer*>(card.get())) {
                lines.push_back("player " + player->Player().GUID());
            } else {
                lines.push_back("card " + card->GUID());
            }
        }
        return lines;
    }
};

TEST_F(ClaimRequestsTest, TheClaimSendsTheReferenceAndShowsNothingOrTheSpin) {
    ServeClaim(kit::ClaimAnswer({}));
    const auto [status, nothing] = Claim(ClaimReferenceDataContainer(Id("m"), 1, 2));
    EXPECT_EQ(Code(status), 200);
    EXPECT_FALSE(nothing.HasOpenedPack() || nothing.HasSpinner() || nothing.HasInventoryPack());
    const auto bodies = Bodies(kit::CLAIM_REWARD_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_THAT(bodies[0], HasSubstr("\"id\":\"" + Id("m") + "\""));
    EXPECT_THAT(bodies[0], HasSubstr("\"rewards\":[{\"levelindex\":1,\"rewarddefinitionindex\":2}]"));

    ServeClaim(kit::ClaimAnswer({.spunSpinner = kit::SpinnerRecord(Id("s"), Me(), "wheel", {}, 0), .segmentIndex = 3}));
    const auto [spun, spin] = Claim(ClaimReferenceDataContainer(Id("m"), 0, 0));
    EXPECT_EQ(Code(spun), 200);
    EXPECT_TRUE(spin.HasSpinner());
    EXPECT_EQ(spin.SpinnerSegmentIndex(), 3);
    EXPECT_FALSE(spin.HasOpenedPack());

    const auto [first, claimed] = Answer<RewardContentDataContainer>(
        "RequestClaimSpecificReward", [this](auto callback) { R::RequestClaimFirstReward(Id("m"), callback); });
    EXPECT_EQ(Code(first), 200);
    EXPECT_THAT(Bodies(kit::CLAIM_REWARD_PATH).back(), HasSubstr("\"rewards\":[{}]")) << "level 0, reward 0";
}

TEST_F(ClaimRequestsTest, AnOpenedPackShowsAsThePackAndASpinBesideItIsNotShown) {
    ServePack(Id("p"));
    auto answer = kit::ClaimAnswer({.spunSpinner = kit::SpinnerRecord(Id("s"), Me(), "wheel", {}, 0), .segmentIndex = 3});
    answer->OpenedPack = inv::PackOpen(Id("p"), {}, 0, 5, {});
    ServeClaim(answer);
    const auto [status, content] = Claim(ClaimReferenceDataContainer(Id("m"), 0, 0));
    EXPECT_EQ(Code(status), 200);
    EXPECT_TRUE(content.HasOpenedPack());
    EXPECT_FALSE(content.HasSpinner());
    EXPECT_EQ(content.PackGUID(), Id("p"));
    EXPECT_EQ(content.Pack().GUID(), Id("p"));
    EXPECT_THAT(Shown(content.PackCards()), ElementsAre("coins 5"));
}

TEST_F(ClaimRequestsTest, AClubInTheAnswerRaisesTheTutorialRefreshOnceBeforeTheContentIsBuilt) {
    test_kit::client_data::EventCounter refreshes(events::SubscribableEventManager::OnTutorialRefresh());
    auto pack = inv::Pack(Id("p"));
    pack->Owner = Me();
    pack->Timestamp = ServerTime::UtcNow();
    Reply held = test_kit::player_data::Answer(inv::PackList{pack});
    held.hold = true;
    service.Route(inv::GetPackPath({Id("p")}), held);
    auto answer = kit::ClaimAnswer({.club = test_kit::player_data::Club(Me(), {}, ServerTime::UtcNow())});
    answer->OpenedPack = inv::PackOpen(Id("p"), {}, 0, 5, {});
    ServeClaim(answer);

    CallbackRecorder<RequestStatus, RewardContentDataContainer> recorder;
    R::RequestClaimSpecificReward(ClaimReferenceDataContainer(Id("m"), 0, 0), recorder.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 1 && refreshes.Count() == 1; }));
    EXPECT_EQ(recorder.Count(), 0u) << "raised while the pack is still being read";
    service.Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    loop.Frame();
    EXPECT_EQ(refreshes.Count(), 1);
    EXPECT_EQ(Code(std::get<0>(recorder.Calls()[0].arguments)), 200);

    // A failed claim raises nothing and answers its code alone.
    service.Route(kit::CLAIM_REWARD_PATH, Refusal());
    const auto [code, empty] = Claim(ClaimReferenceDataContainer(Id("m"), 0, 0));
    EXPECT_EQ(Code(code), 703);
    EXPECT_FALSE(HasAmount(code));
    EXPECT_FALSE(empty.HasOpenedPack());
    loop.Frame();
    EXPECT_EQ(refreshes.Count(), 1);
}

TEST_F(ClaimRequestsTest, APackShowsItsCardsCashCoinsAndPlayersInOrderAndWhatCannotBeBuilt) {
    // Each row opens cards and players of its own, none cached before.
    const auto match = [this](const char* id) { return inv::MatchCard(Id(id), CardRarity::RARE, MatchCardType::GOLAZO); };
    const auto draft = [this](const char* id) { return inv::DraftCard(Id(id), CardRarity::COMMON); };
    const auto serveCards = [this](const inv::CardList& cards, std::vector<std::string> ids) {
        service.Route(inv::GetCardPath(ids), test_kit::player_data::Answer(cards));
    };
    const inv::CardList three{match("d1"), inv::Card(Id("d2"), CardType::DEFAULT, CardRarity::RARE), draft("d3")};
    struct Row {
        const char* name;
        std::string pack;
        inv::CardList cards;
        std::uint32_t cash;
        std::uint32_t coins;
        std::vector<std::string> players;
        std::function<void()> serve;
        int code;
        std::vector<std::string> shown;
        bool opened;
    };
    const std::vector<Row> rows{
        {"nothing at all", "p1", {}, 0, 0, {}, {}, 200, {}, true},
        {"coins only", "p2", {}, 0, 5, {}, {}, 200, {"coins 5"}, true},
        {"cards, cash, coins and players", "p3", {match("c1"), draft("c3")}, 500, 200, {Id("n1")},
         [&] {
             serveCards({match("c1"), draft("c3")}, {Id("c1"), Id("c3")});
             ServePlayers({OpenedPlayer("n1")});
         },
         200, {"card " + Id("c1"), "card " + Id("c3"), "cash 500", "coins 200", "player " + Id("n1")}, true},
        {"one of three cards failing", "p4", three, 0, 0, {},
         [&] { serveCards(three, {Id("d1"), Id("d2"), Id("d3")}); }, 200, {"card " + Id("d1"), "card " + Id("d3")},
         true},
        {"the second of three players failing", "p5", {}, 7, 0, {Id("q1"), Id("q2"), Id("q3")},
         [&] {
             // Players expire at once: each is read again for its record.
             expirations.SetDefault(test_kit::cache::FakeDataExpirationSource::Success({{"PlayerData", 0.0}}));
             ServePlayers({OpenedPlayer("q1"), OpenedPlayer("q2"), OpenedPlayer("q3")});
             ServePlayers({OpenedPlayer("q1")});
             service.Route(test_kit::player_data::GetPlayerPath({Id("q2")}), Reply{.status = 503});
         },
         503, {"cash 7", "player " + Id("q1")}, true},
        {"a failed card bulk read", "p6", {match("e1")}, 7, 9, {Id("n1")},
         [&] { service.Route(inv::GetCardPath({Id("e1")}), Reply{.status = 504}); }, 504, {}, false},
        {"a failed pack look-up", "missing", {}, 7, 0, {},
         [&] { service.Route(inv::GetPackPath({Id("missing")}), Reply{.status = 500}); }, 500, {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.pack != "missing") ServePack(Id(row.pack));
        if (row.serve) row.serve();
        auto answer = kit::ClaimAnswer({});
        answer->OpenedPack = inv::PackOpen(Id(row.pack), row.cards, row.cash, row.coins, row.players);
        ServeClaim(answer);
        const auto [status, content] = Claim(ClaimReferenceDataContainer(Id("m"), 0, 0));
        EXPECT_EQ(Code(status), row.code);
        EXPECT_EQ(content.HasOpenedPack(), row.opened);
        EXPECT_EQ(Shown(content.PackCards()), row.shown);
        if (row.opened) {
            EXPECT_EQ(content.Pack().GUID(), Id(row.pack));
        }
    }
    EXPECT_EQ(Calls(test_kit::player_data::GetPlayerPath({Id("q3")})), 0u) << "the players after a failing one";
}

// A logout while the answer is on its way: the claim's stores are dropped, and
// nothing of the opened pack reaches the next user's caches either.
TEST_F(ClaimRequestsTest, AClaimOrAPromoCodeAnsweredAfterALogoutLeavesNoTraceInTheCaches) {
    test_kit::client_data::EventCounter refreshes(events::SubscribableEventManager::OnTutorialRefresh());
    struct Row {
        const char* tag;
        std::string path;
        std::function<Reply(std::shared_ptr<::Message::Services::InventoryItem::PackOpenResponse>)> answer;
        std::function<void(R::ContentCallback)> send;
    };
    const std::vector<Row> rows{
        {"RequestClaimSpecificReward", kit::CLAIM_REWARD_PATH,
         [this](auto opened) {
             auto answer = kit::ClaimAnswer({.club = test_kit::player_data::Club(Me(), {}, ServerTime::UtcNow())});
             answer->OpenedPack = std::move(opened);
             return test_kit::player_data::Answer(std::vector{answer});
         },
         [this](R::ContentCallback callback) {
             R::RequestClaimSpecificReward(ClaimReferenceDataContainer(Id("m"), 0, 0), std::move(callback));
         }},
        {"RequestRedeemPromoCode", REDEEM_PATH,
         [](auto opened) {
             auto answer = std::make_shared<::Message::Services::GameAccount::PromoCodeResponse>();
             answer->OpenedPack = std::move(opened);
             return test_kit::player_data::Answer(std::vector{answer});
         },
         [](R::ContentCallback callback) { R::RequestRedeemPromoCode("WIN", std::move(callback)); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        const std::string pack = Id(std::string("pack of ") + row.tag);
        const std::string card = Id(std::string("card of ") + row.tag);
        const std::string player = Id(std::string("player of ") + row.tag);
        ServePack(pack);
        const inv::CardList cards{inv::Card(card, CardType::DEFAULT, CardRarity::RARE)};
        service.Route(inv::GetCardPath({card}), test_kit::player_data::Answer(cards));
        ServePlayers({OpenedPlayer(player)});
        Reply held = row.answer(inv::PackOpen(pack, cards, 0, 5, {player}));
        held.hold = true;
        service.Route(row.path, held);

        CallbackRecorder<RequestStatus, RewardContentDataContainer> recorder;
        row.send(recorder.Callback());
        // The claim itself, held: the documents read before it are in flight for a moment too, and a
        // logout then would fail the claim before it is sent.
        ASSERT_TRUE(loop.WaitUntil([&] { return Calls(row.path) == 1 && service.InFlight() == 1; }));
        network::cache::registry::CacheManager::ClearAllCaches();
        service.Release();
        ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
        loop.Frame();

        const auto [status, content] = recorder.Calls()[0].arguments;
        EXPECT_EQ(Code(status), 200);
        EXPECT_FALSE(content.HasOpenedPack() || content.HasSpinner() || content.HasInventoryPack());
        std::shared_ptr<inventory::CardPackData> packEntry;
        EXPECT_FALSE(inventory::InventoryManager::CardPacks()->TryGet(pack, packEntry));
        std::shared_ptr<inventory::CardData> cardEntry;
        EXPECT_FALSE(inventory::InventoryManager::Cards()->TryGet(card, cardEntry));
        std::shared_ptr<player::data::PlayerData> playerEntry;
        EXPECT_FALSE(player::data::PlayerManager::Players()->TryGet(player, playerEntry));
        EXPECT_EQ(Calls(inv::GetPackPath({pack})) + Calls(inv::GetCardPath({card})) +
                      Calls(test_kit::player_data::GetPlayerPath({player})),
                  0u);
    }
    EXPECT_EQ(refreshes.Count(), 0) << "the club the claim answered was not stored";
}

// ---- promo codes ----

TEST_F(RewardRequestsE2ETest, APromoCodeIsSentTrimmedAndAnswersTheGivenPackOrTheOpenedOne) {
    const auto [signedOut, none] = Answer<RewardContentDataContainer>(
        "RequestRedeemPromoCode", [](auto callback) { R::RequestRedeemPromoCode("CODE", callback); });
    EXPECT_EQ(Code(signedOut), 401);
    EXPECT_EQ(Calls(REDEEM_PATH), 0u);

    SignIn();
    struct Row {
        const char* name;
        std::optional<std::string> inventoryPackId;
        bool opened;
    };
    for (const Row& row : {Row{"a given pack", "inv-7", false}, Row{"an empty id", "", false},
                           Row{"an opened pack", std::nullopt, true}}) {
        SCOPED_TRACE(row.name);
        auto answer = std::make_shared<::Message::Services::GameAccount::PromoCodeResponse>();
        answer->InventoryPackId = row.inventoryPackId;
        if (row.opened) {
            auto pack = inv::Pack(Id("pp"));
            pack->Timestamp = ServerTime::UtcNow();
            service.Route(inv::GetPackPath({Id("pp")}), test_kit::player_data::Answer(inv::PackList{pack}));
            answer->OpenedPack = inv::PackOpen(Id("pp"), {}, 3, 0, {});
        }
        service.Route(REDEEM_PATH, test_kit::player_data::Answer(std::vector{answer}));
        const auto [status, content] = Answer<RewardContentDataContainer>(
            "RequestRedeemPromoCode", [](auto callback) { R::RequestRedeemPromoCode(" \t\u00A0WIN-2024\u2003\n", callback); });
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(content.HasInventoryPack(), !row.opened);
        EXPECT_EQ(content.HasOpenedPack(), row.opened);
        EXPECT_EQ(content.PackGUID(), row.opened ? Id("pp") : *row.inventoryPackId);
        const std::string body = Bodies(REDEEM_PATH).back();
        EXPECT_THAT(body, HasSubstr("\"promocode\":\"WIN-2024\""));
        EXPECT_THAT(body, HasSubstr("\"userid\":\"" + Me() + "\""));
    }

    Reply refused = test_kit::player_data::Answer(std::vector{std::make_shared<::Message::Services::GameAccount::PromoCodeResponse>()});
    refused.status = 404;
    service.Route(REDEEM_PATH, refused);
    const auto [failed, empty] = Answer<RewardContentDataContainer>(
        "RequestRedeemPromoCode", [](auto callback) { R::RequestRedeemPromoCode("X", callback); });
    EXPECT_EQ(Code(failed), 404);
    EXPECT_FALSE(empty.HasInventoryPack());
}

// ---- the reward look-up ----

TEST_F(RewardRequestsE2ETest, TheRewardLookUpChecksTheIdTheSignInAndTheReference) {
    using Found = std::tuple<RequestStatus, records::RewardDataContainer>;
    const auto lookUp = [this](ClaimReferenceDataContainer reference) -> Found {
        return Answer<records::RewardDataContainer>("RequestGetRewardByClaimReference", [reference](auto callback) {
            R::RequestGetRewardByClaimReference(reference, callback);
        });
    };
    EXPECT_EQ(Code(std::get<0>(lookUp(ClaimReferenceDataContainer("", 0, 0)))), 400) << "signed out";
    EXPECT_EQ(Code(std::get<0>(lookUp(ClaimReferenceDataContainer(Id("m"), 0, 0)))), 401);

    SignIn();
    ServeTrack(TrackOf("m", "mission", 1, 2, {0}));
    EXPECT_EQ(Code(std::get<0>(lookUp(ClaimReferenceDataContainer("", 0, 0)))), 400) << "signed in";
    EXPECT_EQ(Code(std::get<0>(lookUp(ClaimReferenceDataContainer(Id("m"), 2, 0)))), 704) << "past the levels";
    EXPECT_EQ(Code(std::get<0>(lookUp(ClaimReferenceDataContainer(Id("m"), 0, 1)))), 704) << "past the rewards";
    const auto [status, reward] = lookUp(ClaimReferenceDataContainer(Id("m"), 1, 1));
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(reward.Cash(), 30);
    EXPECT_EQ(reward.ClaimReference(), ClaimReferenceDataContainer(Id("m"), 1, 1));
}

// ---- aborts ----

TEST_F(RewardRequestsE2ETest, AnAbortSendsTheOffersFreeUseAndCostAndAnswersAsIs) {
    SignIn();
    ServeTrack(TrackOf("m", "mission", 0, 2));
    const auto [info, offer] = Answer<user::RewardTrackAbortDataContainer>(
        "RequestGetAbortRewardTrackInfo", [](auto callback) { R::RequestGetAbortRewardTrackInfo(callback); });
    EXPECT_EQ(Code(info), 200);
    EXPECT_EQ(offer.CoinCost, 25u) << "read from the user's account";

    user::RewardTrackAbortDataContainer paid = offer;
    paid.HasFreeUse = false;
    paid.CoinCost = 25;
    service.Route(kit::ABORT_REWARD_TRACK_PATH, test_kit::player_data::Answer(std::vector{TrackOf("m", "mission", 0, 2)}));
    const auto [status] = Answer<>("RequestAbortRewardTrack", [this, paid](auto callback) {
        R::RequestAbortRewardTrack(Id("m"), paid, callback);
    });
    EXPECT_EQ(Code(status), 200);
    EXPECT_THAT(Bodies(kit::ABORT_REWARD_TRACK_PATH).back(), Not(HasSubstr("\"usefree\"")));
    EXPECT_THAT(Bodies(kit::ABORT_REWARD_TRACK_PATH).back(), HasSubstr("\"coins\":25"));

    service.Route(kit::ABORT_REWARD_TRACK_PATH, Refusal());
    user::RewardTrackAbortDataContainer free;
    free.HasFreeUse = true;
    const auto [failed] = Answer<>("RequestAbortRewardTrack", [this, free](auto callback) {
        R::RequestAbortRewardTrack(Id("m"), free, callback);
    });
    EXPECT_EQ(Code(failed), 703);
    EXPECT_TRUE(HasAmount(failed)) << "as is";
    EXPECT_THAT(Bodies(kit::ABORT_REWARD_TRACK_PATH).back(), HasSubstr("\"usefree\":true"));
}

}  // namespace
}  // namespace client_data::rewards::requests::test
