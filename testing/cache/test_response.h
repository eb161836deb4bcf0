#pragma once
// Small response types for cache tests: a database response whose timestamp
// and identifier a test sets, and a plain one without an identifier.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "network/core/message/network_response.h"
#include "platform/time/date_time.h"

namespace test_kit::cache {

class TestResponse : public network::core::message::NetworkDatabaseResponse {
public:
    TestResponse() = default;

    static std::shared_ptr<TestResponse> Make(platform::time::DateTime timestamp,
                                              std::optional<std::string> identifier = std::nullopt) {
        auto response = std::make_shared<TestResponse>();
        response->Timestamp = timestamp;
        response->Identifier = std::move(identifier);
        return response;
    }
};

class TestPlainResponse : public network::core::message::NetworkResponse {
public:
    TestPlainResponse() = default;
};

}  // namespace test_kit::cache
