#pragma once
// SocialChatDataController: the social group chat page. It shows the group's
// text, GIF and player-loan messages under timestamp rows, the user's own on
// the right, refreshes when the chat root is shown, when the data layer
// reports a chat change, after a send and after a GIF is picked, and records
// the newest message time seen for the chat badge.
//
// A refresh rebuilds every row from the delivered list, so the grouping
// depends on that list only: a sender's messages share a row while each is
// not later than the opening message's time rounded up to the minute; the
// name shows again after more than 0.99 h without a named row, never on the
// user's own rows; a row whose day is later than the previous row's shows
// the date. While refreshing, the content moves up by the height of rows
// that will not come back (the reader keeps their place) and follows the
// newest row when the reader was at the bottom, or when the chat just grew
// past the view.
//
// A message without sender counts as another user's with an empty sender
// id; kinds without a view here pass the timestamp rules and get no row.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "client_data/social/chats/chat_message_records.h"
#include "engine/scene/handle.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"
#include "platform/time/date_time.h"

namespace engine {
class LayoutRect;
}
namespace game::toolkit::scroll {
class VKDTargetScroll;
}
namespace game::views::chat {
class ChatMessageComponent;
class ChatRoot;
class Timestamp;
}  // namespace game::views::chat

namespace game::screens::social {

class SocialChatDataController final : public framework::core::controllers::DataController {
public:
    static constexpr const char* CHAT_MESSAGE_TERM = "social/chat_message";
    static constexpr int MESSAGE_CHARACTER_LIMIT = 1000;
    // More hours than this without a named row name the sender again.
    static constexpr double NAME_AGAIN_HOURS = 0.99;

    using Messages = client_data::social::chats::ChatMessages;

    // The scene's settings.
    toolkit::pools::ObjectPool timeStampObjectPool;
    toolkit::pools::ObjectPool leftTextMessageObjectPool;
    toolkit::pools::ObjectPool rightTextMessageObjectPool;
    toolkit::pools::ObjectPool leftImageMessageObjectPool;
    toolkit::pools::ObjectPool rightImageMessageObjectPool;
    toolkit::pools::ObjectPool playerLoanMessageObjectPool;
    engine::Handle<toolkit::scroll::VKDTargetScroll> chatTargetScroll;
    engine::Handle<views::chat::ChatRoot> chatRoot;

    SocialChatDataController();

    // Animated.
    void RefreshChat() { RefreshChat(true); }
    void RefreshChat(bool animate);
    // The write button: the on-screen keyboard, then the trimmed text is sent.
    void CreateChatMessage();
    void SendChatMessage(const std::string& message);
    void InstantiateChatMessage(const client_data::social::chats::ChatMessage& message);
    // The height of the pooled rows that show none of `newMessages`.
    float GetRemovedHeight(const std::vector<client_data::social::chats::ChatMessage>& newMessages) const;

    float ScrollContainerHeight() const;
    float ScrollContentHeight() const;
    float ScrollContentOffset() const;
    std::vector<toolkit::pools::ObjectPool*> CombinedObjectPools();
    std::vector<const toolkit::pools::ObjectPool*> CombinedObjectPools() const;

    views::chat::ChatMessageComponent* LatestMessage() const;
    views::chat::Timestamp* LatestTimestamp() const;

protected:
    void LoadContent() override {}
    void OnWake() override;
    void OnDestroyed() override;

private:
    // The data layer's chat event holds its subscriber weakly, as a shared object.
    struct ChatChangedListener {
        engine::Handle<SocialChatDataController> controller;
        void ChatChanged() const;
    };

    void RefreshAnimated() { RefreshChat(true); }
    void ChatEnabled();
    void ChatDisabled();
    void ShowChat(const Messages& messages, bool animate, bool contentWasHigherThanContainer,
                  bool contentWasAtBottom);
    void FitContent();
    engine::LayoutRect* ContentRect() const;

    platform::time::DateTime currentDateTime_;
    platform::time::DateTime latestNameTime_;
    std::string lastSenderGUID_;
    engine::Handle<views::chat::ChatMessageComponent> latestMessage_;
    engine::Handle<views::chat::Timestamp> latestTimestamp_;
    std::shared_ptr<ChatChangedListener> chatListener_;
    bool subscribed_ = false;
};

}  // namespace game::screens::social
