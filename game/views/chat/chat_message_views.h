#pragma once
// The rows of the social group chat: a base that remembers the messages a
// row showed, the text, GIF and player-loan rows, the timestamp that heads
// a group of messages, and the chat root that reports its own visibility.
//
// A row shows exactly its own kind of message; another kind is a
// programming fault (ArgumentError). A pooled row's message ids only grow:
// the chat asks a row whether it showed a message. Parts left out of the
// scene are skipped. Main thread only.

#include <set>
#include <string>
#include <vector>

#include "client_data/social/chats/chat_message_records.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/ui_event.h"

namespace engine {
class Button;
class HorizontalStack;
class TextLabel;
}  // namespace engine
namespace game::shell::localization {
class LocalizedTermText;
}
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::views::player {
class PlayerContainer;
class PlayerEmblem;
}  // namespace game::views::player

namespace game::views::chat {

class GifImage;

using client_data::social::chats::IChatMessageDataContainer;

class ChatMessageComponent : public engine::Component {
public:
    void SetMessage(const IChatMessageDataContainer& message);
    bool HasGUID(const std::string& guid) const { return messageGUIDs_.count(guid) != 0; }
    void AddGUID(const std::string& guid) { messageGUIDs_.insert(guid); }
    void ClearGUIDs() noexcept { messageGUIDs_.clear(); }
    const std::set<std::string>& MessageGUIDs() const noexcept { return messageGUIDs_; }

protected:
    ChatMessageComponent() = default;
    ChatMessageComponent(const ChatMessageComponent&) = default;

    virtual void OnMessageSet(const IChatMessageDataContainer& message) = 0;

private:
    std::set<std::string> messageGUIDs_;
};

class ChatTextMessage final : public engine::CopyableComponent<ChatTextMessage, ChatMessageComponent> {
public:
    engine::Handle<engine::TextLabel> messageText;

protected:
    void OnMessageSet(const IChatMessageDataContainer& message) override;
};

class ChatGifMessage final : public engine::CopyableComponent<ChatGifMessage, ChatMessageComponent> {
public:
    engine::Handle<GifImage> gifImage;

protected:
    void OnMessageSet(const IChatMessageDataContainer& message) override;
};

// Shows any kind of message: its sender and its time.
class Timestamp final : public engine::CopyableComponent<Timestamp, ChatMessageComponent> {
public:
    engine::Handle<engine::HorizontalStack> horizontalContainer;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> dateText;
    engine::Handle<engine::TextLabel> timeText;

    void EnableName(bool enabled);
    // The date and not the time, or the reverse.
    void EnableDate(bool enabled);

protected:
    void OnMessageSet(const IChatMessageDataContainer& message) override;
};

// A player offered on loan: the player, the offer's state and price, the
// days the loan runs, and for another user's open offer the button that
// signs it for the offer's cash price after a confirmation.
//
// A message whose player names a loan the record does not hold reads as
// without a loan. The contract days count up to the loan's end on the
// server's clock, a part day as a whole one.
class ChatPlayerLoanMessage final : public engine::CopyableComponent<ChatPlayerLoanMessage, ChatMessageComponent> {
public:
    static constexpr const char* DAYS_TERM = "general/days";
    static constexpr const char* LOAN_PLAYER_TERM = "transfer/loan_player";
    static constexpr const char* CONTRACT_LENGTH_TERM = "team/player/contract_length";
    static constexpr const char* ENDED_TERM = "transfer/ended";
    static constexpr const char* PENDING_TERM = "social/pending";
    static constexpr const char* DEAL_SIGNED_TERM = "transfer/loan_deal_signed";
    static constexpr const char* LOAN_TO_TEAM_TERM = "transfer/loan_to_team";
    static constexpr const char* EXPIRED_TERM = "transfer/expired";

    engine::Handle<player::PlayerContainer> playerContainer;
    // Entries may be empty.
    std::vector<engine::Handle<engine::TextLabel>> statusTexts;
    std::vector<engine::Handle<engine::TextLabel>> loanCostTexts;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> signLoanButton;
    engine::Handle<engine::Button> playerButton;
    engine::Handle<player::PlayerEmblem> emblem;
    engine::Handle<engine::TextLabel> playerPotentialText;
    engine::Handle<shell::localization::LocalizedTermText> contractLengthText;

    // Whether the user may sign one more incoming loan.
    void EnableSignLoanButton(bool enable);

protected:
    void OnMessageSet(const IChatMessageDataContainer& message) override;
};

// Raises OnChatEnabled and OnChatDisabled as its object becomes active and inactive.
class ChatRoot final : public engine::CopyableComponent<ChatRoot> {
public:
    engine::UiEvent<> OnChatEnabled{"ChatRoot.OnChatEnabled"};
    engine::UiEvent<> OnChatDisabled{"ChatRoot.OnChatDisabled"};

protected:
    void OnEnabled() override { OnChatEnabled.Raise(); }
    void OnDisabled() override { OnChatDisabled.Raise(); }
};

}  // namespace game::views::chat
