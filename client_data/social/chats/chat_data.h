#pragma once
// ChatData: the cached copy of one chat, keyed by the chat id: the latest
// page of its history as the social service returns it, turned on demand
// into the records of chat_message_records.h, and the posting of new
// messages. The screens never see it; the chat requests hand them records.
//
// Fetch parameters: the start time and the message count sent with the next
// history fetch, (earliest date, -1) until a read sets them. A read with a
// count and a start time sets them and they stay for later fetches (the
// background fetch after a send, the one-argument read). A read without a
// start time sets the latest date and always fetches anew.
//
// Lock order: messageLock_ guards only the two parameters and is taken
// before the cache lock, never after it. The parameter update clears the
// entry while holding it; the fetch function holds it only to copy the two
// (the cache calls fetch functions outside its lock); the store hook runs
// under the cache lock and takes only cache locks (the player map and entry).
// Nothing is awaited under it.
//
// Stores after logout: a send reads the clear-all generation when it starts
// and refreshes the history only through the store guard.
//
// Validity: none of its own; the cache's default for "ChatData" applies. The
// class name stays "ChatData": the configured data expirations and the cache
// registry look entries up by it.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/social/chats/chat_message_records.h"
#include "common/swizzle/swizzle.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/social/social_document.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/core/status/request_status.h"
#include "network/messages/social/chat.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"

namespace client_data::team::data {
class TeamData;
}

namespace client_data::social::chats {

using network::core::status::RequestStatus;
using platform::async::Task;
using ChatHistoryResponse = ::Message::Services::Social::ChatHistoryResponse;
using ChatMessageResponse = ::Message::Services::Social::ChatMessageResponse;
using ChatMessageCreateRequest = ::Message::Services::Social::ChatMessageCreateRequest;

// What the chat operations are given: the translation map and the social,
// player and league documents. Only loan records read them (all but social).
using ChatConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TranslationMapDataResult>,
                                             std::shared_ptr<const ::Config::SocialConfig>,
                                             std::shared_ptr<const ::Config::PlayerConfig>,
                                             std::shared_ptr<const ::Config::LeagueConfig>>;

class ChatData final : public network::cache::dynamic_data::DynamicDataId<ChatHistoryResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<ChatHistoryResponse>;

public:
    using EntryConstruction = network::cache::entry::EntryConstruction;
    using HistoryResult = std::pair<RequestStatus, ChatMessages>;
    using MessageResult = std::pair<RequestStatus, ChatMessage>;
    using SenderResult = std::pair<RequestStatus, ChatSender>;
    using SendersResult = std::pair<RequestStatus, std::shared_ptr<std::vector<ChatSender>>>;
    // Fills the data part of a message about to be sent.
    using Setup = std::function<void(ChatMessageCreateRequest&)>;
    // The sender record of a sender id; none for an unknown or empty id.
    using SenderById = std::function<ChatSender(const std::optional<std::string>&)>;

    ChatData(const EntryConstruction& c, std::optional<std::string> identifier);

    // ---- history: (status, records in the service's order, newest first); no list on failure ----

    // With the stored fetch parameters, resetting nothing.
    Task<HistoryResult> GetChatHistory(ChatConfigs config);
    // After the parameter update: a changed count or start time, or no start
    // time at all, clears the cached history first.
    Task<HistoryResult> GetChatHistory(ChatConfigs config, std::int32_t maxMessageCount,
                                       std::optional<platform::time::DateTime> startTimeServer);

    // ---- sending: (the send's status, the sent message's record) ----
    // A success refreshes the history in the background; the message reaches
    // it only through that fetch.

    // A text or address that is not valid UTF-8 answers HttpBadRequest (400) and sends nothing.
    Task<MessageResult> SendChatTextMessage(ChatConfigs config, std::string text);
    Task<MessageResult> SendChatImageMessage(ChatConfigs config, std::string imageUrl);
    Task<MessageResult> SendChatTextEmote(ChatConfigs config, std::int32_t reactionType);
    // From the signed-in team, not a ghost message; `setup` (may be empty) fills the data part.
    Task<MessageResult> SendChatMessage(ChatConfigs config, ChatMessageType type, Setup setup);

    // ---- records ----

    // The teams read in one bulk request, then one sender record per team in
    // id order; the first team whose name or emblem cannot be read ends it
    // with that status and no list.
    static Task<SendersResult> GetSenderDataContainersAsync(std::vector<std::string> teamIds);
    static Task<SenderResult> GetSenderDataContainerAsync(std::shared_ptr<team::data::TeamData> team);
    // The record of one message by its type. Match-result, trophy and record
    // messages and loan offers that cannot be built answer their failure
    // with none; an unknown type gives the "ERROR" text record from nobody.
    static Task<MessageResult> CreateMessage(ChatConfigs config, std::shared_ptr<const ChatMessageResponse> message,
                                             SenderById getSenderById);

    // A loan offer's player is read anew when the player map holds it.
    void UpdatePlayerLoans(const ChatMessageResponse& message);

protected:
    ResponsePtr OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) override;
    GetResponseByRequestData DefaultComm() const override;

private:
    struct Bodies;
    friend struct Bodies;

    std::shared_ptr<ChatData> Self();
    std::shared_ptr<RequestType> FetchHistory(const std::vector<std::string>& ids);

    std::mutex messageLock_;
    platform::time::DateTime startTimeServer_ = platform::time::DateTime::MinValue();  // under messageLock_
    std::int32_t maxMessageCount_ = -1;                                              // under messageLock_
};

}  // namespace client_data::social::chats

KLD_CACHE_ID_DATA(extern, ::client_data::social::chats::ChatHistoryResponse);
