#pragma once
// Loading, reloading and dropping every configuration document for one A/B
// tag string in one step, for the services' configuration tools (the client
// asks for the documents it needs itself). Config covers the config
// service's 28 documents, Config::VKDAccount the account service's e-mail
// push document, Config::ConfigServices both, in that order.
//
// The loads are unsent, status-only groups without a batch size: sending one
// sends all its members at once, and its status is that of the first failed
// member in list order (SUCCESS when none failed); a failed document does not
// stop the others. Each member reads or reloads the variant of exactly
// `tags` (a blank tag string: the default variant), never the user's tags.

#include <memory>
#include <optional>
#include <string>

#include "network/core/requests/request_group.h"

namespace Config {

// Request(tags) / ReloadRequest(tags) of the config service's documents.
std::shared_ptr<network::core::requests::RequestGroup> LoadAll(const std::optional<std::string>& tags);
std::shared_ptr<network::core::requests::RequestGroup> ReloadAll(const std::optional<std::string>& tags);
// Clear() of each of them: every variant drops its value, raising its clear
// event where there was one.
void ClearAll();

namespace VKDAccount {

// The same over the account service's EmailPush.
std::shared_ptr<network::core::requests::RequestGroup> LoadAll(const std::optional<std::string>& tags);
std::shared_ptr<network::core::requests::RequestGroup> ReloadAll(const std::optional<std::string>& tags);
void ClearAll();

}  // namespace VKDAccount

namespace ConfigServices {

// A group of the Config group and the VKDAccount group; ClearAll clears both.
std::shared_ptr<network::core::requests::RequestGroup> LoadAll(const std::optional<std::string>& tags);
std::shared_ptr<network::core::requests::RequestGroup> ReloadAll(const std::optional<std::string>& tags);
void ClearAll();

}  // namespace ConfigServices

}  // namespace Config
