#pragma once
// The display record of one inbox message: its fields as the screens show
// them, title and text in the client's language.

#include <memory>
#include <optional>
#include <string>

#include "client_data/asset_links/asset_link_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/config/platform/inbox_document.h"
#include "network/core/enums/inbox.h"
#include "platform/time/date_time.h"

namespace Message::Services::Inbox {
class InboxMessageResponse;
}

namespace client_data::inbox {

using InboxMessageType = ::Enum::Services::Inbox::InboxMessageType;
using InboxMessagePriority = ::Enum::Services::Inbox::InboxMessagePriority;
using InboxMessageTarget = ::Enum::Services::Inbox::InboxMessageTarget;
// The settings the inbox reads: the inbox configuration alone.
using InboxSettings = common::swizzle::Swizzle<Config::InboxConfigExtensions::Document>;

class InboxMessageDataContainer {
public:
    InboxMessageDataContainer() = default;
    InboxMessageDataContainer(std::optional<std::string> guid, InboxMessageType type, InboxMessagePriority priority,
                              InboxMessageTarget target, std::optional<std::string> targetId,
                              platform::time::DateTime date, std::string title, std::string text,
                              asset_links::AssetLinkDataContainer imageResource);
    // Title and text are the texts of the client's current language, else of
    // the configuration's default language, else the first, else empty. An
    // absent message gives the fields of an empty one.
    InboxMessageDataContainer(const InboxSettings& config,
                              const std::shared_ptr<Message::Services::Inbox::InboxMessageResponse>& response);

    // The message id.
    const std::optional<std::string>& GUID() const noexcept { return guid_; }
    InboxMessageType Type() const noexcept { return type_; }
    InboxMessagePriority Priority() const noexcept { return priority_; }
    InboxMessageTarget Target() const noexcept { return target_; }
    const std::optional<std::string>& TargetId() const noexcept { return targetId_; }
    platform::time::DateTime Date() const noexcept { return date_; }
    const std::string& Title() const noexcept { return title_; }
    const std::string& Text() const noexcept { return text_; }
    // No path when the message has no image.
    const asset_links::AssetLinkDataContainer& ImageResource() const noexcept { return imageResource_; }

    friend bool operator==(const InboxMessageDataContainer&, const InboxMessageDataContainer&) = default;

private:
    std::optional<std::string> guid_;
    InboxMessageType type_{};
    InboxMessagePriority priority_{};
    InboxMessageTarget target_{};
    std::optional<std::string> targetId_;
    platform::time::DateTime date_;
    std::string title_;
    std::string text_;
    asset_links::AssetLinkDataContainer imageResource_;
};

}  // namespace client_data::inbox
