/*
 * Darkens the canvas with four panels around an optional target, frames the target and shows a
 * tooltip with buttons beside it. Initiated builds the scene objects once and leaves them hidden;
 * each HighlightTutorial overload ends in Show, which fills them, installs a pointer filter and,
 * for a target that takes input, puts a relay on it. While showing_ is set, OnLateUpdate places
 * everything again. Close undoes what Show did and, when asked to finish, runs the closed callback
 * and then reports the sub-state to the tutorial manager.
 */
#include "game/screens/guided_content/tutorial/highlighter.h"

#include <algorithm>
#include <utility>

#include "game/shell/localization/localization_manager.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "engine/input/pointer_events.h"
#include "engine/input/pointer_input.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/layout_system.h"
#include "engine/layout/stack_layout.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"

namespace game::screens::guided_content::tutorial {

using engine::Button;
using engine::Canvas;
using engine::ChildAlignment;
using engine::Color;
using engine::Handle;
using engine::HorizontalAlignment;
using engine::HorizontalStack;
using engine::Image;
using engine::LayoutAxis;
using engine::LayoutRect;
using engine::LayoutSize;
using engine::Padding;
using engine::PointerInput;
using engine::Rect;
using engine::SceneObject;
using engine::TextLabel;
using engine::Vector2;
using engine::VerticalAlignment;
using engine::VerticalStack;

// Put on the target while it may take input: its click closes the overlay.
// A copy of the target (Instantiate) gets an inert one.
class HighlightTargetRelay final : public engine::CopyableComponent<HighlightTargetRelay>,
                                   public engine::PointerClickHandler {
public:
    explicit HighlightTargetRelay(Handle<Highlighter> highlighter) : highlighter_(std::move(highlighter)) {}
    // Leaves highlighter_ empty, so OnPointerClick on the copy gets null from Get and does
    // nothing.
    HighlightTargetRelay(const HighlightTargetRelay& /*other*/) : CopyableComponent(), PointerClickHandler() {}

    void OnPointerClick(const engine::PointerEventData& /*pointer*/) override {
        if (Highlighter* highlighter = highlighter_.Get()) highlighter->TargetClicked();
    }

private:
    // A handle, not a pointer, because the relay sits on the target and the two objects can go
    // away in either order.
    Handle<Highlighter> highlighter_;
};

namespace {

// Room between the tooltip and the point it attaches to, clear of the frame.
constexpr float TOOLTIP_GAP = Highlighter::CUT_OUT_MARGIN + Highlighter::FRAME_THICKNESS + 6.0F;

// The values index SIDE_NAMES, blocker_ and frameEdges_, which Initiated fills with a loop from 0
// to 3, so the numbers and the order of the names must change together.
enum Side { BOTTOM = 0, TOP = 1, LEFT = 2, RIGHT = 3 };
constexpr const char* SIDE_NAMES[] = {"Bottom", "Top", "Left", "Right"};

// The rectangle of a child that fills its parent.
void Fill(SceneObject& object) {
    LayoutRect& rect = LayoutRect::On(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
}

// A rectangle placed in world units inside a parent that fills the canvas.
void PlaceAt(SceneObject& object, const Rect& place) {
    // Anchors and pivot all sit at the parent's lower left corner, so the anchored position is
    // simply the rectangle's minimum corner. Negative sizes become zero: a panel computed as 20
    // units less than nothing turns empty instead of inverted.
    LayoutRect& rect = LayoutRect::On(object);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(place.Min());
    rect.SetSizeDelta({std::max(0.0F, place.width), std::max(0.0F, place.height)});
}

SceneObject& Filled(SceneObject& parent, const char* name, Color color, bool hitTarget) {
    SceneObject& object = parent.CreateChild(name);
    auto* image = object.AddComponent<Image>();
    image->SetColor(color);
    image->SetHitTarget(hitTarget);
    return object;
}

TextLabel& Label(SceneObject& object, float fontSize, Color color) {
    auto* label = object.AddComponent<TextLabel>();
    label->SetFontSize(fontSize);
    label->SetColor(color);
    return *label;
}

void Height(SceneObject& object, float height) {
    auto* size = object.AddComponent<LayoutSize>();
    size->SetMinHeight(height);
    size->SetPreferredHeight(height);
}

// The child must keep the name "Label", because Show finds it by that name to set the text. A
// pointer hit on the label still counts as the button, since Accepts walks up the parents.
SceneObject& NewButton(SceneObject& parent, const char* name, Color color) {
    SceneObject& button = Filled(parent, name, color, true);
    button.AddComponent<Button>();
    Height(button, Highlighter::BUTTON_HEIGHT);
    SceneObject& labelObject = button.CreateChild("Label");
    Fill(labelObject);
    TextLabel& label = Label(labelObject, Highlighter::BUTTON_FONT_SIZE, Highlighter::BUTTON_TEXT_COLOR);
    label.SetHorizontalAlignment(HorizontalAlignment::CENTER);
    label.SetVerticalAlignment(VerticalAlignment::MIDDLE);
    label.SetWrapping(false);
    return button;
}

void SetLabel(SceneObject& object, std::string text) {
    if (auto* label = object.GetComponent<TextLabel>()) label->SetText(std::move(text));
}

// An object counts as under itself. A null ancestor matches nothing, so a target that has been
// destroyed accepts no input.
bool IsUnder(const SceneObject& object, const SceneObject* ancestor) {
    if (ancestor == nullptr) return false;
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (at == ancestor) return true;
    }
    return false;
}

}  // namespace

// The later methods use these pointers without null checks, so this must have run before the first
// highlight.
void Highlighter::Initiated() {
    SceneObject& root = Object();
    Canvas* canvas = root.GetComponent<Canvas>();
    if (canvas == nullptr) canvas = root.AddComponent<Canvas>();
    canvas->SetSortOrder(SORT_ORDER);

    overlay_ = &root.CreateChild("Overlay");
    Fill(*overlay_);
    SceneObject& blocker = overlay_->CreateChild("Blocker");
    Fill(blocker);
    frame_ = &overlay_->CreateChild("Frame");
    Fill(*frame_);
    for (int side = 0; side < 4; ++side) {
        // The dark panels are hit targets and the frame edges are not, so the frame never catches
        // the pointer itself.
        blocker_[side] = &Filled(blocker, SIDE_NAMES[side], BLOCKER_COLOR, true);
        frameEdges_[side] = &Filled(*frame_, SIDE_NAMES[side], FRAME_COLOR, false);
    }

    tooltip_ = &Filled(*overlay_, "Tooltip", TOOLTIP_COLOR, true);
    SceneObject& tooltip = *tooltip_;
    auto* column = tooltip.AddComponent<VerticalStack>();
    column->SetPadding({TOOLTIP_PADDING, TOOLTIP_PADDING, TOOLTIP_PADDING, TOOLTIP_PADDING});
    column->SetSpacing(TOOLTIP_SPACING);
    column->SetExpandsChildWidth(true);

    upper_ = &tooltip.CreateChild("Upper");
    upper_->AddComponent<VerticalStack>()->SetExpandsChildWidth(true);
    header_ = &tooltip.CreateChild("Header");
    auto* headerRow = header_->AddComponent<HorizontalStack>();
    headerRow->SetSpacing(TOOLTIP_SPACING);
    headerRow->SetAlignment(ChildAlignment::MIDDLE_LEFT);
    headerText_ = &header_->CreateChild("Text");
    Label(*headerText_, HEADER_FONT_SIZE, TEXT_COLOR).SetFontWeight(700);
    headerImage_ = &Filled(*header_, "Image", Color{}, false);
    auto* imageSize = headerImage_->AddComponent<LayoutSize>();
    imageSize->SetMinWidth(HEADER_IMAGE_SIZE);
    imageSize->SetPreferredWidth(HEADER_IMAGE_SIZE);
    imageSize->SetMinHeight(HEADER_IMAGE_SIZE);
    imageSize->SetPreferredHeight(HEADER_IMAGE_SIZE);
    text_ = &tooltip.CreateChild("Text");
    Label(*text_, TEXT_FONT_SIZE, TEXT_COLOR);
    SceneObject& buttons = tooltip.CreateChild("Buttons");
    auto* buttonRow = buttons.AddComponent<HorizontalStack>();
    buttonRow->SetSpacing(TOOLTIP_SPACING);
    buttonRow->SetExpandsChildWidth(true);
    skipButton_ = &NewButton(buttons, "SkipButton", SKIP_BUTTON_COLOR);
    button_ = &NewButton(buttons, "Button", BUTTON_COLOR);
    // The main button closes with finish set, so the callback runs and the step may be finished;
    // the skip button takes the other path, which does neither.
    button_->GetComponent<Button>()->OnClick().Add(*this, [this] { Close(true); });
    skipButton_->GetComponent<Button>()->OnClick().Add(*this, [this] { CloseAndSkipTutorial(); });
    lower_ = &tooltip.CreateChild("Lower");
    lower_->AddComponent<VerticalStack>()->SetExpandsChildWidth(true);

    overlay_->SetActive(false);
}

// The filter is cleared only while showing, as Close has already cleared it otherwise. The relay
// is a component of the target rather than a child of the overlay, so it has to be destroyed
// explicitly.
void Highlighter::OnDestroyed() {
    if (showing_) PointerInput::Of(GetEngine()).SetFilter({});
    showing_ = false;
    if (HighlightTargetRelay* relay = relay_.Get()) engine::DestroyNow(*relay);
    SceneSingleton::OnDestroyed();
}

void Highlighter::HighlightTutorial(SceneObject& target, std::string tooltip, const Identifier& subState,
                                    TutorialSettings tutorialSettings) {
    Show(&target, std::move(tooltip), subState, std::move(tutorialSettings));
}

void Highlighter::HighlightTutorial(SceneObject& target, std::string tooltip, const Identifier& subState) {
    Show(&target, std::move(tooltip), subState, TutorialSettings());
}

void Highlighter::HighlightTutorial(std::string tooltip, const Identifier& subState,
                                    TutorialSettings tutorialSettings) {
    Show(nullptr, std::move(tooltip), subState, std::move(tutorialSettings));
}

void Highlighter::HighlightTutorial(std::string tooltip, const Identifier& subState) {
    Show(nullptr, std::move(tooltip), subState, TutorialSettings());
}

// The pending closed callback is dropped without being called, and the step is not finished.
void Highlighter::CloseAndResetCallbacks() { Close(false); }

void Highlighter::CloseAndSkipTutorial() {
    // Closing comes first so that the highlight is fully taken down before the manager acts;
    // anything it shows in response starts from a clean state and is not closed here.
    Close(false);
    if (const auto manager = TutorialManager::Instance()) manager->ForceFinishSkippableTutorials();
}

void Highlighter::Show(SceneObject* target, std::string tooltip, const Identifier& subState,
                       TutorialSettings settings) {
    // Must precede the assignments below, because Close resets target_ and settings_. The replaced
    // highlight's callback is not called.
    if (showing_) Close(false);
    // Remembered apart from the handle so that Place can tell a highlight without a target from
    // one whose target has since been destroyed.
    hasTarget_ = target != nullptr;
    target_ = target;
    subState_ = subState;
    settings_ = std::move(settings);

    SetLabel(*text_, std::move(tooltip));
    header_->SetActive(!settings_.Header.empty());
    SetLabel(*headerText_, settings_.Header);
    headerImage_->SetActive(!settings_.HeaderSuffixImage.empty());
    headerImage_->GetComponent<Image>()->SetSpriteName(settings_.HeaderSuffixImage);

    const bool mustUseTarget = hasTarget_ && settings_.TargetVisibility == Visibility::FORCED_INTERACTABLE;
    // The button is hidden only when the target itself must be used and no button text was given.
    // A FORCED_INTERACTABLE target with text "OK" still gets a button; with empty text, clicking
    // the target is the way on.
    button_->SetActive(!mustUseTarget || !settings_.ButtonText.empty());
    SetLabel(*button_->FindChild("Label"),
             settings_.ButtonText.empty() ? shell::localization::LocalizationManager::Term(CONTINUE_TERM)
                                          : settings_.ButtonText);
    const auto manager = TutorialManager::Instance();
    skipButton_->SetActive(settings_.ShowSkipButton && manager && manager->IsSkippable(subState_));
    SetLabel(*skipButton_->FindChild("Label"), shell::localization::LocalizationManager::Term(SKIP_TERM));
    // Hides the whole row when both buttons are hidden. It reads their own active flags, so it
    // must follow the two SetActive calls above.
    button_->Parent()->SetActive(button_->IsActiveSelf() || skipButton_->IsActiveSelf());
    FillContent(*upper_, settings_.UpperAdditionalContent);
    FillContent(*lower_, settings_.LowerAdditionalContent);

    if (hasTarget_ && TargetTakesInput()) relay_ = target->AddComponent<HighlightTargetRelay>(Handle<Highlighter>(*this));
    // The filter captures a handle rather than this, and lets all input through once the
    // highlighter is gone, so a leftover filter cannot lock the screen.
    PointerInput::Of(GetEngine()).SetFilter([self = Handle<Highlighter>(*this)](const SceneObject& object, Vector2) {
        const Highlighter* highlighter = self.Get();
        return highlighter == nullptr || highlighter->Accepts(object);
    });
    // Set before Place, which may call Close, and Close returns at once while this is false.
    showing_ = true;
    overlay_->SetActive(true);
    Place();
}

void Highlighter::Close(bool finish) {
    if (!showing_) return;
    // Cleared first, so a nested call to Close from anything below returns immediately.
    showing_ = false;
    overlay_->SetActive(false);
    PointerInput::Of(GetEngine()).SetFilter({});
    if (HighlightTargetRelay* relay = relay_.Get()) engine::DestroyNow(*relay);
    relay_.Reset();
    ClearContent(*upper_);
    ClearContent(*lower_);
    // The sub-state, the finish flag and the callback are taken into locals because the callback
    // may start a new highlight, which overwrites the members. The old step is then still the one
    // reported below.
    const Identifier subState = subState_;
    const bool finishStep = finish && settings_.FinishOnClose;
    const std::function<void()> closed = finish ? std::move(settings_.OnClosedCallback) : nullptr;
    target_.Reset();
    settings_ = TutorialSettings();
    if (closed) closed();
    // Last: the manager's refresh may highlight the next step at once.
    if (!finishStep) return;
    if (const auto manager = TutorialManager::Instance()) manager->TryFinishTutorialState(subState);
}

// Placing again every frame lets the cut-out follow a target that moves or a canvas that changes
// size, and picks up the tooltip height once layout has measured new text.
void Highlighter::OnLateUpdate() {
    if (showing_) Place();
}

bool Highlighter::TargetTakesInput() const {
    return hasTarget_ && (settings_.TargetVisibility == Visibility::INTERACTABLE ||
                          settings_.TargetVisibility == Visibility::FORCED_INTERACTABLE);
}

// Only the two buttons and an input-taking target pass. Copies in the upper and lower slots are
// not on this list, so controls placed there get no input through the filter.
bool Highlighter::Accepts(const SceneObject& object) const {
    if (IsUnder(object, button_) || IsUnder(object, skipButton_)) return true;
    return TargetTakesInput() && IsUnder(object, target_.Get());
}

void Highlighter::Place() {
    const Vector2 canvas = GetComponent<Canvas>()->Size();
    Rect target;
    if (hasTarget_) {
        const SceneObject* object = target_.Get();
        // The target was destroyed while highlighted: close without the callback and without
        // finishing the step.
        if (object == nullptr) {
            Close(false);
            return;
        }
        if (const auto* rect = object->GetComponent<LayoutRect>()) target = rect->WorldRect();
    }
    const Rect framed{target.x - CUT_OUT_MARGIN, target.y - CUT_OUT_MARGIN, target.width + 2 * CUT_OUT_MARGIN,
                      target.height + 2 * CUT_OUT_MARGIN};
    // Without a target, or one that stays under the dark, no cut-out.
    const bool cutOut = hasTarget_ && settings_.TargetVisibility != Visibility::HIDDEN;
    // Clipped to the canvas so the panels stay within it. On a 1000 by 600 canvas, a hole at (100,
    // 200) sized 300 by 50 gives a bottom panel 200 high, a top one 350 high from y 250, a left
    // one 100 wide and a right one 600 wide from x 400. With an empty hole the top panel alone
    // covers the whole canvas.
    const Rect hole = cutOut ? framed.Intersect({0, 0, canvas.x, canvas.y}) : Rect{};
    PlaceAt(*blocker_[BOTTOM], {0, 0, canvas.x, hole.y});
    PlaceAt(*blocker_[TOP], {0, hole.YMax(), canvas.x, canvas.y - hole.YMax()});
    PlaceAt(*blocker_[LEFT], {0, hole.y, hole.x, hole.height});
    PlaceAt(*blocker_[RIGHT], {hole.XMax(), hole.y, canvas.x - hole.XMax(), hole.height});

    // Shown for a HIDDEN target too: that one stays dark but is still outlined.
    frame_->SetActive(hasTarget_);
    const float t = FRAME_THICKNESS;
    // Bottom and top are longer by the thickness at both ends and so fill the corners; left and
    // right span just the framed height, so the edges do not overlap.
    PlaceAt(*frameEdges_[BOTTOM], {framed.x - t, framed.y - t, framed.width + 2 * t, t});
    PlaceAt(*frameEdges_[TOP], {framed.x - t, framed.YMax(), framed.width + 2 * t, t});
    PlaceAt(*frameEdges_[LEFT], {framed.x - t, framed.y, t, framed.height});
    PlaceAt(*frameEdges_[RIGHT], {framed.XMax(), framed.y, t, framed.height});

    PlaceTooltip(hasTarget_ ? &target : nullptr, canvas);
}

void Highlighter::PlaceTooltip(const Rect* target, Vector2 canvas) {
    // As high as its content needs at its width (read from the last pass).
    const float height =
        engine::LayoutSystem::Of(GetEngine()).Sizes(LayoutRect::On(*tooltip_), LayoutAxis::VERTICAL).preferred;
    if (target == nullptr) {
        PlaceAt(*tooltip_, {(canvas.x - TOOLTIP_WIDTH) / 2, (canvas.y - height) / 2, TOOLTIP_WIDTH, height});
        return;
    }
    const float vertical = settings_.VerticalObjectPercent;
    // Flipping puts the tooltip below the target instead of above. With a vertical percent of 1 on
    // a canvas 600 high, a target at y 100 and 40 high attaches at 140, under the middle at 300,
    // so the tooltip goes above. At y 400 the point is 440, so it flips, mirrors the percent to 0
    // and hangs below 400.
    const bool flip = settings_.FlipSetting == Flip::FORCE_FLIP ||
                      (settings_.FlipSetting == Flip::AUTO && target->y + target->height * vertical > canvas.y / 2);
    const float x = target->x + target->width * settings_.HorizontalObjectPercent;
    const float y = target->y + target->height * (flip ? 1.0F - vertical : vertical);
    // Centred on the attachment point, then kept inside the side margins. The left margin is
    // applied last and so wins when the canvas is too narrow for both.
    const float left =
        std::max(SCREEN_MARGIN, std::min(x - TOOLTIP_WIDTH / 2, canvas.x - SCREEN_MARGIN - TOOLTIP_WIDTH));
    PlaceAt(*tooltip_, {left, flip ? y - TOOLTIP_GAP - height : y + TOOLTIP_GAP, TOOLTIP_WIDTH, height});
}

// Handles whose object is gone are skipped, and copies are activated even if their template is
// inactive. With two templates, one of them destroyed, the slot shows one copy; with none left it
// stays hidden.
void Highlighter::FillContent(SceneObject& slot, const std::vector<Handle<SceneObject>>& templates) {
    ClearContent(slot);
    for (const Handle<SceneObject>& content : templates) {
        const SceneObject* original = content.Get();
        if (original == nullptr) continue;
        if (SceneObject* copy = engine::Instantiate(*original, slot)) copy->SetActive(true);
    }
    slot.SetActive(slot.ChildCount() > 0);
}

void Highlighter::ClearContent(SceneObject& slot) {
    // Destroys at once, so the child count FillContent reads afterwards covers only the new
    // copies.
    for (SceneObject* child : slot.Children()) engine::DestroyNow(*child);
    slot.SetActive(false);
}

}  // namespace game::screens::guided_content::tutorial
