/*
 * Puts scripted trackers behind the request code, so that a test decides what each tracker
 * answers. Owned builds a tracker message, keeps it in the script of its id and adds it to the
 * list the loopback service returns for the user. When a request reads that list, the challenge
 * map calls the creator set in SetUp, which ties the new entry to the same script. Test and entry
 * therefore share one script, and a field changed between two requests changes the next answer.
 * AnswerOf runs a request on the loop and hands back its status and values.
 */
#pragma once
// The fixture of the challenge request tests: the tracker fixture (the user
// signed in, the loopback services, the leaderboard document), the headless
// loop, the documents the requests ask for, and a user's list over scripted
// trackers, which the challenge map makes in place of its own while the
// test runs.

#include "client_data/challenge/requests/challenge_requests.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/challenge/trackers/owned_challenge_data.h"
#include "client_data/challenge/trackers/tracker_test_fixture.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/social/social_document.h"
#include "network/core/time/server_time.h"
#include "network/messages/challenge_match_maker/challenges.h"
#include "testing/cache/recording_map_listener.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/held_answers.h"
#include "testing/client_data/request_answers.h"
#include "testing/config/challenge_samples.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/translation_map.h"
#include "testing/routing/routing_conformance.h"

namespace client_data::challenge::requests::test {

using network::cache::registry::CacheManager;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::client_data::CallbackRecorder;
using test_kit::client_data::Code;
using test_kit::client_data::Listed;
using test_kit::client_data::TaggedAnswerOf;
using trackers::ChallengeDataBase;
using trackers::ChallengeManager;
using trackers::ChallengeTrackerResponse;
using trackers::OwnedChallengeData;
using trackers::ScriptedTracker;
using trackers::TrackerScript;
using R = ChallengeRequests;
using Info = R::Info;
using Matchup = records::ChallengeBracketMatchupDataContainer;
using TrackerPtr = std::shared_ptr<ChallengeTrackerResponse>;

inline const std::string BY_USER_PATH = "/api/challengematchmaker/getchallengetrackersbyuser/";
inline const std::string JOIN_PATH = "/api/challengematchmaker/joinchallengematchmaker";
inline const std::string LEAVE_PATH = "/api/challengematchmaker/leavechallengematchmaker/";

class ChallengeRequestTest : public trackers::TrackerTest {
protected:
    // The loop takes the pool over, so it starts after the fixture's set-up
    // and ends before the fixture drains the pool.
    void SetUp() override {
        TrackerTest::SetUp();
        ClearDocuments();
        // Called when the map needs an entry it does not hold. An absent id is looked up as the
        // empty string, and an id without a script gets a blank one, so the entry has a script in
        // each case. The lambda keeps this fixture's address, which is why TearDown takes the
        // creator away again.
        ChallengeManager::SetDataCreator([this](const std::optional<std::string>& id) -> std::shared_ptr<ChallengeDataBase> {
            return network::cache::entry::MakeEntry<ScriptedTracker>(id, ScriptOf(id.value_or(std::string())));
        });
        // Kept in a member as well as in the manager, so a test can take the list away with a null
        // and later put the same one back.
        mine = network::cache::entry::MakeEntry<OwnedChallengeData>(Me());
        ChallengeManager::SetMyChallenges(mine);
        loop.emplace();
    }
    void TearDown() override {
        loop.reset();
        ChallengeManager::SetMyChallenges(nullptr);
        ChallengeMatchQueueHook::Set(nullptr);
        // Bodies still running could add entries, so the pool is drained before the keys are
        // collected. The map outlives the fixture: entries left in it would reach the next test
        // still tied to this test's scripts.
        test_kit::cache::DrainDefaultPool();
        std::vector<std::string> keys;
        for (const auto& entry : ChallengeManager::Challenges()->GetAll()) keys.push_back(entry->Key());
        ChallengeManager::Challenges()->TryRemove(keys);
        ChallengeManager::SetDataCreator(nullptr);
        TrackerTest::TearDown();
        ClearDocuments();
    }
    // The documents are static state shared by the tests, so they are cleared both before a test
    // and after it.
    static void ClearDocuments() {
        ::Config::ChallengeConfig::Clear();
        ::Config::SocialConfig::Clear();
        test_kit::player_data::ClearTranslationMap();
    }

    // Every document the requests ask for: blitz "blitz" (also a cup id) and
    // cup "cup", the social league playing "blitz".
    void ServeDocuments(bool withSocialBlitz = true) {
        auto document = std::make_shared<::Config::ChallengeConfigResponse>();
        auto blitz = test_kit::config::challenge::MakeValid<::Config::BlitzChallenge>();
        blitz->Identifier = "blitz";
        document->BlitzChallenges->push_back(blitz);
        for (const char* id : {"blitz", "cup"}) {
            auto cup = test_kit::config::challenge::MakeValid<::Config::CupChallenge>();
            cup->Identifier = id;
            document->CupChallenges->push_back(cup);
        }
        document->SocialLeagueChallenge = test_kit::config::challenge::MakeValid<::Config::SocialLeagueChallenge>();
        // Without the social blitz the league points at "gone", an id no blitz of this document
        // has. The league itself is still present, and only the lookup of its blitz fails.
        document->SocialLeagueChallenge->Identifier = withSocialBlitz ? "blitz" : "gone";
        config.Answer<::Config::ChallengeConfig>(document);
        config.Answer<::Config::SocialConfig>(std::make_shared<::Config::SocialConfigResponse>());
        ServeLeaderboardConfig();
        test_kit::player_data::ServeEmptyTranslationMap(service, config);
    }

    std::shared_ptr<TrackerScript> ScriptOf(const std::string& id) {
        // The lock covers the map of scripts, since the creator may come here from pool threads.
        // It does not cover the fields of a script, so those are to be set while no request reads
        // them.
        std::lock_guard lock(scriptsLock_);
        auto& script = scripts_[id];
        if (!script) script = std::make_shared<TrackerScript>();
        return script;
    }
    // Tracker `name` of the user, its record ending at `end`; a cup lists the user.
    std::shared_ptr<TrackerScript> Owned(const std::string& name, Type type, State state, DateTime end = DateTime::MinValue()) {
        const std::string id = Id(name);
        auto tracker = Tracker(id, type == Type::CUP ? "cup" : "blitz", type, state);
        if (type == Type::CUP) {
            tracker->Cup = std::make_shared<::Message::Services::ChallengeMatchMaker::CupTrackerData>();
            tracker->Cup->AllowedSkillRange = std::make_shared<::Message::Shared::RangeInt>();
            auto entry = std::make_shared<::Message::Services::ChallengeMatchMaker::CupEntryData>();
            entry->Identifier = Me();
            tracker->Cup->Entries = std::make_shared<std::vector<std::shared_ptr<::Message::Services::ChallengeMatchMaker::CupEntryData>>>(1, entry);
        }
        tracker->Timestamp = network::core::time::ServerTime::UtcNow();
        auto script = ScriptOf(id);
        script->tracker = tracker;
        script->end = end;
        script->infoStatus = RequestStatus::SUCCESS;
        script->info = InfoOf(id, end);
        // Each call extends the list and replaces the route with the whole of it, so trackers are
        // served in the order of the calls: Owned("first") and then Owned("second") make the
        // service answer both, "first" in front.
        owned_.push_back(tracker);
        service.Route(BY_USER_PATH + Me(), test_kit::player_data::Answer(owned_));
        return script;
    }
    // Only the route changes. owned_ keeps its trackers, so a later call of Owned would serve the
    // earlier ones again.
    void OwnNothing() { service.Route(BY_USER_PATH + Me(), test_kit::player_data::Answer(std::vector<TrackerPtr>{})); }
    static Info InfoOf(const std::string& trackerId, DateTime end) {
        auto challenge = test_kit::config::challenge::MakeValid<::Config::BlitzChallenge>();
        return Info(Info::ConfigPair(), trackerId, challenge, {}, {}, std::nullopt, end, false, true, 0, {});
    }
    // A cup bracket in whose quarter-final the user plays, worth `amount` at fourth place.
    records::ChallengeBracketDataContainer BracketWith(std::int32_t amount) const {
        // Four places start at 50 coins, then index 3, the fourth place, gets the amount: 70 gives
        // 50, 50, 50, 70. A test that reads back 70 knows that the fourth place was picked.
        std::vector<rewards::ChallengeRewardData> rewards(4, {rewards::ChallengeRewardType::COINS, 50, {}});
        rewards[3].Value = amount;
        std::vector<Matchup> quarters(1, Matchup(Me(), std::string("other"), 0, 1, std::string("other"), Matchup::TeamData{}));
        return records::ChallengeBracketDataContainer(quarters, std::make_shared<::Config::CupChallenge>(), rewards, 8,
                                                      DateTime::MinValue());
    }
    // An ended cup whose reward (none when `amount` is 0) came at `end`.
    std::shared_ptr<TrackerScript> EndedCup(const std::string& name, DateTime end, std::int32_t amount) {
        auto script = Owned(name, Type::CUP, State::FINISHED, end);
        script->bracket = BracketWith(amount);
        return script;
    }

    template <class... Values, class Request>
    std::tuple<RequestStatus, Values...> AnswerOf(std::string_view tag, Request request) {
        // The loop exists only between SetUp and TearDown, so a call outside them would
        // dereference an empty optional. Without Values the tuple holds just the status.
        return TaggedAnswerOf<Values...>(*loop, tag, std::move(request));
    }
    static std::vector<std::optional<std::string>> TrackerIds(const R::InfoArray& records) {
        std::vector<std::optional<std::string>> ids;
        for (const Info& record : Listed(records)) ids.push_back(record.TrackerId());
        return ids;
    }

    std::optional<test_kit::client_data::HeadlessLoop> loop;
    std::shared_ptr<OwnedChallengeData> mine;
    // Read once per test, so two ends built with the same offset are exactly equal, which the
    // tests of ties rely on.
    const DateTime now = network::core::time::ServerTime::UtcNow();

private:
    std::mutex scriptsLock_;
    std::map<std::string, std::shared_ptr<TrackerScript>> scripts_;
    // Stands outside the lock, as Owned and OwnNothing belong to the test's own thread and the
    // creator does not read it.
    std::vector<TrackerPtr> owned_;
};

}  // namespace client_data::challenge::requests::test
