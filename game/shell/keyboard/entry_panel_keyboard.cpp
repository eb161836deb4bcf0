/*
 * Builds a modal text entry panel out of scene objects and turns its submit, cancel and button
 * events into a single answer. Open creates the backdrop, the box, the field and two buttons, and
 * wires those events to one shared closure that calls Finish; Finish empties the handles, settles
 * the focus, schedules the root for destruction and only then replies. A non-empty root_ is what
 * counts as open. Callers reach the component through a keyboard object that holds just a handle,
 * so that object may outlive it.
 */
#include "game/shell/keyboard/entry_panel_keyboard.h"

#include <utility>

#include "common/logging/logger.h"
#include "engine/input/text_input.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/input_field/input_field_default_text.h"

namespace game::shell::keyboard {

namespace {

using toolkit::input_field::InputFieldValidator;

constexpr engine::Color kBackdrop{0.0F, 0.0F, 0.0F, 0.6F};
constexpr engine::Color kBox = engine::Color::FromBytes(250, 250, 250);
constexpr float kWidth = 320.0F;
constexpr float kMargin = 16.0F;
constexpr float kLineHeight = 48.0F;
constexpr float kMultiLineHeight = 144.0F;
constexpr float kButtonHeight = 44.0F;

// On the panel's root: presses anywhere on it leave the focus in the field.
class PanelFocusKeeper final : public engine::Component, public engine::TextFocusKeeper {};

// Looks the panel up again on each call, since the component can go while a caller still holds
// this keyboard. Close then does nothing and logs nothing.
class BoundKeyboard final : public OnScreenKeyboard {
public:
    explicit BoundKeyboard(engine::Handle<EntryPanelKeyboard> panel) : panel_(std::move(panel)) {}

    void Open(KeyboardOptions options, Answer answer) override {
        EntryPanelKeyboard* panel = panel_.Get();
        if (panel == nullptr) {
            common::logging::Logger::LogWarning("Keyboard - no entry panel is left; the keyboard is not shown");
            return;
        }
        panel->Open(std::move(options), std::move(answer));
    }
    void Close() override {
        if (EntryPanelKeyboard* panel = panel_.Get()) panel->Close();
    }

private:
    engine::Handle<EntryPanelKeyboard> panel_;
};

// The size is added to the span between the anchors: with x anchors 0 and 1 a width of -32 leaves
// the parent's width less 32, while equal anchors make the size absolute.
engine::LayoutRect& Anchor(engine::SceneObject& object, engine::Vector2 min, engine::Vector2 max,
                           engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
    engine::LayoutRect& rect = engine::LayoutRect::On(object);
    rect.SetAnchors(min, max);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

}  // namespace

std::shared_ptr<OnScreenKeyboard> EntryPanelKeyboard::Keyboard() {
    return std::make_shared<BoundKeyboard>(engine::Handle(*this));
}

void EntryPanelKeyboard::Open(KeyboardOptions options, OnScreenKeyboard::Answer answer) {
    Loop().CheckThread("EntryPanelKeyboard::Open");
    // Has to come first, because Finish works on the members overwritten below. It also takes the
    // focus out of the old field, so previousFocus_ does not end up naming a field that is about
    // to be destroyed.
    if (IsOpen()) Finish(false, false);
    engine::TextInput& input = engine::TextInput::Of(GetEngine());
    previousFocus_ = input.Focused();
    answer_ = std::move(answer);

    engine::SceneObject& root = Object().GetScene().CreateObject("KeyboardPanel");
    root_ = root;
    root.AddComponent<engine::Canvas>()->SetSortOrder(SORT_ORDER);
    engine::LayoutRect::On(root);
    root.AddComponent<PanelFocusKeeper>();

    engine::SceneObject& blocker = root.CreateChild("Blocker");
    blocker.AddComponent<engine::Image>()->SetColor(kBackdrop);
    Anchor(blocker, {0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {}, {});

    const float fieldHeight = options.multiline ? kMultiLineHeight : kLineHeight;
    // The three margins lie above the field, between field and buttons, and below the buttons: 48
    // + 48 + 44 = 140 for a single line, 48 + 144 + 44 = 236 for several.
    const float boxHeight = kMargin * 3 + fieldHeight + kButtonHeight;
    engine::SceneObject& box = root.CreateChild("Box");
    box.AddComponent<engine::Image>()->SetColor(kBox);
    Anchor(box, {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {}, {kWidth, boxHeight});

    InputFieldValidator* field = toolkit::input_field::BuildInputField(box, "Field");
    // Hangs 16 below the top edge of the box and is 320 - 32 = 288 wide.
    Anchor(field->Object(), {0.0F, 1.0F}, {1.0F, 1.0F}, {0.5F, 1.0F}, {0.0F, -kMargin},
           {-2 * kMargin, fieldHeight});
    field->SetCharacterLimit(options.characterLimit);
    field->SetMultiLine(options.multiline);
    if (engine::TextLabel* text = field->textLabel.Get(); text != nullptr && options.multiline) {
        text->SetWrapping(true);
        text->SetVerticalAlignment(engine::VerticalAlignment::TOP);
    }
    field->SetText(std::move(options.defaultText));
    // As on a phone's keyboard, the placeholder shows while the text is empty, focused or not.
    engine::TextLabel& placeholder = toolkit::input_field::AddDefaultTextLabel(*field, std::move(options.placeholder));
    // SetText ran before the edit callback below is added, so the first state is set by hand.
    placeholder.Object().SetActive(field->Text().empty());
    field->editCallback.Add(placeholder, [shown = engine::Handle<engine::SceneObject>(placeholder.Object())](
                                             const std::string& text, bool) {
        if (engine::SceneObject* label = shown.Get()) label->SetActive(text.empty());
    });
    field_ = field;

    const engine::Handle<EntryPanelKeyboard> self(*this);
    const engine::Handle<engine::SceneObject> own(root);
    // Only for its own panel: the root goes at the end of the frame, when the
    // next panel may be open already.
    const auto finish = [self, own](bool confirmed) {
        EntryPanelKeyboard* panel = self.Get();
        // This also drops a second event in the same frame: the first Finish has emptied root_,
        // which no longer equals own, so a panel answers at most once.
        if (panel != nullptr && panel->root_ == own) panel->Finish(true, confirmed);
    };
    field->submitCallback.Add(*this, [finish](const std::string&) { finish(true); });
    field->cancelCallback.Add(*this, [finish] { finish(false); });
    // Captures by reference because it runs only inside Open; the press callback lives longer and
    // therefore copies finish and confirms.
    const auto addButton = [&](const char* name, const char* text, float anchorX, bool confirms) {
        toolkit::buttons::PressReleasableAnimatedButton* button =
            toolkit::buttons::BuildGenericRoundedButton(box, name, text);
        // Each button is (320 - 48) / 2 = 136 wide and centred on its anchor: Cancel at 80 spans
        // 12 to 148, Ok at 240 spans 172 to 308.
        Anchor(button->Object(), {anchorX, 0.0F}, {anchorX, 0.0F}, {0.5F, 0.0F}, {0.0F, kMargin},
               {(kWidth - 3 * kMargin) / 2, kButtonHeight});
        button->buttonCallback.Add(*this, [finish, confirms] { finish(confirms); });
    };
    addButton("Cancel", CANCEL_TEXT, 0.25F, false);
    addButton("Ok", OK_TEXT, 0.75F, true);

    input.SetFocus(&field->Object());
}

void EntryPanelKeyboard::Close() { Finish(false, false); }

void EntryPanelKeyboard::Finish(bool answer, bool confirmed) {
    engine::SceneObject* root = root_.Get();
    if (root == nullptr) return;
    InputFieldValidator* field = field_.Get();
    std::optional<std::string> text;
    // Stays nullopt on a cancel, which keeps it distinct from a confirmed empty text.
    if (confirmed && field != nullptr) text = field->Text();
    OnScreenKeyboard::Answer reply = std::move(answer_);
    answer_ = nullptr;
    // Emptied before the reply runs, so a reply that opens a new panel finds IsOpen false and its
    // panel is not touched afterwards.
    root_.Reset();
    field_.Reset();
    // The focus goes back unless it has moved out of the panel meanwhile.
    engine::TextInput& input = engine::TextInput::Of(GetEngine());
    // No focus at all is treated like focus in the field. If nothing was focused before, SetFocus
    // gets null and the focus is cleared.
    if (input.Focused() == nullptr || (field != nullptr && input.HasFocus(field->Object()))) {
        input.SetFocus(previousFocus_.Get());
    }
    previousFocus_.Reset();
    // At the end of the frame: a press closes it from inside its own event.
    engine::Destroy(*root);
    if (answer && reply) reply(std::move(text));
}

// The answer is dropped uncalled. The panel is a root of its own in the scene, not a child of this
// object, so it has to be destroyed explicitly.
void EntryPanelKeyboard::OnDestroyed() {
    answer_ = nullptr;
    if (engine::SceneObject* root = root_.Get()) engine::Destroy(*root);
    root_.Reset();
    field_.Reset();
}

}  // namespace game::shell::keyboard
