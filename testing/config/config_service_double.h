#pragma once
// A config service for tests: the loopback ServiceDouble, bound through
// ConfigEndpoints as both the config and the account service while it lives
// (the previous bindings are restored afterwards). Documents are answered
// at "/<route>/getconfig/<Document>" with envelopes the JSON writer writes.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/json/serializer.h"
#include "network/config/framework/config_endpoints.h"
#include "network/core/message/network_message.h"
#include "testing/http/service_double.h"

namespace test_kit::config {

class ConfigServiceDouble {
public:
    using ConfigService = network::config::framework::ConfigService;

    static constexpr std::string_view CONFIG_ROUTE = "api/config";
    static constexpr std::string_view ACCOUNT_ROUTE = "api/vkdaccount";

    ConfigServiceDouble();
    ~ConfigServiceDouble();
    ConfigServiceDouble(const ConfigServiceDouble&) = delete;
    ConfigServiceDouble& operator=(const ConfigServiceDouble&) = delete;

    test_kit::http::ServiceDouble& Service() { return service_; }
    const test_kit::http::ServiceDouble& Service() const { return service_; }

    // The path a document is fetched from.
    static std::string PathOf(std::string_view document, ConfigService service = ConfigService::Config);

    // The text of an envelope holding `contents` (absent elements as null).
    template <class T>
    static std::string EnvelopeOf(std::vector<std::shared_ptr<T>> contents) {
        const network::core::message::NetworkMessage<T> envelope(
            std::make_shared<std::vector<std::shared_ptr<T>>>(std::move(contents)));
        return common::json::Serializer::Serialize(envelope);
    }

    // Answers the document of accessor D with an envelope of `contents`
    // (one by default), or with `reply` as it is.
    template <class D>
    void Answer(std::vector<std::shared_ptr<typename D::ResponseType>> contents) {
        Reply<D>(test_kit::http::Reply{.body = EnvelopeOf(std::move(contents))});
    }
    template <class D>
    void Answer(std::shared_ptr<typename D::ResponseType> content) {
        Answer<D>(std::vector<std::shared_ptr<typename D::ResponseType>>{std::move(content)});
    }
    template <class D>
    void Reply(test_kit::http::Reply reply) {
        service_.Route(PathOf(D::DOCUMENT_NAME, D::SERVICE), std::move(reply));
    }
    template <class D>
    void Reply(std::vector<test_kit::http::Reply> replies) {
        service_.Route(PathOf(D::DOCUMENT_NAME, D::SERVICE), std::move(replies));
    }

    // The requests made for the document of accessor D, in order.
    template <class D>
    std::vector<test_kit::http::RecordedRequest> RequestsFor() const {
        return RequestsAt(PathOf(D::DOCUMENT_NAME, D::SERVICE));
    }
    std::vector<test_kit::http::RecordedRequest> RequestsAt(const std::string& path) const;

private:
    test_kit::http::ServiceDouble service_;
    network::config::framework::ConfigEndpoints::Source previousConfig_;
    network::config::framework::ConfigEndpoints::Source previousAccount_;
};

// Binds both services to a port that refuses every connection while it lives.
class RefusedConfigService {
public:
    RefusedConfigService();
    ~RefusedConfigService();
    RefusedConfigService(const RefusedConfigService&) = delete;
    RefusedConfigService& operator=(const RefusedConfigService&) = delete;

private:
    test_kit::http::RefusingPort port_;
    network::config::framework::ConfigEndpoints::Source previousConfig_;
    network::config::framework::ConfigEndpoints::Source previousAccount_;
};

}  // namespace test_kit::config
