/*
 * Reads, converts and posts the messages of one cached chat. A history read goes through the cache
 * entry, whose fetch sends the two parameters kept under messageLock_; the page is then turned
 * into records after one bulk read of its senders. A send posts a request, asks for a refresh of
 * the entry and converts the stored message by the same path. The public methods check arguments
 * or update parameters, then hand over to static coroutines. New pages also pass a hook that
 * clears cached players named in fresh loan offers.
 */
#include "client_data/social/chats/chat_data.h"

#include <algorithm>
#include <string_view>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/team/team_response.h"
#include "network/routing/services/social_routing.h"
#include "platform/errors/errors.h"
#include "platform/text/utf.h"

namespace client_data::social::chats {

namespace {

using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using ChatHistoryRequest = ::Message::Services::Social::ChatHistoryRequest;
using TeamData = team::data::TeamData;
using HistoryList = std::vector<std::shared_ptr<ChatHistoryResponse>>;

constexpr std::string_view UNSUPPORTED_TEXT = "ERROR";

// Asks for the default at each call and keeps no copy. Throws rather than returning null, so
// callers use the result unchecked.
std::shared_ptr<network::routing::SocialRouting> Routing() {
    std::shared_ptr<network::routing::SocialRouting> routing = network::routing::SocialRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the social service");
    return routing;
}

// An absent id and an empty one count the same: neither is looked up.
bool Named(const std::optional<std::string>& id) { return id && !id->empty(); }

// The distinct sender ids in the order they first appear.
std::vector<std::string> SenderIds(const ChatHistoryResponse& history) {
    // The search per message keeps first-seen order: senders A, B, A give A, B. Null messages and
    // those without a sender id add nothing, so the result may be empty.
    std::vector<std::string> ids;
    if (!history.Messages) return ids;
    for (const auto& message : *history.Messages) {
        if (!message || !Named(message->SenderId)) continue;
        if (std::find(ids.begin(), ids.end(), *message->SenderId) == ids.end()) ids.push_back(*message->SenderId);
    }
    return ids;
}

// Stands in for a message that got no record of its own. It keeps the id and date but has no
// sender, so readers of a history must accept a null one.
ChatMessage Unsupported(const ChatMessageResponse& message) {
    return std::make_shared<ChatMessageTextDataContainer>(message.Identifier.value_or(std::string()),
                                                          ChatMessageType::TEXT, nullptr, message.Date,
                                                          std::string(UNSUPPORTED_TEXT), false);
}

}  // namespace

// The coroutines behind the public methods. They are static and take their arguments by value, so
// the coroutine frame owns its copies; a non-static member coroutine would keep just a raw this
// pointer, which could dangle if the entry were released during an await.
struct ChatData::Bodies {
    using LoanConfigs = player::containers::PlayerContainerConfigs;

    // Fails as a whole when the page or its senders cannot be read, but leaves out single messages
    // whose record fails. Messages are converted one after another, so the records keep the page's
    // order.
    static Task<HistoryResult> History(std::shared_ptr<ChatData> self, ChatConfigs config) {
        Task<Result> reading = self->GetResponseAsync();
        const Result read = co_await reading;
        if (read.first.IsFail()) co_return HistoryResult(read.first, nullptr);
        auto records = std::make_shared<std::vector<ChatMessage>>();
        // No response or no message list is an empty chat, not an error: the caller gets an empty
        // list here, and a null one on failure.
        if (!read.second || !read.second->Messages) co_return HistoryResult(read.first, std::move(records));
        const auto messages = read.second->Messages;

        // Read up front for the whole page: twenty messages from three teams ask for three
        // senders, not twenty.
        Task<SendersResult> sendersReading = GetSenderDataContainersAsync(SenderIds(*read.second));
        const SendersResult senders = co_await sendersReading;
        if (senders.first.IsFail()) co_return HistoryResult(senders.first, nullptr);
        // Captures the shared list by value, so the copies handed to CreateMessage own what they
        // search. Null means the id is absent, empty or not among the senders read.
        const SenderById bySender = [list = senders.second](const std::optional<std::string>& id) -> ChatSender {
            if (!list || !Named(id)) return nullptr;
            const auto found = std::find_if(list->begin(), list->end(),
                                            [&](const ChatSender& sender) { return sender && sender->GUID() == *id; });
            return found == list->end() ? nullptr : *found;
        };

        records->reserve(messages->size());
        for (const std::shared_ptr<ChatMessageResponse>& message : *messages) {
            if (!message) continue;
            Task<MessageResult> creating = CreateMessage(config, message, bySender);
            MessageResult created = co_await creating;
            // Drops the message together with the fallback record that comes with a failed status.
            // A message of an unknown type arrives with success and stays, as the ERROR text.
            if (created.first.IsFail()) continue;
            records->push_back(std::move(created.second));
        }
        co_return HistoryResult(read.first, std::move(records));
    }

    // Builds the sender records one at a time in the order the bulk read returns the teams. A
    // failure gives up those already built, so the list is either complete or null.
    static Task<SendersResult> Senders(std::vector<std::string> teamIds) {
        auto reading = team::data::TeamManager::Teams()->GetOrCreateManyImmediatelyAsync(teamIds);
        const auto [status, teams, responses] = co_await reading;
        if (status.IsFail()) co_return SendersResult(status, nullptr);
        auto senders = std::make_shared<std::vector<ChatSender>>();
        senders->reserve(teams.size());
        for (const std::shared_ptr<TeamData>& team : teams) {
            Task<SenderResult> building = GetSenderDataContainerAsync(team);
            SenderResult sender = co_await building;
            if (sender.first.IsFail()) co_return SendersResult(sender.first, nullptr);
            senders->push_back(std::move(sender.second));
        }
        co_return SendersResult(RequestStatus::SUCCESS, std::move(senders));
    }

    // Name and emblem are both awaited before either status is checked; the sum of the two
    // decides. A missing name or identifier becomes an empty string and does not fail the record.
    static Task<SenderResult> Sender(std::shared_ptr<TeamData> team) {
        Task<std::pair<RequestStatus, std::optional<std::string>>> naming = team->GetName();
        const auto name = co_await naming;
        Task<std::pair<RequestStatus, std::shared_ptr<::Message::Services::Team::EmblemData>>> emblemReading =
            team->GetEmblem();
        const auto emblem = co_await emblemReading;
        const RequestStatus status = name.first + emblem.first;
        if (status.IsFail()) co_return SenderResult(status, nullptr);
        co_return SenderResult(RequestStatus::SUCCESS,
                               std::make_shared<ChatSenderDataContainer>(
                                   team->GetIdentifier().value_or(std::string()), name.second.value_or(std::string()),
                                   team::containers::TeamEmblemDataContainer(emblem.second)));
    }

    // Each step needs the one before to succeed: the player's data, his owner's id, then that
    // owner's jersey and team name. The team shown is thus the player's owner, looked up apart
    // from the sender.
    static Task<MessageResult> Loan(LoanConfigs config, std::shared_ptr<const ChatMessageResponse> message,
                                    ChatSender sender) {
        const auto& offer = message->DataPlayerLoanOffer;
        // Both ids are required, though just the player id is used below. An offer missing either
        // one is refused before any read starts.
        if (!offer || !Named(offer->LoanId) || !Named(offer->PlayerId)) {
            co_return MessageResult(RequestStatus::FromCode(RequestStatusCode::InvalidData), nullptr);
        }
        const auto player = player::data::PlayerManager::Players()->GetOrCreate(*offer->PlayerId);
        Task<std::pair<RequestStatus, player::containers::PlayerDataContainer>> building =
            player->GetPlayerDataContainerAsync(std::move(config));
        auto record = co_await building;
        if (record.first.IsFail()) co_return MessageResult(record.first, nullptr);
        auto owning = player->GetResponseFieldAsync(
            [](const auto& response) { return response ? response->Owner : std::optional<std::string>(); });
        const auto owner = co_await owning;
        if (owner.first.IsFail()) co_return MessageResult(owner.first, nullptr);

        std::shared_ptr<const ::Message::Services::Team::JerseyData> jersey;
        std::string teamName;
        // A player without an owner still makes a valid record: the team reads are skipped, the
        // jersey stays null and the team name empty.
        if (Named(owner.second)) {
            const std::shared_ptr<TeamData> team = team::data::TeamManager::Teams()->GetOrCreate(*owner.second);
            Task<std::pair<RequestStatus, std::shared_ptr<::Message::Services::Team::JerseyData>>> jerseyReading =
                team->GetJersey();
            const auto stored = co_await jerseyReading;
            if (stored.first.IsFail()) co_return MessageResult(stored.first, nullptr);
            Task<std::pair<RequestStatus, std::optional<std::string>>> naming = team->GetName();
            const auto name = co_await naming;
            if (name.first.IsFail()) co_return MessageResult(name.first, nullptr);
            jersey = stored.second;
            teamName = name.second.value_or(std::string());
        }
        co_return MessageResult(RequestStatus::SUCCESS,
                                std::make_shared<ChatMessagePlayerLoanDataContainer>(
                                    message->Identifier.value_or(std::string()), ChatMessageType::PLAYER_LOAN_OFFER,
                                    std::move(sender), message->Date, std::move(record.second), jersey, teamName));
    }

    // Only the loan case awaits other data; m stays valid meanwhile because the coroutine frame
    // holds message. A missing data part does not fail the message: a text without DataText gets
    // no text and counts as unmodified.
    static Task<MessageResult> Create(ChatConfigs config, std::shared_ptr<const ChatMessageResponse> message,
                                      SenderById getSenderById) {
        const ChatMessageResponse& m = *message;
        std::string id = m.Identifier.value_or(std::string());
        RequestStatus status = RequestStatus::SUCCESS;
        ChatMessage record;
        const auto invalid = [] { return RequestStatus::FromCode(RequestStatusCode::InvalidData); };
        // There is no default branch: a type outside the cases leaves record null and status at
        // success, which the check after the switch turns into the ERROR text.
        switch (m.Type) {
            case ChatMessageType::TEXT:
                record = std::make_shared<ChatMessageTextDataContainer>(
                    std::move(id), m.Type, getSenderById(m.SenderId), m.Date,
                    m.DataText ? m.DataText->Text : std::nullopt, m.DataText && m.DataText->IsModified);
                break;
            case ChatMessageType::IMAGE:
                record = std::make_shared<ChatMessageImageDataContainer>(
                    std::move(id), m.Type, getSenderById(m.SenderId), m.Date,
                    m.DataImage ? m.DataImage->ImageUrl : std::nullopt);
                break;
            case ChatMessageType::PLAYER_LOAN_OFFER: {
                Task<MessageResult> building = Loan(config, message, getSenderById(m.SenderId));
                MessageResult loan = co_await building;
                // A failed loan brings its own status and a null record; the status is kept and
                // the record is filled in below.
                status = std::move(loan.first);
                record = std::move(loan.second);
                break;
            }
            // No operation builds these records; the messages stay out of a history.
            case ChatMessageType::MATCH_RESULT:
            case ChatMessageType::SOCIAL_LEAGUE_TROPHY:
            case ChatMessageType::SOCIAL_LEAGUE_RECORD:
                status = invalid();
                break;
            case ChatMessageType::EMOTE_TEXT:
                record = std::make_shared<ChatMessageTextEmoteContainer>(
                    std::move(id), m.Type, getSenderById(m.SenderId), m.Date,
                    m.DataTextEmote ? m.DataTextEmote->textEmote : 0, m.GhostMessage);
                break;
        }
        // The fallback reads the id from the message again, since the local one may have been
        // moved from. The status is left alone: MATCH_RESULT answers InvalidData with an ERROR
        // record, an unknown type answers success with one. Callers must therefore test the
        // status, not the pointer, to notice a failure.
        if (status.IsFail() || !record) record = Unsupported(m);
        co_return MessageResult(std::move(status), std::move(record));
    }

    // The setup function runs after the common fields are set, so it can overwrite them, and
    // before the request is handed to the routing.
    static Task<MessageResult> Send(std::shared_ptr<ChatData> self, ChatConfigs config, ChatMessageType type,
                                    Setup setup) {
        // Must be read before the first await. If all caches are cleared while the send is under
        // way, the generation has moved on and the refresh below is skipped; read later, it would
        // match and the cleared history would be fetched again.
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        auto request = std::make_shared<ChatMessageCreateRequest>();
        request->ChatId = self->Key();
        request->SenderId = callbacks::MyIdentifier::Value();
        request->Type = type;
        if (setup) setup(*request);
        const auto call = Routing()->SendChatMessage(std::move(request));
        Task<std::pair<RequestStatus, std::shared_ptr<ChatMessageResponse>>> sending = call->SendUnwrapAsync();
        const auto sent = co_await sending;
        if (sent.first.IsFail()) co_return MessageResult(sent.first, nullptr);
        // Comes before the check for the stored message: the service has reported success, so the
        // cached page may be out of date even if the answer carries no message.
        CacheManager::StoreUnlessClearedSince(generation, [&self] { self->RefreshCache(); });
        // A success without the stored message is a broken answer.
        if (!sent.second) co_return MessageResult(RequestStatus::FromCode(RequestStatusCode::BadResponse), nullptr);

        ChatSender sender;
        // Without a sender id no team is read and the record gets a null sender.
        if (Named(sent.second->SenderId)) {
            Task<SenderResult> reading =
                GetSenderDataContainerAsync(team::data::TeamManager::Teams()->GetOrCreate(*sent.second->SenderId));
            SenderResult read = co_await reading;
            if (read.first.IsFail()) co_return MessageResult(read.first, nullptr);
            sender = std::move(read.second);
        }
        // The lookup ignores the id it is given, because this one message has one sender, already
        // read above.
        Task<MessageResult> creating =
            CreateMessage(std::move(config), sent.second, [sender](const std::optional<std::string>&) { return sender; });
        MessageResult created = co_await creating;
        // Answers the send's status, not the conversion's: a posted message whose record cannot be
        // built still counts as sent and comes with the ERROR text record.
        co_return MessageResult(sent.first, std::move(created.second));
    }
};

ChatData::ChatData(const EntryConstruction& c, std::optional<std::string> identifier) : Base(c, std::move(identifier)) {}

// Gives the coroutines a shared owner, which keeps the entry alive while they wait. It needs an
// entry already held by a shared_ptr, so it cannot be used in the constructor.
std::shared_ptr<ChatData> ChatData::Self() { return std::static_pointer_cast<ChatData>(shared_from_this()); }

// The cast away from const is needed because FetchHistory is not const: it locks messageLock_.
ChatData::GetResponseByRequestData ChatData::DefaultComm() const {
    // Bound to this entry: the fetch sends this chat's parameters. Called once
    // the entry is held by its shared owner.
    auto self = std::const_pointer_cast<ChatData>(std::static_pointer_cast<const ChatData>(shared_from_this()));
    return GetResponseByRequestData::Bind(std::move(self), &ChatData::FetchHistory);
}

std::shared_ptr<ChatData::RequestType> ChatData::FetchHistory(const std::vector<std::string>& ids) {
    if (ids.empty()) throw platform::errors::ArgumentError("A chat history fetch needs the chat id");
    auto request = std::make_shared<ChatHistoryRequest>();
    {
        // Both values are copied under one lock, so a request cannot pair the start time of one
        // read with the count of another.
        std::lock_guard guard(messageLock_);
        request->StartTime = startTimeServer_;
        request->MaxMessageCount = maxMessageCount_;
    }
    // Only the first id is used, as the entry stands for one chat.
    request->ChatId = ids.front();
    // The service answers a single history while the cache's request type carries a list, so the
    // answer is wrapped as a list of one.
    return Routing()->GetChatHistory(std::move(request))->Convert([](const std::shared_ptr<ChatHistoryResponse>& history) {
        return std::make_shared<HistoryList>(1, history);
    });
}

auto ChatData::GetChatHistory(ChatConfigs config) -> Task<HistoryResult> {
    return Bodies::History(Self(), std::move(config));
}

// Traced from the initial (earliest date, -1): a read with count 20 and start T changes both and
// clears; the same read again changes nothing and leaves the cached page; count 50 with T clears
// once more. After a read without a start, the stored start is the latest date, so the next read
// with T clears as well.
auto ChatData::GetChatHistory(ChatConfigs config, std::int32_t maxMessageCount,
                              std::optional<platform::time::DateTime> startTimeServer) -> Task<HistoryResult> {
    {
        std::lock_guard guard(messageLock_);
        // Without a start time the history is always fetched anew.
        bool changed = true;
        if (startTimeServer) {
            changed = *startTimeServer != startTimeServer_;
            startTimeServer_ = *startTimeServer;
        } else {
            startTimeServer_ = DateTime::MaxValue();
        }
        if (maxMessageCount != maxMessageCount_) {
            maxMessageCount_ = maxMessageCount;
            changed = true;
        }
        // messageLock_, then the cache lock.
        if (changed) ClearCache();
    }
    // Started after the lock is released: the fetch takes messageLock_ itself, and a std::mutex
    // must not be locked twice by one thread.
    return Bodies::History(Self(), std::move(config));
}

auto ChatData::SendChatTextMessage(ChatConfigs config, std::string text) -> Task<MessageResult> {
    // The JSON writer would copy malformed bytes to the service as they are.
    if (!platform::text::IsValidUtf8(text)) {
        return Task<MessageResult>::FromResult(
            MessageResult(RequestStatus::FromCode(RequestStatusCode::HttpBadRequest), nullptr));
    }
    // The lambda owns the text, because the send may call it after this method has returned.
    return SendChatMessage(std::move(config), ChatMessageType::TEXT, [text = std::move(text)](ChatMessageCreateRequest& r) {
        r.DataText = std::make_shared<::Message::Services::Social::ChatMessageTextData>();
        r.DataText->Text = text;
        r.DataText->IsModified = false;
    });
}

auto ChatData::SendChatImageMessage(ChatConfigs config, std::string imageUrl) -> Task<MessageResult> {
    if (!platform::text::IsValidUtf8(imageUrl)) {
        return Task<MessageResult>::FromResult(
            MessageResult(RequestStatus::FromCode(RequestStatusCode::HttpBadRequest), nullptr));
    }
    return SendChatMessage(std::move(config), ChatMessageType::IMAGE,
                           [imageUrl = std::move(imageUrl)](ChatMessageCreateRequest& r) {
                               // The request carries just the address; no image data is sent from
                               // here.
                               r.DataImage = std::make_shared<::Message::Services::Social::ChatMessageImageData>();
                               r.DataImage->ImageUrl = imageUrl;
                           });
}

// A number needs no encoding check, so the value goes to the request as given.
auto ChatData::SendChatTextEmote(ChatConfigs config, std::int32_t reactionType) -> Task<MessageResult> {
    return SendChatMessage(std::move(config), ChatMessageType::EMOTE_TEXT, [reactionType](ChatMessageCreateRequest& r) {
        r.DataTextEmote = std::make_shared<::Message::Services::Social::ChatMessageTextEmoteData>();
        r.DataTextEmote->textEmote = reactionType;
    });
}

auto ChatData::SendChatMessage(ChatConfigs config, ChatMessageType type, Setup setup) -> Task<MessageResult> {
    return Bodies::Send(Self(), std::move(config), type, std::move(setup));
}

auto ChatData::GetSenderDataContainersAsync(std::vector<std::string> teamIds) -> Task<SendersResult> {
    return Bodies::Senders(std::move(teamIds));
}

// Not a coroutine itself, so the null check throws at the call, before there is a task to await.
auto ChatData::GetSenderDataContainerAsync(std::shared_ptr<team::data::TeamData> team) -> Task<SenderResult> {
    if (!team) throw platform::errors::MakeArgumentNullError("team");
    return Bodies::Sender(std::move(team));
}

// Both arguments are checked here because Create dereferences the message and calls the lookup
// without testing them again.
auto ChatData::CreateMessage(ChatConfigs config, std::shared_ptr<const ChatMessageResponse> message,
                             SenderById getSenderById) -> Task<MessageResult> {
    if (!message) throw platform::errors::MakeArgumentNullError("message");
    if (!getSenderById) throw platform::errors::MakeArgumentNullError("getSenderById");
    return Bodies::Create(std::move(config), std::move(message), std::move(getSenderById));
}

// Acts just on loan offers that name a player. It clears his entry and starts no fetch of its own.
void ChatData::UpdatePlayerLoans(const ChatMessageResponse& message) {
    if (message.Type != ChatMessageType::PLAYER_LOAN_OFFER || !message.DataPlayerLoanOffer) return;
    const std::optional<std::string>& playerId = message.DataPlayerLoanOffer->PlayerId;
    if (!Named(playerId)) return;
    std::shared_ptr<player::data::PlayerData> player;
    // Looked up without creating: only a player already read needs his loan state anew.
    if (player::data::PlayerManager::Players()->TryGet(*playerId, player)) player->ClearCache();
}

// Looks for loan offers newer than the old page's first message, which is its newest. With an old
// first message at 10:00 and a new page of 10:05, 10:00 and 09:50, only the 10:05 one is passed
// on. With no old response, as on a first fetch, no player is cleared.
ChatData::ResponsePtr ChatData::OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) {
    if (oldResponse && newResponse && newResponse->Messages) {
        // Both are server times.
        DateTime reference = DateTime::MinValue();
        // An old page that is empty or starts with a null message leaves the earliest date as
        // reference, so any message dated later counts as new.
        if (oldResponse->Messages && !oldResponse->Messages->empty() && oldResponse->Messages->front()) {
            reference = oldResponse->Messages->front()->Date;
        }
        for (const auto& message : *newResponse->Messages) {
            if (message && message->Date > reference) UpdatePlayerLoans(*message);
        }
    }
    // The hook only adds the loan step; the response to keep is still the base class's answer.
    return Base::OnCacheResponse(oldResponse, newResponse);
}

}  // namespace client_data::social::chats

// Counterpart of the line with extern at the end of the header; the two must name the same
// response type.
KLD_CACHE_ID_DATA(, ::client_data::social::chats::ChatHistoryResponse);
