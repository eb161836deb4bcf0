/*
 * Scripts an empty translation map on the two doubles and clears what was loaded from it; clearing
 * leaves the routes and answers on the doubles in place.
 */
#include "testing/player_data/translation_map.h"

namespace test_kit::player_data {

void ServeEmptyTranslationMap(http::ServiceDouble& service, config::ConfigServiceDouble& config) {
    // The path is taken from the routing by call name, so it is not spelled out a second time
    // here.
    service.Route(network::routing::CallPath<network::routing::ConfigRouting>("GetTranslation"),
                  http::Reply{.body = R"({"c":[],"v":null})"});
    config.Answer<::Config::ClientConfig>(std::make_shared<::Config::ClientConfigResponse>());
    config.Answer<::Config::InboxConfig>(std::make_shared<::Config::InboxConfigResponse>());
    config.Answer<::Config::TranslationConfig>(
        std::make_shared<::Config::TranslationConfigResponse>());
}

void ClearTranslationMap() {
    ::Config::ClientConfig::Clear();
    ::Config::InboxConfig::Clear();
    ::Config::TranslationConfig::Clear();
    ::client_data::translation::TranslationManager::Translation().Cache().Clear();
}

}  // namespace test_kit::player_data
