/*
 * Builds the status canvas and keeps its labels in step with the list of lines. AddLine and
 * AddFailure write to their stream first and then call Show, which drops the oldest line at the
 * limit before it adds the new one.
 */
#include "game/app/status_board.h"

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/scene.h"
#include "engine/widgets/color.h"
#include "engine/widgets/text_label.h"

namespace game::app {

namespace {
constexpr float kFontSize = 14.0F;
constexpr float kMargin = 12.0F;
constexpr engine::Color kFailureColor = engine::Color::FromBytes(255, 110, 100);
}  // namespace

StatusBoard& StatusBoard::Create(engine::Scene& scene, std::ostream& out, std::ostream& err) {
    using namespace engine;
    SceneObject& root = scene.CreateObject("StatusCanvas");
    root.AddComponent<Canvas>();
    LayoutRect& list = LayoutRect::On(root.CreateChild("StatusLines"));
    list.SetAnchors({0, 0}, {1, 1});
    list.SetSizeDelta({-2 * kMargin, -2 * kMargin});
    auto* group = list.Object().AddComponent<VerticalStack>();
    group->SetAlignment(ChildAlignment::UPPER_LEFT);
    group->SetSpacing(4.0F);
    group->SetControlsChildHeight(true);
    group->SetControlsChildWidth(true);
    group->SetExpandsChildWidth(true);
    // The board sits on the same object as the stack, so the labels that Show adds as its children
    // are the ones laid out.
    return *list.Object().AddComponent<StatusBoard>(out, err);
}

void StatusBoard::AddLine(const std::string& text) {
    out_ << text << std::endl;
    Show(text, false);
}

void StatusBoard::AddFailure(const std::string& text) {
    err_ << text << std::endl;
    Show(text, true);
}

void StatusBoard::Show(const std::string& text, bool failure) {
    if (lines_.size() == kShownLines) {
        // The text and its label go together, so that entry n of lines_ stays child n.
        lines_.pop_front();
        // The oldest label is the first child: labels are only ever added last.
        engine::DestroyNow(Object().Child(0));
    }
    lines_.push_back(text);
    // added_ counts every line ever added, so names do not repeat: the 41st label is "Line41"
    // although 40 are shown.
    auto* label = Object().CreateChild("Line" + std::to_string(++added_)).AddComponent<engine::TextLabel>();
    label->SetFontSize(kFontSize);
    label->SetRichText(false);
    label->SetWrapping(true);
    if (failure) label->SetColor(kFailureColor);
    label->SetText(text);
}

}  // namespace game::app
