// The reward requests end to end: on the headless loop, through the request
// frame, against the loopback reward-track, game-account, inventory-item,
// player and league services and the configuration double. The frame of
// every request, then the manager level.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/rewards/requests/reward_requests_e2e_fixture.h"

namespace client_data::rewards::requests::test {
namespace {

// ---- the frame ----

struct FrameRow {
    // The name expected as the caller in the status and in the "triggered" line. It need not be
    // the function's name: RequestClaimFirstReward runs as "RequestClaimSpecificReward".
    std::string tag;
    // The flag expected at the end of the "triggered" and "finished" lines; in FrameRows only the
    // Async form sets it.
    bool discrete;
    // Sends the request; every value but the status is dropped.
    std::function<void(std::function<void(RequestStatus)>)> send;
};

// `Callback` appears only as the return type, so callers must name it. The generic lambda accepts
// whatever values that type passes after the status, which lets requests with different answers
// share one row type.
template <class Callback>
Callback Forward(std::function<void(RequestStatus)> done) {
    return [done](RequestStatus status, auto&&...) { done(std::move(status)); };
}

std::vector<FrameRow> FrameRows() {
    using Done = std::function<void(RequestStatus)>;
    // Captured by copy in the rows that use it, since they are called after this function has
    // returned.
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

// The two documents fail with different codes, so the code shows which one a request reported: 502
// from the packs for the requests that answer with contents, 503 from the reward tracks for the
// rest. Both are cleared first, as a document already loaded would be used in place of the failing
// reply.
TEST_F(RewardRequestsE2ETest, AFailedBundleEndsEveryRequestWithItsCodeUnderItsTagAndSendsNothing) {
    SignIn();
    ::Config::RewardTrackConfig::Clear();
    ::Config::PackConfig::Clear();
    config.Reply<::Config::RewardTrackConfig>(Reply{.status = 503});
    config.Reply<::Config::PackConfig>(Reply{.status = 502});
    for (const FrameRow& row : FrameRows()) {
        SCOPED_TRACE(row.tag);
        const auto [lines, answer] = Tracked<>(row.send);
        // Both claim rows share one tag and so fall in this group.
        // RequestGetRewardByClaimReference does not: it is expected to end with 503.
        const bool content = row.tag == "RequestClaimSpecificReward" || row.tag == "RequestRedeemPromoCode";
        EXPECT_EQ(Code(std::get<0>(answer)), content ? 502 : 503);
        EXPECT_EQ(CallerOf(std::get<0>(answer)), row.tag);
        // A start and end between two deliveries leave only the finish notice.
        const std::string flag = row.discrete ? "true" : "false";
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "finished " + flag);
        // If the start was delivered on its own, there must be exactly two lines in this order,
        // for example "triggered RequestGetMission false" and then "finished false".
        if (lines.size() > 1) {
            EXPECT_THAT(lines, ElementsAre("triggered " + row.tag + " " + flag, "finished " + flag));
        }
    }
    // Neither the claim, redeem and abort calls nor the read of the user's track list was made, so
    // the failure ended each request before its body got to the services.
    EXPECT_EQ(Calls(kit::CLAIM_REWARD_PATH) + Calls(REDEEM_PATH) + Calls(kit::ABORT_REWARD_TRACK_PATH), 0u);
    EXPECT_EQ(Calls(kit::GetRewardTrackByOwnerPath(Me())), 0u);
}

// SignIn is left out on purpose. The rows fall into three groups with their own code or caller;
// the mission, team progress, claim and abort rows are in none of them and are held only to
// answering exactly once, which Tracked checks.
TEST_F(RewardRequestsE2ETest, SignedOutTheMyFormsAnswer401UnderMyAndTheUncheckedOwnTrackRequestsFail) {
    for (const FrameRow& row : FrameRows()) {
        SCOPED_TRACE(row.tag);
        const auto [lines, answer] = Tracked<>(row.send);
        // A prefix match, which takes in the plain and the Async progress forms. These are turned
        // away before the request frame starts, hence the caller "My" and no event lines.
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

// Each read is refused with code 703 and a named amount of 25. Whether that amount is still in the
// final status tells a step that passes its status on from one that answers with the code alone.
TEST_F(RewardRequestsE2ETest, AValidatedStepAnswersItsCodeAloneAndAStepHandedOnKeepsItsValues) {
    SignIn();
    // The refusals come after SignIn because SignIn routes the game account itself, and its good
    // answer would otherwise be the one in force.
    service.Route(kit::GetRewardTrackByOwnerPath(Me()), Refusal());
    service.Route(kit::GetRewardTrackByOwnerPath(Id("rival")), Refusal());
    service.Route(kit::GetRewardTrackPath({Id("unread")}), Refusal());
    service.Route(GET_GAME_ACCOUNT_PATH + Me(), Refusal());
    struct Row {
        FrameRow request;
        // True where the amount must survive in the status, false where only the code may.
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
        // Compared for equality, so a row with `asIs` false fails if the amount does come through.
        EXPECT_EQ(HasAmount(std::get<0>(answer)), row.asIs);
        EXPECT_EQ(CallerOf(std::get<0>(answer)), row.request.tag);
    }
    // The refused read still leaves an entry for the identifier in the map, so finding one there
    // does not mean that the track was ever loaded.
    EXPECT_TRUE(cache::RewardManager::RewardTracks()->Contains(Id("unread"))) << "the mission's entry is made";
}

// ---- the manager level ----

TEST_F(RewardRequestsE2ETest, TheManagerLevelTrackWithTheAbortOfferAndTiers) {
    SignIn();
    // The mission listed beside it shows that the manager-level track is picked out by its
    // definition. The needs add up: a count of 15 covers the first 10 but not 10 + 20 = 30, so one
    // level is achieved.
    ServeOwned({TrackOf("ml", "manager_level", 15, 3), TrackOf("m", "mission", 0, 2, {}, {})});
    const auto [status, track] =
        Answer<records::ManagerLevelTrackDataContainer>("RequestGetManagerLevelTrack", [](auto callback) {
            R::RequestGetManagerLevelTrack(callback);
        });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(track.RewardTrack().TrackIdentifier(), Id("ml"));
    EXPECT_EQ(track.RewardTrack().LevelAchieved(), 1);
    // The cost is the document's AbortMissionCostCoins, 25; its free-abort interval of 0 minutes
    // means no free use is offered.
    EXPECT_EQ(track.AbortMissionData().CoinCost, 25u);
    EXPECT_FALSE(track.AbortMissionData().HasFreeUse);
    EXPECT_EQ(track.Config().Tiers().size(), 2u);

    // Without a manager-level track the step's code alone.
    ServeOwned({TrackOf("m", "mission", 0, 2)}, Id("other"));
    const auto [code, none] = Answer<progress::ManagerLevelProgressDataContainer>(
        "RequestGetManagerLevelProgress",
        [this](auto callback) { R::RequestGetManagerLevelProgress(Id("other"), callback); });
    // The list itself is served without error, so 704 stands for a list that has no manager-level
    // track in it, and the progress comes back default-built.
    EXPECT_EQ(Code(code), 704);
    EXPECT_EQ(none, progress::ManagerLevelProgressDataContainer());
}

// The two teams have different counts so that their progress can't be mixed up: 35 covers 10 + 20
// = 30 but not 60, which gives level 2, while the rival's 12 covers only the first 10, which gives
// level 1.
TEST_F(RewardRequestsE2ETest, TheProgressOfAGivenTeamAndOfTheSignedInTeam) {
    SignIn();
    ServeOwned({TrackOf("ml", "manager_level", 35, 3)});
    ServeOwned({TrackOf("ml2", "manager_level", 12, 3, {}, Id("rival"))}, Id("rival"));
    // Checked before the request, as otherwise the entry found afterwards could have been there
    // all along.
    EXPECT_FALSE(cache::RewardManager::OwnedRewardTracks()->Contains(Id("rival")));
    const auto [status, rival] = Answer<progress::ManagerLevelProgressDataContainer>(
        "RequestGetManagerLevelProgress",
        [this](auto callback) { R::RequestGetManagerLevelProgress(Id("rival"), callback); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(rival.AchievedLevel(), 1);
    EXPECT_TRUE(cache::RewardManager::OwnedRewardTracks()->Contains(Id("rival"))) << "made on demand";

    // Both forms must give the same progress and differ in the tag they run under, which is also
    // the tag the answer is awaited by.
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

}  // namespace
}  // namespace client_data::rewards::requests::test
