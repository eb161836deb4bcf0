/*
 * Keeps one process-wide creation data behind a mutex and hands it out as a copy or, for the
 * length of a callback, by reference. Default construction takes its colours from the combination
 * at randomIndex(), which is drawn once, so a reset brings back the same three colours.
 */
#include "client_data/onboarding/requests/team_creation_data.h"

#include <mutex>
#include <utility>

#include "common/random/seeded_random_source.h"
#include "platform/time/clock.h"

namespace client_data::onboarding {

namespace {

struct Held {
    std::mutex mutex;
    TeamCreationData data;
};

Held& Creation() {
    // Initialised once even when threads race here. Building it runs the TeamCreationData
    // constructor and so may make the draw.
    static Held held;
    return held;
}

}  // namespace

std::int32_t TeamCreationData::randomIndex() {
    // The lambda runs once; threads arriving meanwhile wait for its result. The index must stay
    // below DefaultCombinations.size(), since the constructor uses it without a check.
    static const std::int32_t index = [] {
        common::random::SeededRandomSource source(platform::time::CurrentClock().UtcNow().Second());
        return static_cast<std::int32_t>(source.NextInRange(0, static_cast<std::int64_t>(DefaultCombinations.size())));
    }();
    return index;
}

TeamCreationData::TeamCreationData() {
    const ColorCombination& combination = DefaultCombinations[static_cast<std::size_t>(randomIndex())];
    PrimaryColor = combination.Primary;
    SecondaryColor = combination.Secondary;
    TertiaryColor = combination.Tertiary;
}

std::string TeamCreationData::GetColor(ColorSelectionMode colorSelectionMode) const {
    switch (colorSelectionMode) {
        case ColorSelectionMode::PRIMARY: return PrimaryColor;
        case ColorSelectionMode::SECONDARY: return SecondaryColor;
        case ColorSelectionMode::TERTIARY: return TertiaryColor;
    }
    return {};
}

void TeamCreationData::SetColor(ColorSelectionMode colorSelectionMode, std::string hexColor) {
    switch (colorSelectionMode) {
        case ColorSelectionMode::PRIMARY: PrimaryColor = std::move(hexColor); break;
        case ColorSelectionMode::SECONDARY: SecondaryColor = std::move(hexColor); break;
        case ColorSelectionMode::TERTIARY: TertiaryColor = std::move(hexColor); break;
    }
}

OnboardingManager::CreationData OnboardingManager::TeamCreationData() {
    Held& held = Creation();
    const std::lock_guard lock(held.mutex);
    return held.data;
}

void OnboardingManager::Change(const std::function<void(CreationData&)>& change) {
    Held& held = Creation();
    const std::lock_guard lock(held.mutex);
    // The mutex is not recursive: `change` must not call TeamCreationData(), Change or Reset, and
    // must not keep the reference after it returns.
    change(held.data);
}

void OnboardingManager::Reset() {
    // Made outside the lock: the first use of the seed may read the clock.
    CreationData fresh;
    Held& held = Creation();
    const std::lock_guard lock(held.mutex);
    held.data = std::move(fresh);
}

}  // namespace client_data::onboarding
