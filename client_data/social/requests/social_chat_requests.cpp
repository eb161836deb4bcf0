// The chat requests of SocialRequests: the pre-match chat, with the reactions
// of a bot opponent made up from the social document, and the chat of the
// user's social group.

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <tuple>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/social/groups/social_league_manager.h"
#include "client_data/social/manager/social_manager.h"
#include "client_data/social/requests/request_frame.h"
#include "client_data/social/requests/social_requests.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "common/random/random_generator.h"
#include "network/config/values/shared_extensions.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/messages/match/match_response.h"
#include "platform/errors/errors.h"

namespace client_data::social::requests {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using chats::ChatData;
using detail::Check;
using detail::RunRequest;
using detail::SignedIn;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using R = SocialRequests;
using ChatMessageType = chats::ChatMessageType;

constexpr std::string_view GET_PRE_MATCH_CHAT = "RequestGetPreMatchChat";
constexpr std::string_view SEND_PRE_MATCH_CHAT_MESSAGE = "RequestSendPreMatchChatMessage";
constexpr std::string_view GET_SOCIAL_LEAGUE_CHAT = "RequestGetSocialLeagueChat";
constexpr std::string_view SEND_SOCIAL_LEAGUE_CHAT_MESSAGE = "RequestSendSocialLeagueChatMessage";

auto ChatSettings() {
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::SocialConfig::Request(), ::Config::PlayerConfig::Request(),
                                           ::Config::LeagueConfig::Request());
}

const ::Config::ChatValues& ChatOf(const R::ChatConfigs& config) {
    const std::shared_ptr<const ::Config::SocialConfig>& document = config.Value2();
    if (!document) throw platform::errors::MakeArgumentNullError("SocialConfig");
    if (!document->Chat) throw platform::errors::MakeArgumentNullError("Chat");
    return *document->Chat;
}

std::int32_t HistoryLength(const R::ChatConfigs& config) {
    return static_cast<std::int32_t>(ChatOf(config).ClientChatHistoryLength);
}

std::shared_ptr<ChatData> ChatOfId(const std::string& chatId) {
    return manager::SocialManager::Chats()->GetOrCreate(chatId);
}

// Toward zero, held inside the 32-bit range (NaN gives 0).
std::int32_t Truncated(double value) {
    if (std::isnan(value)) return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(std::fmax(low, std::fmin(high, value))));
}

// ---- bodies ----

std::shared_ptr<match::cache::MatchData> MatchOf(const std::string& matchId) {
    return match::cache::MatchManager::Matches()->GetOrCreate(matchId);
}

// The match's pre-match chat id, or none after answering its failure.
template <class Callback>
Task<std::optional<std::string>> PreMatchChatId(std::shared_ptr<match::cache::MatchData> match, Callback callback,
                                                std::string_view tag) {
    Task<std::pair<RequestStatus, std::optional<std::string>>> reading = match->GetPreMatchChatId();
    const auto chat = co_await reading;
    if (!Check(chat.first, callback, tag)) co_return std::nullopt;
    co_return chat.second;
}

// Against a bot: the reaction that the minutes to kick-off select, made up anew.
Task<> BotReaction(R::PreMatchChatCallback callback, R::ChatConfigs config, std::shared_ptr<match::cache::MatchData> match,
                   std::string opponentId, std::int32_t previousMessageIndex) {
    Task<std::pair<RequestStatus, platform::time::DateTime>> starting = match->GetStartTime();
    const auto start = co_await starting;
    if (!Check(start.first, callback, GET_PRE_MATCH_CHAT)) co_return;
    const ::Config::ChatValues& chat = ChatOf(config);
    if (!chat.MessageGroupByTimeThreshold) throw platform::errors::MakeArgumentNullError("MessageGroupByTimeThreshold");
    // The server clock: an off device clock would select another phase.
    const double minutes = (start.second - network::core::time::ServerTime::UtcNow()).TotalMinutes();
    const std::int32_t index =
        Truncated(::Config::SharedExtensions::Evaluate(*chat.MessageGroupByTimeThreshold, minutes));

    std::shared_ptr<::Config::PreMatchBotChatOptions> options;
    if (index >= 0 && chat.BotMessageOptions && static_cast<std::size_t>(index) < chat.BotMessageOptions->size()) {
        options = (*chat.BotMessageOptions)[static_cast<std::size_t>(index)];
    }
    // An element without choices gives no message, as one outside the array does.
    if (!options || !options->ChatOptions || options->ChatOptions->empty()) {
        CallbackQueue::Enqueue(callback, GET_PRE_MATCH_CHAT, RequestStatus::SUCCESS, R::ChatMessage(), index, false);
        co_return;
    }
    Task<ChatData::SenderResult> reading =
        ChatData::GetSenderDataContainerAsync(team::data::TeamManager::Teams()->GetOrCreate(opponentId));
    const ChatData::SenderResult sender = co_await reading;
    if (!Check(sender.first, callback, GET_PRE_MATCH_CHAT)) co_return;
    const std::uint32_t emote = common::random::RandomGenerator::PickRandom(*options->ChatOptions);
    R::ChatMessage reaction = std::make_shared<chats::ChatMessageTextEmoteContainer>(
        std::string(), ChatMessageType::EMOTE_TEXT, sender.second, network::core::time::ServerTime::UtcNow(),
        static_cast<std::int32_t>(emote), true);
    CallbackQueue::Enqueue(callback, GET_PRE_MATCH_CHAT, RequestStatus::SUCCESS, std::move(reaction), index,
                           index != previousMessageIndex);
}

Task<> GetPreMatchChat(R::PreMatchChatCallback callback, R::ChatConfigs config, std::string matchId,
                       std::int32_t previousMessageIndex, std::string me) {
    const auto match = MatchOf(matchId);
    Task<std::optional<std::string>> chatReading = PreMatchChatId(match, callback, GET_PRE_MATCH_CHAT);
    const std::optional<std::string> chatId = co_await chatReading;
    if (!chatId) co_return;
    Task<std::pair<RequestStatus, match::cache::MatchData::TeamInfoPtr>> opponentReading =
        match->GetTeamInfo([me](const ::Message::Services::Match::TeamInfo& team) { return team.Identifier != me; });
    const auto opponent = co_await opponentReading;
    if (!Check(opponent.first, callback, GET_PRE_MATCH_CHAT)) co_return;

    if (opponent.second && opponent.second->IsBot) {
        Task<> reacting = BotReaction(callback, std::move(config), match, opponent.second->Identifier.value_or(std::string()),
                                      previousMessageIndex);
        co_await reacting;
        co_return;
    }
    Task<ChatData::HistoryResult> reading = ChatOfId(*chatId)->GetChatHistory(config, HistoryLength(config), std::nullopt);
    const ChatData::HistoryResult history = co_await reading;
    if (!Check(history.first, callback, GET_PRE_MATCH_CHAT)) co_return;
    R::ChatMessage latest;
    std::int32_t index = 0;
    if (history.second && !history.second->empty()) {
        index = static_cast<std::int32_t>(history.second->size()) - 1;
        latest = history.second->front();
    }
    const bool show = latest != nullptr && index != previousMessageIndex;
    CallbackQueue::Enqueue(callback, GET_PRE_MATCH_CHAT, RequestStatus::SUCCESS, std::move(latest), index, show);
}

// Posts with `send`, then reads the history the send's refresh fetches.
Task<> SendAndRead(R::StatusCallback callback, std::string_view tag, R::ChatConfigs config,
                   std::shared_ptr<ChatData> chat, R::SendFunction send) {
    Task<ChatData::MessageResult> sending = send(config, chat);
    const ChatData::MessageResult sent = co_await sending;
    if (!Check(sent.first, callback, tag)) co_return;
    Task<ChatData::HistoryResult> reading = chat->GetChatHistory(config);
    const ChatData::HistoryResult history = co_await reading;
    if (!Check(history.first, callback, tag)) co_return;
    CallbackQueue::Enqueue(callback, tag, sent.first);
}

Task<> SendPreMatchChatMessage(R::StatusCallback callback, R::ChatConfigs config, std::string matchId,
                               R::SendFunction send) {
    std::string me;
    if (!SignedIn(me, callback, SEND_PRE_MATCH_CHAT_MESSAGE)) co_return;
    Task<std::optional<std::string>> chatReading = PreMatchChatId(MatchOf(matchId), callback, SEND_PRE_MATCH_CHAT_MESSAGE);
    const std::optional<std::string> chatId = co_await chatReading;
    if (!chatId) co_return;
    Task<> posting = SendAndRead(callback, SEND_PRE_MATCH_CHAT_MESSAGE, std::move(config), ChatOfId(*chatId), std::move(send));
    co_await posting;
}

Task<> GetSocialLeagueChat(R::ChatCallback callback, R::ChatConfigs config) {
    Task<R::ChatResult> finding = R::GetMySocialGroupChat();
    const R::ChatResult chat = co_await finding;
    if (!Check(chat.first, callback, GET_SOCIAL_LEAGUE_CHAT)) co_return;
    Task<ChatData::HistoryResult> reading = chat.second->GetChatHistory(config, HistoryLength(config), std::nullopt);
    ChatData::HistoryResult history = co_await reading;
    CallbackQueue::Enqueue(callback, GET_SOCIAL_LEAGUE_CHAT, std::move(history));
}

Task<> SendSocialLeagueChatMessage(R::StatusCallback callback, R::ChatConfigs config, R::SendFunction send) {
    Task<R::ChatResult> finding = R::GetMySocialGroupChat();
    const R::ChatResult chat = co_await finding;
    if (!Check(chat.first, callback, SEND_SOCIAL_LEAGUE_CHAT_MESSAGE)) co_return;
    Task<> posting = SendAndRead(callback, SEND_SOCIAL_LEAGUE_CHAT_MESSAGE, std::move(config), chat.second, std::move(send));
    co_await posting;
}

Task<R::ChatResult> MySocialGroupChat() {
    Task<groups::SocialLeagueManager::GroupResult> finding = groups::SocialLeagueManager::MyGroup();
    const auto [status, inGroup, group] = co_await finding;
    if (status.IsFail()) co_return R::ChatResult(status, nullptr);
    if (!inGroup || !group) co_return R::ChatResult(RequestStatus::FromCode(RequestStatusCode::NotFound), nullptr);
    Task<std::pair<RequestStatus, std::optional<std::string>>> reading = group->GetChatGUID();
    const auto chatId = co_await reading;
    if (chatId.first.IsFail()) co_return R::ChatResult(chatId.first, nullptr);
    // A record without a chat id names no chat to make.
    if (!chatId.second || chatId.second->empty()) {
        co_return R::ChatResult(RequestStatus::FromCode(RequestStatusCode::NotFound), nullptr);
    }
    co_return R::ChatResult(RequestStatus::SUCCESS, ChatOfId(*chatId.second));
}

}  // namespace

void SocialRequests::RequestGetPreMatchChat(std::string matchId, PreMatchChatCallback callback) {
    RequestGetPreMatchChat(std::move(matchId), -1, std::move(callback));
}

void SocialRequests::RequestGetPreMatchChat(std::string matchId, std::int32_t previousMessageIndex,
                                            PreMatchChatCallback callback) {
    std::string me;
    if (!SignedIn(me, callback, GET_PRE_MATCH_CHAT)) return;
    if (!Validator::ValidIdentifier(matchId, callback, RequestStatusCode::HttpBadRequest, GET_PRE_MATCH_CHAT)) return;
    auto body = [callback, matchId = std::move(matchId), previousMessageIndex, me](const ChatConfigs& config) {
        return GetPreMatchChat(callback, config, matchId, previousMessageIndex, me);
    };
    RunRequest(std::move(callback), GET_PRE_MATCH_CHAT, ChatSettings(), std::move(body));
}

void SocialRequests::RequestSendPreMatchChatTextEmoteMessage(std::string matchId, std::int32_t reactionType,
                                                             StatusCallback callback) {
    RequestSendPreMatchChatMessage(
        std::move(matchId),
        [reactionType](const ChatConfigs& config, std::shared_ptr<ChatData> chat) {
            return chat->SendChatTextEmote(config, reactionType);
        },
        std::move(callback));
}

void SocialRequests::RequestSendPreMatchChatMessage(std::string matchId, SendFunction sendFunction,
                                                    StatusCallback callback) {
    if (!sendFunction) throw platform::errors::MakeArgumentNullError("sendFunction");
    auto body = [callback, matchId = std::move(matchId), sendFunction = std::move(sendFunction)](const ChatConfigs& config) {
        return SendPreMatchChatMessage(callback, config, matchId, sendFunction);
    };
    RunRequest(std::move(callback), SEND_PRE_MATCH_CHAT_MESSAGE, ChatSettings(), std::move(body));
}

void SocialRequests::RequestGetSocialLeagueChat(ChatCallback callback) {
    auto body = [callback](const ChatConfigs& config) { return GetSocialLeagueChat(callback, config); };
    RunRequest(std::move(callback), GET_SOCIAL_LEAGUE_CHAT, ChatSettings(), std::move(body));
}

void SocialRequests::RequestSendSocialLeagueChatTextMessage(std::string text, StatusCallback callback) {
    RequestSendSocialLeagueChatMessage(
        [text = std::move(text)](const ChatConfigs& config, std::shared_ptr<ChatData> chat) {
            return chat->SendChatTextMessage(config, text);
        },
        std::move(callback));
}

void SocialRequests::RequestSendSocialLeagueChatImageMessage(std::string imageUrl, StatusCallback callback) {
    RequestSendSocialLeagueChatMessage(
        [imageUrl = std::move(imageUrl)](const ChatConfigs& config, std::shared_ptr<ChatData> chat) {
            return chat->SendChatImageMessage(config, imageUrl);
        },
        std::move(callback));
}

void SocialRequests::RequestSendSocialLeagueChatMessage(SendFunction sendFunction, StatusCallback callback) {
    if (!sendFunction) throw platform::errors::MakeArgumentNullError("sendFunction");
    auto body = [callback, sendFunction = std::move(sendFunction)](const ChatConfigs& config) {
        return SendSocialLeagueChatMessage(callback, config, sendFunction);
    };
    RunRequest(std::move(callback), SEND_SOCIAL_LEAGUE_CHAT_MESSAGE, ChatSettings(), std::move(body));
}

Task<SocialRequests::ChatResult> SocialRequests::GetMySocialGroupChat() { return MySocialGroupChat(); }

}  // namespace client_data::social::requests
