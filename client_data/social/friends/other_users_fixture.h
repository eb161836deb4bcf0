/*
 * Stages a test in which other users exist as prepared service answers, and gives the record that
 * should come out of them. SetUp answers the league, team, player and reward track configs; a test
 * then describes its users, passes them to ServeUsers, runs the code under test and compares the
 * result with Expected. Configs hands over the same four documents directly, for code that takes
 * them as an argument. The fields leagueDocument and rewards feed these paths together, so a
 * change to either has to suit the served answers and the expected record alike.
 */
#pragma once
// What the tests of other users' team records share: the social fixture with
// the four documents a team record reads, and the services' answers about
// other users: their teams (one bulk read) and game accounts (one bulk
// read), each team's one player, maker account and manager-level track.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/social/friends/friend_list_data.h"
#include "client_data/user/data/user_manager.h"
#include "network/config/league/league_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/team/team_document.h"
#include "network/core/time/server_time.h"
#include "network/messages/game_account/game_account.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/player_data/squad.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/reward_data/reward_service.h"
#include "testing/social/social_fixture.h"
#include "testing/social/social_makers.h"
#include "testing/social/social_texts.h"

namespace client_data::social::friends::test {

namespace kit = test_kit::player_data;
using network::core::status::RequestStatus;

using test_kit::player_data::GET_GAME_ACCOUNT_PATH;

// Another user as the services describe them.
struct OtherUser {
    // Seeds the other names: id "u1" gives team "Team u1", player "u1-p0", maker account "mk-u1"
    // and track "ml-u1". Two users in one test need different ids, or their routes fall on the
    // same paths.
    std::string id;
    // SetUp adds gold and iron to the league document, and Expected treats whatever isn't gold as
    // iron, so a third league needs a change in both.
    std::string league = "gold";
    // The one player's skill; the team's average is its whole part.
    double skill = 60;
    // None: no maker account (704).
    std::optional<std::string> firstName = "anna";
    // Expected writes the short name out as A. Berg, so another last name, or a first name with
    // another initial, needs its own expected record.
    std::string lastName = "berg";
    // The manager-level track's count.
    std::uint32_t progress = 15;
};

class OtherUsersTest : public test_kit::social::SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        leagueDocument = kit::LeagueWithSeasons({test_kit::social::kStart});
        leagueDocument->Leagues->push_back(League("gold", "Gold", "#ffd700"));
        leagueDocument->Leagues->push_back(League("iron", "Iron", "#444444"));
        config.Answer<::Config::LeagueConfig>(leagueDocument);
        auto teamDocument = std::make_shared<::Config::TeamConfigResponse>();
        teamDocument->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
        // With one best player the average is that player's own skill, which lets Expected work
        // from the skill field alone. Configs sets the same number; change both together.
        teamDocument->AverageSkill->BestPlayers = 1;
        config.Answer<::Config::TeamConfig>(teamDocument);
        config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(kit::SquadPlayerConfig()));
        auto rewardDocument = std::make_shared<::Config::RewardTrackConfigResponse>();
        rewardDocument->Definitions = rewards->Definitions;
        config.Answer<::Config::RewardTrackConfig>(rewardDocument);
    }
    void TearDown() override {
        SocialTest::TearDown();
        // These caches are reached through static calls and outlive the fixture object, so entries
        // left in them could be found by a later test that uses the same ids.
        kit::EmptyMap(rewards::cache::RewardManager::OwnedRewardTracks());
        kit::EmptyMap(rewards::cache::RewardManager::RewardTracks());
        kit::EmptyMap(user::UserManager::Users());
        ::Config::RewardTrackConfig::Clear();
        ::Config::TeamConfig::Clear();
        ::Config::PlayerConfig::Clear();
    }

    static std::shared_ptr<::Config::LeagueValues> League(std::string id, std::string name, std::string color) {
        auto league = std::make_shared<::Config::LeagueValues>();
        league->Identifier = std::move(id);
        league->Name = std::move(name);
        league->PrimaryColor = std::move(color);
        return league;
    }

    // The documents as the requests fetch them, built here.
    FriendConfigs Configs() const {
        auto team = std::make_shared<::Config::TeamConfig>();
        team->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
        team->AverageSkill->BestPlayers = 1;
        // Dereferences leagueDocument, so SetUp must have run. Leagues that a test adds to it
        // before this call are included.
        return FriendConfigs(rewards, kit::SquadPlayerConfig(), team, ::Config::LeagueConfig::FromResponse(*leagueDocument));
    }

    // Serves `users`' teams and game accounts in one read each (in this
    // order), and each user's player, maker account and manager-level track.
    void ServeUsers(const std::vector<OtherUser>& users) {
        // Both bulk paths are built from this list, so its order is part of the contract: the code
        // under test has to ask for the ids in the order in which the test lists its users.
        std::vector<std::string> ids;
        std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>> teams;
        std::vector<std::shared_ptr<::Message::Services::GameAccount::GameAccountResponse>> accounts;
        for (const OtherUser& user : users) {
            ids.push_back(user.id);
            auto team = kit::Team(user.id, "Team " + user.id);
            team->Timestamp = network::core::time::ServerTime::UtcNow();
            team->League = std::make_shared<::Message::Services::Team::TeamLeagueData>();
            team->League->CurrentId = user.league;
            teams.push_back(team);
            auto account = std::make_shared<::Message::Services::GameAccount::GameAccountResponse>();
            account->Identifier = user.id;
            account->Timestamp = network::core::time::ServerTime::UtcNow();
            accounts.push_back(account);
            ServeOne(user);
        }
        service.Route(kit::GetTeamPath(ids), kit::Answer(teams));
        service.Route(kit::IdsPath(GET_GAME_ACCOUNT_PATH, ids), kit::Answer(accounts));
    }
    void ServeOne(const OtherUser& user) {
        const std::string player = user.id + "-p0";
        auto record = kit::MemberRecord(player, user.id, {.skill = user.skill});
        // One record answers both the search by owner and the read by player id, so the two can't
        // disagree about the skill.
        service.Route(kit::GetPlayerByOwnerPath(user.id), kit::Answer(std::vector{record}));
        service.Route(kit::GetPlayerPath({player}), kit::Answer(std::vector{record}));
        const std::string accountPath = test_kit::social::GET_ACCOUNT_BY_GAME_ACCOUNT_PATH + user.id;
        if (user.firstName) {
            Serve(accountPath, std::vector{test_kit::social::MakerAccount("mk-" + user.id, user.id, user.firstName,
                                                                          user.lastName)});
        } else {
            Refuse(accountPath, 704);
        }
        // The track runs out 48 hours after kStart, not after the current time, so a test that
        // moves its clock further than that is left with an expired track.
        auto track = test_kit::reward_data::TrackRecord({.identifier = "ml-" + user.id,
                                                         .definitionId = "manager_level",
                                                         .count = user.progress,
                                                         .expirationTime = test_kit::social::kStart +
                                                                           platform::time::TimeSpan::FromHours(48),
                                                         .owner = user.id});
        track->Timestamp = network::core::time::ServerTime::UtcNow();
        service.Route(test_kit::reward_data::GetRewardTrackByOwnerPath(user.id), kit::Answer(std::vector{track}));
    }

    // The record ServeUsers describes.
    TeamSearchTeamDataContainer Expected(const OtherUser& user) const {
        const bool gold = user.league == "gold";
        // The cast drops the fraction: a skill of 60.9 expects 60. Without a maker account the
        // manager's name is expected to be blank.
        return TeamSearchTeamDataContainer(
            user.id, "Team " + user.id, static_cast<std::int32_t>(user.skill),
            user.firstName ? "A. Berg" : "",
            rewards::progress::ManagerLevelProgressDataContainer(rewards::cache::RewardTrackRecord(rewards), user.progress),
            gold ? "Gold" : "Iron", gold ? "#ffd700" : "#444444");
    }

    // Requests to every other user's service, but the social one.
    std::size_t OtherUserCalls() const {
        // Goes by the text of the target: of three recorded requests, one with /api/social/ in its
        // target, two are counted.
        std::size_t calls = 0;
        for (const auto& request : service.Requests()) {
            if (request.target.find("/api/social/") == std::string::npos) ++calls;
        }
        return calls;
    }

    std::shared_ptr<::Config::LeagueConfigResponse> leagueDocument;
    // Made with the fixture object and so ready before SetUp, which takes its definitions from
    // here. Its three steps need 10 each, 30 in all.
    std::shared_ptr<::Config::RewardTrackConfig> rewards = test_kit::reward_data::RewardTrackDocument(
        test_kit::reward_data::ManagerLevelTrack({{.need = 10}, {.need = 10}, {.need = 10}}));
};

}  // namespace client_data::social::friends::test
