#pragma once
// Rules over the account document's sections: the new-user login reward, the
// tutorial loops as one list, and look-ups in tables of unlocks by level. No
// state; they only read their arguments.
//
// The login-reward rules compare against server time (ServerTime::UtcNow).
// Arrays that Validate requires (Stages, the loop arrays) count as empty
// when absent, and absent elements contribute nothing.
//
// The LevelUnlock operations take an array of handles (std::shared_ptr, raw
// pointers) to classes deriving from IPair<Thing, std::uint32_t>: a thing and
// the level that unlocks it. Things are compared with ==. An absent array
// gives the empty answer (0, false, nothing, no calls); absent elements are
// passed over.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "common/reflection/type_info.h"
#include "network/config/platform/account.h"
#include "network/core/message/network_message_content.h"
#include "network/core/message_extensions/pair_extensions.h"
#include "network/core/time/repeating_time_interval.h"
#include "network/core/values/multi_list.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"

namespace Config {

// A handle to a (thing, unlock level) pair.
template <class E>
concept LevelUnlockHandle = requires(const E& e) {
    { static_cast<bool>(e) };
    typename network::core::message_extensions::PairOfHandle<E>;
} && std::same_as<typename network::core::message_extensions::PairOfHandle<E>::Second, std::uint32_t>;

template <LevelUnlockHandle E>
using LevelUnlockThing = typename network::core::message_extensions::PairOfHandle<E>::First;

class AccountExtensions {
public:
    AccountExtensions() = delete;

    using DateTime = platform::time::DateTime;
    using RepeatingTimeInterval = network::core::time::RepeatingTimeInterval;
    template <class E>
    using Array = common::reflection::Array<E>;

    // ---- new-user login reward ----

    // Periods of StageIntervalMinutes counted from 1970-01-01 00:00 UTC; the
    // argument error "Interval must be > 0 seconds" for 0 minutes.
    static RepeatingTimeInterval StageInterval(const NewUserLoginRewardValues& values);
    // startTime + ExpireTimeMinutes.
    static DateTime ExpireTime(const NewUserLoginRewardValues& values, DateTime startTime);
    // Server time now is later than ExpireTime: at the expiry time itself it
    // has not expired.
    static bool HasExpired(const NewUserLoginRewardValues& values, DateTime startTime);
    // nextClaimStage >= the number of Stages.
    static bool HasFinished(const NewUserLoginRewardValues& values, std::int32_t nextClaimStage);
    // lastClaimTime is at or after the start of the current StageInterval
    // (built anew on each call); fails like StageInterval for 0 minutes.
    static bool HasClaimedCurrentInterval(const NewUserLoginRewardValues& values, DateTime lastClaimTime);

    // ---- tutorial ----

    // One view, without copying, over AlwaysInactiveLoops, AlwaysActiveLoops,
    // DynamicLoops, then each group's StaticLoops in group order, all read
    // ascending. It holds the arrays present now; absent groups are left out.
    static network::core::values::MultiList<std::shared_ptr<TutorialLoopValues>> AllLoops(
        const TutorialValues& values);

    // The largest power of ten not greater than value (1 for 0 to 9).
    static std::uint32_t GetOrderMultiplier(std::uint32_t value);

    // ---- level unlocks ----

    // The level of the first element whose thing equals value; 0 without one.
    template <LevelUnlockHandle E>
    static std::uint32_t LevelUnlockWhen(const Array<E>& arr, const LevelUnlockThing<E>& value) {
        if (!arr) return 0;
        for (const E& element : *arr) {
            if (element && element->GetPairFirst() == value) return element->GetPairSecond();
        }
        return 0;
    }

    // currentLevel reaches LevelUnlockWhen: a thing not in the array is
    // unlocked at every level of 0 or more.
    template <LevelUnlockHandle E>
    static bool LevelUnlockIs(const Array<E>& arr, const LevelUnlockThing<E>& value, std::int32_t currentLevel) {
        return std::cmp_greater_equal(currentLevel, LevelUnlockWhen(arr, value));
    }

    // Among the elements of level at most currentLevel, the thing of the one
    // with the greatest level (the first of equal levels); false and an empty
    // thing when none qualifies.
    template <LevelUnlockHandle E>
    static bool LevelUnlockGetHighest(const Array<E>& arr, std::int32_t currentLevel, LevelUnlockThing<E>& highest) {
        highest = LevelUnlockThing<E>{};
        const E* best = nullptr;
        ForEachUnlocked(arr, currentLevel, false, [&](const E& element) {
            if (best == nullptr || (*best)->GetPairSecond() < element->GetPairSecond()) best = &element;
        });
        if (best == nullptr) return false;
        highest = (*best)->GetPairFirst();
        return true;
    }

    // The things unlocked exactly at currentLevel, in array order; or the
    // action called with each instead.
    template <LevelUnlockHandle E>
    static std::vector<LevelUnlockThing<E>> LevelUnlockGet(const Array<E>& arr, std::int32_t currentLevel) {
        return Things(arr, currentLevel, true);
    }
    template <LevelUnlockHandle E, class F>
        requires std::invocable<F&, const LevelUnlockThing<E>&>
    static void LevelUnlockGet(const Array<E>& arr, std::int32_t currentLevel, F action) {
        ForEachUnlocked(arr, currentLevel, true, [&](const E& element) { std::invoke(action, element->GetPairFirst()); });
    }

    // The things unlocked at or below currentLevel, in array order; or the
    // action called with each instead.
    template <LevelUnlockHandle E>
    static std::vector<LevelUnlockThing<E>> LevelUnlockGetAll(const Array<E>& arr, std::int32_t currentLevel) {
        return Things(arr, currentLevel, false);
    }
    template <LevelUnlockHandle E, class F>
        requires std::invocable<F&, const LevelUnlockThing<E>&>
    static void LevelUnlockGetAll(const Array<E>& arr, std::int32_t currentLevel, F action) {
        ForEachUnlocked(arr, currentLevel, false,
                        [&](const E& element) { std::invoke(action, element->GetPairFirst()); });
    }

    // Calls function with each thing unlocked exactly at currentLevel, in
    // array order, awaiting each returned task before the next call. The
    // first failing task (or call) ends the whole task with its error.
    template <LevelUnlockHandle E, class F>
        requires std::invocable<F&, const LevelUnlockThing<E>&>
    static platform::async::Task<void> LevelUnlockGetAsync(Array<E> arr, std::int32_t currentLevel, F function) {
        // Parameters by value: they live in the coroutine frame across awaits.
        if (!arr) co_return;
        for (std::size_t i = 0; i < arr->size(); ++i) {
            const E element = (*arr)[i];
            if (!AtLevel(element, currentLevel, true)) continue;
            co_await std::invoke(function, element->GetPairFirst());
        }
    }

private:
    template <class E>
    static bool AtLevel(const E& element, std::int32_t currentLevel, bool exactly) {
        if (!element) return false;
        const std::uint32_t level = element->GetPairSecond();
        return exactly ? std::cmp_equal(level, currentLevel) : std::cmp_less_equal(level, currentLevel);
    }

    template <class E, class Visit>
    static void ForEachUnlocked(const Array<E>& arr, std::int32_t currentLevel, bool exactly, Visit visit) {
        if (!arr) return;
        for (const E& element : *arr) {
            if (AtLevel(element, currentLevel, exactly)) visit(element);
        }
    }

    template <class E>
    static std::vector<LevelUnlockThing<E>> Things(const Array<E>& arr, std::int32_t currentLevel, bool exactly) {
        std::vector<LevelUnlockThing<E>> things;
        ForEachUnlocked(arr, currentLevel, exactly, [&](const E& element) { things.push_back(element->GetPairFirst()); });
        return things;
    }
};

}  // namespace Config
