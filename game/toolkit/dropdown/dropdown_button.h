#pragma once
// DropdownButton<T>: a button that shows the selected option and, when
// pressed, opens a list of the options; a choice or a tap outside closes it.
//
// Setup(selection, options) shows the selection in the label (also one
// missing from the options) and raises nothing, so screens use it to show
// the current value. Choosing an option other than the shown one shows it
// and raises OnOptionSelected with it; choosing the shown one only closes
// the list. A dropdown that is not interactable ignores presses (and closes
// an open list).
//
// The open list lives over everything else of the dropdown's canvas: a
// transparent blocker that covers the canvas, last under its root, takes the
// taps outside, and the list sits on it just below the dropdown, as wide as
// the dropdown, one copy of the option template per option. Hiding or
// destroying the dropdown closes its list.
//
// Main thread only.

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/ui_event.h"
#include "platform/text/format.h"

namespace game::toolkit::dropdown {

// What DropdownButton<T> shares whatever its option type.
class DropdownList : public engine::Component {
public:
    // Scene fields.
    // Shows the selection.
    engine::Handle<engine::TextLabel> label;
    // One row of the list: a Button, with the labels that show the option.
    engine::Handle<engine::SceneObject> optionTemplate;

    ~DropdownList() override = default;

    bool IsOpen() const noexcept { return !blocker_.IsEmpty(); }
    // The rows, in option order, while open; none when closed.
    engine::SceneObject* List() const noexcept { return list_.Get(); }
    void Close();

    bool IsInteractable() const noexcept { return interactable_; }
    void SetInteractable(bool interactable);

protected:
    DropdownList() = default;
    // A copy has the fields, closed.
    DropdownList(const DropdownList& other)
        : Component(other),
          label(other.label),
          optionTemplate(other.optionTemplate),
          interactable_(other.interactable_) {}

    virtual std::size_t OptionCount() const = 0;
    virtual std::string OptionText(std::size_t index) const = 0;
    // After the list closed for the choice.
    virtual void OptionChosen(std::size_t index) = 0;

    void ShowLabel(const std::string& text);

    void OnWake() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Open();

    bool interactable_ = true;
    engine::Handle<engine::SceneObject> blocker_;
    engine::Handle<engine::SceneObject> list_;
};

template <class T>
class DropdownButton final : public engine::CopyableComponent<DropdownButton<T>, DropdownList> {
public:
    // The text an option shows; its invariant text (ToText) when unset.
    std::function<std::string(const T&)> displayText;

    engine::UiEvent<T> OnOptionSelected{"DropdownButton.OnOptionSelected"};

    DropdownButton() = default;
    // A copy has the fields and the options, not the listeners.
    DropdownButton(const DropdownButton& other)
        : engine::CopyableComponent<DropdownButton<T>, DropdownList>(other),
          displayText(other.displayText),
          OnOptionSelected(other.OnOptionSelected),
          options_(other.options_),
          selection_(other.selection_) {}

    void Setup(T selection, std::vector<T> options) {
        this->Close();
        options_ = std::move(options);
        selection_ = std::move(selection);
        this->ShowLabel(Text(*selection_));
    }

    const std::optional<T>& Selection() const noexcept { return selection_; }
    const std::vector<T>& Options() const noexcept { return options_; }

protected:
    std::size_t OptionCount() const override { return options_.size(); }
    std::string OptionText(std::size_t index) const override { return Text(options_[index]); }
    void OptionChosen(std::size_t index) override {
        if (index >= options_.size()) return;
        T chosen = options_[index];
        if (selection_ && *selection_ == chosen) return;
        selection_ = chosen;
        this->ShowLabel(Text(chosen));
        OnOptionSelected.Raise(std::move(chosen));
    }

private:
    std::string Text(const T& value) const {
        if (displayText) return displayText(value);
        if constexpr (requires { platform::text::ToText(value); }) {
            return platform::text::ToText(value);
        } else {
            return {};
        }
    }

    std::vector<T> options_;
    std::optional<T> selection_;
};

}  // namespace game::toolkit::dropdown
