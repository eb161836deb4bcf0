// The season-pass requests end to end, on the headless loop against the
// loopback reward-track and league services and the configuration double:
// the pass with its presentation and track, the presentation alone, the
// premium totals and the level skip, with their failures.

#include "client_data/rewards/requests/season_pass_requests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client_data/rewards/requests/reward_requests_fixture.h"

namespace client_data::rewards::requests::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using S = SeasonPassRequests;
using records::SeasonPassConfigDataContainer;
using records::SeasonPassDataContainer;
using records::SeasonPassRewardSummaryDataContainer;
using Summary = records::SeasonPassSingleRewardSummaryDataContainer;
using ColorType = records::SeasonPassColorType;

// The pass "pass-1" in set "sp": two levels with a premium reward of 100
// coins and a free one of 5; the default colour PRIMARY, the pass's GOLD;
// a level costs 40 coins.
RewardTrackConfigDocument Document() {
    // The two free rewards of 5 are there to be left out: the summary test expects 100, so a total
    // of 105 or 110 would mean that rewards without REQUIRE_PASS had been counted.
    const std::vector<kit::LevelValues> levels{
        {.need = 1,
         .rewards = {{.requirement = ::Enum::Services::RewardTrack::RewardTrackRewardRequirement::REQUIRE_PASS,
                      .amount = 100},
                     {.amount = 5}}},
        {.need = 1, .rewards = {{.amount = 5}}}};
    auto pass = kit::SeasonPassDefinition("pass-1", levels);
    // With -1 here the tests read back the season given to SignIn, for example 6, so the number
    // has to come from the league and not from the definition.
    pass->DisplaySeasonNumberOverride = -1;
    // GOLD differs from the shared PRIMARY set below, so a presentation holding both colours shows
    // that the pass's overrides are added to the defaults and do not replace them.
    pass->ColorOverrides = kit::ArrayOf<::Config::RewardTrack::SeasonPassColorDefinition>(
        {kit::ColorSlot(ColorType::GOLD, "#FFD700")});
    auto document = kit::RewardTrackDocument(kit::ManagerLevelTrack({{.need = 10}}), {}, {pass},
                                             {kit::ActivationSet("daily"), kit::ActivationSet("sp", SetType::SEASON_PASS)});
    // Changes the document in place; the 40 comes back in the tests as LevelSkipCoinCost.
    kit::SetSeasonPassShared(*document, {kit::ColorSlot(ColorType::PRIMARY, "#123456")}, 40);
    return document;
}

// Serves the same document for every test, so a test only signs in, serves the tracks it needs and
// breaks the one route it is about. Pass and PassConfig each send one request and hand back its
// status together with its container.
class SeasonPassRequestsTest : public RewardRequestsTest {
protected:
    void SetUp() override {
        RewardRequestsTest::SetUp();
        ServeWholeDocument(Document());
    }
    // The user's pass track on `definitionId` in set "sp".
    TrackPtr PassTrack(std::string definitionId, std::uint32_t count = 1) {
        auto track = TrackOf("sp1", "pass-1", count, 2);
        // Replaced after the track is built, so PassTrack("none") differs from a good track in
        // nothing but a definition id that the document does not hold.
        track->DefinitionId = std::move(definitionId);
        return track;
    }
    std::tuple<RequestStatus, SeasonPassDataContainer> Pass() {
        return Answer<SeasonPassDataContainer>("RequestGetSeasonPass", [](auto c) { S::RequestGetSeasonPass(c); });
    }
    std::tuple<RequestStatus, SeasonPassConfigDataContainer> PassConfig() {
        return Answer<SeasonPassConfigDataContainer>("RequestGetSeasonPassConfig",
                                                     [](auto c) { S::RequestGetSeasonPassConfig(c); });
    }
    static std::vector<ColorType> ColorTypes(const SeasonPassConfigDataContainer& config) {
        std::vector<ColorType> types;
        // Keeps the map's own iteration order, which the ElementsAre check on the colours relies
        // on.
        for (const auto& entry : config.Colors()) types.push_back(entry.first);
        return types;
    }
};

TEST_F(SeasonPassRequestsTest, ThePassWithItsPresentationAndTrackAlsoDiscretely) {
    SignIn(6);
    // The manager-level track is owned as well, so the request has to pick the season pass out of
    // several tracks.
    ServeOwned({PassTrack("pass-1"), TrackOf("m", "manager_level", 0, 1)});
    const auto [status, pass] = Pass();
    // Stops the test here on a failure, since the checks below would otherwise read a default
    // container.
    ASSERT_EQ(Code(status), 200);
    EXPECT_EQ(pass.Track().TrackIdentifier(), Id("sp1"));
    EXPECT_EQ(pass.Config().SeasonPassNumber(), 6) << "the league's season";
    EXPECT_EQ(pass.Config().LevelSkipCoinCost(), 40);
    EXPECT_THAT(ColorTypes(pass.Config()), ElementsAre(ColorType::PRIMARY, ColorType::GOLD));

    const auto [lines, discrete] = Tracked<SeasonPassDataContainer>([](auto c) { S::RequestGetSeasonPassAsync(c); });
    ASSERT_FALSE(lines.empty());
    // The closing tracker event carries the discrete flag, which is true for the Async form alone.
    EXPECT_EQ(lines.back(), "finished true");
    EXPECT_EQ(Code(std::get<0>(discrete)), 200);
    // Both public forms lead to the same pass, yet the status names the one that was called.
    EXPECT_EQ(CallerOf(std::get<0>(discrete)), "RequestGetSeasonPassAsync");
    EXPECT_EQ(std::get<1>(discrete).Track().TrackIdentifier(), Id("sp1"));
    EXPECT_EQ(std::get<1>(discrete).Config().SeasonPassNumber(), 6);
    EXPECT_EQ(ColorTypes(std::get<1>(discrete).Config()), ColorTypes(pass.Config()));

    // The presentation requested alone has to agree with the one inside the pass: season 6 and the
    // GOLD slot from the pass's own overrides.
    const auto [configStatus, config] = PassConfig();
    EXPECT_EQ(Code(configStatus), 200);
    EXPECT_EQ(config.SeasonPassNumber(), 6);
    EXPECT_EQ(config.Colors().at(ColorType::GOLD).ColorGradient().ColorStart(), "#FFD700");
}

TEST_F(SeasonPassRequestsTest, ATrackWithoutDefinitionAnswersInvalidDataForBoth) {
    SignIn();
    // The track itself is found; only its definition is missing, which is why the answer is 902
    // and not the general FAIL.
    ServeOwned({PassTrack("none")});
    EXPECT_EQ(Code(std::get<0>(Pass())), 902) << "the container's own step";
    EXPECT_EQ(Code(std::get<0>(PassConfig())), 902);
}

TEST_F(SeasonPassRequestsTest, AFailingLeagueSeasonAnswersItsCodeAlone) {
    SignIn();
    ServeOwned({PassTrack("pass-1")});
    // Only the league route refuses, so the track lookup before it still succeeds and the failure
    // arises in the later season step.
    service.Route(TRACKER_PATH, Refusal());
    const auto [status, pass] = Pass();
    EXPECT_EQ(Code(status), 703);
    // An intermediate failure is answered with its code alone, so the refusal's named values must
    // be gone; the level skip keeps them.
    EXPECT_FALSE(HasAmount(status));
    // Counted before PassConfig runs, so the single call belongs to the pass request.
    EXPECT_EQ(Calls(kit::GetRewardTrackByOwnerPath(Me())), 1u) << "after the track was found";
    const auto [configStatus, config] = PassConfig();
    EXPECT_EQ(Code(configStatus), 703);
    EXPECT_FALSE(HasAmount(configStatus));
}

TEST_F(SeasonPassRequestsTest, TheSummaryPassesOnTheSeasonPassesStatus) {
    // Records the call's thread as well as its arguments, because this callback is called directly
    // and not through the callback queue.
    const auto summary = [this] {
        CallbackRecorder<RequestStatus, SeasonPassRewardSummaryDataContainer> recorder;
        S::RequestCreateRewardSummaryFromSeasonPass(recorder.Callback());
        EXPECT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
        // One more frame gives a wrongly repeated callback the chance to arrive before the calls
        // are counted.
        loop.Frame();
        const auto calls = recorder.Calls();
        EXPECT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls.at(0).thread, std::this_thread::get_id());
        return calls.at(0).arguments;
    };
    SignIn();
    service.Route(kit::GetRewardTrackByOwnerPath(Me()), Refusal());
    const auto [failed, none] = summary();
    EXPECT_EQ(Code(failed), 703);
    // The summary adds no name of its own: the status still names the pass request that it was
    // made from.
    EXPECT_EQ(CallerOf(failed), "RequestGetSeasonPass");
    // On failure the summaries are absent, which differs from a present but empty list.
    EXPECT_FALSE(none.RewardSummaries().has_value());

    // Emptied between the two runs, so nothing the refused load left in this static cache can
    // shape the second answer.
    test_kit::player_data::EmptyMap(cache::RewardManager::OwnedRewardTracks());
    ServeOwned({PassTrack("pass-1")});
    const auto [status, totals] = summary();
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(CallerOf(status), "RequestGetSeasonPass");
    ASSERT_TRUE(totals.RewardSummaries().has_value());
    EXPECT_THAT(*totals.RewardSummaries(), ElementsAre(Summary(Summary::SeasonPassRewardType::COINS, 100)));
}

TEST_F(SeasonPassRequestsTest, TheLevelSkipSendsTheTrackAndStoresOrPassesOnTheRefusal) {
    SignIn();
    ServeOwned({PassTrack("pass-1", 1)});
    auto bought = PassTrack("pass-1", 2);
    // Dated a second ahead, so the bought track is later than anything stamped up to now.
    bought->Timestamp = ServerTime::UtcNow() + TimeSpan::FromSeconds(1);
    service.Route(kit::BUYOUT_SEASON_PASS_LEVEL_PATH, test_kit::player_data::Answer(std::vector{bought}));
    const auto [status] = Answer<>("RequestSkipSeasonPassLevel", [](auto c) { S::RequestSkipSeasonPassLevel(c); });
    EXPECT_EQ(Code(status), 200);
    // Must hold before the body is read by index below.
    ASSERT_EQ(Bodies(kit::BUYOUT_SEASON_PASS_LEVEL_PATH).size(), 1u);
    EXPECT_THAT(Bodies(kit::BUYOUT_SEASON_PASS_LEVEL_PATH)[0], HasSubstr("\"id\":\"" + Id("sp1") + "\""));
    EXPECT_THAT(Bodies(kit::BUYOUT_SEASON_PASS_LEVEL_PATH)[0], ::testing::Not(HasSubstr("coins")));
    // Lets work still on the default pool end first; otherwise the cache could be read before the
    // bought track is stored.
    test_kit::cache::DrainDefaultPool();
    const auto stored = Held(cache::RewardManager::RewardTracks()->GetOrCreate(Id("sp1")));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Count, 2u) << "the bought-out track";

    service.Route(kit::BUYOUT_SEASON_PASS_LEVEL_PATH, Refusal());
    const auto [refused] = Answer<>("RequestSkipSeasonPassLevel", [](auto c) { S::RequestSkipSeasonPassLevel(c); });
    EXPECT_EQ(Code(refused), 703);
    // Unlike the intermediate failures above, the buy-out's refusal keeps its named values.
    EXPECT_TRUE(HasAmount(refused)) << "as is";
}

TEST_F(SeasonPassRequestsTest, EveryRequestFailsSignedOutAndAnswersAFailedBundlesCode) {
    struct Row {
        const char* tag;
        // Wraps callbacks of different shapes into one that takes the status alone, so a single
        // loop can drive all the requests.
        std::function<void(std::function<void(RequestStatus)>)> send;
    };
    using Done = std::function<void(RequestStatus)>;
    // The tag is also the expected caller, so the summary's row carries RequestGetSeasonPass, the
    // request whose status it passes on.
    const std::vector<Row> rows{
        {"RequestGetSeasonPass", [](Done d) { S::RequestGetSeasonPass([d](RequestStatus s, auto) { d(s); }); }},
        {"RequestGetSeasonPassAsync",
         [](Done d) { S::RequestGetSeasonPassAsync([d](RequestStatus s, auto) { d(s); }); }},
        {"RequestGetSeasonPassConfig",
         [](Done d) { S::RequestGetSeasonPassConfig([d](RequestStatus s, auto) { d(s); }); }},
        {"RequestGetSeasonPass",
         [](Done d) { S::RequestCreateRewardSummaryFromSeasonPass([d](RequestStatus s, auto) { d(s); }); }},
        {"RequestSkipSeasonPassLevel", [](Done d) { S::RequestSkipSeasonPassLevel(d); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        const auto [lines, answer] = Tracked<>(row.send);
        EXPECT_EQ(Code(std::get<0>(answer)), 800);
        EXPECT_EQ(CallerOf(std::get<0>(answer)), row.tag);
    }
    SignIn();
    ::Config::RewardTrackConfig::Clear();
    // With the configuration cleared, each request depends on this failing fetch and answers 503
    // instead of the 800 it gave while signed out.
    config.Reply<::Config::RewardTrackConfig>(Reply{.status = 503});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        const auto [lines, answer] = Tracked<>(row.send);
        EXPECT_EQ(Code(std::get<0>(answer)), 503);
    }
    // Covers both loops: neither a missing user nor a failed configuration may let a request reach
    // the track or buy-out services.
    EXPECT_EQ(Calls(kit::GetRewardTrackByOwnerPath(Me())) + Calls(kit::BUYOUT_SEASON_PASS_LEVEL_PATH), 0u);
}

}  // namespace
}  // namespace client_data::rewards::requests::test
