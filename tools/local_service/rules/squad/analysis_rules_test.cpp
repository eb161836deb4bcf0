// A player's analysis through the client's own requests on a seeded local
// world, the service clock moved by hand. The samples' one step reveals one
// skill, which every seeded player knows already; here it reveals twelve, in
// an hour, and finishing early costs 10 coins an hour, at least 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client_data/player/requests/player_requests.h"
#include "network/messages/player/analysis.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/player/player_response.h"
#include "testing/fs/temporary_folder.h"
#include "testing/local_service/changed_samples.h"
#include "testing/local_service/direct_request.h"
#include "testing/local_service/stored_records.h"
#include "testing/local_service/seeded_players.h"

namespace tools::local_service::rules {
namespace {

using client_data::player::requests::PlayerRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using test_kit::local_service::Stored;
using ::Message::Services::GameAccount::GameAccountResponse;
using ::Message::Services::Player::PlayerResponse;

// Runs against samples changed so that a claim has something to reveal and finishing has a known
// price range. The two tests of the account's own players use two of them, to show how one
// analysis affects the next.
class AnalysisRules : public ::testing::Test {
protected:
    AnalysisRules() {
        // The ids are read from the store instead of being written out, so the tests do not depend
        // on how the seeded squad is named.
        for (auto& record : world.Service().Store().Begin(world.Account())->OwnedBy(PlayerResponse::Desc(), world.Account()))
            squad.push_back(*static_cast<const PlayerResponse&>(*record).Identifier);
        EXPECT_GE(squad.size(), 2u);
    }

    RequestStatusCode Start(const std::string& id) {
        auto [status] = world.Answer<RequestStatus>(
            [&](auto callback) { PlayerRequests::RequestStartAnalysis(id, std::move(callback)); });
        return status.Code();
    }
    // Unlike the other helpers it names no player, because the client's request takes none. A
    // stage must have been started through the client first.
    RequestStatusCode Finish() {
        auto [status] = world.Answer<RequestStatus>([](auto callback) { PlayerRequests::RequestFinishAnalysis(std::move(callback)); });
        return status.Code();
    }
    RequestStatusCode Claim(const std::string& id) {
        auto [status] = world.Answer<RequestStatus>(
            [&](auto callback) { PlayerRequests::RequestClaimAnalysisProgress(id, std::move(callback)); });
        return status.Code();
    }
    // The call as any client of the account sends it: the HTTP status, or the service's own code above 600.
    int Cancel(const std::string& id) {
        return test_kit::local_service::SendDirect(world, "POST", "/api/player/cancelanalyseplayer/" + id);
    }
    std::shared_ptr<PlayerResponse> Player(const std::string& id) { return Stored<PlayerResponse>(world, id); }
    // Counts the skills whose maximum is known in the stored record. Comparing the count before
    // and after a claim shows what the claim revealed.
    std::size_t KnownMaxima(const std::string& id) {
        const auto player = Player(id);
        return static_cast<std::size_t>(std::count_if(player->Skills->begin(), player->Skills->end(),
                                                      [](const auto& skill) { return skill && skill->MaximumKnown; }));
    }

    std::int64_t Coins() { return Stored<GameAccountResponse>(world, world.Account())->Coins; }

    // Must stay declared before the world, whose initializer uses this folder's path. Members are
    // destroyed in reverse order, so the folder also outlives the world.
    test_kit::fs::TemporaryFolder samples;
    // Each change names a file, the text to find and the text to put in its place, so the searched
    // text has to match how the sample document writes it.
    test_kit::local_service::LocalWorld world{test_kit::local_service::ChangedSamples(
        samples.Path() / "samples",
        {{"config/PlayerConfig.json", "\"skillsanalyzed\": 1", "\"skillsanalyzed\": 12"},
         {"config/PlayerConfig.json", "\"finishanalysiscostrange\": {}", "\"finishanalysiscostrange\": {\"min\": 1, \"max\": 500}"}})};
    std::vector<std::string> squad;
};

TEST_F(AnalysisRules, AStageRunsItsHourIsClaimedOnceAndRevealsItsSkill) {
    const std::string& analysed = squad[0];
    // Taken before the start, so that the later comparison proves the claim revealed at least one
    // new maximum.
    const std::size_t known = KnownMaxima(analysed);
    ASSERT_EQ(Start(analysed), RequestStatusCode::HttpOK);
    const auto started = Player(analysed);
    ASSERT_TRUE(started->Analysis && started->Analysis->Progress);
    EXPECT_EQ(started->Analysis->Progress->TargetStage, 1u);
    // Both times come from the service's clock, so the length is exactly the step's hour.
    EXPECT_EQ(started->Analysis->Progress->End - started->Analysis->Progress->Start, TimeSpan::FromMinutes(60));

    // The same player gets NoChange while another gets AlreadyExists, although a single running
    // stage causes both answers.
    EXPECT_EQ(Start(analysed), RequestStatusCode::NoChange);
    EXPECT_EQ(Start(squad[1]), RequestStatusCode::AlreadyExists) << "one player under analysis at a time";
    EXPECT_EQ(Claim(analysed), RequestStatusCode::NoChange) << "claimed before its end";

    // One minute past the hour's end, so the stage is over without resting on the exact boundary.
    world.Loop().Advance(TimeSpan::FromMinutes(61));
    ASSERT_EQ(Claim(analysed), RequestStatusCode::HttpOK);
    const auto claimed = Player(analysed);
    EXPECT_FALSE(claimed->Analysis->Progress);
    EXPECT_EQ(claimed->Analysis->LastClaimedAnalysisStage, 1u);
    // The claim brings the total of known maxima up to 12 and does not add 12 to those known
    // before; a player with fewer skills ends with all of them known.
    EXPECT_EQ(KnownMaxima(analysed), std::min<std::size_t>(12, Player(analysed)->Skills->size()));
    EXPECT_LT(known, KnownMaxima(analysed));
    EXPECT_TRUE(claimed->SpecialAbilities) << "the last step shows the ability slots";
    EXPECT_EQ(Claim(analysed), RequestStatusCode::NoChange);
    EXPECT_EQ(Start(analysed), RequestStatusCode::NoChange) << "every stage is claimed";
    // Works only because the claim removed the first player's Progress; the stage having ended
    // would not have been enough.
    EXPECT_EQ(Start(squad[1]), RequestStatusCode::HttpOK) << "the next player may be analysed";
}

// Follows one player through an early finish and a claim, then a second through a start and a
// cancel. The second start depends on the first player's claim.
TEST_F(AnalysisRules, FinishingEarlyEndsTheStageNowAndCancellingDropsIt) {
    ASSERT_EQ(Start(squad[0]), RequestStatusCode::HttpOK);
    world.Loop().Advance(TimeSpan::FromMinutes(30));
    const std::int64_t coins = Coins();
    ASSERT_EQ(Finish(), RequestStatusCode::HttpOK);
    // 60 - 30 = 30 minutes are left, so the price is 0.5 * 10 = 5, which the range of 1 to 500
    // leaves as it is.
    EXPECT_EQ(Coins(), coins - 5) << "half an hour left at 10 an hour";
    const auto finished = Player(squad[0]);
    ASSERT_TRUE(finished->Analysis->Progress);
    // The end was moved from 60 minutes to the moment of the call, 30 minutes after the start, and
    // Progress is kept for the claim.
    EXPECT_EQ(finished->Analysis->Progress->End - finished->Analysis->Progress->Start, TimeSpan::FromMinutes(30));
    EXPECT_EQ(Finish(), RequestStatusCode::NoChange) << "none runs";
    // The clock has not moved since the finish: a stage ending exactly now can already be claimed.
    EXPECT_EQ(Claim(squad[0]), RequestStatusCode::HttpOK);

    ASSERT_EQ(Start(squad[1]), RequestStatusCode::HttpOK);
    EXPECT_EQ(Cancel(squad[1]), 200);
    EXPECT_FALSE(Player(squad[1])->Analysis->Progress);
    // Nothing was claimed, so the cancelled stage leaves the counter at zero.
    EXPECT_EQ(Player(squad[1])->Analysis->LastClaimedAnalysisStage, 0u);
    EXPECT_EQ(Cancel(squad[1]), 604);
}

// Goes once through the client's request and once through a direct call, so the refusal is seen
// both as a status code and as the plain HTTP number.
TEST_F(AnalysisRules, AnotherAccountsPlayerIsRefused) {
    EXPECT_EQ(Start(test_kit::local_service::SeededPlayer("market", 1)), RequestStatusCode::HttpForbidden);
    EXPECT_EQ(Cancel(test_kit::local_service::SeededPlayer("market", 1)), 403);
}

}  // namespace
}  // namespace tools::local_service::rules
