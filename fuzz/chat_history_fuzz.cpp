// Reads any text as a chat history answer, as the social service sends it to
// every member of a chat, and builds the record of every message whose
// record needs no cache read: texts, images, emotes, the field checks of a
// loan offer, and every kind the client shows as unsupported or leaves out.
// Nothing may crash, every record must be made at once, and every text a
// record shows (its text, image address, the sender's team name) must be
// valid UTF-8 whatever bytes the peer sent.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client_data/social/chats/chat_data.h"
#include "common/json/json_reader.h"
#include "network/core/message/network_message.h"
#include "platform/errors/errors.h"
#include "platform/text/utf.h"

namespace {

using client_data::social::chats::ChatConfigs;
using client_data::social::chats::ChatData;
using client_data::social::chats::ChatMessageImageDataContainer;
using client_data::social::chats::ChatMessagePlayerLoanDataContainer;
using client_data::social::chats::ChatMessageTextDataContainer;
using client_data::social::chats::ChatMessageType;
using client_data::social::chats::ChatSender;
using client_data::social::chats::ChatSenderDataContainer;
using Envelope = network::core::message::NetworkMessage<::Message::Services::Social::ChatHistoryResponse>;

std::shared_ptr<::Message::Services::Social::ChatHistoryResponse> Read(std::string_view text) {
    try {
        const auto envelope = common::json::Deserializer::Deserialize<Envelope>(text);
        std::shared_ptr<::Message::Services::Social::ChatHistoryResponse> history;
        if (!envelope || !envelope->TryGetContent(history)) return nullptr;
        return history;
    } catch (const platform::errors::Error&) {
        return nullptr;
    }
}

bool Named(const std::optional<std::string>& id) { return id && !id->empty(); }

void Check(bool shown) {
    if (!shown) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto history = Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!history || !history->Messages) return 0;
    for (const auto& message : *history->Messages) {
        if (!message) continue;
        // A loan offer naming its player and loan reads the player and team caches.
        if (message->Type == ChatMessageType::PLAYER_LOAN_OFFER && message->DataPlayerLoanOffer &&
            Named(message->DataPlayerLoanOffer->LoanId) && Named(message->DataPlayerLoanOffer->PlayerId)) {
            continue;
        }
        // The sender's id doubles as the team name, a peer text as well.
        const ChatData::SenderById bySender = [](const std::optional<std::string>& id) -> ChatSender {
            if (!id) return nullptr;
            return std::make_shared<ChatSenderDataContainer>(*id, *id, client_data::team::containers::TeamEmblemDataContainer());
        };
        const auto creating = ChatData::CreateMessage(ChatConfigs(), message, bySender);
        Check(creating.IsCompleted());
        const auto& [status, record] = creating.Get();
        Check(record != nullptr);
        if (record->Sender()) Check(platform::text::IsValidUtf8(record->Sender()->TeamName()));
        if (const auto text = std::dynamic_pointer_cast<const ChatMessageTextDataContainer>(record)) {
            Check(platform::text::IsValidUtf8(text->Text()));
        } else if (const auto image = std::dynamic_pointer_cast<const ChatMessageImageDataContainer>(record)) {
            Check(platform::text::IsValidUtf8(image->ImageUrl()));
        } else if (const auto loan = std::dynamic_pointer_cast<const ChatMessagePlayerLoanDataContainer>(record)) {
            Check(platform::text::IsValidUtf8(loan->SignedTeamName()));
        }
        (void)status;
    }
    return 0;
}
