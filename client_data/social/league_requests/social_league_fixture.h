#pragma once
// What the social league request tests share: the other users' fixture with
// the social and challenge documents, the user "me" signed in, memberships
// and groups served, and a journal of answers and group-changed deliveries
// in the order the main thread saw them.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/social/friends/other_users_fixture.h"
#include "client_data/social/league_requests/social_league_requests.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/social/social_document.h"
#include "network/core/time/server_time.h"
#include "testing/client_data/request_answers.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/social/social_makers.h"
#include "testing/social/social_texts.h"

namespace client_data::social::league_requests::test {

namespace SocialLeague = ::Message::Services::SocialLeague;
using network::core::status::RequestStatus;
using R = SocialLeagueRequests;

// Answers and OnSocialLeagueGroupChanged deliveries as lines ("answer 200",
// "event"), in the order they ran; each must run on the thread that made it.
class Journal {
public:
    Journal() { events::SubscribableEventManager::OnSocialLeagueGroupChanged().Subscribe(sink_, &Sink::On); }
    ~Journal() { events::SubscribableEventManager::OnSocialLeagueGroupChanged().Desubscribe(sink_, &Sink::On); }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    R::StatusCallback Callback() const {
        return [sink = sink_](RequestStatus status) { sink->Add("answer " + std::to_string(test_kit::client_data::Code(status))); };
    }
    std::vector<std::string> Lines() const {
        std::lock_guard guard(sink_->lock);
        return sink_->lines;
    }
    std::size_t Count() const { return Lines().size(); }
    bool OnMainThread() const {
        std::lock_guard guard(sink_->lock);
        return sink_->offThread == 0;
    }

private:
    struct Sink {
        void On() { Add("event"); }
        void Add(std::string line) {
            std::lock_guard guard(lock);
            if (std::this_thread::get_id() != main) ++offThread;
            lines.push_back(std::move(line));
        }
        std::mutex lock;
        std::vector<std::string> lines;
        int offThread = 0;
        const std::thread::id main = std::this_thread::get_id();
    };
    std::shared_ptr<Sink> sink_ = std::make_shared<Sink>();
};

class SocialLeagueRequestsTest : public friends::test::OtherUsersTest {
protected:
    void SetUp() override {
        OtherUsersTest::SetUp();
        config.Answer<::Config::SocialConfig>(social);
        config.Answer<::Config::ChallengeConfig>(challenge);
    }

    static void SignIn() { callbacks::MyIdentifier::Set("me"); }

    // `userId`'s membership in `groupId` (none: in no group).
    void ServeMembership(const std::string& userId, std::optional<std::string> groupId,
                         std::optional<std::vector<std::optional<std::string>>> unclaimedPacks = std::nullopt) {
        auto membership = test_kit::social::Membership(userId, std::move(groupId), std::move(unclaimedPacks));
        membership->Timestamp = network::core::time::ServerTime::UtcNow();
        Serve(test_kit::social::GET_SOCIAL_GROUP_USER_PATH + userId, std::vector{membership});
    }
    // `group` at its own read, stamped now on the server clock.
    void ServeGroup(const std::shared_ptr<SocialLeague::SocialGroupResponse>& group) {
        group->Timestamp = network::core::time::ServerTime::UtcNow();
        Serve(test_kit::social::GET_SOCIAL_GROUP_PATH + *group->Identifier, std::vector{group});
    }
    // Group `id` of members `ids` with their teams and maker accounts, as
    // the full group record reads them.
    void ServeFullGroup(const std::string& id, const std::vector<std::string>& ids) {
        std::vector<std::shared_ptr<SocialLeague::SocialGroupMemberResponse>> members;
        std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>> teams;
        for (const std::string& member : ids) {
            members.push_back(test_kit::social::Member(member));
            teams.push_back(test_kit::player_data::Team(member, "Team " + member));
            Serve(test_kit::social::GET_ACCOUNT_BY_GAME_ACCOUNT_PATH + member,
                  std::vector{test_kit::social::MakerAccount("mk-" + member, member, "anna", "berg")});
        }
        ServeGroup(test_kit::social::Group(id, members));
        Serve(test_kit::player_data::GetTeamPath(ids), teams);
    }
    static std::shared_ptr<SocialLeague::SocialGroupInviteResponse> Invite(
        std::string id, std::string owner, std::string groupId, std::string userId,
        ::Enum::Services::Social::FriendRequestState state = ::Enum::Services::Social::FriendRequestState::PENDING) {
        auto invite = std::make_shared<SocialLeague::SocialGroupInviteResponse>();
        invite->Identifier = std::move(id);
        invite->Owner = std::move(owner);
        invite->SocialGroupId = std::move(groupId);
        invite->UserId = std::move(userId);
        invite->State = state;
        return invite;
    }
    void ServeInvites(const std::vector<std::shared_ptr<SocialLeague::SocialGroupInviteResponse>>& invites,
                      const std::string& userId = "me") {
        Serve(test_kit::social::GET_SOCIAL_GROUP_INVITE_BY_USER_PATH + userId, invites);
    }

    // Runs `request` with the journal's callback until `lines` lines came,
    // then a few frames more for anything late.
    template <class Request>
    std::vector<std::string> Journaled(Journal& journal, std::size_t lines, Request request) {
        request(journal.Callback());
        EXPECT_TRUE(loop.WaitUntil([&] { return journal.Count() >= lines; }));
        Settle();
        for (int i = 0; i < 3; ++i) loop.Frame();
        EXPECT_TRUE(journal.OnMainThread());
        return journal.Lines();
    }

    const std::shared_ptr<::Config::SocialConfigResponse> social = test_kit::social::SocialDocument(3);
    const std::shared_ptr<::Config::ChallengeConfigResponse> challenge = test_kit::social::ChallengeDocument(
        test_kit::social::kStart + SERVER_OFFSET - platform::time::TimeSpan::FromHours(1), 90, 30);
};

}  // namespace client_data::social::league_requests::test
