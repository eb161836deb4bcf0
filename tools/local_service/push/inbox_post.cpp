/*
 * Builds an inbox message for the transaction's account, stages it in that transaction and queues
 * a push of the same record. It neither commits nor sends: the code that owns the transaction
 * commits it, then seals and delivers the thread's current Outbox. The queued push refers to
 * `world`, so the transaction must live until that sealing.
 */
#include "tools/local_service/push/inbox_post.h"

#include <memory>
#include <vector>

#include "network/core/messages/shared.h"
#include "network/messages/inbox/inbox.h"
#include "tools/local_service/push/push_outbox.h"

namespace tools::local_service::push {
namespace {

std::shared_ptr<::Message::Shared::TranslationContent> English(const std::string& text) {
    auto line = std::make_shared<::Message::Shared::TranslationLanguageText>();
    line->Language = ::Enum::Shared::TranslationLanguage::ENGLISH;
    line->Text = text;
    auto content = std::make_shared<::Message::Shared::TranslationContent>();
    content->Text = std::make_shared<std::vector<std::shared_ptr<::Message::Shared::TranslationLanguageText>>>(
        std::vector<std::shared_ptr<::Message::Shared::TranslationLanguageText>>{line});
    return content;
}

}  // namespace

void PostInboxMessage(world::Transaction& world, platform::time::DateTime time,
                      ::Enum::Services::Inbox::InboxMessageType type, const std::string& title, const std::string& text) {
    using Message = ::Message::Services::Inbox::InboxMessageResponse;
    auto message = std::make_shared<Message>();
    // The identifier must be set before Put and QueueRecords, since the commit's time is later
    // looked up by the record's class and identifier.
    message->Identifier = world::FreeId(world, Message::Desc(), "inbox");
    message->Type = type;
    message->Target = ::Enum::Services::Inbox::InboxMessageTarget::USER;
    message->TargetId = world.Account();
    message->Date = time;
    message->Title = English(title);
    message->Content = English(text);
    world.Put(*message);
    // The push takes a list, so the one message travels as a list of one.
    Outbox::QueueRecords(world, network::core::push::PushType::PushNewInboxMessage, std::vector{message});
}

}  // namespace tools::local_service::push
