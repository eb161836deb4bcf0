/*
 * Opens a dropdown's list as new objects under the topmost object of its scene tree and removes
 * them on closing. The list is a child of the blocker, so destroying the blocker takes the rows
 * with it. The handles to both are the open state, and closing clears them first.
 */
#include "game/toolkit/dropdown/dropdown_button.h"

#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/stack_layout.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"

namespace game::toolkit::dropdown {


namespace {

engine::SceneObject& RootOf(engine::SceneObject& object) {
    engine::SceneObject* root = &object;
    while (root->Parent() != nullptr) root = root->Parent();
    return *root;
}

}  // namespace

void DropdownList::OnWake() {
    engine::Button* button = GetComponent<engine::Button>();
    if (button == nullptr) button = AddComponent<engine::Button>();
    if (button == nullptr) return;
    // Applies a value that SetInteractable may have stored before there was a button.
    button->SetInteractable(interactable_);
    button->OnClick().Add(*this, [this] { Open(); });
}

void DropdownList::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(interactable);
    if (!interactable) Close();
}

void DropdownList::ShowLabel(const std::string& text) {
    if (engine::TextLabel* shown = label.Get()) shown->SetText(text);
}

void DropdownList::Open() {
    // A second open would overwrite the handle to the first blocker, and Close could no longer
    // reach it.
    if (!interactable_ || IsOpen() || !IsActiveInScene()) return;
    engine::SceneObject& root = RootOf(Object());
    const auto* rootRect = root.GetComponent<engine::LayoutRect>();
    const auto* ownRect = GetComponent<engine::LayoutRect>();
    if (rootRect == nullptr || ownRect == nullptr) return;

    engine::SceneObject& blocker = root.CreateChild(Object().Name() + " Blocker");
    engine::LayoutRect& blockerRect = engine::LayoutRect::On(blocker);
    // Anchors at opposite corners with no size delta stretch the blocker over the whole root.
    blockerRect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    blockerRect.SetSizeDelta({0.0F, 0.0F});
    // Invisible, but it gives the blocker's button a surface that taps can hit.
    blocker.AddComponent<engine::Image>()->SetColor(engine::Color{}.WithAlpha(0.0F));
    blocker.AddComponent<engine::Button>()->OnClick().Add(*this, [this] { Close(); });
    blocker_ = blocker;

    // Below the dropdown, in the root's units.
    const engine::Rect own = ownRect->WorldRect();
    const engine::Rect canvas = rootRect->WorldRect();
    const engine::Vector2 scale = rootRect->WorldScale();
    engine::SceneObject& list = blocker.CreateChild("List");
    auto* stack = list.AddComponent<engine::VerticalStack>();
    stack->SetControlsChildHeight(false);
    stack->SetExpandsChildWidth(true);
    engine::LayoutRect& listRect = engine::LayoutRect::On(list);
    listRect.SetAnchors({0.0F, 0.0F}, {0.0F, 0.0F});
    // The pivot is the top left corner, so the list hangs down from the dropdown's lower edge.
    listRect.SetPivot({0.0F, 1.0F});
    // World units become root units: with own.x 300, canvas.x 100 and scale 2, the list starts at
    // 100.
    listRect.SetAnchoredPosition({(own.x - canvas.x) / scale.x, (own.y - canvas.y) / scale.y});
    list_ = list;

    float height = 0.0F;
    engine::SceneObject* rowTemplate = optionTemplate.Get();
    for (std::size_t index = 0; rowTemplate != nullptr && index < OptionCount(); ++index) {
        engine::SceneObject* row = engine::Instantiate(*rowTemplate, list);
        if (row == nullptr) continue;
        row->SetName("Option " + std::to_string(index));
        row->SetActive(true);
        buttons::SetTextOnAllChildren(*row, OptionText(index));
        engine::Button* button = row->GetComponent<engine::Button>();
        if (button == nullptr) button = row->AddComponent<engine::Button>();
        if (button != nullptr) {
            // The index is captured by value for each row. Closing first lets the handler of the
            // choice find the list closed, and open it again if it wants.
            button->OnClick().Add(*this, [this, index] {
                Close();
                OptionChosen(index);
            });
        }
        // The stack leaves row heights alone, so their sum is the list's height: three rows of 40
        // give 120.
        height += engine::LayoutRect::On(*row).SizeDelta().y;
    }
    listRect.SetSizeDelta({own.width / scale.x, height});
}

// Does nothing when already closed, so the hide, destroy and choice paths may all call it.
void DropdownList::Close() {
    list_.Reset();
    engine::SceneObject* blocker = blocker_.Get();
    blocker_.Reset();
    if (blocker == nullptr) return;
    // Deferred: the close may come from a click on the list itself.
    if (blocker->IsActiveInHierarchy()) blocker->SetActive(false);
    engine::Destroy(*blocker);
}

// The blocker hangs under the root and not under the dropdown, so it would stay on screen when the
// dropdown is hidden.
void DropdownList::OnDisabled() { Close(); }

void DropdownList::OnDestroyed() { Close(); }

}  // namespace game::toolkit::dropdown
