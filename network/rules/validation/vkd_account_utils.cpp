#include "network/rules/validation/vkd_account_utils.h"

#include <memory>
#include <utility>

#include "network/config/platform/public_document.h"
#include "network/config/translation/config_utils.h"
#include "network/core/requests/request_factory.h"
#include "network/messages/vkd_account/account.h"
#include "network/routing/services/vkd_account_routing.h"
#include "network/rules/validation/name_checks.h"

namespace network::rules {

using ::Config::ConfigUtils;
using ::Config::PublicConfig;
using ::Config::PublicConfigExtensions;
using core::requests::RequestFactory;
using core::status::RequestStatus;
using core::status::RequestStatusCode;
using platform::async::Task;

namespace {

// The public document, or none when it was not obtained.
Task<std::shared_ptr<const PublicConfig>> RequestPublicConfig() {
    auto [status, documents] = co_await RequestFactory::Swizzle::Create(PublicConfig::Request());
    if (!status.IsSuccess()) co_return nullptr;
    co_return PublicConfigExtensions::PublicConfig(documents);
}

// 403 is the service's refusal; another failure keeps its code.
RequestStatusCode ProfanityResult(const RequestStatus& status) {
    if (status.Code() == RequestStatusCode::HttpForbidden) return RequestStatusCode::ProfanityFilterViolation;
    return status.IsFail() ? status.Code() : RequestStatusCode::HttpOK;
}

}  // namespace

Task<RequestStatusCode> VKDAccountUtils::ValidateAccountName(std::string accountName) {
    auto config = co_await RequestPublicConfig();
    const auto* values = name_checks::AccountValidation(config);
    if (!values) co_return RequestStatusCode::Fail;
    if (auto length = name_checks::Length(accountName, values->NameStringMaxLength); length != RequestStatusCode::HttpOK)
        co_return length;
    if (RequestStatus pattern = ConfigUtils::RegexValidateName(config, accountName); pattern.IsFail())
        co_return pattern.Code();
    auto profanity = ValidateAccountNameProfanitycheck(std::move(accountName));
    co_return co_await profanity;
}

Task<RequestStatusCode> VKDAccountUtils::ValidateAccountNameLength(std::string accountName) {
    auto config = co_await RequestPublicConfig();
    const auto* values = name_checks::AccountValidation(config);
    if (!values) co_return RequestStatusCode::Fail;
    co_return name_checks::Length(accountName, values->NameStringMaxLength);
}

Task<RequestStatusCode> VKDAccountUtils::ValidateAccountNameProfanitycheck(std::string accountName) {
    auto request = std::make_shared<::Message::Services::VKDAccount::ProfanityReportRequest>();
    request->Text = std::move(accountName);
    request->Type = ::Enum::Services::VKDAccount::ProfanityReportType::TEAM_NAME;
    const auto routing = routing::VKDAccountRouting::Default();
    if (!routing) co_return RequestStatusCode::Fail;
    auto call = routing->ProfanityCheck(std::move(request));
    const RequestStatus status = co_await call->SendUnwrapAsync();
    co_return ProfanityResult(status);
}

Task<RequestStatusCode> VKDAccountUtils::ValidateAccountEmail(std::string accountEmail) {
    auto config = co_await RequestPublicConfig();
    const auto* values = name_checks::AccountValidation(config);
    if (!values) co_return RequestStatusCode::Fail;
    if (auto length = name_checks::Length(accountEmail, values->EmailStringMaxLength);
        length != RequestStatusCode::HttpOK)
        co_return length;
    const RequestStatus form = ConfigUtils::RegexValidateEmail(config, accountEmail);
    co_return form.IsFail() ? form.Code() : RequestStatusCode::HttpOK;
}

}  // namespace network::rules
