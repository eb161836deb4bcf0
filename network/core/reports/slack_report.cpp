#include "network/core/reports/slack_report.h"

#include <cstdlib>
#include <mutex>
#include <utility>

#include "common/logging/console.h"
#include "common/settings/settings.h"
#include "platform/async/run.h"
#include "platform/http/http_client.h"
#include "platform/text/format.h"
#include "platform/text/number_text.h"
#include "platform/text/utf.h"
#include "platform/time/time_span.h"

namespace network::core::reports {

using common::logging::ConsoleStream;
using common::logging::Logger;
using common::reflection::ClassBuilder;
using common::reflection::ClassDesc;
using common::settings::Settings;
using common::settings::SettingsEnvironment;
using platform::async::Task;
using platform::text::Format;
using platform::time::TimeSpan;
using transport::HttpClientUtils;
using transport::HttpRequestMessage;
using SlackMessage = SlackReport::SlackMessage;

namespace {

constexpr std::int64_t kDateMarkAfterTicks = 5 * TimeSpan::kTicksPerSecond;

// Process-wide state. The report tasks read it under the lock (never held
// while the settings call their listeners or a post is awaited).
struct State {
    std::mutex mutex;
    bool enabled = false;
    std::optional<std::string> authToken;
    std::string reportChannel;
    std::optional<Settings::ListenerId> environmentListener;
    std::string sourceName;
    SlackReportSettings settings;
    std::shared_ptr<platform::http::HttpClient> client;  // made on first post
};

State& Shared() {
    static State* const state = [] {
        auto* s = new State();
        if (const char* token = std::getenv(SlackReport::AUTH_TOKEN_VARIABLE))
            s->authToken = token;
        return s;
    }();
    return *state;
}

std::shared_ptr<platform::http::HttpClient> ClientLocked(State& state) {
    if (!state.client) {
        platform::http::HttpClientSettings settings;
        // The transport's time-outs: a silent chat service cannot hold a report forever.
        settings.totalTimeout = TimeSpan(100 * TimeSpan::kTicksPerSecond);
        settings.connectTimeout = TimeSpan(15 * TimeSpan::kTicksPerSecond);
        settings.extraCaFile = state.settings.extraCaFile;
        settings.defaultHeaders = {{"Connection", "keep-Alive"}, {"Accept", "application/json"}};
        state.client = std::make_shared<platform::http::HttpClient>(std::move(settings));
    }
    return state.client;
}

void WriteLine(std::string_view line) {
    common::logging::WriteConsoleLine(ConsoleStream::Output, line);
}

std::string StatusName(int status) {
    const std::string_view name = platform::http::HttpStatusName(status);
    return name.empty() ? platform::text::FormatInteger(status) : std::string(name);
}

// The post of one message: the token goes into a copy, so the caller's
// message never holds it, and no part of the request is logged.
std::shared_ptr<HttpRequestMessage> CreateHttpRequestMessage(
    const SlackMessage& message, const std::string& endpoint,
    const std::optional<std::string>& token) {
    auto request = std::make_shared<HttpRequestMessage>("POST", endpoint);
    if (token)
        request->headers.push_back({"Authorization", *token});
    SlackMessage sent = message;
    sent.Token = token;
    SlackReport::JSON_SERIALIZER.Serialize(sent).AttachTo(*request);
    return request;
}

std::string DateMark(platform::time::DateTime time) {
    const std::string seconds = platform::text::FormatInteger(
        (time.Ticks() - platform::time::DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond);
    return "<!date^" + seconds + "^{time_secs}|UTC" + seconds + ">";
}

std::string ItalicLines(std::string_view line) {
    std::string out;
    for (const char c : line) {
        if (c == '\n') {
            out += "_\n_";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::string_view SlackMessage::EmojiFromLogLevel(LogLevel level) {
    switch (level) {
        case LogLevel::TRACE:
            return ":link:";
        case LogLevel::DEBUG:
            return ":black_circle:";
        case LogLevel::INFORMATION:
            return ":information_source:";
        case LogLevel::WARNING:
            return ":warning:";
        case LogLevel::ERROR:
            return ":no_entry:";
        case LogLevel::CRITICAL:
            return ":boom:";
    }
    return {};
}

void SlackMessage::CreateMessages(std::string_view sourceName,
                                  const std::vector<ContextEntry>& contextEntries,
                                  std::shared_ptr<SlackMessage>& mainMessage,
                                  std::vector<std::shared_ptr<SlackMessage>>& contextMessages) {
    mainMessage = std::make_shared<SlackMessage>();
    contextMessages.assign(1, std::make_shared<SlackMessage>());
    std::string triggers;
    int triggerCount = 0;
    std::string* current = &*contextMessages.back()->Text;
    const LogLevel threshold = Logger::ReportThreshold();
    const bool single = contextEntries.size() == 1;
    for (const ContextEntry& entry : contextEntries) {
        std::string line = std::string(EmojiFromLogLevel(entry.level)) + " " + entry.message;
        if ((contextEntries.back().timeStamp - entry.timeStamp).Ticks() > kDateMarkAfterTicks) {
            line = Format("_[{0}] {1}_", DateMark(entry.timeStamp), ItalicLines(line));
        }
        line += '\n';
        if (entry.level >= threshold) {
            triggers += line;
            ++triggerCount;
            if (single)
                continue;
        }
        current->append(line);
        while (platform::text::Utf16Length(*current) > MAX_TEXT_LENGTH) {
            const std::size_t kept = platform::text::Utf16Prefix(*current, MAX_TEXT_LENGTH).size();
            auto next = std::make_shared<SlackMessage>();
            next->Text = current->substr(kept);
            current->resize(kept);
            contextMessages.push_back(std::move(next));
            current = &*contextMessages.back()->Text;
        }
    }
    mainMessage->Text = Format("*{0}* ({1} triggers, {2} context)\n{3}", sourceName, triggerCount,
                               contextEntries.size(), triggers);
}

const std::shared_ptr<SlackReport>& SlackReport::Instance() {
    static const std::shared_ptr<SlackReport> instance = std::make_shared<SlackReport>();
    return instance;
}

void SlackReport::Configure(SlackReportSettings settings) {
    State& state = Shared();
    std::shared_ptr<platform::http::HttpClient> old;
    {
        std::lock_guard lock(state.mutex);
        state.settings = std::move(settings);
        old = std::exchange(state.client, nullptr);
    }
    // Posts still running keep the old client until they end.
}

void SlackReport::Enable(bool client, std::string sourceName, std::string overrideReportChannel,
                         std::string authToken) {
    State& state = Shared();
    std::optional<Settings::ListenerId> previous;
    {
        std::lock_guard lock(state.mutex);
        state.enabled = true;
        previous = std::exchange(state.environmentListener, std::nullopt);
        if (!authToken.empty())
            state.authToken = std::move(authToken);
    }
    if (previous)
        Settings::Unlisten(*previous);
    if (overrideReportChannel.empty()) {
        // Called at once and on every change, under the settings lock.
        const Settings::ListenerId id = Settings::Listen([client](SettingsEnvironment environment) {
            const auto index = static_cast<std::int32_t>(environment);
            if (index < 0 || index >= Settings::N_ENVIRONMENTS)
                return;
            State& s = Shared();
            std::lock_guard lock(s.mutex);
            s.reportChannel =
                (client ? s.settings.clientChannels : s.settings.serverChannels)[index];
        });
        std::lock_guard lock(state.mutex);
        state.environmentListener = id;
    } else {
        std::lock_guard lock(state.mutex);
        state.reportChannel = std::move(overrideReportChannel);
    }
    {
        std::lock_guard lock(state.mutex);
        state.sourceName = std::move(sourceName);
    }
    Logger::RegisterCallback(Instance());
}

void SlackReport::Disable() {
    State& state = Shared();
    {
        std::lock_guard lock(state.mutex);
        state.enabled = false;
    }
    Logger::DeregisterCallback(Instance());
}

void SlackReport::OnReport(const common::logging::ReportContext& context) {
    std::string sourceName;
    {
        State& state = Shared();
        std::lock_guard lock(state.mutex);
        if (!state.enabled)
            return;
        sourceName = state.sourceName;
    }
    if (!context)
        return;
    std::shared_ptr<SlackMessage> mainMessage;
    std::vector<std::shared_ptr<SlackMessage>> contextMessages;
    SlackMessage::CreateMessages(sourceName, *context, mainMessage, contextMessages);
    (void)platform::async::Run(
        [mainMessage, contextMessages] { return SendReportMessage(mainMessage, contextMessages); });
}

void SlackReport::SendManualReport(ContextEntry entry) {
    SendManualReport(std::vector<ContextEntry>{std::move(entry)});
}

void SlackReport::SendManualReport(std::vector<ContextEntry> entries) {
    Instance()->OnReport(std::make_shared<const std::vector<ContextEntry>>(std::move(entries)));
}

void SlackReport::CustomMessage(std::string message, std::string channel) {
    auto mainMessage = std::make_shared<SlackMessage>();
    mainMessage->Text = std::move(message);
    if (!channel.empty())
        mainMessage->Channel = std::move(channel);
    (void)platform::async::Run([mainMessage] { return SendReportMessage(mainMessage, {}); });
}

Task<void> SlackReport::SendReportMessage(
    std::shared_ptr<SlackMessage> mainMessage,
    std::vector<std::shared_ptr<SlackMessage>> contextMessages) {
    std::string channel;
    std::string endpoint;
    std::optional<std::string> token;
    std::shared_ptr<platform::http::HttpClient> client;
    {
        State& state = Shared();
        std::lock_guard lock(state.mutex);
        channel = state.reportChannel;
        endpoint = state.settings.endpoint;
        token = state.authToken;
        client = ClientLocked(state);
    }
    const auto withChannel = [&channel](SlackMessage& message) {
        if (!message.Channel || message.Channel->empty())
            message.Channel = channel;
    };
    withChannel(*mainMessage);
    for (const auto& reply : contextMessages) withChannel(*reply);

    auto request = CreateHttpRequestMessage(*mainMessage, endpoint, token);
    WriteLine(Format("Sending Slack report to {0}, channel {1}", endpoint, channel));
    const auto response =
        co_await HttpClientUtils::SendWithExceptionHandlingAsync(client, std::move(request), {});
    if (!response)
        co_return;
    if (response->status != 200) {
        WriteLine("Slack report unsuccessful: " + StatusName(response->status));
        co_return;
    }
    const std::shared_ptr<SlackResponse> answer =
        JSON_SERIALIZER.Deserialize<SlackResponse>(response->body);
    if (!answer || !answer->Ok) {
        WriteLine("Could not interpret slack response " + response->body);
        co_return;
    }
    for (const auto& reply : contextMessages) {
        reply->Thread = answer->Thread;
        const auto appended = co_await HttpClientUtils::SendWithExceptionHandlingAsync(
            client, CreateHttpRequestMessage(*reply, endpoint, token), {});
        if (!appended)
            co_return;
        if (appended->status != 200) {
            WriteLine("Context append unsuccessful: " + StatusName(appended->status));
            co_return;
        }
    }
    WriteLine("Slack report successful!");
}

const ClassDesc& SlackMessage::Desc() {
    static const ClassDesc& desc = *new ClassDesc(
        ClassBuilder<SlackMessage>("SlackMessage")
            .DataContract()
            .Member<&SlackMessage::Text>("Text", "text", {.json_string = true})
            .Member<&SlackMessage::Thread>("Thread", "thread_ts")
            .Member<&SlackMessage::Channel>("Channel", "channel")
            .Member<&SlackMessage::Token>("Token", "token", {.settable = false})
            .Build());
    return desc;
}

const ClassDesc& SlackMessage::SlackText::Desc() {
    static const ClassDesc& desc = *new ClassDesc(
        ClassBuilder<SlackText>("SlackText")
            .DataContract()
            .Member<&SlackText::Type>("Type", "type")
            .Member<&SlackText::Emoji>("Emoji", "emoji")
            .Member<&SlackText::Text>("Text", "text", {.json_string = true})
            .Build());
    return desc;
}

const ClassDesc& SlackMessage::SlackBlock::Desc() {
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<SlackBlock>("SlackBlock")
                                      .DataContract()
                                      .Member<&SlackBlock::Type>("Type", "type")
                                      .Member<&SlackBlock::Text>("Text", "text")
                                      .Build());
    return desc;
}

const ClassDesc& SlackMessage::SlackAttachment::Desc() {
    static const ClassDesc& desc = *new ClassDesc(
        ClassBuilder<SlackAttachment>("SlackAttachment")
            .DataContract()
            .Member<&SlackAttachment::Color>("Color", "color")
            .Member<&SlackAttachment::Text>("Text", "text", {.json_string = true})
            .Build());
    return desc;
}

const ClassDesc& SlackReport::SlackResponse::Desc() {
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<SlackResponse>("SlackResponse")
                                      .DataContract()
                                      .Member<&SlackResponse::Ok>("Ok", "ok")
                                      .Member<&SlackResponse::Thread>("Thread", "ts")
                                      .Build());
    return desc;
}

}  // namespace network::core::reports
