#include "client_data/diagnostics/diagnostics_manager.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "common/logging/logger.h"

namespace client_data::diagnostics {

namespace {

using platform::time::TimeSpan;

struct Registry {
    std::mutex stopwatchesMutex;
    std::map<std::string, StopwatchHierarchyDataNode, std::less<>> stopwatches;
    std::mutex listenersMutex;
    std::vector<std::pair<const void*, DiagnosticsManager::Listener>> listeners;
};

Registry& Get() {
    static Registry* registry = new Registry;  // outlives every worker
    return *registry;
}

std::atomic<bool> g_capturing{true};
std::atomic<DiagnosticsState> g_stateUser{DiagnosticsState::ENABLED_PASSIVE};
std::atomic<DiagnosticsState> g_stateGlobal{DiagnosticsState::DISABLED};

}  // namespace

DiagnosticsHandle::~DiagnosticsHandle() {
    if (!open_) return;
    try {
        Dispose();
    } catch (...) {
        common::logging::Logger::LogException(std::current_exception(), {}, common::logging::LogLevel::ERROR,
                                              "DiagnosticsHandle");
    }
}

void DiagnosticsHandle::Dispose() {
    if (!std::exchange(open_, false)) return;
    handle_.Stop();
    if (stopwatchHierarchy_ != nullptr && stopwatchHierarchy_->Enabled()) {
        DiagnosticsManager::EndStopwatch(stopwatchHierarchy_);
    }
}

DiagnosticsHandle DiagnosticsManager::StartStopwatch(std::string_view name) {
    Registry& registry = Get();
    {
        std::lock_guard lock(registry.stopwatchesMutex);
        if (registry.stopwatches.find(name) == registry.stopwatches.end()) {
            std::string placeholder(name);
            placeholder += UNFINISHED_SUFFIX;
            registry.stopwatches.emplace(std::string(name),
                                         StopwatchHierarchyDataNode(std::move(placeholder), TimeSpan::Zero(), nullptr));
        }
    }
    std::shared_ptr<StopwatchHierarchy> tree = StopwatchHierarchy::Setup(Capturing());
    StopwatchHierarchyHandle handle = tree->New(name);
    handle.Start();
    return DiagnosticsHandle(std::move(tree), std::move(handle));
}

bool DiagnosticsManager::EndStopwatch(const std::shared_ptr<StopwatchHierarchy>& stopwatchHierarchy) {
    if (stopwatchHierarchy == nullptr || !Capturing()) return false;
    const std::optional<std::string> name = stopwatchHierarchy->Name();
    if (!name || name->empty() || stopwatchHierarchy->TotalTimeElapsed() == TimeSpan::Zero()) return false;
    const StopwatchHierarchyDataNode summary = stopwatchHierarchy->Summarize(name);
    Registry& registry = Get();
    {
        std::lock_guard lock(registry.stopwatchesMutex);
        const auto found = registry.stopwatches.find(*name);
        if (found == registry.stopwatches.end()) {
            registry.stopwatches.emplace(*name, summary);
        } else if (summary.TimeElapsed() >= found->second.TimeElapsed()) {
            found->second = summary;
        } else {
            return false;
        }
    }
    NotifyListeners(summary);
    return true;
}

std::vector<StopwatchHierarchyDataNode> DiagnosticsManager::GetStopwatches() {
    std::vector<StopwatchHierarchyDataNode> entries;
    {
        Registry& registry = Get();
        std::lock_guard lock(registry.stopwatchesMutex);
        entries.reserve(registry.stopwatches.size());
        for (const auto& [key, node] : registry.stopwatches) entries.push_back(node);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        if (a.TimeElapsed() != b.TimeElapsed()) return a.TimeElapsed() > b.TimeElapsed();
        return a.Name().value_or(std::string()) < b.Name().value_or(std::string());
    });
    return entries;
}

bool DiagnosticsManager::Capturing() noexcept { return g_capturing.load(std::memory_order_acquire); }

void DiagnosticsManager::SetCapturing(bool capturing) {
    if (Capturing() == capturing) return;
    if (capturing) {
        Registry& registry = Get();
        std::lock_guard lock(registry.stopwatchesMutex);
        registry.stopwatches.clear();
    }
    g_capturing.store(capturing, std::memory_order_release);
}

DiagnosticsState DiagnosticsManager::State() noexcept {
    const DiagnosticsState user = StateUser();
    const DiagnosticsState global = StateGlobal();
    if (user == DiagnosticsState::ENABLED_ACTIVE || global == DiagnosticsState::ENABLED_ACTIVE) {
        return DiagnosticsState::ENABLED_ACTIVE;
    }
    if (user == DiagnosticsState::ENABLED_PASSIVE || global == DiagnosticsState::ENABLED_PASSIVE) {
        return DiagnosticsState::ENABLED_PASSIVE;
    }
    return DiagnosticsState::DISABLED;
}

DiagnosticsState DiagnosticsManager::StateUser() noexcept { return g_stateUser.load(std::memory_order_relaxed); }

void DiagnosticsManager::SetStateUser(DiagnosticsState state) noexcept {
    g_stateUser.store(state, std::memory_order_relaxed);
}

DiagnosticsState DiagnosticsManager::StateGlobal() noexcept { return g_stateGlobal.load(std::memory_order_relaxed); }

void DiagnosticsManager::SetStateGlobal(DiagnosticsState state) noexcept {
    g_stateGlobal.store(state, std::memory_order_relaxed);
}

void DiagnosticsManager::AddListener(const void* owner, Listener listener) {
    Registry& registry = Get();
    std::lock_guard lock(registry.listenersMutex);
    for (auto& [key, action] : registry.listeners) {
        if (key == owner) {
            action = std::move(listener);
            return;
        }
    }
    registry.listeners.emplace_back(owner, std::move(listener));
}

void DiagnosticsManager::RemoveListener(const void* owner) {
    Registry& registry = Get();
    std::lock_guard lock(registry.listenersMutex);
    std::erase_if(registry.listeners, [owner](const auto& entry) { return entry.first == owner; });
}

void DiagnosticsManager::NotifyListeners(const StopwatchHierarchyDataNode& stopwatch) {
    std::vector<Listener> listeners;
    {
        Registry& registry = Get();
        std::lock_guard lock(registry.listenersMutex);
        listeners.reserve(registry.listeners.size());
        for (const auto& [owner, action] : registry.listeners) listeners.push_back(action);
    }
    for (const Listener& listener : listeners) {
        if (listener) listener(stopwatch);
    }
}

}  // namespace client_data::diagnostics
