/*
 * Answers the chat requests of SocialRouting and lets bot users reply to what the account posts.
 * Each request handler looks up its record in the call's transaction, checks that the account may
 * act on it, and returns a failure before anything is written. Bot replies are not stored as
 * pending: the clock source works them out from the chats and their latest messages whenever it is
 * asked. BotReply looks at the chat again when the work runs, so a reply that has been overtaken
 * by a newer message is dropped.
 */
#include "tools/local_service/rules/social/chat_rules.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "network/messages/push/push.h"
#include "network/messages/social/chat.h"
#include "tools/local_service/push/push_outbox.h"
#include "tools/local_service/rules/social/social_records.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RequestStatusCode;
using calls::RuleAnswer;
using platform::time::DateTime;
using social::Find;
using social::Forbidden;
using social::RequestAt;
namespace msg = ::Message::Services::Social;
using Type = ::Enum::Services::Social::ChatMessageType;
using Message = msg::ChatMessageResponse;

// The position in this list is what a draw selects, so reordering or resizing it changes which
// text a given draw yields.
constexpr std::array<std::string_view, 6> kBotReplies = {
    "Nice one!", "Agreed.", "Good luck in your next match.", "Ha, we will see about that.", "Who is up for a friendly?",
    "Our defence needs work this week."};

// A chat without a user list has no members, and null entries are passed over. A true result
// therefore also proves that Users can be dereferenced, which ChangeUser relies on.
bool InChat(const msg::ChatResponse& chat, const std::string& user) {
    return chat.Users && std::any_of(chat.Users->begin(), chat.Users->end(),
                                     [&](const auto& entry) { return entry && entry->Identifier == user; });
}

// Whether the message carries its content in the data member of its kind.
bool ContentFits(const msg::ChatMessageCreateRequest& request) {
    // There is no default case, so a value outside the listed kinds falls through to false and
    // Send answers it with a bad request. Text and image must also be non-empty; for the other
    // kinds it is enough that the data is present.
    switch (request.Type) {
        case Type::TEXT: return request.DataText && request.DataText->Text && !request.DataText->Text->empty();
        case Type::IMAGE: return request.DataImage && request.DataImage->ImageUrl && !request.DataImage->ImageUrl->empty();
        case Type::PLAYER_LOAN_OFFER: return request.DataPlayerLoanOffer != nullptr;
        case Type::MATCH_RESULT: return request.DataMatchResult != nullptr;
        case Type::SOCIAL_LEAGUE_TROPHY: return request.DataSocialLeagueTrophy != nullptr;
        case Type::SOCIAL_LEAGUE_RECORD: return request.DataSocialLeagueRecord != nullptr;
        case Type::EMOTE_TEXT: return request.DataTextEmote != nullptr;
    }
    return false;
}

// Only fills in the common fields. The caller must still set the type and the data and put the
// message into the world, otherwise nothing is stored.
std::shared_ptr<Message> Post(world::Transaction& world, const std::string& chat, const std::string& sender, DateTime now) {
    auto message = std::make_shared<Message>();
    message->Identifier = world::FreeId(world, Message::Desc(), "chat-message");
    message->ChatId = chat;
    message->SenderId = sender;
    message->Date = now;
    return message;
}

RuleAnswer Send(CallContext& context) {
    world::Transaction& world = *context.world;
    const auto& request = RequestAt<msg::ChatMessageCreateRequest>(context);
    const auto chat = Find<msg::ChatResponse>(world, request.ChatId);
    if (!chat) return social::Fail(RequestStatusCode::NotFound);
    // The named sender must be the calling account, and that account must be a member. This comes
    // before the content check, so an outsider is told Forbidden even when the message is
    // malformed.
    if (request.SenderId != context.account || !InChat(*chat, *context.account)) return Forbidden();
    if (!ContentFits(request)) return social::Fail(RequestStatusCode::HttpBadRequest);
    auto message = Post(world, *request.ChatId, *context.account, context.now);
    message->Type = request.Type;
    message->GhostMessage = request.GhostMessage;
    message->DataText = request.DataText;
    // The pointer is shared with the request, so this also changes the request's own text object.
    // A new message starts as unmodified whatever the request says.
    if (message->DataText) message->DataText->IsModified = false;
    message->DataImage = request.DataImage;
    message->DataTextEmote = request.DataTextEmote;
    message->DataMatchResult = request.DataMatchResult;
    message->DataPlayerLoanOffer = request.DataPlayerLoanOffer;
    message->DataSocialLeagueTrophy = request.DataSocialLeagueTrophy;
    message->DataSocialLeagueRecord = request.DataSocialLeagueRecord;
    // Has to come before the return, which moves the pointer into the answer and leaves message
    // null.
    world.Put(*message);
    return RuleAnswer{RequestStatusCode::HttpOK, {std::move(message)}};
}

RuleAnswer Update(CallContext& context) {
    world::Transaction& world = *context.world;
    const auto& request = RequestAt<msg::ChatMessageUpdateRequest>(context);
    const auto message = Find<Message>(world, request.Identifier);
    if (!message) return social::Fail(RequestStatusCode::NotFound);
    if (message->SenderId != context.account) return Forbidden();
    // The stored message must itself be a text, and the new text may not be empty; an edit can
    // neither change the kind of a message nor blank it.
    if (message->Type != Type::TEXT || !request.DataText || !request.DataText->Text || request.DataText->Text->empty())
        return social::Fail(RequestStatusCode::HttpBadRequest);
    // A copy, so that marking the text as modified leaves the request's object as it was.
    message->DataText = std::make_shared<msg::ChatMessageTextData>(*request.DataText);
    message->DataText->IsModified = true;
    world.Put(*message);
    return RuleAnswer{RequestStatusCode::HttpOK, {message}};
}

RuleAnswer Delete(CallContext& context) {
    world::Transaction& world = *context.world;
    const auto message = Find<Message>(world, context.ids.at(0));
    if (!message) return social::Fail(RequestStatusCode::NotFound);
    if (message->SenderId != context.account) return Forbidden();
    // Removes the record from the world only; the shared pointer keeps the message alive for the
    // answer.
    world.Remove(Message::Desc(), context.ids.at(0));
    return RuleAnswer{RequestStatusCode::HttpOK, {message}};
}

RuleAnswer ChangeUser(CallContext& context) {
    world::Transaction& world = *context.world;
    const auto& request = RequestAt<msg::ChatAndUserRequest>(context);
    const auto chat = Find<msg::ChatResponse>(world, request.ChatId);
    if (!chat) return social::Fail(RequestStatusCode::NotFound);
    if (!request.User || request.User->Identifier != context.account || !InChat(*chat, *context.account)) return Forbidden();
    // Only the notification setting is taken from the request; other fields of the sent user are
    // ignored. Every entry that carries the account's identifier is changed, should there be more
    // than one.
    for (auto& user : *chat->Users)
        if (user && user->Identifier == context.account) user->Notifications = request.User->Notifications;
    world.Put(*chat);
    return RuleAnswer{};
}

// The latest message of `chat`; null when it has none.
std::shared_ptr<Message> Latest(const world::Transaction& world, const std::string& chat) {
    std::shared_ptr<Message> latest;
    for (auto& record : world.All(Message::Desc())) {
        auto message = std::static_pointer_cast<Message>(record);
        // On equal dates the message visited later wins because of >=. If two messages both carry
        // 12:00:00, the second one in the order of All is the latest.
        if (message->ChatId == chat && (!latest || message->Date >= latest->Date)) latest = std::move(message);
    }
    return latest;
}

// Runs when the reply falls due, which may be well after it was planned. If message A was to be
// answered but the account has since posted B, the latest is B and nothing is written for A.
void BotReply(world::Transaction& world, const std::string& chatId, const std::string& answered, DateTime time) {
    const auto chat = Find<msg::ChatResponse>(world, chatId);
    const auto latest = Latest(world, chatId);
    if (!chat || !latest || latest->Identifier != answered || !chat->Users) return;
    std::vector<std::string> bots;
    for (const auto& user : *chat->Users)
        if (user && social::IsBot(world, user->Identifier)) bots.push_back(*user->Identifier);
    if (bots.empty()) return;
    // Turns a draw into an index. With 6 texts a draw of 0.5 gives 3, "Ha, we will see about
    // that."; a draw of 1.0 would give 6 and is held at 5. The count must not be zero, as count -
    // 1 would wrap around, hence the return above when there are no bots.
    const auto pick = [&](std::size_t count, const std::string& what) {
        return std::min(count - 1, static_cast<std::size_t>(BotDraw(world, what) * static_cast<double>(count)));
    };
    // Sender and text are drawn under different names, so the choice of one is not tied to the
    // other.
    auto reply = Post(world, chatId, bots[pick(bots.size(), "chat-reply/" + answered + "/sender")], time);
    reply->Type = Type::TEXT;
    reply->DataText = std::make_shared<msg::ChatMessageTextData>();
    reply->DataText->Text = std::string(kBotReplies[pick(kBotReplies.size(), "chat-reply/" + answered + "/text")]);
    world.Put(*reply);
    ::Message::Services::Push::ChatChangedPushRequest changed;
    // The push names only the chat and does not carry the reply itself.
    changed.Identifier = chatId;
    push::Outbox::Queue(world.Account(), network::core::push::PushType::PushChatChange, changed);
}

}  // namespace

void AddChatRules(calls::RuleSet& rules, ServiceClock& clock) {
    rules.Add("SocialRouting", "SendChatMessage", &Send);
    rules.Add("SocialRouting", "UpdateChatMessage", &Update);
    rules.Add("SocialRouting", "DeleteChatMessage", &Delete);
    rules.Add("SocialRouting", "ChangeUserInChat", &ChangeUser);

    // One reply to the account's latest post in each chat with bot users.
    clock.AddSource([](const world::Transaction& world) {
        std::vector<DueWork> work;
        for (const auto& record : world.All(msg::ChatResponse::Desc())) {
            const auto& chat = static_cast<const msg::ChatResponse&>(*record);
            if (!chat.Identifier || !InChat(chat, world.Account())) continue;
            const auto latest = Latest(world, *chat.Identifier);
            // Work arises only while the account has the last word. Once a bot's reply is the
            // latest message, the chat yields nothing until the account posts again, so bots do
            // not answer each other.
            if (!latest || latest->SenderId != world.Account() || !latest->Identifier) continue;
            // Copied into strings of their own because the work runs after this loop has let go of
            // the chat and the message.
            const std::string chatId = *chat.Identifier;
            const std::string answered = *latest->Identifier;
            // The name is built from the answered message, so asking the source again names the
            // same piece of work, and a newer post gets a name of its own. The due time is
            // reckoned from the post's date, not from the moment of asking.
            work.push_back({"chat-reply/" + answered, social::BotAnswerTime(world, "chat-reply/" + answered, latest->Date),
                            [chatId, answered](world::Transaction& w, DateTime time) { BotReply(w, chatId, answered, time); }});
        }
        return work;
    });
}

}  // namespace tools::local_service::rules
