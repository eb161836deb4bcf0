#pragma once
// The conformance runner of routing classes: one row per call, written from
// the service's table (not from its schema), checked against a loopback
// ServiceDouble through a routing made on the double's address:
//   - the request as received: method, raw target, "Authorization",
//     "KLD-AB-Tags" and the body's element count;
//   - a success answer: its status and the result's presence or count;
//   - the call's timing node, "Send" + its name;
//   - each expected code: no "Unsuccessful status code" ERROR, one "Bad
//     result" WARNING, that status and no result (a success code in the list
//     behaves as any success);
//   - one failure code that is not expected: the ERROR line and the WARNING;
//   - an answer of another version: 426 for calls that check it;
//   - "[Log content is disabled]" in the transport's DEBUG lines where a log
//     flag is off or the request or answer class holds a secret.
// The rows must name every call of the class in declaration order.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/reflection/class_desc.h"
#include "network/core/requests/request.h"
#include "network/core/requests/request_many.h"
#include "network/core/status/request_status.h"
#include "network/core/transport/service_communication.h"
#include "network/routing/frame/call_engine.h"
#include "network/routing/frame/call_path.h"
#include "testing/http/service_double.h"

namespace test_kit::routing {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::routing::TokenKind;

enum class ResultKind { Status, One, Many };

// What a sent request gave: its status and the result's count (-1 without
// one; 1 for a present single result).
struct Sent {
    RequestStatus status;
    int count = -1;
};
using Sender = std::function<Sent()>;

// Erases a deferred request of any result kind into its send.
Sender SenderOf(std::shared_ptr<network::core::requests::Request<>> request);
template <class T>
Sender SenderOf(std::shared_ptr<network::core::requests::Request<std::shared_ptr<T>>> request) {
    return [request] {
        auto [status, value] = request->SendUnwrapAsync().Get();
        return Sent{status, value ? 1 : -1};
    };
}
template <class T>
Sender SenderOf(std::shared_ptr<network::core::requests::RequestMany<std::shared_ptr<T>>> request) {
    return [request] {
        auto [status, values] = request->SendUnwrapAsync().Get();
        return Sent{status, values ? static_cast<int>(values->size()) : -1};
    };
}

// Sample arguments and answers of routing tests.
inline network::routing::engine::IdArray Ids(std::vector<std::optional<std::string>> ids) {
    return std::make_shared<std::vector<std::optional<std::string>>>(std::move(ids));
}
// A 200 answer whose envelope holds `content` (a JSON array text).
inline http::Reply Envelope(const std::string& content) {
    return http::Reply{.status = 200, .body = "{\"c\":" + content + ",\"v\":null}"};
}
// A 200 answer with no records whose KLD-Status header carries `code` (704: none found).
inline http::Reply StatusEnvelope(int code) {
    return http::Reply{.headers = {{"KLD-Status", std::to_string(code)}}, .body = R"({"c":[]})"};
}

// The class of a request or answer, for the secret check.
template <class T>
const common::reflection::ClassDesc* ClassOf() {
    return &T::Desc();
}

// One call.
template <class R>
struct ConformanceRow {
    std::string call;
    // Makes the call's request through its public overload, with sample arguments.
    std::function<Sender(const R&)> invoke;
    std::string method;
    std::string target;                    // raw, as the double receives it
    std::optional<std::size_t> body;       // none, or the envelope's element count
    TokenKind token = TokenKind::Bearer;
    ResultKind result = ResultKind::Status;
    std::vector<RequestStatusCode> expected = std::vector<RequestStatusCode>();
    bool logRequest = true;
    bool logResponse = true;
    bool versionCheck = true;
    const common::reflection::ClassDesc* requestClass = nullptr;   // body calls
    const common::reflection::ClassDesc* responseClass = nullptr;  // one and many
};

// Makes a row's invoke from a lambda returning the call's request.
template <class R, class F>
std::function<Sender(const R&)> Invoke(F make) {
    return [make](const R& routing) { return SenderOf(make(routing)); };
}

namespace detail {

// What a row states, without the routing type.
struct RowFacts {
    std::string call;
    std::string method;
    std::string target;
    std::optional<std::size_t> body;
    TokenKind token;
    ResultKind result;
    std::vector<RequestStatusCode> expected = std::vector<RequestStatusCode>();
    bool logRequest;
    bool logResponse;
    bool versionCheck;
    const common::reflection::ClassDesc* requestClass;
    const common::reflection::ClassDesc* responseClass;
};

// The checks of one row; `send` makes and sends a new request each time.
void CheckRow(const RowFacts& row, const Sender& make, http::ServiceDouble& service);
void CheckOrder(const std::vector<std::string>& rows, const std::vector<std::string_view>& declared);

}  // namespace detail

// Runs every row; a fake access-token source is bound while it runs.
template <class R>
void CheckRoutingConformance(const std::vector<ConformanceRow<R>>& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.call);
    detail::CheckOrder(names, std::vector<std::string_view>(R::CALL_NAMES.begin(), R::CALL_NAMES.end()));
    for (const auto& row : rows) {
        SCOPED_TRACE("Rpc " + row.call);
        // The path the stand-ins derive matches what the call sends.
        const std::string path = network::routing::CallPath<R>(row.call);
        EXPECT_TRUE(row.target.starts_with(path) && (row.target.size() == path.size() ||
                                                     row.target[path.size()] == '/' || row.target[path.size()] == '?'))
            << row.target << " is not under " << path;
        http::ServiceDouble service;
        const R routing(std::make_shared<const network::core::transport::ServiceCommunication>(service.Url("/")));
        detail::CheckRow({row.call, row.method, row.target, row.body, row.token, row.result, row.expected,
                          row.logRequest, row.logResponse, row.versionCheck, row.requestClass, row.responseClass},
                         [&] { return row.invoke(routing)(); }, service);
    }
}

}  // namespace test_kit::routing
