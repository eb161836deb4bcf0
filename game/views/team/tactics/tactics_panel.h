#pragma once
// The tactics panel: a vertical stack of categories, one per tactic of the
// team, each a title and one toggle per value of which exactly one is on.
// Values the manager has not unlocked show disabled with the level they need.
// The panel sends nothing: the chosen value goes to the owner's callback,
// boxed, when the user switches an option on (never at set-up).
//
// Categories and the spacers between them come from two pools under the
// panel's object, shown in the order they are taken, so a spacer stands
// between two categories and never before the first one.
//
// Main thread only.

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "client_data/team/containers/generic_tactics_data_container.h"
#include "common/reflection/enum_desc.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/toolkit/toggles/toggle_row.h"
#include "network/core/enums/enum_extensions.h"

namespace game::views::team::tactics {

using SelectionChangedCallback = std::function<void(std::any)>;

// On each option toggle: the value's name (in every name text) and, for a
// locked value, the manager level that unlocks it.
class TacticsToggle final : public engine::CopyableComponent<TacticsToggle> {
public:
    static constexpr const char* REQUIRES_LEVEL_TERM = "manager_level/requires_manager_level";

    // Scene fields.
    std::vector<engine::Handle<engine::TextLabel>> nameTexts;
    engine::Handle<engine::TextLabel> unlockText;

    template <common::reflection::DescribedEnum T>
    void Setup(const client_data::team::containers::TacticValueDataContainer<T>& tactic) {
        const std::string name = TacticToString(tactic.TacticEnum);
        for (const auto& text : nameTexts) {
            if (auto* label = text.Get()) label->SetText(name);
        }
        if (auto* label = unlockText.Get()) {
            label->SetText(tactic.ManagerLevelUnlock.IsLocked()
                               ? toolkit::basics::StringExtensions::InsertParameters(
                                     shell::localization::LocalizationManager::Term(REQUIRES_LEVEL_TERM),
                                     tactic.ManagerLevelUnlock.UnlockManagerLevel())
                               : std::string());
        }
    }

    // The value's localised name; its enumeration name for an enumeration
    // without a table, or without the reference manager.
    template <common::reflection::DescribedEnum T>
    static std::string TacticToString(T option) {
        if constexpr (shell::references::names::Strategy<T>) {
            if (const auto references = shell::references::TranslationReferenceManager::Instance()) {
                return references->GetString(option);
            }
        }
        return ::network::core::enums::EnumExtensions::MemberName(option);
    }
};

class TacticsCategory final : public engine::CopyableComponent<TacticsCategory> {
public:
    struct TacticOption {
        bool isLocked = false;
        engine::Handle<toolkit::toggles::PressReleasableAnimatedToggle> toggle;
    };

    // Scene fields: the option toggle's template (a toggle on an animated
    // button, with a TacticsToggle) and where its copies go (this object
    // when unset); the toggles' group sits on this object.
    engine::Handle<engine::TextLabel> title;
    engine::Handle<engine::SceneObject> optionTemplate;
    engine::Handle<engine::SceneObject> optionParent;

    TacticsCategory() = default;
    TacticsCategory(const TacticsCategory& other)
        : CopyableComponent(other), title(other.title), optionTemplate(other.optionTemplate),
          optionParent(other.optionParent) {}

    template <common::reflection::DescribedEnum T>
    void Setup(const client_data::team::containers::GenericTacticsDataContainer<T>& tactics,
               SelectionChangedCallback selectionChangedCallback);

    void Enable();
    void Disable();

    const std::vector<TacticOption>& Options() const noexcept { return options_; }

    template <common::reflection::DescribedEnum T>
    static std::string OptionHeader(T option);
    template <common::reflection::DescribedEnum T>
    static std::vector<client_data::team::containers::TacticValueDataContainer<T>> SortList(
        std::vector<client_data::team::containers::TacticValueDataContainer<T>> options);
    static std::int32_t GetStrategyPassOptionValue(::Enum::Services::Team::StrategyPass strategyPass);

private:
    // The term of the title for one of the seven tactic enumerations; null
    // for any other.
    static const char* HeaderTerm(const common::reflection::EnumDesc& desc);
    bool BuildOptions(std::size_t count, std::optional<std::size_t> selected,
                      const std::function<void(std::size_t, toolkit::toggles::PressReleasableAnimatedToggle&)>& fill,
                      std::function<void(std::size_t)> chosen);

    toolkit::toggles::ToggleRow row_;
    std::vector<TacticOption> options_;
};

class TacticsPanel final : public engine::CopyableComponent<TacticsPanel> {
public:
    // Scene fields: the templates of a category (with a TacticsCategory) and
    // of a spacer; copies go under this object.
    engine::Handle<engine::SceneObject> categoryTemplate;
    engine::Handle<engine::SceneObject> spacerTemplate;

    TacticsPanel() = default;
    TacticsPanel(const TacticsPanel& other)
        : CopyableComponent(other), categoryTemplate(other.categoryTemplate), spacerTemplate(other.spacerTemplate) {}

    // Adds one category at the end; null without a category template.
    template <common::reflection::DescribedEnum T>
    TacticsCategory* SetupCategory(const client_data::team::containers::GenericTacticsDataContainer<T>& tactics,
                                   SelectionChangedCallback selectionChangedCallback) {
        TacticsCategory* category = NextCategory();
        if (category != nullptr) category->Setup(tactics, std::move(selectionChangedCallback));
        return category;
    }

    void ResetCategories();
    void LockCategories();
    void UnlockCategories();
    void SetActiveCategories(bool active);
    void SetActiveSpacers(bool active);

    // The categories and spacers in use, in the order they were taken.
    std::vector<TacticsCategory*> Categories() const;
    std::vector<engine::SceneObject*> Spacers() const;

private:
    TacticsCategory* NextCategory();
    void EnsurePools();

    std::optional<toolkit::pools::ObjectPool> categoryPool_;
    std::optional<toolkit::pools::ObjectPool> spacerPool_;
};

template <common::reflection::DescribedEnum T>
std::string TacticsCategory::OptionHeader(T option) {
    if (const char* term = HeaderTerm(common::reflection::EnumTraits<T>::Desc())) {
        return shell::localization::LocalizationManager::Term(term);
    }
    return ::network::core::enums::EnumExtensions::MemberName(option);
}

template <common::reflection::DescribedEnum T>
std::vector<client_data::team::containers::TacticValueDataContainer<T>> TacticsCategory::SortList(
    std::vector<client_data::team::containers::TacticValueDataContainer<T>> options) {
    if constexpr (std::is_same_v<T, ::Enum::Services::Team::StrategyPass>) {
        std::stable_sort(options.begin(), options.end(), [](const auto& a, const auto& b) {
            return GetStrategyPassOptionValue(a.TacticEnum) < GetStrategyPassOptionValue(b.TacticEnum);
        });
    }
    return options;
}

template <common::reflection::DescribedEnum T>
void TacticsCategory::Setup(const client_data::team::containers::GenericTacticsDataContainer<T>& tactics,
                            SelectionChangedCallback selectionChangedCallback) {
    using Value = client_data::team::containers::TacticValueDataContainer<T>;
    options_.clear();
    if (auto* label = title.Get()) label->SetText(OptionHeader(tactics.Selected()));
    const std::vector<Value> values = SortList(std::vector<Value>(tactics.Values->begin(), tactics.Values->end()));
    std::optional<std::size_t> selected;
    for (std::size_t index = 0; index < values.size(); ++index) {
        if (values[index].Selected && !selected) selected = index;
    }
    BuildOptions(
        values.size(), selected,
        [this, &values](std::size_t index, toolkit::toggles::PressReleasableAnimatedToggle& toggle) {
            const Value& value = values[index];
            const bool locked = value.ManagerLevelUnlock.IsLocked();
            options_.push_back({locked, engine::Handle<toolkit::toggles::PressReleasableAnimatedToggle>(toggle)});
            if (auto* names = toggle.Object().template GetComponent<TacticsToggle>()) names->Setup(value);
        },
        [values, callback = std::move(selectionChangedCallback)](std::size_t index) {
            if (callback && index < values.size()) callback(std::any(values[index].TacticEnum));
        });
    Enable();
}

}  // namespace game::views::team::tactics
