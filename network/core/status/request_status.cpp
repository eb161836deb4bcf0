#include "network/core/status/request_status.h"

#include "platform/text/format.h"

namespace network::core::status {

void RequestStatus::SetValue(std::string_view key, StatusValue value) {
    if (!values_) values_ = std::make_shared<ValueMap>();
    for (auto& [k, v] : *values_) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    values_->emplace_back(std::string(key), std::move(value));
}

const StatusValue* RequestStatus::Find(std::string_view key) const noexcept {
    if (!values_) return nullptr;
    for (const auto& [k, v] : *values_) {
        if (k == key) return &v;
    }
    return nullptr;
}

void RequestStatus::CombineInto(RequestStatus& result, const RequestStatus& status) {
    const bool firstFailure = status.IsFail() && result.IsSuccess();
    if (firstFailure) result.code_ = status.code_;
    if (!status.values_) return;
    // Once the result has failed, only the first failure may name the caller.
    const bool skipCaller = result.IsFail() && !firstFailure;
    for (const auto& [key, value] : *status.values_) {
        if (skipCaller && key == VALUE_CALLER_KEY) continue;
        result.SetValue(key, value);
    }
}

std::string RequestStatus::ToString(std::string_view prefix) const {
    const std::string name = RequestStatusCodeExtensions::Name(code_);
    std::string source;
    if (std::string caller; TryGetValue(VALUE_CALLER_KEY, caller)) source = " (source " + caller + ")";
    const std::string_view pattern = IsSuccess() ? "{0}: Success (status code {1}){2}"
                                     : RequestStatusCodeExtensions::IsCritical(code_)
                                         ? "{0}: Critical (status code {1}){2}"
                                         : "{0}: Fail (status code {1}){2}";
    return platform::text::Format(pattern, prefix, name, source);
}

}  // namespace network::core::status
