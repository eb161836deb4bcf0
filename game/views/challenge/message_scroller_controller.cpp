/*
 * Fills a row with equal copies of one message and shifts the row a little each frame. SetMessage
 * makes the pool on first use, and until then OnUpdate returns at once. The row's rect and stack
 * are looked up on the first frame that has a width to work with and then kept in handles.
 */
#include "game/views/challenge/message_scroller_controller.h"

#include <cmath>

namespace game::views::challenge {

void ChallengeScrollingMessage::Setup(const std::string& message, const engine::Color& color) {
    engine::TextLabel* text = messageText.Get();
    if (text == nullptr) return;
    text->SetText(message);
    text->SetColor({color.r, color.g, color.b, text->GetColor().a});
}

// The pool and the two cached handles are left empty, since they belong to the other component's
// object; the copy fills its own on first use.
MessageScrollerController::MessageScrollerController(const MessageScrollerController& other)
    : engine::CopyableComponent<MessageScrollerController>(other),
      scrollSpeed(other.scrollSpeed),
      messageTemplate(other.messageTemplate) {}

toolkit::pools::ObjectPool& MessageScrollerController::Pool() {
    if (!pool_) pool_.emplace(messageTemplate.Get(), &Object());
    return *pool_;
}

void MessageScrollerController::SetMessage(const std::string& newMessage, const engine::Color& color) {
    // A scene without a template shows no line.
    if (messageTemplate.IsEmpty()) return;
    toolkit::pools::ObjectPool& pool = Pool();
    // Takes back the last message's copies first, so ten are in use again and not twenty.
    pool.ResetPooledObjects();
    for (int i = 0; i < COPIES; ++i) {
        if (auto* copy = pool.GetPooledObject<ChallengeScrollingMessage>()) copy->Setup(newMessage, color);
    }
}

void MessageScrollerController::OnUpdate() {
    if (!pool_ || pool_->PooledObjects().empty()) return;
    engine::SceneObject* first = pool_->PooledObjects().front().Get();
    if (first == nullptr) return;
    // The copies carry the same text, so the first one's width stands for all.
    const float width = engine::LayoutRect::On(*first).Width();
    if (width <= 0.0F) return;
    if (rect_.IsEmpty()) rect_ = engine::LayoutRect::On(Object());
    if (layoutGroup_.IsEmpty()) {
        if (auto* group = Object().GetComponent<engine::HorizontalStack>()) layoutGroup_ = *group;
    }
    engine::LayoutRect* row = rect_.Get();
    if (row == nullptr) return;
    const engine::HorizontalStack* group = layoutGroup_.Get();
    const float period = width + (group != nullptr ? group->Spacing() : 0.0F);
    engine::Vector2 position = row->AnchoredPosition();
    position.x -= static_cast<float>(Loop().FrameTime().TotalSeconds()) * scrollSpeed;
    // Back by whole periods: the copies line up again where they were.
    if (std::fabs(position.x) >= period) position.x = -std::fmod(std::fabs(position.x), period);
    row->SetAnchoredPosition(position);
}

}  // namespace game::views::challenge
