/*
 * Computes the times of a cup's rounds and builds its bracket. Every time is a round's StartTime
 * plus a duration that the challenge rules derive from the RoundIndex, so a round stores only its
 * start. SetupRounds chains the rounds by adding each round's duration to a running start, which
 * is why EndTime of one round equals the StartTime of the next while the documents stay the same.
 * TryGetNextRoundEndTime picks the latest started round and leaves the sum to EndTime.
 */
#include "network/message_rules/challenge_match_maker/cup_extensions.h"

#include <string>
#include <vector>

#include "network/config/challenge/challenge_extensions.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace Message::Services::ChallengeMatchMaker {

using ::platform::time::DateTime;

namespace {

// Dereferences a required argument, or raises ArgumentNullError with the given name. The reference
// does not own the object, so the caller's pointer has to outlive it.
template <class T>
T& Present(const std::shared_ptr<T>& value, const char* name) {
    if (!value) throw ::platform::errors::MakeArgumentNullError(name);
    return *value;
}

// The largest round count whose 2^rounds is a signed 32-bit count.
constexpr std::int32_t kMaxRounds = 30;

}  // namespace

namespace CupRoundExtensions {

DateTime MatchStartTime(const std::shared_ptr<const CupRound>& round, const CupChallengePtr& challenge) {
    const CupRound& r = Present(round, "round");
    return r.StartTime + ::Config::ChallengeExtensions::PrepTime(challenge, r.RoundIndex);
}

DateTime EndTime(const std::shared_ptr<const CupRound>& round, const Configs& configs,
                 const CupChallengePtr& challenge) {
    const CupRound& r = Present(round, "round");
    return r.StartTime + ::Config::ChallengeExtensions::RoundDuration(challenge, configs, r.RoundIndex);
}

}  // namespace CupRoundExtensions

namespace CupTrackerDataExtensions {

bool TryGetNextRoundEndTime(const std::shared_ptr<const CupTrackerData>& data, const Configs& configs,
                            const CupChallengePtr& challenge, DateTime& endTime) {
    const auto round = Present(data, "data").LatestStartedRound();
    if (!round) {
        // Written on failure too, so the caller never keeps an old value in endTime.
        endTime = DateTime::MinValue();
        return false;
    }
    // The two namespaces list the same two documents in opposite order, so this call relies on the
    // conversion between the Swizzle types.
    endTime = CupRoundExtensions::EndTime(round, configs, challenge);
    return true;
}

void SetupRounds(const std::shared_ptr<CupTrackerData>& data, const Configs& configs, std::int32_t rounds,
                 const CupChallengePtr& challenge, const CupRound::Ids& userIds) {
    CupTrackerData& cup = Present(data, "data");
    if (rounds < 1 || rounds > kMaxRounds) {
        throw ::platform::errors::MakeArgumentOutOfRangeError(
            "rounds", "A cup has 1 to " + std::to_string(kMaxRounds) + " rounds.");
    }
    // Shifted only after the range check: 3 rounds give 8 participants, and 30 give 1,073,741,824.
    const std::size_t participants = std::size_t{1} << rounds;
    if (!userIds || userIds->size() < participants) {
        throw ::platform::errors::MakeArgumentError(
            "A cup of " + std::to_string(rounds) + " rounds needs " + std::to_string(participants) + " user ids.",
            "userIds");
    }
    // Built aside, so that a failing duration leaves the cup as it was.
    auto built = std::make_shared<std::vector<std::shared_ptr<CupRound>>>();
    built->reserve(static_cast<std::size_t>(rounds));
    DateTime start = ::platform::time::CurrentClock().UtcNow();
    for (std::int32_t r = 0; r < rounds; ++r) {
        auto round = std::make_shared<CupRound>();
        round->RoundIndex = r;
        round->StartTime = start;
        // Half of the remaining participants: 8 >> 1 is 4 matches in round 0, then 2, then 1 for
        // the final.
        const std::size_t count = participants >> (r + 1);
        round->Matches = std::make_shared<std::vector<std::shared_ptr<CupMatch>>>();
        round->Matches->reserve(count);
        for (std::size_t j = 0; j < count; ++j) {
            auto match = std::make_shared<CupMatch>();
            // Only the first pairs are known now; later rounds keep empty teams.
            if (r == 0) {
                match->TeamFirst = (*userIds)[2 * j];
                match->TeamSecond = (*userIds)[2 * j + 1];
            }
            round->Matches->push_back(std::move(match));
        }
        start = start + ::Config::ChallengeExtensions::RoundDuration(challenge, configs, r);
        built->push_back(std::move(round));
    }
    // The single write to the cup, made once nothing can fail any more.
    cup.Rounds = std::move(built);
}

}  // namespace CupTrackerDataExtensions

}  // namespace Message::Services::ChallengeMatchMaker
