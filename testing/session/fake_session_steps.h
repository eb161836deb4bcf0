#pragma once
// The session's steps, recorded: bound while the fake lives (the steps bound
// before are restored afterwards), each call noted in order as its slot's
// name and arguments ("ReloadSettings", "SetupDiagnostics A",
// "ReplaceAliases A", "ReloadUserData A true",
// "ReloadLeagueAndUpcomingMatch A", "ResetTutorialObjects",
// "ClearLatestPerformedTraining", "ClearRewardTracksCache"). A test chooses
// what a slot returns (a failing group, a waiting task) and may run a hook at
// a slot's call to look at the state there. Slots are called on workers.
// Users link client_data_session_manager.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/session/manager/session_steps.h"
#include "network/core/requests/request.h"
#include "network/core/requests/request_group.h"
#include "network/core/status/request_status.h"
#include "platform/async/executor.h"
#include "platform/async/resume_on.h"
#include "platform/async/task.h"

namespace test_kit::session {

class FakeSessionSteps {
public:
    using SessionSteps = ::client_data::session::SessionSteps;
    using RequestGroup = network::core::requests::RequestGroup;
    using TutorialSettings = ::client_data::session::TutorialSettings;
    using LeagueSettings = ::client_data::session::LeagueSettings;
    using GroupMaker = std::function<std::shared_ptr<RequestGroup>()>;
    using TaskMaker = std::function<platform::async::Task<>()>;

    enum class Slot {
        ReloadSettings,
        SetupDiagnostics,
        ReplaceAliases,
        ReloadUserData,
        ReloadLeagueAndUpcomingMatch,
        ResetTutorialObjects,
        ClearLatestPerformedTraining,
        ClearRewardTracksCache,
    };

    // A wait that ends when Open is called (from any thread, the main thread
    // too); the waiter goes on on the default pool, as a worker would.
    class Gate {
    public:
        platform::async::Task<> Wait() const { return WaitOnPool(source_.GetTask()); }
        void Open() { source_.TrySetResult(); }

    private:
        static platform::async::Task<> WaitOnPool(platform::async::Task<> opened) {
            co_await platform::async::ResumeOn(platform::async::DefaultThreadPool(), std::move(opened));
        }
        platform::async::TaskCompletionSource<> source_;
    };

    // An unsent group whose one member answers `status`.
    static std::shared_ptr<RequestGroup> FailingGroup(network::core::status::RequestStatus status) {
        auto group = std::make_shared<RequestGroup>();
        group->Add(network::core::requests::Request<>::ToResult(std::move(status)));
        return group;
    }
    // An unsent group whose one member succeeds once the gate opens.
    static std::shared_ptr<RequestGroup> WaitingGroup(Gate gate) {
        auto group = std::make_shared<RequestGroup>();
        group->Add(std::make_shared<network::core::requests::Request<>>([gate] { return SucceedAfter(gate); }));
        return group;
    }

    FakeSessionSteps() : state_(std::make_shared<State>()) { previous_ = SessionSteps::Bind(MakeSlots(state_)); }
    ~FakeSessionSteps() { SessionSteps::Bind(std::move(previous_)); }
    FakeSessionSteps(const FakeSessionSteps&) = delete;
    FakeSessionSteps& operator=(const FakeSessionSteps&) = delete;

    // What a group slot (ReloadSettings, ReloadUserData) or a task slot returns from now on.
    void Returns(Slot slot, GroupMaker group) {
        std::lock_guard lock(state_->mutex);
        state_->groups[slot] = std::move(group);
    }
    void Returns(Slot slot, TaskMaker task) {
        std::lock_guard lock(state_->mutex);
        state_->tasks[slot] = std::move(task);
    }
    // Runs `hook` at every call of the slot, after it was recorded.
    void OnCall(Slot slot, std::function<void()> hook) {
        std::lock_guard lock(state_->mutex);
        state_->hooks[slot] = std::move(hook);
    }

    std::vector<std::string> Calls() const {
        std::lock_guard lock(state_->mutex);
        return state_->calls;
    }
    // The settings the last league reload and tutorial reset were given.
    std::optional<LeagueSettings> LeagueSettingsSeen() const {
        std::lock_guard lock(state_->mutex);
        return state_->league;
    }
    std::optional<TutorialSettings> TutorialSettingsSeen() const {
        std::lock_guard lock(state_->mutex);
        return state_->tutorial;
    }

private:
    static platform::async::Task<network::core::status::RequestStatus> SucceedAfter(Gate gate) {
        co_await gate.Wait();
        co_return network::core::status::RequestStatus::SUCCESS;
    }

    struct State {
        mutable std::mutex mutex;
        std::vector<std::string> calls;
        std::map<Slot, GroupMaker> groups;
        std::map<Slot, TaskMaker> tasks;
        std::map<Slot, std::function<void()>> hooks;
        std::optional<LeagueSettings> league;
        std::optional<TutorialSettings> tutorial;

        // Records the call and runs the slot's hook outside the lock.
        void Record(Slot slot, std::string call) {
            std::function<void()> hook;
            {
                std::lock_guard lock(mutex);
                calls.push_back(std::move(call));
                if (const auto found = hooks.find(slot); found != hooks.end()) hook = found->second;
            }
            if (hook) hook();
        }
        std::shared_ptr<RequestGroup> Group(Slot slot) {
            GroupMaker maker;
            {
                std::lock_guard lock(mutex);
                if (const auto found = groups.find(slot); found != groups.end()) maker = found->second;
            }
            return maker ? maker() : std::make_shared<RequestGroup>();
        }
        platform::async::Task<> TaskOf(Slot slot) {
            TaskMaker maker;
            {
                std::lock_guard lock(mutex);
                if (const auto found = tasks.find(slot); found != tasks.end()) maker = found->second;
            }
            return maker ? maker() : platform::async::Task<>::CompletedTask();
        }
    };

    static SessionSteps::Slots MakeSlots(const std::shared_ptr<State>& state) {
        SessionSteps::Slots slots;
        slots.reloadSettings = [state] {
            state->Record(Slot::ReloadSettings, "ReloadSettings");
            return state->Group(Slot::ReloadSettings);
        };
        slots.setupDiagnostics = [state](std::string id) {
            state->Record(Slot::SetupDiagnostics, "SetupDiagnostics " + id);
            return state->TaskOf(Slot::SetupDiagnostics);
        };
        slots.replaceAliases = [state](std::string id) { state->Record(Slot::ReplaceAliases, "ReplaceAliases " + id); };
        slots.reloadUserData = [state](std::string id, bool accountIsSetup) {
            state->Record(Slot::ReloadUserData, "ReloadUserData " + id + (accountIsSetup ? " true" : " false"));
            return state->Group(Slot::ReloadUserData);
        };
        slots.reloadLeagueAndUpcomingMatch = [state](LeagueSettings config, std::string id) {
            {
                std::lock_guard lock(state->mutex);
                state->league = std::move(config);
            }
            state->Record(Slot::ReloadLeagueAndUpcomingMatch, "ReloadLeagueAndUpcomingMatch " + id);
            return state->TaskOf(Slot::ReloadLeagueAndUpcomingMatch);
        };
        slots.resetTutorialObjects = [state](TutorialSettings settings) {
            {
                std::lock_guard lock(state->mutex);
                state->tutorial = std::move(settings);
            }
            state->Record(Slot::ResetTutorialObjects, "ResetTutorialObjects");
            return state->TaskOf(Slot::ResetTutorialObjects);
        };
        slots.clearLatestPerformedTraining = [state] {
            state->Record(Slot::ClearLatestPerformedTraining, "ClearLatestPerformedTraining");
        };
        slots.clearRewardTracksCache = [state] {
            state->Record(Slot::ClearRewardTracksCache, "ClearRewardTracksCache");
        };
        return slots;
    }

    std::shared_ptr<State> state_;
    SessionSteps::Slots previous_;
};

}  // namespace test_kit::session
