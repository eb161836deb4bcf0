#pragma once
// Error reports of the logger posted to a team chat channel through the chat
// service's "chat.postMessage" method. Each report becomes one main message
// (source, counts and the entries that triggered it) and thread replies that
// carry the whole context. Posting is fire-and-forget on a background task;
// its outcome lines go to standard output, never to the logger.
//
// The chat token comes from the environment variable "SLACK_API_AUTH_TOKEN"
// (read on first use) or from Enable. It travels only in the request's
// "Authorization" header and the body's "token" key, and is never written
// to a log line, the log context, standard output or a message text.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/logging/logger.h"
#include "common/reflection/class_desc.h"
#include "network/core/transport/service_send.h"
#include "platform/async/task.h"

namespace network::core::reports {

// Where reports go. Channels are chat channel identifiers per settings
// environment (DEVELOPMENT, TEST, PRODUCTION), for client and for server
// processes; the deployment supplies them.
struct SlackReportSettings {
    std::string endpoint = "https://slack.com/api/chat.postMessage";
    std::array<std::string, 3> clientChannels{};
    std::array<std::string, 3> serverChannels{};
    // Tests only: a PEM file of further trusted roots.
    std::string extraCaFile{};
};

class SlackReport final : public common::logging::ILoggerCallback {
public:
    using ContextEntry = common::logging::ContextEntry;
    using LogLevel = common::logging::LogLevel;
    using OptionalText = std::optional<std::string>;

    static constexpr std::size_t MAX_TEXT_LENGTH = 3000;   // of a context reply, in UTF-16 units
    static constexpr std::size_t MAX_ENTRY_LENGTH = 1000;  // declared, not applied
    static constexpr const char* AUTH_TOKEN_VARIABLE = "SLACK_API_AUTH_TOKEN";

    // One posted message.
    class SlackMessage : public common::reflection::Described {
    public:
        OptionalText Text = std::string();
        // Time stamp of the main message a reply belongs to; absent for a main message.
        OptionalText Thread;
        OptionalText Channel;
        // Written as the current chat token when the message is posted.
        OptionalText Token;

        // ":link:", ":black_circle:", ":information_source:", ":warning:",
        // ":no_entry:", ":boom:"; empty for any other value.
        static std::string_view EmojiFromLogLevel(LogLevel level);

        // The main message and the replies of a report of `contextEntries`
        // (oldest first): trigger lines in the main message; every line in
        // the replies, each reply at most MAX_TEXT_LENGTH units; lines more
        // than 5 s older than the last entry carry its date, in italics.
        static void CreateMessages(std::string_view sourceName,
                                   const std::vector<ContextEntry>& contextEntries,
                                   std::shared_ptr<SlackMessage>& mainMessage,
                                   std::vector<std::shared_ptr<SlackMessage>>& contextMessages);

        // Declared for richer messages; never attached to one.
        class SlackText : public common::reflection::Described {
        public:
            OptionalText Type = std::string("plain_text");
            bool Emoji = true;
            OptionalText Text;
            static const common::reflection::ClassDesc& Desc();
            const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
        };
        class SlackBlock : public common::reflection::Described {
        public:
            OptionalText Type = std::string("section");
            std::shared_ptr<SlackText> Text;
            static const common::reflection::ClassDesc& Desc();
            const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
        };
        class SlackAttachment : public common::reflection::Described {
        public:
            static constexpr int MAX_ATTACHMENTS = 1000;
            OptionalText Color;
            OptionalText Text;
            static const common::reflection::ClassDesc& Desc();
            const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
        };

        static const common::reflection::ClassDesc& Desc();
        const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
    };

    // The answer to a post.
    class SlackResponse : public common::reflection::Described {
    public:
        bool Ok = false;
        OptionalText Thread;  // time stamp of the posted message
        static const common::reflection::ClassDesc& Desc();
        const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
    };

    // The registered receiver.
    static const std::shared_ptr<SlackReport>& Instance();

    // Replaces where reports go; later posts use a new HTTP client for the endpoint.
    static void Configure(SlackReportSettings settings);

    // Switches reports on. `client` picks the client channels (else the server
    // ones); without `overrideReportChannel` the channel follows the settings
    // environment, otherwise it is that channel. A non-empty `authToken`
    // replaces the stored token.
    static void Enable(bool client, std::string sourceName, std::string overrideReportChannel = {},
                       std::string authToken = {});
    // Switches reports off; channel, token and environment listener stay.
    static void Disable();

    // While enabled: builds the messages at once and posts them in the background.
    void OnReport(const common::logging::ReportContext& context) override;

    // OnReport of the instance with these entries; subject to Enable.
    static void SendManualReport(ContextEntry entry);
    static void SendManualReport(std::vector<ContextEntry> entries);

    // Posts one main message without replies in the background, enabled or
    // not; without a channel it goes to the report channel.
    static void CustomMessage(std::string message, std::string channel = {});

    // Posts the main message, then each reply in the main message's thread,
    // stopping at the first failure (see the source for the output lines).
    // Messages without a channel get the report channel.
    static platform::async::Task<void> SendReportMessage(
        std::shared_ptr<SlackMessage> mainMessage,
        std::vector<std::shared_ptr<SlackMessage>> contextMessages);

    // The codec of the reports (writes messages, reads answers).
    static inline const transport::CustomSerializer JSON_SERIALIZER{};
};

}  // namespace network::core::reports
