/*
 * Turns analytics calls into debug lines and, while a recorder is alive, stores the same data in
 * it. Events of every kind end in Log, whereas RefreshUserProperties writes its own line and fills
 * a separate list. The current recorder and the marked names are function-local statics shared by
 * the whole program, without a lock.
 */
#include "game/services/analytics/analytics_manager.h"

#include "common/logging/logger.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"

namespace game::services::analytics {

namespace {

AnalyticsRecorder*& CurrentRecorder() {
    static AnalyticsRecorder* recorder = nullptr;
    return recorder;
}

}  // namespace

AnalyticsRecorder::AnalyticsRecorder() : previous_(CurrentRecorder()) { CurrentRecorder() = this; }

// Puts back what was current at construction, so recorders must end in reverse order of creation,
// as nested scopes do.
AnalyticsRecorder::~AnalyticsRecorder() { CurrentRecorder() = previous_; }

void AnalyticsManager::Log(AnalyticsEvent event) {
    std::string line = "Analytics - Event " + event.name;
    // Two parameters give "name (a: 1, b: 2)"; an event without any stays a bare name, with no
    // brackets.
    for (std::size_t i = 0; i < event.parameters.size(); ++i) {
        line += i == 0 ? " (" : ", ";
        line += event.parameters[i].first + ": " + event.parameters[i].second;
    }
    if (!event.parameters.empty()) line += ")";
    common::logging::Logger::LogDebug(line);
    // The event is moved from here, so the line has to be built before this.
    if (AnalyticsRecorder* recorder = CurrentRecorder()) recorder->events_.push_back(std::move(event));
}

void AnalyticsManager::LogUseBoosterEvent(::Enum::Services::InventoryItem::BoosterCardType boosterType,
                                          bool teamBooster) {
    using Booster = framework::core::identifiers::AnalyticsIdentifiers::Booster;
    LogEvent(Booster::USE_BOOSTER(), Booster::Parameters::BOOSTER_TYPE().Parameter(boosterType),
             Booster::Parameters::TEAM_BOOSTER().Parameter(teamBooster));
}

std::set<std::string>& AnalyticsManager::Marked() {
    static std::set<std::string> marked;
    return marked;
}

void AnalyticsManager::Mark(const CustomIdentifier<>& identifier) { Marked().insert(identifier.Identifier()); }

void AnalyticsManager::LogMarked(const CustomIdentifier<>& identifier) {
    // erase returns how many names it removed: 0 means unmarked. Marking a name twice still gives
    // one event, since the set holds it once.
    if (Marked().erase(identifier.Identifier()) == 0) return;
    Log(AnalyticsEvent{identifier.Identifier(), {}});
}

void AnalyticsManager::RefreshUserProperties(const std::vector<CustomIdentifier<>>& identifiers) {
    std::string line = "Analytics - Refreshing user properties";
    AnalyticsRecorder* recorder = CurrentRecorder();
    for (std::size_t i = 0; i < identifiers.size(); ++i) {
        line += i == 0 ? " " : ", ";
        line += identifiers[i].Identifier();
        if (recorder) recorder->userProperties_.push_back(identifiers[i].Identifier());
    }
    common::logging::Logger::LogDebug(line);
}

}  // namespace game::services::analytics
