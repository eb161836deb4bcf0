/*
 * Answers questions about configured challenges: which blitz or cup has an id, whether a challenge
 * is running, how long a cup takes and what it can pay out. The timing functions build on one
 * activation model, in which windows of active minutes repeat with a fixed period, and they take
 * the current time from the server clock. The functions keep no state of their own. A required
 * document or object that is absent raises an argument error, while an id that is not found is
 * logged and gives null.
 */
#include "network/config/challenge/challenge_extensions.h"

#include <algorithm>
#include <limits>

#include "common/extensions/time_span_extensions.h"
#include "common/logging/logger.h"
#include "network/config/match/match_extensions.h"
#include "network/config/match/simulator_extensions.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"

namespace Config::ChallengeExtensions {

namespace {

using ::common::extensions::CheckedAdd;
using ::common::logging::Logger;
using ::network::core::time::ServerTime;
using ::platform::errors::MakeArgumentNullError;

// Returns a reference into the shared object without copying it, so the caller must keep a pointer
// to it alive for as long as the reference is used.
template <class T>
const T& Present(const std::shared_ptr<T>& value, const char* name) {
    if (!value) throw MakeArgumentNullError(name);
    return *value;
}

// An absent list and null entries are tolerated. With duplicate ids the first entry in list order
// wins.
template <class E>
std::shared_ptr<E> FirstWithId(const List<std::shared_ptr<E>>& challenges, const Id& id) {
    if (!challenges) return nullptr;
    for (const auto& challenge : *challenges) {
        if (challenge && challenge->Identifier == id) return challenge;
    }
    return nullptr;
}

// An id without a value is logged as empty text.
void LogMissingCup(const Id& id) { Logger::LogError("Couldn't find cup with id {0}, returning null", id.value_or("")); }

// The windows' period; the two counts are added in 64 bits.
TimeSpan Period(const ChallengeActivationData& activation) {
    // With 30 active and 90 inactive minutes the period is 120 minutes. A double holds sums of
    // this size exactly.
    return TimeSpan::FromMinutes(static_cast<double>(static_cast<std::int64_t>(activation.ActiveDurationMinutes) +
                                                     static_cast<std::int64_t>(activation.InactiveDurationMinutes)));
}

// An absent activation or one with fewer than 1 active minute has no windows. The functions below
// test this before they dereference the activation.
bool HasWindows(const Activation& activation) { return activation && activation->ActiveDurationMinutes >= 1; }

// The time is a parameter so that a caller can judge several activations at the same moment.
std::optional<RepeatingTimeInterval> StartInterval(const Activation& activation, DateTime now) {
    if (!HasWindows(activation)) return std::nullopt;
    return RepeatingTimeInterval(Period(*activation), activation->StartTime, now);
}

// Where the window of the current period stands at `now`.
enum class Window { None, NotYet, Open, Closed };

// Count and opening have a meaning only when the interval is set. A window of None can come with
// or without an interval.
struct CurrentWindow {
    Window window = Window::None;
    std::optional<RepeatingTimeInterval> interval;
    std::int32_t count = 0;
    DateTime opening;
};

// Take a start at 10:00 with 30 active and 90 inactive minutes. At 10:20 the count is 0 and the
// window, closing at 10:30, is open; at 11:00 it is closed. At 12:10 the count is 1: a repeating
// activation is open again since 12:00, any other gives None.
CurrentWindow At(const Activation& activation, DateTime now) {
    CurrentWindow current;
    current.interval = StartInterval(activation, now);
    if (!current.interval) return current;
    current.count = current.interval->GetCurrentIntervalCount();
    current.opening = current.interval->CurrentIntervalStart();
    // Tested ahead of the repeat flag, so an activation that has yet to start is NotYet whether it
    // repeats or not.
    if (current.count < 0) {
        current.window = Window::NotYet;
    } else if (current.count >= 1 && !activation->Repeating) {
        current.window = Window::None;
    } else {
        const DateTime close = current.opening + TimeSpan::FromMinutes(activation->ActiveDurationMinutes);
        // The comparison is strict, so the closing moment itself still counts as open.
        current.window = now > close ? Window::Closed : Window::Open;
    }
    return current;
}

bool IsActiveAt(const Activation& activation, DateTime now) { return At(activation, now).window == Window::Open; }

}  // namespace

std::shared_ptr<BlitzChallenge> BlitzById(const List<std::shared_ptr<BlitzChallenge>>& blitzes, const Id& id) {
    auto blitz = FirstWithId(blitzes, id);
    if (!blitz) Logger::LogError("Couldn't find blitz with id {0}, returning null", id.value_or(""));
    return blitz;
}

std::shared_ptr<CupChallenge> CupById(const List<std::shared_ptr<CupChallenge>>& cups, const Id& id) {
    auto cup = FirstWithId(cups, id);
    if (!cup) LogMissingCup(id);
    return cup;
}

// Blitzes are searched before cups, so an id present in both lists gives the blitz. The type in
// the result means something only when the bool is true, since a failed search also carries BLITZ.
std::pair<bool, ChallengeType> ChallengeById(const common::swizzle::Swizzle<ChallengeDocument>& config, const Id& id,
                                             std::shared_ptr<BlitzChallenge>& blitzChallenge,
                                             std::shared_ptr<CupChallenge>& cupChallenge) {
    // This local pointer keeps the document alive while the reference below is in use.
    const ChallengeDocument held = ChallengeConfigExtensions::ChallengeConfig(config);
    const ChallengeConfig& document = Present(held, "config");
    blitzChallenge = FirstWithId(document.BlitzChallenges, id);
    // Cleared before the early return, so that a cup left over from an earlier call cannot stay
    // beside a found blitz.
    cupChallenge = nullptr;
    if (blitzChallenge) return {true, ChallengeType::BLITZ};
    cupChallenge = FirstWithId(document.CupChallenges, id);
    if (cupChallenge) return {true, ChallengeType::CUP};
    LogMissingCup(id);
    return {false, ChallengeType::BLITZ};
}

// The social league entry supplies only an identifier; the challenge itself comes from the blitz
// list. A missing entry throws, an identifier without a match gives null.
std::shared_ptr<BlitzChallenge> SocialLeagueBlitzChallenge(const ChallengeDocument& config) {
    const ChallengeConfig& document = Present(config, "config");
    return BlitzById(document.BlitzChallenges, Present(document.SocialLeagueChallenge, "SocialLeagueChallenge").Identifier);
}

// Rounds count from 0. With 600 seconds first and 120 per round, index 0 gives 600 and index 1
// gives 120; a negative index is treated like 0.
TimeSpan PrepTime(const std::shared_ptr<const CupChallenge>& challenge, std::int32_t roundIndex) {
    const CupChallenge& cup = Present(challenge, "challenge");
    return TimeSpan::FromSeconds(roundIndex < 1 ? cup.FirstPrepTimeSeconds : cup.RoundPrepTimeSeconds);
}

// Adds the round's preparation time to a match duration, which is computed from the simulator's
// expected time and the real minutes of a cup match.
TimeSpan RoundDuration(const std::shared_ptr<const CupChallenge>& challenge,
                       const common::swizzle::Swizzle<SimulatorSharedDocument, MatchDocument>& configs,
                       std::int32_t roundIndex) {
    // Both documents are held in locals because the references and the match timing below point
    // into them.
    const auto simulatorDocument = SimulatorSharedConfigExtensions::SimulatorSharedConfig(configs);
    const SimulatorSharedConfig& simulator = Present(simulatorDocument, "configs");
    const MatchDocument match = MatchConfigExtensions::MatchConfig(configs);
    const double minutes =
        MatchExtensions::ChallengeMainMatchDurationRealMinutes(Present(match, "configs").MatchTiming, ChallengeType::CUP);
    return CheckedAdd(SimulatorExtensions::ErrorMatchDuration(simulator.ExpectedTime, match, minutes),
                      PrepTime(challenge, roundIndex));
}

// Sums the rounds one by one because the first has its own preparation time. Four rounds with 600
// and 120 seconds take 600 + 3 * 120 = 960 seconds of preparation plus four match durations.
TimeSpan CupDuration(const std::shared_ptr<const CupChallenge>& challenge,
                     const common::swizzle::Swizzle<MatchDocument, SimulatorSharedDocument>& configs) {
    // RoundDuration takes the two documents in the opposite order, so the conversion is done once
    // ahead of the loop.
    const common::swizzle::Swizzle<SimulatorSharedDocument, MatchDocument> ordered = configs;
    TimeSpan total;
    for (std::int32_t round = 0; round < Present(challenge, "challenge").Rounds; ++round) {
        total = CheckedAdd(total, RoundDuration(challenge, ordered, round));
    }
    return total;
}

// Doubles with each round: 4 rounds give 16 participants and 0 rounds give 1. From 31 rounds on
// the power no longer fits 32 signed bits, so the largest value is returned instead.
std::int32_t Participants(const std::shared_ptr<const CupChallenge>& challenge) {
    const std::int32_t rounds = Present(challenge, "challenge").Rounds;
    if (rounds < 0) return 0;
    if (rounds >= 31) return std::numeric_limits<std::int32_t>::max();
    return std::int32_t{1} << rounds;
}

// The output is emptied first, so it holds an interval only when the result is true. The repeat
// flag plays no part here.
bool TryGetStartInterval(const Activation& activation, std::optional<RepeatingTimeInterval>& interval) {
    interval.reset();
    if (!HasWindows(activation)) return false;
    interval = StartInterval(activation, ServerTime::UtcNow());
    return true;
}

// Uses the same period as the start interval but counts from the end of the first window: a start
// at 10:00 with 30 active and 90 inactive minutes puts the boundaries at 10:30, 12:30 and so on.
bool TryGetEndInterval(const Activation& activation, std::optional<RepeatingTimeInterval>& interval) {
    interval.reset();
    if (!HasWindows(activation)) return false;
    interval.emplace(Period(*activation), activation->StartTime + TimeSpan::FromMinutes(activation->ActiveDurationMinutes),
                     ServerTime::UtcNow());
    return true;
}

bool IsActive(const Activation& activation) {
    if (!HasWindows(activation)) return false;
    return IsActiveAt(activation, ServerTime::UtcNow());
}

bool TryGetNextStartTime(const Activation& activation, DateTime& startTime) {
    startTime = DateTime();
    if (!HasWindows(activation)) return false;
    const CurrentWindow current = At(activation, ServerTime::UtcNow());
    switch (current.window) {
        case Window::None: return false;
        case Window::NotYet: startTime = activation->StartTime; return true;
        // An open window reports its own opening, so the time returned can lie in the past.
        case Window::Open: startTime = current.opening; return true;
        case Window::Closed: break;
    }
    // Adding 1 to the largest count would overflow a signed integer, which is undefined behaviour.
    if (current.count == std::numeric_limits<std::int32_t>::max()) {
        throw ::platform::errors::MakeArgumentOutOfRangeError("activation", "The next window lies beyond the date range.");
    }
    // For a repeating activation in period 0 that opened at 10:00 with a period of 120 minutes,
    // this is the start of period 1, 12:00.
    startTime = current.interval->GetStartTime(current.count + 1);
    return true;
}

// Lists blitzes before cups, each in document order, and leaves out null entries.
std::vector<std::shared_ptr<ActivationChallenge>> ActivationChallenges(const ChallengeDocument& config) {
    const ChallengeConfig& document = Present(config, "config");
    std::vector<std::shared_ptr<ActivationChallenge>> all;
    auto add = [&all](const std::shared_ptr<ActivationChallenge>& challenge) {
        // Compares pointers and not identifiers: an object listed twice is kept once, while two
        // objects with the same id both stay.
        if (challenge && std::find(all.begin(), all.end(), challenge) == all.end()) all.push_back(challenge);
    };
    if (document.BlitzChallenges) {
        for (const auto& blitz : *document.BlitzChallenges) add(blitz);
    }
    if (document.CupChallenges) {
        for (const auto& cup : *document.CupChallenges) add(cup);
    }
    return all;
}

std::vector<std::shared_ptr<ActivationChallenge>> ActiveChallenges(const ChallengeDocument& config) {
    std::vector<std::shared_ptr<ActivationChallenge>> active;
    // One reading of the clock serves the whole loop, so the challenges are judged at the same
    // moment.
    const DateTime now = ServerTime::UtcNow();
    for (const auto& challenge : ActivationChallenges(config)) {
        // The dereference needs no null check because ActivationChallenges adds no null entries.
        if (IsActiveAt(challenge->Activation, now)) {
            active.push_back(challenge);
        }
    }
    return active;
}

// True means that the index exists; the entry found there may itself be null. On false the reward
// is null.
bool TryGetResourceReward(const std::shared_ptr<const ChallengeRewards>& challenge, std::int32_t index,
                          std::shared_ptr<ResourceReward>& reward) {
    const auto& rewards = Present(challenge, "challenge").ResourceRewards;
    reward = nullptr;
    // The sign is checked before the cast, which would turn a negative index into a huge one.
    if (!rewards || index < 0 || static_cast<std::size_t>(index) >= rewards->size()) return false;
    reward = (*rewards)[static_cast<std::size_t>(index)];
    return true;
}

bool TryGetResourceReward(const std::shared_ptr<const BlitzChallenge>& challenge, std::int32_t index,
                          std::shared_ptr<ResourceReward>& reward) {
    return TryGetResourceReward(Present(challenge, "challenge").Rewards, index, reward);
}

bool TryGetResourceReward(const std::shared_ptr<const CupChallenge>& challenge, std::int32_t index,
                          std::shared_ptr<ResourceReward>& reward) {
    return TryGetResourceReward(Present(challenge, "challenge").Rewards, index, reward);
}

// Dividers 30 and 70 give 0-30, 30-70 and 70-100, neighbours sharing a bound. Without dividers the
// single range is 0-100. Values are used in the order given, so ascending dividers up to 100 are
// needed to keep Min at or below Max.
common::reflection::Array<std::shared_ptr<::Message::Shared::RangeInt>> SkillRanges(
    const List<std::uint32_t>& cupDividers) {
    auto ranges = std::make_shared<std::vector<std::shared_ptr<::Message::Shared::RangeInt>>>();
    std::int32_t lower = 0;
    auto add = [&ranges](std::int32_t min, std::int32_t max) {
        auto range = std::make_shared<::Message::Shared::RangeInt>();
        range->Min = min;
        range->Max = max;
        ranges->push_back(std::move(range));
    };
    if (cupDividers) {
        for (const std::uint32_t divider : *cupDividers) {
            const auto upper = static_cast<std::int32_t>(divider);
            add(lower, upper);
            lower = upper;
        }
    }
    add(lower, 100);
    return ranges;
}

// Takes the best single outcome, at least 0, and adds the points of each bonus entry. Outcomes of
// 3, 1 and 0 with bonuses of 2 and -1 give 3 + 2 - 1 = 4.
std::int32_t MaxPoints(const std::shared_ptr<const MatchPointValues>& points) {
    const MatchPointValues& values = Present(points, "points");
    std::int32_t best = 0;
    if (values.OutcomePoints) {
        for (const auto& entry : *values.OutcomePoints) {
            if (entry) best = std::max(best, entry->Points);
        }
    }
    // Unsigned addition wraps where signed overflow would be undefined. Negative bonuses still
    // work: -2 is added as 4294967294, and 3 plus that wraps to 1.
    std::uint32_t sum = static_cast<std::uint32_t>(best);
    // Plain match point values fail this cast and contribute outcomes only.
    if (const auto* bonus = dynamic_cast<const BonusMatchPointValues*>(&values); bonus && bonus->BonusPoints) {
        for (const auto& entry : *bonus->BonusPoints) {
            if (entry) sum += static_cast<std::uint32_t>(entry->Points);
        }
    }
    return static_cast<std::int32_t>(sum);
}

// Spends the points pack by pack. With packs needing 10, 20 and 30, 25 points pay for the first
// and leave 15 of 20 towards the second, so the level is 1. With 70 points all three are paid: the
// level is 3, 10 points remain, and pack and maxPoints stay those of the last. Without packs the
// result is false and pack is null.
bool GetSocialLeagueChallengePack(const std::shared_ptr<const SocialLeagueChallengePackRewards>& rewards,
                                  std::int32_t points, std::shared_ptr<SocialLeagueChallengePack>& pack,
                                  std::int32_t& level, std::int32_t& maxLevel, std::int32_t& relativePoints,
                                  std::int32_t& maxPoints) {
    const auto& all = Present(rewards, "rewards").Packs;
    std::vector<std::shared_ptr<SocialLeagueChallengePack>> packs;
    // Null packs are dropped first, so they count neither towards the level nor towards the
    // maximum.
    if (all) std::copy_if(all->begin(), all->end(), std::back_inserter(packs), [](const auto& p) { return p != nullptr; });

    std::int32_t remaining = points;
    std::int32_t need = 0;
    std::size_t i = 0;
    pack = nullptr;
    for (; i < packs.size(); ++i) {
        pack = packs[i];
        // The cap comes before the cast, as a requirement above 2147483647 would otherwise turn
        // negative.
        need = static_cast<std::int32_t>(std::min<std::uint32_t>(pack->PointsRequired, std::numeric_limits<std::int32_t>::max()));
        // Negative points stop here at the first pack, since the requirement is never below 0.
        if (remaining < need) break;
        // remaining >= need >= 0, so this never leaves the range.
        remaining -= need;
    }
    level = static_cast<std::int32_t>(i);
    maxLevel = static_cast<std::int32_t>(packs.size());
    relativePoints = remaining;
    maxPoints = need;
    return pack != nullptr;
}

bool GetSocialLeagueChallengePack(const std::shared_ptr<const SocialLeagueChallengePackRewards>& rewards,
                                  std::int32_t points, std::shared_ptr<SocialLeagueChallengePack>& pack,
                                  std::int32_t& level, std::int32_t& maxLevel) {
    std::int32_t relativePoints = 0;
    std::int32_t maxPoints = 0;
    return GetSocialLeagueChallengePack(rewards, points, pack, level, maxLevel, relativePoints, maxPoints);
}

// The result is null only when there is no pack at all; with every pack paid for it is the last
// one.
std::shared_ptr<SocialLeagueChallengePack> GetSocialLeagueChallengePack(
    const std::shared_ptr<const SocialLeagueChallengePackRewards>& rewards, std::int32_t points) {
    std::shared_ptr<SocialLeagueChallengePack> pack;
    std::int32_t level = 0;
    std::int32_t maxLevel = 0;
    GetSocialLeagueChallengePack(rewards, points, pack, level, maxLevel);
    return pack;
}

}  // namespace Config::ChallengeExtensions
