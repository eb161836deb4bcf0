/*
 * Builds, queues and closes the engine's two-button alert as objects of a scene. Show opens an
 * alert or, while one is up, puts it in the queue; Close takes the current one down, opens the
 * next and then runs the closed one's answer. root_ marks that an alert is showing, and answer_
 * belongs to that same alert. The presenter and the button and back callbacks hold handles, so
 * they may outlast the component.
 */
#include "engine/dialogs/engine_alert.h"

#include <string>

#include "common/logging/logger.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/back_source.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"

namespace engine {

namespace {

constexpr Color kDim{0.0F, 0.0F, 0.0F, 0.6F};
constexpr Color kBox = Color::FromBytes(250, 250, 250);
constexpr Color kButton = Color::FromBytes(225, 228, 235);
constexpr Color kText = Color::FromBytes(20, 20, 20);
constexpr float kBoxWidth = 300.0F;
constexpr float kBoxHeight = 200.0F;
constexpr float kMargin = 16.0F;
constexpr float kButtonHeight = 44.0F;

class BoundPresenter final : public AlertPresenter {
public:
    explicit BoundPresenter(Handle<EngineAlert> alert) : alert_(std::move(alert)) {}

    void ShowAlert(AlertRequest request, Answer answer) override {
        EngineAlert* alert = alert_.Get();
        if (alert == nullptr) {
            // The answer is dropped without being called, so a caller cannot count on hearing
            // back.
            common::logging::Logger::LogWarning("Alert - no alert panel is left; the alert is not shown");
            return;
        }
        alert->Show(std::move(request), std::move(answer));
    }

private:
    Handle<EngineAlert> alert_;
};

// With equal anchors `size` is the full size. With anchors apart it is added to the span between
// them, so zero fills the parent and a negative size insets it.
LayoutRect& Place(SceneObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size) {
    LayoutRect& rect = LayoutRect::On(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

TextLabel& Label(SceneObject& parent, std::string name, std::string text, float size, int weight) {
    SceneObject& object = parent.CreateChild(std::move(name));
    auto& label = *object.AddComponent<TextLabel>();
    // The texts are the caller's, shown as they are.
    label.SetRichText(false);
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetFontWeight(weight);
    label.SetColor(kText);
    // A press on a button's text has to reach the button's image beneath it.
    label.SetHitTarget(false);
    label.SetHorizontalAlignment(HorizontalAlignment::CENTER);
    return label;
}

}  // namespace

std::shared_ptr<AlertPresenter> EngineAlert::Presenter() { return std::make_shared<BoundPresenter>(Handle(*this)); }

void EngineAlert::Show(AlertRequest request, AlertPresenter::Answer answer) {
    Loop().CheckThread("EngineAlert::Show");
    Pending pending{std::move(request), std::move(answer)};
    // Opening now would overwrite the root and the answer of the alert on show.
    if (IsShowing()) {
        queue_.push_back(std::move(pending));
        return;
    }
    Open(std::move(pending));
}

void EngineAlert::Open(Pending pending) {
    answer_ = std::move(pending.answer);
    SceneObject& root = Object().GetScene().CreateObject("Alert");
    root_ = root;
    root.AddComponent<Canvas>()->SetSortOrder(SORT_ORDER);
    LayoutRect::On(root);

    SceneObject& blocker = root.CreateChild("Blocker");
    blocker.AddComponent<Image>()->SetColor(kDim);
    Place(blocker, {0.0F, 0.0F}, {1.0F, 1.0F}, {}, {});

    SceneObject& box = root.CreateChild("Box");
    box.AddComponent<Image>()->SetColor(kBox);
    Place(box, {0.5F, 0.5F}, {0.5F, 0.5F}, {}, {kBoxWidth, kBoxHeight});

    TextLabel& title = Label(box, "Title", std::move(pending.request.title), 22.0F, 700);
    Place(title.Object(), {0.0F, 1.0F}, {1.0F, 1.0F}, {0.0F, -kMargin - 16.0F}, {-2 * kMargin, 32.0F});
    TextLabel& message = Label(box, "Message", std::move(pending.request.message), 17.0F, TextLabel::DEFAULT_WEIGHT);
    // The height is 200 - 32 - 32 - 44 - 20 = 72. Raised by 10 from the middle, the text spans 74
    // to 146 above the box's lower edge, between the buttons (16 to 60) and the title (152 to
    // 184).
    Place(message.Object(), {0.0F, 0.0F}, {1.0F, 1.0F}, {0.0F, 10.0F}, {-2 * kMargin, -2 * kMargin - 32.0F - kButtonHeight - 20.0F});

    const Handle<EngineAlert> self(*this);
    // Each button is (300 - 48) / 2 = 126 wide, and the anchors 0.25 and 0.75 put the centres at
    // 75 and 225.
    auto addButton = [&](const char* name, std::string text, float anchorX, bool positive) {
        SceneObject& object = box.CreateChild(name);
        object.AddComponent<Image>()->SetColor(kButton);
        Place(object, {anchorX, 0.0F}, {anchorX, 0.0F}, {0.0F, kMargin + kButtonHeight / 2},
              {(kBoxWidth - 3 * kMargin) / 2, kButtonHeight});
        // Only for its own alert: the root goes at the end of the frame, when
        // the next alert may show already.
        object.AddComponent<Button>()->OnClick().Add([self, own = root_, positive] {
            EngineAlert* alert = self.Get();
            if (alert != nullptr && alert->root_ == own) alert->Close(true, positive);
        });
        TextLabel& label = Label(object, "Label", std::move(text), 18.0F, 600);
        Place(label.Object(), {0.0F, 0.0F}, {1.0F, 1.0F}, {}, {});
        label.SetVerticalAlignment(VerticalAlignment::MIDDLE);
    };
    addButton("Negative", std::move(pending.request.negative), 0.25F, false);
    addButton("Positive", std::move(pending.request.positive), 0.75F, true);
}

void EngineAlert::Dismiss() { Close(false, false); }

void EngineAlert::Close(bool pressed, bool positive) {
    SceneObject* root = root_.Get();
    // A second dismissal, or one with no alert showing, ends here.
    if (root == nullptr) return;
    // Taken out before Open stores the next alert's answer in the same field.
    AlertPresenter::Answer answer = std::move(answer_);
    answer_ = nullptr;
    // At the end of the frame: a press closes it from inside a button's own event.
    Destroy(*root);
    // Emptied at once although the object lives until the end of the frame, so IsShowing is false
    // and Open can set the next root.
    root_.Reset();
    if (!queue_.empty()) {
        Pending next = std::move(queue_.front());
        queue_.pop_front();
        Open(std::move(next));
    }
    // Comes last, when the queue and root are settled, so an answer may call Show again. It is a
    // local, and no member is used after it.
    if (pressed && answer) answer(positive);
}

void EngineAlert::OnWake() {
    auto* source = dynamic_cast<BackSource*>(&Loop().Backend());
    // Without a back signal back_ stays null, and the alert closes only by its buttons or Dismiss.
    if (source == nullptr) return;
    // The pointer is used again in OnDestroyed, so the backend has to outlive this component.
    back_ = &source->BackRequested();
    backToken_ = back_->Add([self = Handle<EngineAlert>(*this)] {
        if (EngineAlert* alert = self.Get()) alert->Dismiss();
    });
}

void EngineAlert::OnDestroyed() {
    if (back_ != nullptr) {
        back_->Remove(backToken_);
        back_ = nullptr;
    }
    queue_.clear();
    answer_ = nullptr;
    // The alert is a root of its own and not a child of this component's object, so it would stay
    // in the scene without this.
    if (SceneObject* root = root_.Get()) Destroy(*root);
}

}  // namespace engine
