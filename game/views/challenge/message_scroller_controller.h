#pragma once
// The challenge leaderboard's hot-team ticker: one message repeated in a
// row that scrolls left endlessly.
//
// ChallengeScrollingMessage is one copy of the message. MessageScrollerController
// sits on the row (a horizontal stack that places the copies): SetMessage
// fills ten copies from the template, and every frame while it runs the row
// moves left by scrollSpeed units a second; each time it has moved one
// copy's width plus the stack's spacing it jumps right by that period, so the
// copies seem to run on without end. Nothing moves while the first copy has
// no width yet (before its first layout).
//
// Main thread only.

#include <optional>
#include <string>

#include "engine/layout/layout_rect.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/pools/object_pool.h"

namespace game::views::challenge {

class ChallengeScrollingMessage final : public engine::CopyableComponent<ChallengeScrollingMessage> {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> messageText;

    // The text keeps its own alpha.
    void Setup(const std::string& message, const engine::Color& color);
};

class MessageScrollerController final : public engine::CopyableComponent<MessageScrollerController> {
public:
    static constexpr int COPIES = 10;
    static constexpr float DEFAULT_SCROLL_SPEED = 300.0F;

    // Scene data: units a second, and the copy made for each message.
    float scrollSpeed = DEFAULT_SCROLL_SPEED;
    engine::Handle<engine::SceneObject> messageTemplate;

    MessageScrollerController() = default;
    // A copy has the scene data and a pool of its own.
    MessageScrollerController(const MessageScrollerController& other);

    void SetMessage(const std::string& newMessage, const engine::Color& color);

protected:
    void OnUpdate() override;

private:
    toolkit::pools::ObjectPool& Pool();

    std::optional<toolkit::pools::ObjectPool> pool_;
    engine::Handle<engine::LayoutRect> rect_;
    engine::Handle<engine::HorizontalStack> layoutGroup_;
};

}  // namespace game::views::challenge
