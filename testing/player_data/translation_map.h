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

void ServeEmptyTranslationMap(http::ServiceDouble& service, config::ConfigServiceDouble& config);

// Drops the held map and its documents.
void ClearTranslationMap();

}  // namespace test_kit::player_data
