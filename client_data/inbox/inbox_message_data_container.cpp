#include "client_data/inbox/inbox_message_data_container.h"

#include <utility>

#include "client_data/translation/translation_manager.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/messages/inbox/inbox.h"

namespace client_data::inbox {

namespace {

using Response = Message::Services::Inbox::InboxMessageResponse;

std::string Translated(const InboxSettings& config, const std::shared_ptr<Message::Shared::TranslationContent>& content) {
    return Config::TranslationMapDataResult::GetTextByLanguageSafe(
        config, content ? content->Text : nullptr, translation::TranslationSettings::CurrentLanguage());
}

const Response& OrEmpty(const std::shared_ptr<Response>& response) {
    static const Response* const empty = new Response;
    return response ? *response : *empty;
}

InboxMessageDataContainer FromResponse(const InboxSettings& config, const Response& response) {
    return InboxMessageDataContainer(response.Identifier, response.Type, response.Priority, response.Target,
                                     response.TargetId, response.Date, Translated(config, response.Title),
                                     Translated(config, response.Content),
                                     asset_links::AssetLinkDataContainer(response.ImageResource));
}

}  // namespace

InboxMessageDataContainer::InboxMessageDataContainer(std::optional<std::string> guid, InboxMessageType type,
                                                     InboxMessagePriority priority, InboxMessageTarget target,
                                                     std::optional<std::string> targetId,
                                                     platform::time::DateTime date, std::string title,
                                                     std::string text,
                                                     asset_links::AssetLinkDataContainer imageResource)
    : guid_(std::move(guid)),
      type_(type),
      priority_(priority),
      target_(target),
      targetId_(std::move(targetId)),
      date_(date),
      title_(std::move(title)),
      text_(std::move(text)),
      imageResource_(std::move(imageResource)) {}

InboxMessageDataContainer::InboxMessageDataContainer(const InboxSettings& config,
                                                     const std::shared_ptr<Response>& response)
    : InboxMessageDataContainer(FromResponse(config, OrEmpty(response))) {}

}  // namespace client_data::inbox
