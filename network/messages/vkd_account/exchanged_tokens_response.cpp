/*
 * Splits the optional scope of a token answer into words and describes the class for reflection
 * over its base.
 */
#include "network/messages/vkd_account/exchanged_tokens_response.h"

#include <string_view>

namespace Message::Services::VKDAccount {

std::vector<std::string> ExchangedTokensResponse::Scopes() const {
    std::vector<std::string> pieces;
    if (!Scope) {
        return pieces;
    }
    const std::string_view scope = *Scope;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = scope.find(' ', start);
        // With no space left, space is npos and substr cuts the huge count at the end; after a
        // trailing space it yields "".
        pieces.emplace_back(scope.substr(start, space - start));
        if (space == std::string_view::npos) {
            return pieces;
        }
        start = space + 1;
    }
}

const common::reflection::ClassDesc& ExchangedTokensResponse::Desc() {
    // Built on the first call and never destroyed, so the reference stays valid during shutdown.
    static const common::reflection::ClassDesc& desc = *new common::reflection::ClassDesc(
        common::reflection::ClassBuilder<ExchangedTokensResponse>("ExchangedTokensResponse")
            .DataContract()
            .Base<ExchangedTokensResponseBase>()
            .Build());
    return desc;
}

}  // namespace Message::Services::VKDAccount
