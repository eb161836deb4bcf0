/*
 * Works out how long a challenge can last and, from that, the time at which its queue is
 * abandoned. MaximumChallengeDuration branches on the challenge type: a cup is looked up by
 * identifier, while other types use the match timing and the simulator's expected times.
 * QueueAbortionTime subtracts that result and a margin from the start time. Both read their
 * documents out of one configs bundle.
 */
#include "network/message_rules/match/challenge_extensions.h"

#include "common/extensions/time_span_extensions.h"
#include "network/config/match/match_extensions.h"
#include "network/config/match/simulator_extensions.h"
#include "platform/errors/errors.h"

namespace Config::ChallengeExtensions {

namespace {

using ::platform::errors::MakeArgumentNullError;

template <class T>
const T& Present(const std::shared_ptr<T>& value, const char* name) {
    if (!value) throw MakeArgumentNullError(name);
    return *value;
}

}  // namespace

TimeSpan MaximumChallengeDuration(const std::shared_ptr<const ::Message::Services::Match::Challenge>& challenge,
                                  const ChallengeDocuments& configs) {
    const auto& record = Present(challenge, "challenge");
    // Held in locals because the references returned by Present last only as long as the object's
    // owner.
    const MatchDocument match = MatchConfigExtensions::MatchConfig(configs);
    const SimulatorSharedDocument simulator = SimulatorSharedConfigExtensions::SimulatorSharedConfig(configs);
    if (record.Type == ChallengeType::CUP) {
        const auto held = ChallengeConfigExtensions::ChallengeConfig(configs);
        const ChallengeConfig& document = Present(held, "configs");
        if (document.CupChallenges) {
            for (const auto& cup : *document.CupChallenges) {
                // Null entries are skipped and the first match wins; the comparison is exact, so
                // Cup does not find cup.
                if (cup && cup->Identifier == record.Identifier) return CupDuration(cup, {match, simulator});
            }
        }
        // Also reached when the cup list is absent.
        throw ::platform::errors::InvalidOperationError("Sequence contains no matching element");
    }
    const double minutes =
        MatchExtensions::ChallengeMainMatchDurationRealMinutes(Present(match, "configs").MatchTiming, record.Type);
    return SimulatorExtensions::MaxTotalMatchDuration(Present(simulator, "configs").ExpectedTime, minutes);
}

DateTime QueueAbortionTime(const std::shared_ptr<const ::Message::Services::Match::Challenge>& challenge,
                           const ChallengeDocuments& configs, DateTime earliestMatchStartTime) {
    // Comes first, so an unknown cup raises before the margin is read.
    const TimeSpan duration = MaximumChallengeDuration(challenge, configs);
    const auto matchDocument = MatchConfigExtensions::MatchConfig(configs);
    const MatchConfig& match = Present(matchDocument, "configs");
    const TimeSpan margin = TimeSpan::FromSeconds(Present(match.MatchBegin, "MatchBegin").UpcomingMatchMarginSec);
    // With 1440 s and a 30 s margin, a 12:00:00 start gives 11:35:30.
    return earliestMatchStartTime - common::extensions::CheckedAdd(duration, margin);
}

}  // namespace Config::ChallengeExtensions
