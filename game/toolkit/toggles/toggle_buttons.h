#pragma once
// ToggleButtons: a row of option buttons, one pooled toggle per option of
// its ToggleBase options, of which exactly one is selected.
//
// Setup builds the row from `options`: the selection is the first option
// flagged selected, else the first. Setup raises nothing; a press on another
// option selects it and raises OnSelectionChanged with it; a press on the
// selected one raises nothing. An option with an unlock level above the
// user's manager level is locked: it shows the level and cannot be chosen.
// The manager level comes from the bound ManagerLevelSource; unbound, no
// option is locked. A rebuild reuses the pooled toggles, each with one
// listener of the row.
//
// Main thread only.

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "common/singleton/binding.h"
#include "game/toolkit/toggles/toggle_row.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/ui_event.h"

namespace game::toolkit::toggles {

class PressReleasableAnimatedToggle;
class PressReleasableAnimatedToggleGroup;

// The user's manager level, which unlocks options; the rewards layer binds it.
class ManagerLevelSource {
public:
    virtual ~ManagerLevelSource() = default;
    virtual int CurrentManagerLevel() const = 0;
};
using ManagerLevelBinding = common::singleton::Binding<ManagerLevelSource>;

class ToggleBase : public engine::Component {
public:
    struct Option {
        // What the option stands for (the caller's value).
        std::any value;
        std::string text;
        // The manager level from which the option can be chosen; none: always.
        std::optional<int> unlockLevel;
        bool selected = false;
    };

    // Scene field.
    std::vector<Option> options;

    engine::UiEvent<Option> OnSelectionChanged{"ToggleBase.OnSelectionChanged"};

    ~ToggleBase() override = default;

    // Builds the row from `options`.
    virtual void Setup() = 0;

    // -1 before Setup and without options.
    int SelectedIndex() const noexcept { return selected_; }
    // None when nothing is selected.
    const Option* SelectedOption() const noexcept;

    // The option's unlock level is above the bound manager level.
    static bool IsLocked(const Option& option);
    // The first option flagged selected, else 0; -1 without options.
    static int InitialSelection(const std::vector<Option>& options) noexcept;

protected:
    ToggleBase() = default;
    // A copy has the options, not the selection or the listeners.
    ToggleBase(const ToggleBase& other)
        : Component(other), options(other.options), OnSelectionChanged(other.OnSelectionChanged) {}

    // Selects `index` and raises OnSelectionChanged, unless it is selected.
    void Choose(int index);
    int selected_ = -1;
};

// The parts of an option button that the row fills; without one on the
// option's object, the option's text goes to every label of its button.
class ToggleOptionView final : public engine::CopyableComponent<ToggleOptionView> {
public:
    engine::Handle<engine::TextLabel> label;
    // Shown only while the option is locked, with the level in its label.
    engine::Handle<engine::SceneObject> lockRoot;
    engine::Handle<engine::TextLabel> lockLabel;
};

class ToggleButtons final : public engine::CopyableComponent<ToggleButtons, ToggleBase> {
public:
    // Scene fields. The template carries a toggle on an animated button.
    engine::Handle<engine::SceneObject> optionTemplate;
    // Where the option buttons go; the row's own object when empty.
    engine::Handle<engine::SceneObject> container;

    ToggleButtons() = default;
    // A copy has the fields, not the row.
    ToggleButtons(const ToggleButtons& other)
        : CopyableComponent(other), optionTemplate(other.optionTemplate), container(other.container) {}

    // Nothing without a template.
    void Setup() override;

    // The option buttons of the last Setup, in option order.
    std::vector<PressReleasableAnimatedToggle*> OptionToggles() const;

private:
    ToggleRow row_;
};

}  // namespace game::toolkit::toggles
