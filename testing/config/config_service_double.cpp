#include "testing/config/config_service_double.h"

#include "network/core/transport/service_communication.h"

namespace test_kit::config {
namespace {

using network::config::framework::ConfigEndpoint;
using network::config::framework::ConfigEndpoints;
using network::config::framework::ConfigService;
using network::core::transport::ServiceCommunication;

// Binds both services to `base` and returns the previous bindings.
std::pair<ConfigEndpoints::Source, ConfigEndpoints::Source> BindBoth(const std::string& base) {
    auto communication = std::make_shared<const ServiceCommunication>(base);
    auto config = ConfigEndpoints::Bind(ConfigService::Config, [communication] {
        return ConfigEndpoint{communication, std::string(ConfigServiceDouble::CONFIG_ROUTE)};
    });
    auto account = ConfigEndpoints::Bind(ConfigService::VKDAccount, [communication] {
        return ConfigEndpoint{communication, std::string(ConfigServiceDouble::ACCOUNT_ROUTE)};
    });
    return {std::move(config), std::move(account)};
}

}  // namespace

ConfigServiceDouble::ConfigServiceDouble() {
    std::tie(previousConfig_, previousAccount_) = BindBoth(service_.Url("/"));
}

ConfigServiceDouble::~ConfigServiceDouble() {
    ConfigEndpoints::Bind(ConfigService::Config, std::move(previousConfig_));
    ConfigEndpoints::Bind(ConfigService::VKDAccount, std::move(previousAccount_));
}

std::string ConfigServiceDouble::PathOf(std::string_view document, ConfigService service) {
    std::string path = "/";
    path += service == ConfigService::VKDAccount ? ACCOUNT_ROUTE : CONFIG_ROUTE;
    path += "/getconfig/";
    path += document;
    return path;
}

std::vector<test_kit::http::RecordedRequest> ConfigServiceDouble::RequestsAt(const std::string& path) const {
    std::vector<test_kit::http::RecordedRequest> out;
    for (auto& request : service_.Requests()) {
        const std::string target = request.target.substr(0, request.target.find('?'));
        if (target == path) out.push_back(std::move(request));
    }
    return out;
}

RefusedConfigService::RefusedConfigService() {
    std::tie(previousConfig_, previousAccount_) = BindBoth(port_.Url("/"));
}

RefusedConfigService::~RefusedConfigService() {
    ConfigEndpoints::Bind(ConfigService::Config, std::move(previousConfig_));
    ConfigEndpoints::Bind(ConfigService::VKDAccount, std::move(previousAccount_));
}

}  // namespace test_kit::config
