// The tactics request end to end: on the headless loop, through the request
// frame, against the loopback team service and the configuration double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/team/data/team_record_fixture.h"
#include "common/json/json_reader.h"
#include "network/core/message/network_message.h"
#include "network/messages/team/tactics.h"
#include "client_data/team/requests/team_tactics_requests.h"
#include "network/config/reward_track/reward_track_document.h"
#include "testing/client_data/headless_loop.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/reward_data/reward_service.h"

namespace client_data::team::requests::test {
namespace {

using test_kit::http::Reply;
using Formation = ::Enum::Services::Team::TeamFormation;
namespace Team = ::Message::Services::Team;

// Shared by the routes, the call counts and the lookup of sent bodies, so that all of them look at
// the same endpoint.
const std::string SET_TACTICS_PATH = "/api/team/setcurrenttactics";

// Runs a request on the loop and turns its answer, or the body it sent, into short strings and
// numbers that a table row can hold. The reward-track document, the signed-in user and the reward
// maps outlast a single test, so TearDown clears them.
class TeamTacticsRequestsTest : public data::test::TeamRecordTest {
protected:
    // The loop takes the pool over, so it starts after the fixture's blocking
    // read of the league document and ends before the fixture drains the pool.
    void SetUp() override {
        TeamRecordTest::SetUp();
        ::Config::RewardTrackConfig::Clear();
        loop.emplace();
    }
    void TearDown() override {
        loop.reset();
        callbacks::MyIdentifier::Clear();
        ::Config::RewardTrackConfig::Clear();
        // Both maps are reached through static calls and so outlive the fixture. A track left in
        // them could be found by a later test instead of its own reply.
        test_kit::player_data::EmptyMap(rewards::cache::RewardManager::OwnedRewardTracks());
        test_kit::player_data::EmptyMap(rewards::cache::RewardManager::RewardTracks());
        TeamRecordTest::TearDown();
    }
    // "<code> <formation>"
    std::string GetFormation(const std::string& id) {
        // AnswerOf supplies the callback and returns the arguments it was answered with, here the
        // status and the formation.
        const auto [status, formation] = test_kit::client_data::AnswerOf<RequestStatus, Formation>(
            *loop, [&id](TeamTacticsRequests::TacticCallback<Formation> callback) {
                TeamTacticsRequests::RequestGetTacticInTeam<Formation>(id, callback);
            });
        // The formation is written on a failure too, so "503 0" also checks that a failed answer
        // carries the zero value.
        return std::to_string(static_cast<int>(status.Code())) + " " + std::to_string(static_cast<int>(formation));
    }

    // Takes the request as a function of its callback, so that the three-argument form and the
    // enumeration overloads run through the same helper.
    int Set(const std::function<void(TeamTacticsRequests::StatusCallback)>& request) {
        const auto [status] = test_kit::client_data::AnswerOf<RequestStatus>(*loop, request);
        return static_cast<int>(status.Code());
    }
    // "<type> <current> <unlocked list or null>" of each entry of the last body sent.
    std::vector<std::string> SentEntries() {
        const auto bodies = Bodies(SET_TACTICS_PATH);
        // Calling back() on an empty vector is undefined, so this comes first. The empty result
        // then fails the caller's ElementsAre.
        if (bodies.empty()) return {};
        const auto envelope = common::json::Deserializer::Deserialize<
            network::core::message::NetworkMessage<Team::SetTeamTacticsRequest>>(bodies.back());
        std::shared_ptr<Team::SetTeamTacticsRequest> sent;
        if (envelope) envelope->TryGetContent(sent);
        std::vector<std::string> entries;
        // An ASSERT macro needs a function returning void, so the failure is recorded here and the
        // next line leaves before a null pointer is followed.
        EXPECT_TRUE(sent && sent->Tactics && sent->Tactics->GenericTactics) << bodies.back();
        if (!sent || !sent->Tactics || !sent->Tactics->GenericTactics) return entries;
        for (const auto& entry : *sent->Tactics->GenericTactics) {
            // An absent list prints "null" and an empty one "0", which keeps the two apart in the
            // expected strings.
            entries.push_back(std::to_string(static_cast<int>(entry->Type)) + " " + std::to_string(entry->Current) + " " +
                              (entry->Unlocked ? std::to_string(entry->Unlocked->size()) : "null"));
        }
        return entries;
    }

    // Optional, so that SetUp and TearDown decide when the loop starts and ends. A plain member
    // would already be built with the fixture object, before SetUp runs.
    std::optional<test_kit::client_data::HeadlessLoop> loop;
};

// The rows fail at different points: the setting is missing, the team read fails, or the document
// fails before the team is read. The count of team reads tells the last two apart, as both answer
// "503 0".
TEST_F(TeamTacticsRequestsTest, TheSettingOfTheTypeIsReadFromTheTeamAfterTheRewardTrackDocument) {
    struct Row {
        const char* name;
        std::optional<Reply> team;  // none: the tactics without a formation entry
        std::optional<std::uint32_t> formation;
        Reply rewardTrack;
        std::string answer;
        std::size_t teamReads;
    };
    // A response without definitions is enough here, because the request needs the document to
    // load but its body does not use the content.
    const Reply rewardTrack = Reply{.body = test_kit::config::ConfigServiceDouble::EnvelopeOf(
                                        std::vector{std::make_shared<::Config::RewardTrackConfigResponse>()})};
    const std::vector<Row> rows{
        {"a fetched team", std::nullopt, 3u, rewardTrack, "200 3", 1},
        {"a team without the setting", std::nullopt, std::nullopt, rewardTrack, "400 0", 1},
        {"a team that cannot be fetched", Reply{.status = 503}, std::nullopt, rewardTrack, "503 0", 1},
        {"no reward-track document", std::nullopt, 3u, Reply{.status = 503}, "503 0", 0},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new id for each row means a team held from an earlier row cannot answer, and the calls
        // to its path count from zero. The index is raised here, so the record below uses index -
        // 1: the first row asks for "t0" and is served "t0".
        const std::string id = Id("t" + std::to_string(index++));
        ::Config::RewardTrackConfig::Clear();
        // The document was cleared just before, so the request has to load it again and meets this
        // row's reply. With the earlier copy still held, the last row would answer "200 3" instead
        // of "503 0".
        config.Reply<::Config::RewardTrackConfig>(row.rewardTrack);
        const std::string path = test_kit::player_data::GetTeamPath({id});
        service.Route(path, row.team ? *row.team
                                     : test_kit::player_data::Answer(std::vector{TeamRecord("t" + std::to_string(index - 1),
                                                                                           row.formation)}));
        EXPECT_EQ(GetFormation(id), row.answer);
        EXPECT_EQ(Calls(path), row.teamReads);
    }
}

// Four manager levels of 10 each; level index 2 unlocks value 2 of every kind.
std::shared_ptr<::Config::RewardTrackConfig> TacticsDocument(test_kit::config::ConfigServiceDouble& config) {
    std::vector<test_kit::reward_data::TrackLevel> levels(4, test_kit::reward_data::TrackLevel{.need = 10});
    // The numbers 0 to 7 cover the eight kinds, the same numbers that the set test expects as the
    // sent types.
    for (std::int32_t type = 0; type < 8; ++type) {
        levels[2].unlocks.push_back({.tactics = {{static_cast<::Enum::Services::Team::TacticsType>(type), {2}}}});
    }
    auto document = test_kit::reward_data::RewardTrackDocument(test_kit::reward_data::ManagerLevelTrack(levels));
    auto answer = std::make_shared<::Config::RewardTrackConfigResponse>();
    // The served response shares the definitions of the returned document, so a test can build its
    // expected progress from the data the request has loaded.
    answer->Definitions = document->Definitions;
    config.Answer<::Config::RewardTrackConfig>(answer);
    return document;
}

// The read has three steps after the document: tactics, track and progress. One row passes them
// all and the other three each fail at a different step, with a different code, so the code shows
// which step answered.
TEST_F(TeamTacticsRequestsTest, TheTacticsComeWithWhatTheManagerLevelUnlocks) {
    using R = TeamTacticsRequests;
    // The read goes through the user's own team, so there has to be a signed-in user before the
    // first request.
    callbacks::MyIdentifier::Set(Id("me"));
    const auto document = TacticsDocument(config);
    // Every kind at 1 of the values 0 and 1.
    std::vector<test_kit::player_data::TacticsEntry> entries;
    for (std::int32_t type = 0; type < 8; ++type) {
        entries.push_back({static_cast<::Enum::Services::Team::TacticsType>(type), 1, {0, 1}});
    }
    auto team = TeamRecord("me");
    team->Tactics = test_kit::player_data::Tactics(entries);
    // The count is 5 where a level needs 10, so not even the first level is complete. The lifetime
    // may be negative, which yields a record that has expired before it is served.
    const auto track = [this](platform::time::TimeSpan validFor) {
        auto record = test_kit::reward_data::TrackRecord({.identifier = Id("level-track"),
                                                          .definitionId = "manager_level",
                                                          .count = 5,
                                                          .expirationTime = network::core::time::ServerTime::UtcNow() + validFor,
                                                          .owner = Id("me")});
        record->Timestamp = network::core::time::ServerTime::UtcNow();
        return test_kit::player_data::Answer(std::vector{record});
    };
    const Reply valid = track(platform::time::TimeSpan::FromDays(1));
    // Expired as it arrives: found, then refused when its progress is read.
    const Reply expired = track(-platform::time::TimeSpan::FromDays(1));
    struct Row {
        const char* name;
        Reply team;
        Reply tracks;
        // The replies to reads of the track by its id, in order. Their number is also the number
        // of such reads expected, so an empty list means none.
        std::vector<Reply> trackReads;
        int code;
    };
    const Reply myTeam = test_kit::player_data::Answer(std::vector{team});
    // In the last row the track found by owner is expired and is read again by id: the first read
    // returns it still expired and the second fails with 504, which becomes the answer.
    const std::vector<Row> rows{
        {"all read", myTeam, valid, {}, 200},
        {"the tactics", Reply{.status = 503}, valid, {}, 503},
        {"the track, after the tactics", myTeam, Reply{.status = 502}, {}, 502},
        {"the progress, after the tactics", myTeam, expired, {expired, Reply{.status = 504}}, 504},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The reset and the cleared caches make each row fetch anew and count its calls from zero.
        // They come before the routes, which the reset would otherwise undo.
        service.Reset();
        network::cache::registry::CacheManager::ClearAllCaches();
        service.Route(test_kit::player_data::GetTeamPath({Id("me")}), row.team);
        service.Route(test_kit::reward_data::GetRewardTrackByOwnerPath(Id("me")), row.tracks);
        if (!row.trackReads.empty()) {
            service.Route(test_kit::reward_data::GetRewardTrackPath({Id("level-track")}), row.trackReads);
        }
        const auto [status, tactics] =
            test_kit::client_data::AnswerOf<RequestStatus, containers::TeamTacticsDataContainer>(*loop,
                                                                                                &R::RequestGetTeamTactics);
        EXPECT_EQ(static_cast<int>(status.Code()), row.code);
        EXPECT_EQ(Calls(test_kit::reward_data::GetRewardTrackPath({Id("level-track")})), row.trackReads.size());
        if (row.code != 200) {
            // A failure still answers with a container whose Values pointer can be followed; its
            // list is empty.
            EXPECT_TRUE(tactics.LongShoot().Values->empty()) << "the empty record";
            continue;
        }
        const auto& longShoot = tactics.LongShoot();
        EXPECT_EQ(longShoot.Type, ::Enum::Services::Team::TacticsType::LONG_SHOOT);
        EXPECT_EQ(static_cast<int>(longShoot.Selected()), 1);
        // The team holds the values 0 and 1 and the level track adds 2, which makes three.
        ASSERT_EQ(longShoot.Values->size(), 3u);
        // Index 2 is the value 2, the one that comes from the level track and not from the team's
        // own unlocked list.
        const auto& locked = (*longShoot.Values)[2].ManagerLevelUnlock;
        EXPECT_TRUE(locked.IsLocked()) << "level 3 is not reached at 5";
        // The unlock sits at index 2 of the levels, and levels are counted from 1 here, which
        // gives 3.
        EXPECT_EQ(locked.UnlockManagerLevel(), 3);
        // The expected progress is built from the served document and the track's count of 5, so
        // this checks that both reached the container.
        EXPECT_EQ(locked.ManagerLevelProgress(), rewards::progress::ManagerLevelProgressDataContainer(
                                                     std::shared_ptr<const ::Config::RewardTrackConfig>(document), 5u));
    }

    ::Config::RewardTrackConfig::Clear();
    config.Reply<::Config::RewardTrackConfig>(Reply{.status = 503});
    // Counted beforehand because the last row has already read this team. The check is that the
    // number does not grow, not that it is zero.
    const std::size_t teamReads = Calls(test_kit::player_data::GetTeamPath({Id("me")}));
    const auto [noDocument, none] =
        test_kit::client_data::AnswerOf<RequestStatus, containers::TeamTacticsDataContainer>(*loop, &R::RequestGetTeamTactics);
    EXPECT_EQ(static_cast<int>(noDocument.Code()), 503);
    EXPECT_EQ(Calls(test_kit::player_data::GetTeamPath({Id("me")})), teamReads) << "the body does not run";
}

// The expected strings give type, current value and unlocked list. Matching exactly one entry
// shows that a set does not send the other kinds along.
TEST_F(TeamTacticsRequestsTest, ASetTacticSendsOneEntryOfItsKindAndPassesTheStatusOn) {
    namespace E = ::Enum::Services::Team;
    using R = TeamTacticsRequests;
    callbacks::MyIdentifier::Set(Id("me"));
    service.Route(test_kit::player_data::GetTeamPath({Id("me")}), test_kit::player_data::Answer(std::vector{TeamRecord("me")}));
    service.Route(SET_TACTICS_PATH, test_kit::player_data::Answer(std::vector{TeamRecord("me")}));
    struct Row {
        const char* name;
        std::function<void(R::StatusCallback)> request;
        std::string sent;
    };
    // The first row uses the three-argument form, with a number passed on unchecked: PASS and 99
    // give "3 99 null". The others go through the overloads, one for each kind from 0 to 7.
    const std::vector<Row> rows{
        {"a kind and a value, not unlocked or valid for it",
         [](R::StatusCallback c) { R::RequestSetTeamTactic(E::TacticsType::PASS, 99u, c); }, "3 99 null"},
        {"formation", [](R::StatusCallback c) { R::RequestSetTeamTactic(E::TeamFormation::FORMATION_42121, c); }, "0 16 null"},
        {"mentality", [](R::StatusCallback c) { R::RequestSetTeamTactic(static_cast<E::StrategyMentality>(3), c); }, "1 3 null"},
        {"tackle", [](R::StatusCallback c) { R::RequestSetTeamTactic(static_cast<E::StrategyTackle>(2), c); }, "2 2 null"},
        {"pass", [](R::StatusCallback c) { R::RequestSetTeamTactic(E::StrategyPass::LEFT_SIDE, c); }, "3 3 null"},
        {"passing tempo", [](R::StatusCallback c) { R::RequestSetTeamTactic(static_cast<E::StrategyPassingTempo>(1), c); },
         "4 1 null"},
        {"long pass", [](R::StatusCallback c) { R::RequestSetTeamTactic(E::StrategyLongPass::LONG, c); }, "5 2 null"},
        {"long shot", [](R::StatusCallback c) { R::RequestSetTeamTactic(E::StrategyLongShoot::SOMETIMES, c); }, "6 1 null"},
        {"pressure", [](R::StatusCallback c) { R::RequestSetTeamTactic(static_cast<E::StrategyPressure>(2), c); }, "7 2 null"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Set(row.request), 200);
        // The last body sent is the one read back, so each row sees its own request although the
        // service is not reset between them.
        EXPECT_THAT(SentEntries(), ::testing::ElementsAre(row.sent));
    }

    // The new reply replaces the route set above; the refusal has to come back unchanged.
    service.Route(SET_TACTICS_PATH, Reply{.status = 409});
    EXPECT_EQ(Set([](R::StatusCallback c) { R::RequestSetTeamTactic(E::StrategyLongShoot::OFTEN, c); }), 409)
        << "the service refused";

    callbacks::MyIdentifier::Clear();
    // Taken after signing out and before the request, so that an equal count afterwards shows that
    // no set call went out and that 800 is not a reply of that route.
    const std::size_t sent = Calls(SET_TACTICS_PATH);
    EXPECT_EQ(Set([](R::StatusCallback c) { R::RequestSetTeamTactic(E::StrategyLongShoot::OFTEN, c); }), 800)
        << "signed out there is no team";
    EXPECT_EQ(Calls(SET_TACTICS_PATH), sent);
}

}  // namespace
}  // namespace client_data::team::requests::test
