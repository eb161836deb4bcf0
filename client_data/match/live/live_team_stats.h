#pragma once
// One team's statistics during a live match, counted from the simulator's
// events and updates, with one listener (the statistics screen) told of
// every counter change through the callback queue.
//
// Threads: the match client's processing thread counts, the main thread
// registers, clears and reads. The counters and the listener share one lock;
// a change is queued under it with copies of its values and of the listener
// as it is then, so the listener always runs on the main thread. Lock order:
// the owning team's lock, this lock, then the callback queue's.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

#include "network/core/enums/match.h"

namespace client_data::match::live {

enum class MatchStatistic : std::int32_t {
    SHOTS = 0,
    SHOTS_ON_TARGET = 1,
    PASSES = 2,
    POSSESSION = 3,
    OFFSIDES = 4,
    FREEKICKS = 5,
    CORNERS = 6,
    VIOLATIONS = 7,
};

class LiveTeamStats {
public:
    using StatisticChangedCallback = std::function<void(MatchStatistic, std::int32_t)>;

    LiveTeamStats();
    LiveTeamStats(const LiveTeamStats&) = delete;
    LiveTeamStats& operator=(const LiveTeamStats&) = delete;

    // Every statistic 0 but POSSESSION, which is 50; no cards. Tells no one.
    void ResetData();
    // Sets the counter, adding it when missing; tells no one.
    void AddOrResetStatistic(MatchStatistic name, std::int32_t initialValue);
    // One more, queued to the listener as "IncrementValue".
    void IncrementValue(MatchStatistic name);
    // Queued to the listener as "SetValue".
    void SetValue(MatchStatistic name, std::int32_t value);
    // 0 for a statistic that was never set.
    std::int32_t GetValue(MatchStatistic name) const;
    // The counters the event changes; any event outside the table changes none.
    void OnMatchEvent(::Enum::Services::Match::MatchEvent matchEvent);

    // The cards change without a listener call.
    std::int32_t YellowCards() const;
    void SetYellowCards(std::int32_t value);
    std::int32_t RedCards() const;
    void SetRedCards(std::int32_t value);

    // Replaces any earlier listener.
    void RegisterStatisticChangedCallback(StatisticChangedCallback callback);
    // Calls queued before stay queued with the listener they were queued for.
    void ClearCallbacks();

private:
    void IncrementLocked(MatchStatistic name);
    void NotifyLocked(MatchStatistic name, std::int32_t value, const char* callingFunction) const;

    mutable std::mutex lock_;
    std::map<MatchStatistic, std::int32_t> statistics_;
    std::int32_t yellowCards_ = 0;
    std::int32_t redCards_ = 0;
    StatisticChangedCallback onStatisticChanged_;
};

}  // namespace client_data::match::live
