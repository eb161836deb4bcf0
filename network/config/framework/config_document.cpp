#include "network/config/framework/config_document.h"

#include "common/logging/logger.h"
#include "platform/text/format.h"
#include "platform/text/utf.h"
#include "platform/text/white_space.h"

namespace network::config::framework::detail {

using common::diagnostics::StopwatchHierarchy;

namespace {

// Only white space, as the runtime's test of blank texts counts it.
bool Blank(std::string_view text) {
    std::size_t pos = 0;
    char32_t c;
    while (platform::text::NextCodePoint(text, pos, c)) {
        if (!platform::text::IsUnicodeWhiteSpace(c)) return false;
    }
    return true;
}

}  // namespace

std::string VariantKey(const std::optional<std::string>& tags) {
    if (!tags || Blank(*tags)) return std::string();
    return *tags;
}

std::string IdFromName(std::string_view document, const std::optional<std::string>& name) {
    std::string id(document);
    if (name && !Blank(*name)) id += *name;
    return id;
}

std::optional<std::string> NameFromId(std::string_view document, const std::optional<std::string>& id) {
    if (!id) return std::nullopt;
    if (*id == document) return std::nullopt;
    if (id->starts_with(document)) return id->substr(document.size());
    return id;
}

common::diagnostics::StopwatchHierarchyHandleDisposable OpenDocumentScope(std::string_view name) {
    const std::shared_ptr<StopwatchHierarchy> tree = StopwatchHierarchy::Current();
    return tree->NewDisposable(tree->Enabled() ? std::string(name) : std::string());
}

network::core::status::RequestStatus UnusableAnswer(const network::core::status::RequestStatus& exchange) {
    if (exchange.IsFail()) return exchange;
    return network::core::status::RequestStatusCode::BadResponse;
}

void LogSendFault(const std::exception_ptr& error, std::string_view document) {
    common::logging::Logger::LogException(error, platform::text::Format("Fetch of configuration {0}", document),
                                          common::logging::LogLevel::ERROR, "ConfigDocument");
}

}  // namespace network::config::framework::detail
