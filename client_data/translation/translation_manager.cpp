/*
 * Holds the process's one translation map and builds the config-service call it reads its texts
 * with. The map gets CreateTranslationGetter as a function pointer, so each fetch for a list of
 * prefixes runs through the default config routing and comes back converted from entries to their
 * bare contents.
 */
#include "client_data/translation/translation_manager.h"

#include <optional>
#include <string>
#include <vector>

#include "network/messages/config/config_service.h"
#include "network/routing/services/config_routing.h"
#include "network/core/status/request_status.h"

namespace client_data::translation {

namespace {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;

using Entries = common::reflection::Array<std::shared_ptr<Message::Services::Config::TranslationEntryResponse>>;
using Contents = common::reflection::Array<std::shared_ptr<Message::Shared::TranslationContent>>;

// Entry i gives content i: an absent entry becomes a null element, so the later ones keep their
// places. An absent list gives an empty list, not null.
Contents ContentsOf(const Entries& entries) {
    auto contents = std::make_shared<std::vector<std::shared_ptr<Message::Shared::TranslationContent>>>();
    if (entries == nullptr) return contents;
    contents->reserve(entries->size());
    for (const auto& entry : *entries) contents->push_back(entry == nullptr ? nullptr : entry->Content);
    return contents;
}

}  // namespace

Config::TranslationMapData& TranslationManager::Translation() {
    // Never destroyed: workers may still read it at exit.
    static Config::TranslationMapData* const translation =
        new Config::TranslationMapData(&TranslationManager::CreateTranslationGetter, {std::string()});
    return *translation;
}

std::shared_ptr<TranslationManager::ContentRequest> TranslationManager::CreateTranslationGetter(
    const Config::PrefixList& prefixes) {
    auto request = std::make_shared<Message::Services::Config::TranslationRequest>();
    // The message holds optional strings, so each prefix is copied into a filled optional. The
    // empty prefix thus goes out as an empty string and not as an absent value.
    request->KeyPrefixes = std::make_shared<std::vector<std::optional<std::string>>>(prefixes.begin(), prefixes.end());
    const auto routing = network::routing::ConfigRouting::Default();
    // Before any environment there is no host: answered as a call without connection.
    if (routing == nullptr) {
        return ContentRequest::ToResult(RequestStatus::FromCode(RequestStatusCode::CriticalConnectionError), nullptr);
    }
    return routing->GetTranslation(request)->Convert(&ContentsOf);
}

}  // namespace client_data::translation
