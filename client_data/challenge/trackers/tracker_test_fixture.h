/*
 * Supplies a challenge tracker whose answers come from a script, together with builders for the
 * records that tests feed it. The test and the tracker share one script object, so changing it
 * between reads changes what the next call returns. Fetches take a status from the script's queue
 * first and then its standing status, while the other overrides return their scripted values
 * directly as finished tasks. The fixture class makes trackers, rewards, documents and live boards
 * with ids of the running test where entries are cached.
 */
#pragma once
// The fixture of the tracker tests: the leaderboard fixture (the user signed
// in, the loopback services, a manual clock with the server clock ahead),
// a tracker entry whose fetch, end time, reward hand-out and bracket the
// test scripts, and the tracker and document records.

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/challenge/leaderboards/leaderboard_test_fixture.h"
#include "client_data/challenge/trackers/challenge_data_base.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/challenge/challenge_document.h"
#include "network/messages/challenge_match_maker/blitz_tracker_data.h"
#include "network/messages/challenge_match_maker/cup_records.h"

namespace client_data::challenge::trackers {

// What a ScriptedTracker answers; changed by the test between reads.
struct TrackerScript {
    // The standing answer of the fetch, used whenever the queue below is empty.
    ChallengeDataBase::RequestStatus status = ChallengeDataBase::RequestStatus::SUCCESS;
    // Answered by the fetches in turn before `status`.
    std::deque<ChallengeDataBase::RequestStatus> statuses;
    // A stored tracker is never valid: every read fetches.
    bool neverValid = false;
    // The fetch holds it while it looks at the queue and takes the front status, so two fetches
    // can't consume the same one.
    std::mutex mutex;  // the fetch may run on a pool thread
    // What a fetch delivers. While it is null, the fetch passes on its status with no responses at
    // all.
    std::shared_ptr<ChallengeTrackerResponse> tracker;
    ChallengeDataBase::RequestStatus endStatus = ChallengeDataBase::RequestStatus::SUCCESS;
    // The minimum time makes the challenge count as long ended unless a test sets a later end.
    platform::time::DateTime end = platform::time::DateTime::MinValue();
    ChallengeDataBase::RequestStatus rewardsStatus = ChallengeDataBase::RequestStatus::SUCCESS;
    ChallengeDataBase::RequestStatus bracketStatus = ChallengeDataBase::RequestStatus::SUCCESS;
    records::ChallengeBracketDataContainer bracket;
    // Unlike the other statuses this one starts as a failure, so a test that wants the info must
    // set both the status and the record.
    ChallengeDataBase::RequestStatus infoStatus = ChallengeDataBase::RequestStatus::FAIL;
    records::ChallengeInfoDataContainer info;
    ChallengeDataBase::RequestStatus setupStatus = ChallengeDataBase::RequestStatus::SUCCESS;
    // Counts the calls of SetupForViewing. Atomic, so it can be raised and read from different
    // threads.
    std::atomic<int> setups{0};
};

// Overrides the parts of the tracker that would need services or documents and leaves the rest of
// the base class in force, so tests exercise the real logic on scripted input.
class ScriptedTracker final : public ChallengeDataBase {
public:
    ScriptedTracker(const network::cache::entry::EntryConstruction& c, std::optional<std::string> id,
                    std::shared_ptr<TrackerScript> script)
        : ChallengeDataBase(c, std::move(id)), script_(std::move(script)) {}

    using ChallengeDataBase::SetLeaderboardData;
    using ChallengeDataBase::SetSocialGroupLeaderboardData;

    // A failing status comes with an empty record, so scripted info can't leak into the failure
    // case.
    Task<StatusAnd<records::ChallengeInfoDataContainer>> GetChallengeInfoDataContainerAsync(InfoConfigs) override {
        if (script_->infoStatus.IsFail())
            return Task<StatusAnd<records::ChallengeInfoDataContainer>>::FromResult({script_->infoStatus, {}});
        return Task<StatusAnd<records::ChallengeInfoDataContainer>>::FromResult({script_->infoStatus, script_->info});
    }
    // The call is counted before the status is returned, so failed set-ups count too.
    Task<RequestStatus> SetupForViewing(ChallengeRecord) override {
        script_->setups.fetch_add(1);
        return Task<RequestStatus>::FromResult(script_->setupStatus);
    }
    // Hands out the scripted bracket whatever the status is, in contrast to the info above.
    Task<StatusAnd<records::ChallengeBracketDataContainer>> GetChallengeBracket(ChallengeRecord) override {
        return Task<StatusAnd<records::ChallengeBracketDataContainer>>::FromResult(
            {script_->bracketStatus, script_->bracket});
    }
    // The rewards of the blitz of that id.
    std::shared_ptr<const ::Config::ChallengeRewards> GetChallengeRewards(
        const ChallengeRecord& config, const std::optional<std::string>& challengeId) const override {
        // The record must hold a document, since it is dereferenced without a check. An id without
        // a blitz gives null rewards.
        const auto blitz = ::Config::ChallengeExtensions::BlitzById(config.Value1()->BlitzChallenges, challengeId);
        return blitz ? blitz->Rewards : nullptr;
    }
    // Ignores the document and answers from the script, so a test can move the end without
    // building activation periods.
    Task<StatusAnd<DateTime>> GetEndTime(ChallengeRecord) override {
        return Task<StatusAnd<DateTime>>::FromResult({script_->endStatus, script_->end});
    }
    Task<RequestStatus> HasGivenRewards(ChallengeRecord) override {
        return Task<RequestStatus>::FromResult(script_->rewardsStatus);
    }

protected:
    // The closure holds the script and not the tracker, so a request still running after the entry
    // is gone has valid data to read.
    GetResponseByRequestData DefaultComm() const override {
        return GetResponseByRequestData::Own([script = script_](const std::vector<std::string>&) {
            // Starts from the standing status and is replaced only if the queue has something.
            // With a queue of success and failure, the first fetch succeeds, the second fails, and
            // the third returns to the standing status.
            RequestStatus status = script->status;
            {
                std::lock_guard lock(script->mutex);
                if (!script->statuses.empty()) {
                    status = script->statuses.front();
                    script->statuses.pop_front();
                }
            }
            // The tracker goes along even with a failing status. Each fetch hands out the same
            // object rather than a copy, so a change the test makes to it shows in responses
            // already delivered.
            return RequestType::ToResult(
                status, script->tracker ? std::make_shared<std::vector<ResponsePtr>>(1, script->tracker) : nullptr);
        });
    }
    // The flag is read each time a response is stored, so it can be switched during a test. When
    // it is off, the base class's own expiry rule applies.
    Task<ConditionData> CreateUpdatedConditionData(ResponsePtr response) override {
        if (!script_->neverValid) return ChallengeDataBase::CreateUpdatedConditionData(std::move(response));
        return Task<ConditionData>::FromResult(ConditionData::Create(
            std::make_shared<network::cache::conditions::CachedConditionStatic<ChallengeTrackerResponse>>(false),
            false));
    }

private:
    // The pointer is fixed for the tracker's life, but the script behind it stays changeable.
    const std::shared_ptr<TrackerScript> script_;
};

class TrackerTest : public leaderboards::LeaderboardTest {
protected:
    using State = ChallengeDataBase::TrackerState;
    using Type = ChallengeDataBase::ChallengeType;

    // Builds the bare minimum: no cup or blitz record, no timestamp and no finish time. A test
    // that depends on entrants or participants has to add them.
    static std::shared_ptr<ChallengeTrackerResponse> Tracker(const std::string& id, const std::string& challengeId,
                                                             Type type, State state) {
        auto tracker = std::make_shared<ChallengeTrackerResponse>();
        tracker->Identifier = id;
        tracker->Challenge = std::make_shared<::Message::Services::Match::Challenge>();
        tracker->Challenge->Identifier = challengeId;
        tracker->Challenge->Type = type;
        tracker->State = state;
        return tracker;
    }
    // Makes one reward per amount in the given order, so {5, 10} becomes two rewards. No amounts
    // give an empty list, not a null one.
    static std::shared_ptr<::Config::ChallengeRewards> Rewards(const std::vector<std::int32_t>& coins) {
        auto rewards = std::make_shared<::Config::ChallengeRewards>();
        rewards->ResourceRewards = std::make_shared<std::vector<std::shared_ptr<::Config::ResourceReward>>>();
        for (std::int32_t amount : coins) {
            auto reward = std::make_shared<::Config::ResourceReward>();
            reward->Coins = amount;
            rewards->ResourceRewards->push_back(reward);
        }
        return rewards;
    }
    // A document with one blitz of that id and coin rewards.
    static ChallengeDataBase::ChallengeRecord Document(const std::string& blitzId, const std::vector<std::int32_t>& coins) {
        // Only the blitz list is filled in; the document's other sections keep their defaults.
        auto document = std::make_shared<::Config::ChallengeConfig>();
        auto blitz = std::make_shared<::Config::BlitzChallenge>();
        blitz->Identifier = blitzId;
        blitz->Rewards = Rewards(coins);
        document->BlitzChallenges = std::make_shared<std::vector<std::shared_ptr<::Config::BlitzChallenge>>>(1, blitz);
        // Wraps the document in a record directly, so it can be passed to a tracker without
        // serving or reading a configuration.
        return ChallengeDataBase::ChallengeRecord(std::shared_ptr<const ::Config::ChallengeConfig>(document));
    }

    // The name becomes part of the entry's key, so two trackers in one test need different names.
    std::shared_ptr<ScriptedTracker> Scripted(const std::shared_ptr<TrackerScript>& script,
                                              const std::string& name = "tracker") {
        return network::cache::entry::MakeEntry<ScriptedTracker>(Id(name), script);
    }
    // A live board of the tracker, tracked for the match-finish list.
    std::shared_ptr<leaderboards::ChallengeLeaderboardData> Board(const std::string& challengeId,
                                                                  const std::string& name = "top") {
        auto board = network::cache::entry::MakeEntry<leaderboards::ChallengeLeaderboardData>(
            challengeId, Id(name), State::JOINABLE, std::nullopt);
        // Measured on the server clock, one hour ahead, so the board stays live until a test moves
        // the clock past it.
        board->SetExpirationTime(network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromHours(1));
        // Registers the board for removal after the test, so it can't linger into the next one.
        TakeEntriesOffAfterwards(board);
        return board;
    }
};

}  // namespace client_data::challenge::trackers
