/*
 * Forwards each session step to a function bound at run time, or gives a harmless default if none
 * is bound. The bound functions live in one immutable set behind a shared pointer. Bind swaps that
 * pointer under a mutex, and each step takes its own copy of the pointer before calling, so a swap
 * affects only later calls.
 */
#include "client_data/session/manager/session_steps.h"

#include <mutex>
#include <utility>

namespace client_data::session {

namespace {

struct Binding {
    std::mutex mutex;
    // Starts as an empty set rather than null, so the steps can dereference it before anything has
    // been bound.
    std::shared_ptr<const SessionSteps::Slots> slots = std::make_shared<const SessionSteps::Slots>();
};

Binding& TheBinding() {
    // Never destroyed: a session may still end while statics are torn down.
    static Binding* const binding = new Binding;
    return *binding;
}

// The bound steps, copied out, so a slot runs without the lock held.
std::shared_ptr<const SessionSteps::Slots> Bound() {
    Binding& binding = TheBinding();
    std::lock_guard lock(binding.mutex);
    return binding.slots;
}

}  // namespace

SessionSteps::Slots SessionSteps::Bind(Slots slots) {
    auto replacement = std::make_shared<const Slots>(std::move(slots));
    Binding& binding = TheBinding();
    // Declared outside the locked block, so the old set is copied and released after the mutex is
    // free.
    std::shared_ptr<const Slots> previous;
    {
        std::lock_guard lock(binding.mutex);
        previous = std::exchange(binding.slots, std::move(replacement));
    }
    // Returned as a copy, because a step running on another thread may still be using the shared
    // set.
    return *previous;
}

std::shared_ptr<SessionSteps::RequestGroup> SessionSteps::ReloadSettings() {
    // This local pointer keeps the set alive until the call returns, even if Bind replaces it
    // meanwhile. A slot may also call Bind itself, as the lock is no longer held.
    const auto slots = Bound();
    // The default is a new group on each call, never null, so callers can send it without a check.
    return slots->reloadSettings ? slots->reloadSettings() : std::make_shared<RequestGroup>();
}

SessionSteps::Task<> SessionSteps::SetupDiagnostics(std::string gameAccountId) {
    const auto slots = Bound();
    return slots->setupDiagnostics ? slots->setupDiagnostics(std::move(gameAccountId)) : Task<>::CompletedTask();
}

void SessionSteps::ReplaceAliases(std::string gameAccountId) {
    const auto slots = Bound();
    if (slots->replaceAliases) slots->replaceAliases(std::move(gameAccountId));
}

std::shared_ptr<SessionSteps::RequestGroup> SessionSteps::ReloadUserData(std::string userId, bool accountIsSetup) {
    const auto slots = Bound();
    return slots->reloadUserData ? slots->reloadUserData(std::move(userId), accountIsSetup)
                                 : std::make_shared<RequestGroup>();
}

SessionSteps::Task<> SessionSteps::ReloadLeagueAndUpcomingMatch(LeagueSettings config, std::string myId) {
    const auto slots = Bound();
    return slots->reloadLeagueAndUpcomingMatch
               ? slots->reloadLeagueAndUpcomingMatch(std::move(config), std::move(myId))
               : Task<>::CompletedTask();
}

SessionSteps::Task<> SessionSteps::ResetTutorialObjects(TutorialSettings settings) {
    const auto slots = Bound();
    return slots->resetTutorialObjects ? slots->resetTutorialObjects(std::move(settings)) : Task<>::CompletedTask();
}

void SessionSteps::ClearLatestPerformedTraining() {
    const auto slots = Bound();
    if (slots->clearLatestPerformedTraining) slots->clearLatestPerformedTraining();
}

void SessionSteps::ClearRewardTracksCache() {
    const auto slots = Bound();
    if (slots->clearRewardTracksCache) slots->clearRewardTracksCache();
}

}  // namespace client_data::session
