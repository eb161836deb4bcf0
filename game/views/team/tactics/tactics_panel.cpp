/*
 * Builds the tactics screen as a stack of categories, each a row of option toggles, with spacers
 * between them. The panel takes categories and spacers from two pools that it creates on first
 * need, and hands them back together on a reset. Each category builds its own options and switches
 * their toggles on or off. The panel-wide calls find their targets by asking the pools what is in
 * use, so they affect just the categories and spacers taken since the last reset.
 */
#include "game/views/team/tactics/tactics_panel.h"

#include <utility>

#include "game/toolkit/toggles/press_releasable_animated_toggle.h"

namespace game::views::team::tactics {

namespace {

namespace team = ::Enum::Services::Team;
using common::reflection::EnumDesc;
using common::reflection::EnumTraits;

}  // namespace

// Tells the enums apart by the address of their descriptor, so it must be given the descriptor
// that EnumTraits returns, not a copy. An enum not listed here yields null, which the caller has
// to handle.
const char* TacticsCategory::HeaderTerm(const EnumDesc& desc) {
    if (&desc == &EnumTraits<team::StrategyMentality>::Desc()) return "team/tactics/mentality";
    if (&desc == &EnumTraits<team::StrategyTackle>::Desc()) return "team/tactics/tackle";
    if (&desc == &EnumTraits<team::StrategyPass>::Desc()) return "team/tactics/attacking";
    if (&desc == &EnumTraits<team::StrategyPassingTempo>::Desc()) return "team/tactics/passing_tempo";
    if (&desc == &EnumTraits<team::StrategyLongShoot>::Desc()) return "team/tactics/long_shoot";
    if (&desc == &EnumTraits<team::StrategyLongPass>::Desc()) return "team/tactics/pass";
    if (&desc == &EnumTraits<team::StrategyPressure>::Desc()) return "team/tactics/pressure";
    return nullptr;
}

// Maps each side to its option's position explicitly, so the result does not depend on the enum's
// numeric values. A value not listed gives 5, one past the last listed position.
std::int32_t TacticsCategory::GetStrategyPassOptionValue(team::StrategyPass strategyPass) {
    switch (strategyPass) {
        case team::StrategyPass::LEFT_SIDE: return 0;
        case team::StrategyPass::CENTER: return 1;
        case team::StrategyPass::RIGHT_SIDE: return 2;
        case team::StrategyPass::BOTH_SIDES: return 3;
        case team::StrategyPass::MIXED: return 4;
        default: return 5;
    }
}

bool TacticsCategory::BuildOptions(
    std::size_t count, std::optional<std::size_t> selected,
    const std::function<void(std::size_t, toolkit::toggles::PressReleasableAnimatedToggle&)>& fill,
    std::function<void(std::size_t)> chosen) {
    // Without a separate parent, the options go directly under the category's own object.
    engine::SceneObject* parent = optionParent.Get();
    return row_.Build(Object(), optionTemplate.Get(), parent != nullptr ? *parent : Object(), count, selected, fill,
                      std::move(chosen));
}

void TacticsCategory::Enable() {
    for (const TacticOption& option : options_) {
        // Options locked individually stay off: with the second of three locked, the result is on,
        // off, on. Toggles that no longer exist are skipped.
        if (auto* toggle = option.toggle.Get()) toggle->SetEnabled(!option.isLocked);
    }
}

// Leaves isLocked untouched, so a later Enable can restore the right toggles.
void TacticsCategory::Disable() {
    for (const TacticOption& option : options_) {
        if (auto* toggle = option.toggle.Get()) toggle->SetEnabled(false);
    }
}

void TacticsPanel::EnsurePools() {
    // Both pools place a shown copy after the visible ones, so the stack
    // keeps the order in which categories and spacers were taken.
    if (!categoryPool_ && categoryTemplate) {
        // A pool is created once and then kept. While the template is unset nothing is created,
        // and the next call tries again.
        categoryPool_.emplace(categoryTemplate.Get(), &Object(), 0, toolkit::pools::ChildHierarchyModifier::ORDERED);
    }
    if (!spacerPool_ && spacerTemplate) {
        spacerPool_.emplace(spacerTemplate.Get(), &Object(), 0, toolkit::pools::ChildHierarchyModifier::ORDERED);
    }
}

TacticsCategory* TacticsPanel::NextCategory() {
    EnsurePools();
    if (!categoryPool_ || !categoryPool_->IsDefined()) return nullptr;
    // The spacer must be taken before the category, since the order of taking is the order on
    // screen. The first category gets none, so three categories give category, spacer, category,
    // spacer, category.
    if (categoryPool_->UsedObjectCount() > 0 && spacerPool_ && spacerPool_->IsDefined()) spacerPool_->GetPooledObject();
    return categoryPool_->GetPooledObject<TacticsCategory>();
}

// Both pools are reset together; spacers left in use would stay in the stack when it is filled
// again.
void TacticsPanel::ResetCategories() {
    if (categoryPool_) categoryPool_->ResetPooledObjects();
    if (spacerPool_) spacerPool_->ResetPooledObjects();
}

// Returns a fresh list that leaves out null entries, so callers can use each pointer unchecked.
// Before the pool exists the list is empty, which makes the panel-wide calls do nothing.
std::vector<TacticsCategory*> TacticsPanel::Categories() const {
    std::vector<TacticsCategory*> categories;
    if (!categoryPool_) return categories;
    for (TacticsCategory* category : categoryPool_->UsedPooledObjectsAsComponents<TacticsCategory>()) {
        if (category != nullptr) categories.push_back(category);
    }
    return categories;
}

std::vector<engine::SceneObject*> TacticsPanel::Spacers() const {
    std::vector<engine::SceneObject*> spacers;
    if (!spacerPool_) return spacers;
    for (const auto& spacer : spacerPool_->UsedPooledObjects()) {
        if (auto* object = spacer.Get()) spacers.push_back(object);
    }
    return spacers;
}

void TacticsPanel::LockCategories() {
    for (TacticsCategory* category : Categories()) category->Disable();
}

// Goes through Enable, so options locked on their own remain off.
void TacticsPanel::UnlockCategories() {
    for (TacticsCategory* category : Categories()) category->Enable();
}

// Leaves the spacers alone; hiding the whole stack also takes SetActiveSpacers.
void TacticsPanel::SetActiveCategories(bool active) {
    for (TacticsCategory* category : Categories()) category->Object().SetActive(active);
}

void TacticsPanel::SetActiveSpacers(bool active) {
    for (engine::SceneObject* spacer : Spacers()) spacer->SetActive(active);
}

}  // namespace game::views::team::tactics
