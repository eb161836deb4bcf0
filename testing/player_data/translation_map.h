#pragma once
// An empty translation map served through the loopback services, for the
// requests that wait for it among their documents: the map's call answers no
// texts and its three documents (client, inbox, translation) are empty.

#include <memory>

#include "client_data/translation/translation_manager.h"
#include "network/config/platform/client_document.h"
#include "network/config/platform/inbox_document.h"
#include "network/config/platform/translation_document.h"
#include "network/routing/frame/call_path.h"
#include "network/routing/services/config_routing.h"
#include "testing/config/config_service_double.h"
#include "testing/http/service_double.h"

namespace test_kit::player_data {

inline void ServeEmptyTranslationMap(http::ServiceDouble& service, config::ConfigServiceDouble& config) {
    service.Route(network::routing::CallPath<network::routing::ConfigRouting>("GetTranslation"),
                  http::Reply{.body = R"({"c":[],"v":null})"});
    config.Answer<::Config::ClientConfig>(std::make_shared<::Config::ClientConfigResponse>());
    config.Answer<::Config::InboxConfig>(std::make_shared<::Config::InboxConfigResponse>());
    config.Answer<::Config::TranslationConfig>(std::make_shared<::Config::TranslationConfigResponse>());
}

// Drops the held map and its documents.
inline void ClearTranslationMap() {
    ::Config::ClientConfig::Clear();
    ::Config::InboxConfig::Clear();
    ::Config::TranslationConfig::Clear();
    ::client_data::translation::TranslationManager::Translation().Cache().Clear();
}

}  // namespace test_kit::player_data
