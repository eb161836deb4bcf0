/*
 * Turns match events into counter changes and queues a notice for each change of a statistic. An
 * event goes through the switch in OnMatchEvent to IncrementLocked, which changes the map and
 * hands the new value to NotifyLocked. The public methods take the lock and the helpers ending in
 * Locked expect it held; the mutex is not recursive, so code under the lock must not call a public
 * method. Queueing before the lock is released keeps the notices in the order of the changes.
 */
#include "client_data/match/live/live_team_stats.h"

#include <utility>

#include "client_data/callbacks/callback_queue.h"

namespace client_data::match::live {

using MatchEvent = ::Enum::Services::Match::MatchEvent;

LiveTeamStats::LiveTeamStats() { ResetData(); }

void LiveTeamStats::ResetData() {
    // Held for the whole reset, so no event is counted between two of the assignments. The
    // listener stays registered.
    std::lock_guard lock(lock_);
    for (const MatchStatistic name : {MatchStatistic::SHOTS, MatchStatistic::SHOTS_ON_TARGET, MatchStatistic::PASSES,
                                      MatchStatistic::OFFSIDES, MatchStatistic::FREEKICKS, MatchStatistic::CORNERS,
                                      MatchStatistic::VIOLATIONS}) {
        statistics_.insert_or_assign(name, 0);
    }
    statistics_.insert_or_assign(MatchStatistic::POSSESSION, 50);
    yellowCards_ = 0;
    redCards_ = 0;
}

void LiveTeamStats::AddOrResetStatistic(MatchStatistic name, std::int32_t initialValue) {
    std::lock_guard lock(lock_);
    statistics_.insert_or_assign(name, initialValue);
}

void LiveTeamStats::IncrementValue(MatchStatistic name) {
    std::lock_guard lock(lock_);
    IncrementLocked(name);
}

namespace {

// Wraps like the 32-bit counter it is, without undefined overflow.
void Increment(std::int32_t& value) noexcept {
    // Unsigned addition wraps by definition: 2147483647 becomes -2147483648 instead of overflowing
    // a signed integer.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
}

}  // namespace

void LiveTeamStats::IncrementLocked(MatchStatistic name) {
    // The index operator adds a missing statistic as 0, so its first increment gives 1.
    std::int32_t& value = statistics_[name];
    Increment(value);
    // Increments that come from OnMatchEvent carry this same name.
    NotifyLocked(name, value, "IncrementValue");
}

void LiveTeamStats::SetValue(MatchStatistic name, std::int32_t value) {
    std::lock_guard lock(lock_);
    statistics_.insert_or_assign(name, value);
    NotifyLocked(name, value, "SetValue");
}

void LiveTeamStats::NotifyLocked(MatchStatistic name, std::int32_t value, const char* callingFunction) const {
    // Nothing to run without a listener.
    if (!onStatisticChanged_) return;
    ::client_data::callbacks::CallbackQueue::Enqueue(onStatisticChanged_, callingFunction, name, value);
}

std::int32_t LiveTeamStats::GetValue(MatchStatistic name) const {
    std::lock_guard lock(lock_);
    const auto found = statistics_.find(name);
    // Looks up without inserting, since reading must not add a counter.
    return found == statistics_.end() ? 0 : found->second;
}

void LiveTeamStats::OnMatchEvent(MatchEvent matchEvent) {
    std::lock_guard lock(lock_);
    switch (matchEvent) {
        case MatchEvent::PASS:
            IncrementLocked(MatchStatistic::PASSES);
            break;
        case MatchEvent::GOAL:
        case MatchEvent::SAVE:
            // A goal or save counts twice, first as on target, then as a shot. After one goal and
            // one miss, SHOTS is 2 and SHOTS_ON_TARGET is 1.
            IncrementLocked(MatchStatistic::SHOTS_ON_TARGET);
            IncrementLocked(MatchStatistic::SHOTS);
            break;
        case MatchEvent::MISS:
            IncrementLocked(MatchStatistic::SHOTS);
            break;
        case MatchEvent::OFFSIDE:
            IncrementLocked(MatchStatistic::OFFSIDES);
            break;
        case MatchEvent::CORNER_KICK:
            IncrementLocked(MatchStatistic::CORNERS);
            break;
        case MatchEvent::FREE_KICK:
            IncrementLocked(MatchStatistic::FREEKICKS);
            break;
        case MatchEvent::YELLOW_CARD:
            Increment(yellowCards_);
            IncrementLocked(MatchStatistic::VIOLATIONS);
            break;
        case MatchEvent::RED_CARD:
            Increment(redCards_);
            IncrementLocked(MatchStatistic::VIOLATIONS);
            break;
        default:
            break;
    }
}

std::int32_t LiveTeamStats::YellowCards() const {
    std::lock_guard lock(lock_);
    return yellowCards_;
}

void LiveTeamStats::SetYellowCards(std::int32_t value) {
    std::lock_guard lock(lock_);
    // VIOLATIONS is left alone; only card events raise both.
    yellowCards_ = value;
}

std::int32_t LiveTeamStats::RedCards() const {
    std::lock_guard lock(lock_);
    return redCards_;
}

void LiveTeamStats::SetRedCards(std::int32_t value) {
    std::lock_guard lock(lock_);
    redCards_ = value;
}

void LiveTeamStats::RegisterStatisticChangedCallback(StatisticChangedCallback callback) {
    std::lock_guard lock(lock_);
    // The earlier listener goes with `callback`, outside the lock.
    onStatisticChanged_.swap(callback);
}

void LiveTeamStats::ClearCallbacks() {
    StatisticChangedCallback dropped;  // destroyed outside the lock
    std::lock_guard lock(lock_);
    dropped.swap(onStatisticChanged_);
}

}  // namespace client_data::match::live
