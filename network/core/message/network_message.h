#pragma once
// The envelope of every body exchanged with a service: the content objects
// of one message class ("c") and the sender's protocol version ("v"), both
// always written, in that order, from the description (no custom writer).
//
// NetworkMessage<T> is the generic envelope; NetworkMessageBase holds the
// version text and the process-wide values the transport puts into its
// headers. LocalVersion follows the version settings for the life of the
// process: the settings' listener replaces it as one atomic reference, and
// readers on any thread take that reference without a lock. An envelope takes the
// version text when it is made; envelopes themselves are not shared between
// threads while they are built or written.

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/reflection/class_desc.h"
#include "network/core/message/network_message_content.h"
#include "platform/text/format.h"
#include "platform/version/version.h"

namespace network::core::message {

class NetworkMessageBase : public common::reflection::Described {
public:
    // The version text of the sender ("1.2.0"); absent after reading an
    // envelope whose "v" is null.
    std::optional<std::string> Version;

    // Version = the text of LocalVersion().
    NetworkMessageBase();

    // The local protocol version, equal to that of the version settings; the
    // first use registers the listener that keeps it so. The reference stays
    // valid to the end of the process (a later change publishes another object).
    static const platform::version::Version& LocalVersion();
    // The sending process's name and service mark: a client never sets them
    // (absent, false); a service process sets them at start-up. Any thread
    // may read them while they are set.
    static std::optional<std::string> LocalSender();
    static bool LocalIsService();
    static void SetLocalSender(std::optional<std::string> sender);
    static void SetLocalIsService(bool isService);

    // True for an absent Version; false for a text that is no version (two to
    // four dot-separated non-negative integers); otherwise whether it equals
    // LocalVersion in all four components (1.2 differs from 1.2.0).
    bool ValidVersion() const;

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The envelope of content objects of class T; its description is named
// "NetworkMessage<T's class name>".
template <std::derived_from<NetworkMessageContent> T>
class NetworkMessage : public NetworkMessageBase {
public:
    using ContentArray = common::reflection::Array<std::shared_ptr<T>>;

    // Absent, or the content objects.
    ContentArray Content;

    NetworkMessage() = default;
    // A one-element array of `content`; absent for an absent object.
    explicit NetworkMessage(std::shared_ptr<T> content) {
        if (content)
            Content = std::make_shared<std::vector<std::shared_ptr<T>>>(1, std::move(content));
    }
    // That array (shared, not copied); absent for an absent one.
    explicit NetworkMessage(ContentArray content) : Content(std::move(content)) {}

    // The content array; true when present (also when empty).
    bool TryGetContent(ContentArray& content) const {
        content = Content;
        return content != nullptr;
    }
    // The only element; false, giving null, unless there is exactly one
    // element and it is present.
    bool TryGetContent(std::shared_ptr<T>& content) const {
        content = Content && Content->size() == 1 ? Content->front() : nullptr;
        return content != nullptr;
    }

    // "<class> (version: <v>, content: <n>)", or "<class> (no content)".
    std::string ToString() const {
        const std::string_view name = GetClassDesc().Name();
        if (!Content)
            return std::string(name) + " (no content)";
        return platform::text::Format("{0} (version: {1}, content: {2})", name,
                                      Version.value_or(std::string()), Content->size());
    }

    static const common::reflection::ClassDesc& Desc() {
        static const common::reflection::ClassDesc& desc = *new common::reflection::ClassDesc(
            common::reflection::ClassBuilder<NetworkMessage>("NetworkMessage<" +
                                                             std::string(T::Desc().Name()) + ">")
                .DataContract()
                .template Base<NetworkMessageBase>()
                .template Member<&NetworkMessage::Content>("Content", "c")
                .Build());
        return desc;
    }
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace network::core::message
