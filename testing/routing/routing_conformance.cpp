#include "testing/routing/routing_conformance.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "common/logging/logger.h"
#include "platform/async/flow_local.h"
#include "platform/time/clock.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/fake_access_token_source.h"

namespace test_kit::routing {

using common::logging::LogLevel;
using http::Reply;
using logging::LogCapture;
using network::core::status::RequestStatusCodeExtensions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

Sender SenderOf(std::shared_ptr<network::core::requests::Request<>> request) {
    return [request] { return Sent{request->SendUnwrapCodeAsync().Get(), -1}; };
}

namespace detail {
namespace {

constexpr const char* kAccessToken = "conformance-access-token";
constexpr const char* kRefreshToken = "conformance-refresh-token";
constexpr const char* kTokenTags = "t1;ab";
constexpr const char* kConstantTags = "c1";
constexpr const char* kHidden = "[Log content is disabled]";

// The element count of the envelope's content array; none without one.
std::optional<std::size_t> ContentCount(const std::string& body) {
    const std::size_t start = body.find("\"c\":[");
    if (start == std::string::npos) return std::nullopt;
    std::size_t count = 0;
    int depth = 0;
    bool text = false, any = false;
    for (std::size_t i = start + 5; i < body.size(); ++i) {
        const char c = body[i];
        if (text) {
            if (c == '\\') ++i;
            else if (c == '"') text = false;
            continue;
        }
        if (c == '"') text = true;
        if (c == '[' || c == '{') ++depth;
        if (c == '}' || c == ']') {
            if (depth == 0) return any ? count + 1 : 0;
            --depth;
        }
        if (c == ',' && depth == 0) ++count;
        if (c != ' ') any = true;
    }
    return std::nullopt;
}

std::vector<std::string> Lines(LogLevel level, std::string_view prefix) {
    std::vector<std::string> out;
    for (auto& line : LogCapture::Instance().At(level)) {
        if (line.starts_with(prefix)) out.push_back(line);
    }
    return out;
}

Reply SuccessReply(ResultKind result) {
    switch (result) {
        case ResultKind::Status: return Reply{.status = 200, .body = "ignored"};
        case ResultKind::One: return Reply{.status = 200, .body = R"({"c":[{}],"v":null})"};
        case ResultKind::Many: return Reply{.status = 200, .body = R"({"c":[{},{}],"v":null})"};
    }
    return {};
}

int SuccessCount(ResultKind result) {
    return result == ResultKind::Status ? -1 : result == ResultKind::One ? 1 : 2;
}

bool Hidden(bool flag, const common::reflection::ClassDesc* type) {
    return !flag || (type != nullptr && common::reflection::HoldsSecrets(*type));
}

void CheckRequest(const RowFacts& row, const http::RecordedRequest& request) {
    EXPECT_EQ(request.method, row.method);
    EXPECT_EQ(request.target, row.target);
    switch (row.token) {
        case TokenKind::Bearer:
            EXPECT_THAT(request.Values("Authorization"), ElementsAre(std::string("Bearer ") + kAccessToken));
            EXPECT_THAT(request.Values("KLD-AB-Tags"), ElementsAre(kTokenTags));
            break;
        case TokenKind::None:
            EXPECT_THAT(request.Values("Authorization"), IsEmpty());
            EXPECT_THAT(request.Values("KLD-AB-Tags"), ElementsAre(kConstantTags));
            break;
        case TokenKind::Refresh:
            EXPECT_THAT(request.Values("Authorization"), ElementsAre(std::string("Bearer ") + kRefreshToken));
            EXPECT_THAT(request.Values("KLD-AB-Tags"), ElementsAre(kConstantTags));
            break;
    }
    if (row.body) {
        EXPECT_EQ(ContentCount(request.body), row.body) << request.body;
    } else {
        EXPECT_EQ(request.body, "");
    }
}

}  // namespace

void CheckOrder(const std::vector<std::string>& rows, const std::vector<std::string_view>& declared) {
    const std::vector<std::string> expected(declared.begin(), declared.end());
    EXPECT_EQ(rows, expected) << "the rows must name every call of the class in declaration order";
}

void CheckRow(const RowFacts& row, const Sender& send, http::ServiceDouble& service) {
    auto token = FakeAccessTokenSource::Bind({RequestStatus::SUCCESS, kAccessToken, kTokenTags});
    token->SetConstantTags(kConstantTags);
    token->SetRefreshToken(kRefreshToken);
    LogCapture& log = LogCapture::Instance();
    const auto exchange = [&](Reply reply) {
        log.Clear();
        service.SetDefault(std::move(reply));
        Sent sent = send();
        // No line carries a token.
        for (const auto& line : log.All()) {
            EXPECT_EQ(line.find(kAccessToken), std::string::npos) << line;
            EXPECT_EQ(line.find(kRefreshToken), std::string::npos) << line;
        }
        return sent;
    };

    {
        SCOPED_TRACE("success");
        const Sent sent = exchange(SuccessReply(row.result));
        EXPECT_EQ(sent.status.Code(), RequestStatusCode::HttpOK);
        EXPECT_EQ(sent.count, SuccessCount(row.result));
        const auto requests = service.Requests();
        if (requests.size() == 1) {
            CheckRequest(row, requests[0]);
        } else {
            ADD_FAILURE() << requests.size() << " requests were sent";
        }
        const auto debug = log.At(LogLevel::DEBUG);
        const auto has = [&](const std::string& line) { return std::find(debug.begin(), debug.end(), line) != debug.end(); };
        if (row.body) {
            EXPECT_EQ(has(std::string("Creating request body: ") + kHidden), Hidden(row.logRequest, row.requestClass));
        }
        if (row.result != ResultKind::Status) {
            EXPECT_EQ(has(std::string("Returning response with content ") + kHidden),
                      Hidden(row.logResponse, row.responseClass));
        }
    }
    {
        // The call's own timing node, "Send" + its name, even for names that begin with "Send".
        SCOPED_TRACE("timing");
        platform::time::ManualClock clock;
        platform::time::ScopedClockOverride clockOverride(clock);
        platform::async::FlowContextScope flow{platform::async::FlowContext()};
        const auto tree = common::diagnostics::StopwatchHierarchy::Setup(true);
        exchange(SuccessReply(row.result));
        const std::string timing = tree->Serialize();
        EXPECT_TRUE(timing.starts_with("Send" + row.call + "!0:")) << timing;
    }
    for (const RequestStatusCode code : row.expected) {
        SCOPED_TRACE("expected " + RequestStatusCodeExtensions::Name(code));
        const int value = static_cast<int>(code);
        if (RequestStatusCodeExtensions::IsSuccess(code)) {
            Reply reply = SuccessReply(row.result);
            reply.headers.push_back({"KLD-Status", std::to_string(value)});
            const Sent sent = exchange(std::move(reply));
            EXPECT_EQ(sent.status.Code(), code);
            EXPECT_EQ(sent.count, SuccessCount(row.result));
            continue;
        }
        const Sent sent = exchange(value < 600 ? Reply{.status = value}
                                               : Reply{.status = 200, .headers = {{"KLD-Status", std::to_string(value)}}});
        EXPECT_EQ(sent.status.Code(), code);
        EXPECT_EQ(sent.count, -1);
        EXPECT_THAT(Lines(LogLevel::ERROR, "Unsuccessful status code"), IsEmpty());
        const auto warnings = Lines(LogLevel::WARNING, "Error while communicating");
        EXPECT_EQ(warnings.size(), 1u);
        if (!warnings.empty()) {
            EXPECT_TRUE(warnings[0].ends_with("\nBad result")) << warnings[0];
        }
    }
    {
        const auto expected = [&](RequestStatusCode c) {
            return std::find(row.expected.begin(), row.expected.end(), c) != row.expected.end();
        };
        const RequestStatusCode code = expected(RequestStatusCode::HttpServiceUnavailable)
                                           ? RequestStatusCode::HttpBadGateway
                                           : RequestStatusCode::HttpServiceUnavailable;
        SCOPED_TRACE("unexpected " + RequestStatusCodeExtensions::Name(code));
        const Sent sent = exchange(Reply{.status = static_cast<int>(code)});
        EXPECT_EQ(sent.status.Code(), code);
        EXPECT_EQ(sent.count, -1);
        EXPECT_EQ(Lines(LogLevel::ERROR, "Unsuccessful status code").size(), 1u);
        EXPECT_EQ(Lines(LogLevel::WARNING, "Error while communicating").size(), 1u);
    }
    if (row.result != ResultKind::Status) {
        SCOPED_TRACE("another version");
        Reply reply = SuccessReply(row.result);
        reply.headers.push_back({"KLD-Version", "0.0.1"});
        const Sent sent = exchange(std::move(reply));
        if (row.versionCheck) {
            EXPECT_EQ(sent.status.Code(), RequestStatusCode::WrongVersion);
            EXPECT_EQ(sent.count, -1);
        } else {
            EXPECT_EQ(sent.status.Code(), RequestStatusCode::HttpOK);
            EXPECT_EQ(sent.count, SuccessCount(row.result));
        }
    }
    token->Unbind();
}

}  // namespace detail
}  // namespace test_kit::routing
