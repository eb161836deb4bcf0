#pragma once
// Turns a failed precondition or intermediate result into a failed callback:
// the callback is queued with a failure status and default results, and the
// caller is told to stop. Every check answers true when the request may go on.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "network/core/status/request_status_code.h"

namespace client_data::callbacks {

using network::core::status::RequestStatusCode;

class Validator {
public:
    Validator() = delete;

    // Fails when the flag is false, with a status of the fail code alone.
    template <class... Args>
    static bool Validate(bool condition, const std::function<void(Args...)>& failedCallback,
                         RequestStatusCode failCode, std::string_view callingFunction) {
        if (condition) return true;
        CallbackQueue::EnqueueDefault(failedCallback, RequestStatus::FromCode(failCode), callingFunction);
        return false;
    }

    // Fails when the status is no success. The failed callback gets the same
    // code and the same named values ("currency_amount" among them).
    template <class... Args>
    static bool Validate(const RequestStatus& status, const std::function<void(Args...)>& failedCallback,
                         std::string_view callingFunction) {
        if (status.IsSuccess()) return true;
        CallbackQueue::EnqueueDefault(failedCallback, status, callingFunction);
        return false;
    }

    // The results are copied out first, also on failure.
    template <class T1, class... Args>
    static bool Validate(const std::pair<RequestStatus, T1>& result, std::type_identity_t<T1>& output,
                         const std::function<void(Args...)>& failedCallback, std::string_view callingFunction) {
        output = result.second;
        return Validate(result.first, failedCallback, callingFunction);
    }
    template <class T1, class T2, class... Args>
    static bool Validate(const std::tuple<RequestStatus, T1, T2>& result, std::type_identity_t<T1>& output1,
                         std::type_identity_t<T2>& output2, const std::function<void(Args...)>& failedCallback,
                         std::string_view callingFunction) {
        output1 = std::get<1>(result);
        output2 = std::get<2>(result);
        return Validate(std::get<0>(result), failedCallback, callingFunction);
    }

    // Fails with 401 when no one is signed in (an empty identifier counts as
    // signed out); the identifier is copied out.
    template <class... Args>
    static bool IsLoggedIn(std::optional<std::string>& identifier, const std::function<void(Args...)>& failedCallback,
                           std::string_view callingFunction) {
        identifier = MyIdentifier::Value();
        return Validate(identifier.has_value() && !identifier->empty(), failedCallback,
                        RequestStatusCode::HttpUnauthorized, callingFunction);
    }
    template <class... Args>
    static bool IsLoggedIn(const std::function<void(Args...)>& failedCallback, std::string_view callingFunction) {
        std::optional<std::string> identifier;
        return IsLoggedIn(identifier, failedCallback, callingFunction);
    }

    // Fails with the fail code when the identifier is absent or empty.
    template <class... Args>
    static bool ValidIdentifier(const std::optional<std::string>& identifier,
                                const std::function<void(Args...)>& failedCallback, RequestStatusCode failCode,
                                std::string_view callingFunction) {
        return Validate(identifier.has_value() && !identifier->empty(), failedCallback, failCode, callingFunction);
    }
};

}  // namespace client_data::callbacks
