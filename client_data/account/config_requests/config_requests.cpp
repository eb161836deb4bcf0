/*
 * Runs the client's configuration requests and delivers their results through the callback queue.
 * Except for setting the client version, which acts directly on the token pair, each request packs
 * its work into a body and hands it to a runner together with the callback and the request's name.
 * The body turns the service's answer or the loaded document into callback arguments and queues
 * them under that name. Updating the environment is built on the environment query: its inner
 * callback switches the process-wide setting and then passes the status on.
 */
#include "client_data/account/config_requests/config_requests.h"

#include <memory>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/tracked_task.h"
#include "common/logging/logger.h"
#include "network/cache/token/token_data.h"
#include "network/config/platform/client_document.h"
#include "network/config/platform/public_document.h"
#include "network/config/translation/config_utils.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/routing/services/config_routing.h"
#include "platform/errors/errors.h"
#include "platform/text/number_text.h"

namespace client_data::account {

namespace {

using callbacks::CallbackQueue;
using common::settings::Settings;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using ClientDocument = Config::ClientConfigExtensions::Document;
using PublicDocument = Config::PublicConfigExtensions::Document;
using ClientSettings = RequestFactory::Swizzle::Record<ClientDocument>;
using PublicSettings = RequestFactory::Swizzle::Record<PublicDocument>;
using EnvironmentAnswer = std::shared_ptr<Message::Services::Config::SettingsEnvironmentResponse>;

// Each name goes both to the runner and to the callback queue. Callers can read it back from a
// status under VALUE_CALLER_KEY, so renaming one changes what they see.
constexpr std::string_view UPDATE_ENVIRONMENT = "RequestUpdateEnvironment";
constexpr std::string_view ENVIRONMENT = "RequestEnvironment";
constexpr std::string_view REMINDER_DAYS = "RequestGetConfigEnableNotificationsReminderDaysAsync";
constexpr std::string_view NAME_REGEX = "RequestGetConfigNameRegexString";
constexpr std::string_view VALIDATE_NAME = "RequestRegexValidateName";
constexpr std::string_view VALIDATE_EMAIL = "RequestRegexValidateEmail";
constexpr std::string_view TRIM_CHAT = "RequestRegexTrimChatString";

// The load is handed to the runner separately from the body, so a body here only handles settings
// that have arrived. When the load fails, the callback gets the load's status with an empty value,
// not the body's SUCCESS.
runner::SettingsTask<ClientSettings> ClientSettingsTask() {
    return RequestFactory::Swizzle::Create(Config::ClientConfig::Request());
}
runner::SettingsTask<PublicSettings> PublicSettingsTask() {
    return RequestFactory::Swizzle::Create(Config::PublicConfig::Request());
}

PublicDocument PublicOf(const PublicSettings& settings) {
    return Config::PublicConfigExtensions::PublicConfig(settings);
}

// The member's name, or the number of a value outside the enumeration.
std::string EnvironmentText(SettingsEnvironment environment) {
    // The lookup goes by number because the service can send a value with no member: 0 gives
    // DEVELOPMENT, while 7 finds nothing and gives the text 7.
    const auto value = static_cast<std::int32_t>(environment);
    const auto* member = common::reflection::EnumTraits<SettingsEnvironment>::Desc().FindByValue(value);
    return member ? std::string(member->name) : platform::text::FormatInteger(value);
}

std::pair<RequestStatus, SettingsEnvironment> EnvironmentOf(const RequestStatus& status,
                                                            const EnvironmentAnswer& answer) {
    // A failed query keeps its own status. PRODUCTION only fills the second argument here, so a
    // receiver must check the status before using the environment.
    if (status.IsFail()) return {status, SettingsEnvironment::PRODUCTION};
    // A missing answer is read as DEVELOPMENT, which sends it down the same path as an empty one:
    // a warning, then BadResponse.
    const SettingsEnvironment named = answer ? answer->SettingsEnvironment : SettingsEnvironment::DEVELOPMENT;
    if (named == SettingsEnvironment::TEST || named == SettingsEnvironment::PRODUCTION) return {status, named};
    common::logging::Logger::LogWarning("Ignoring settings environment {0} from the config service",
                                        EnvironmentText(named));
    return {RequestStatus::FromCode(RequestStatusCode::BadResponse), SettingsEnvironment::PRODUCTION};
}

// Both parameters are taken by value so that the coroutine keeps its own copies while it is
// suspended. References could outlive the body that passed them.
Task<> GetEnvironment(std::string clientVersion, std::function<void(RequestStatus, SettingsEnvironment)> callback) {
    const auto routing = network::routing::ConfigRouting::Default();
    if (routing == nullptr) throw platform::errors::InvalidOperationError("No host is set for the config service");
    // Named before it is awaited: GCC 12 destroys temporaries of an awaited call twice.
    auto sending = routing->GetSettingsEnvironment(std::move(clientVersion))->SendUnwrapAsync();
    const auto [status, answer] = co_await sending;
    // EnvironmentOf returns a pair, which supplies both callback arguments, so the status and the
    // environment always come from the same decision.
    CallbackQueue::Enqueue(callback, ENVIRONMENT, EnvironmentOf(status, answer));
}

// The update's inner callback, on the main thread: the environment changes
// before the caller hears the status.
void ApplyEnvironment(const std::function<void(RequestStatus)>& callback, const RequestStatus& status,
                      SettingsEnvironment environment) {
    // The status check matters because a failure arrives with PRODUCTION as its environment.
    // Without it, a client in TEST would be moved to PRODUCTION by a 503. A null callback does not
    // prevent the switch.
    if (status.IsSuccess()) Settings::SetEnvironment(environment);
    if (callback) callback(status);
}

}  // namespace

void ConfigRequests::RequestSetClientVersion(std::string clientVersion) {
    const auto tokens = network::cache::token::TokenData::MyToken();
    // Both the token pair and its access-token entry may be null; in that case the version is not
    // recorded anywhere and the call does nothing.
    if (tokens && tokens->AccessToken) tokens->AccessToken->SetClientVersion(std::move(clientVersion));
}

void ConfigRequests::RequestUpdateEnvironment(std::string clientVersion, std::function<void(RequestStatus)> callback) {
    // The body copies the callback because the original is moved into the runner below. It must
    // therefore be built before that call.
    auto body = [clientVersion = std::move(clientVersion), callback] {
        // Read inside the body, so the decision rests on the environment at the time the body
        // runs, not when the request was made.
        const SettingsEnvironment current = Settings::Environment();
        if (current != SettingsEnvironment::PRODUCTION && current != SettingsEnvironment::TEST) {
            CallbackQueue::Enqueue(callback, UPDATE_ENVIRONMENT, RequestStatus::SUCCESS);
            return;
        }
        // The caller's callback is not queued here. It runs from inside the nested request's
        // callback, after the environment has changed, and gets that request's status unaltered.
        RequestEnvironment(clientVersion, [callback](RequestStatus status, SettingsEnvironment environment) {
            ApplyEnvironment(callback, status, environment);
        });
    };
    runner::RunRequest(std::move(callback), UPDATE_ENVIRONMENT, std::move(body));
}

void ConfigRequests::RequestEnvironment(std::string clientVersion,
                                        std::function<void(RequestStatus, SettingsEnvironment)> callback) {
    // The body returns the coroutine's task to the runner. Its captures are const, so the version
    // and callback are copied into the coroutine and the body keeps its own.
    auto body = [clientVersion = std::move(clientVersion), callback] { return GetEnvironment(clientVersion, callback); };
    runner::RunRequest(std::move(callback), ENVIRONMENT, std::move(body));
}

void ConfigRequests::RequestGetConfigEnableNotificationsReminderDaysAsync(
    std::function<void(RequestStatus, std::vector<std::uint32_t>)> callback) {
    auto body = [callback](const ClientSettings& settings) {
        const ClientDocument document = Config::ClientConfigExtensions::ClientConfig(settings);
        std::vector<std::uint32_t> days;
        // The list is copied out of the loaded document, so moving it into the queue leaves the
        // document intact. A missing document or list gives SUCCESS with no days.
        if (document && document->EnableNotificationsReminderDays) days = *document->EnableNotificationsReminderDays;
        CallbackQueue::Enqueue(callback, REMINDER_DAYS, RequestStatus::SUCCESS, std::move(days));
    };
    (void)runner::TrackedTask::Run(std::move(callback), ClientSettingsTask(), std::move(body), true, {},
                                   std::string(REMINDER_DAYS));
}

void ConfigRequests::RequestGetConfigNameRegexString(std::function<void(RequestStatus, std::string)> callback) {
    auto body = [callback](const PublicSettings& settings) {
        const PublicDocument document = PublicOf(settings);
        std::string pattern;
        // Any of the three levels may be null, and the pattern itself may be unset. Each case
        // yields an empty pattern with SUCCESS, so an empty text does not by itself mean failure.
        if (document && document->AccountValidation && document->AccountValidation->RegexValues) {
            pattern = document->AccountValidation->RegexValues->NameStringRegex.value_or(std::string());
        }
        CallbackQueue::Enqueue(callback, NAME_REGEX, RequestStatus::SUCCESS, std::move(pattern));
    };
    runner::RunRequest(std::move(callback), NAME_REGEX, PublicSettingsTask(), std::move(body));
}

void ConfigRequests::RequestRegexValidateName(std::string validationTarget, std::function<void(RequestStatus)> callback) {
    // The target is moved into the body, which may run after this function has returned. The
    // status from RegexValidateName is passed on as it is, so a violation reaches the caller as an
    // ordinary result and not as an exception.
    auto body = [validationTarget = std::move(validationTarget), callback](const PublicSettings& settings) {
        CallbackQueue::Enqueue(callback, VALIDATE_NAME,
                               Config::ConfigUtils::RegexValidateName(PublicOf(settings), validationTarget));
    };
    runner::RunRequest(std::move(callback), VALIDATE_NAME, PublicSettingsTask(), std::move(body));
}

void ConfigRequests::RequestRegexValidateEmail(std::string validationTarget,
                                               std::function<void(RequestStatus)> callback) {
    auto body = [validationTarget = std::move(validationTarget), callback](const PublicSettings& settings) {
        CallbackQueue::Enqueue(callback, VALIDATE_EMAIL,
                               Config::ConfigUtils::RegexValidateEmail(PublicOf(settings), validationTarget));
    };
    runner::RunRequest(std::move(callback), VALIDATE_EMAIL, PublicSettingsTask(), std::move(body));
}

void ConfigRequests::RequestRegexTrimChatString(std::optional<std::string> validationTarget,
                                                std::function<void(RequestStatus, std::string)> callback) {
    // The text stays optional all the way to RegexTrimChatString, which handles a missing one. Its
    // result supplies both the status and the trimmed text.
    auto body = [validationTarget = std::move(validationTarget), callback](const PublicSettings& settings) {
        CallbackQueue::Enqueue(callback, TRIM_CHAT,
                               Config::ConfigUtils::RegexTrimChatString(PublicOf(settings), validationTarget));
    };
    runner::RunRequest(std::move(callback), TRIM_CHAT, PublicSettingsTask(), std::move(body));
}

}  // namespace client_data::account
