#pragma once
// The answer of an OAuth 2.0 token endpoint with its scope split into words.

#include <string>
#include <vector>

#include "network/messages/vkd_account/sign_in.h"

namespace Message::Services::VKDAccount {

class ExchangedTokensResponse : public ExchangedTokensResponseBase {
public:
    // Scope split at every space (U+0020) and nothing else, empty pieces kept:
    // "a  b" is {"a", "", "b"}, " a" is {"", "a"}. Empty when Scope is absent.
    std::vector<std::string> Scopes() const;

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::VKDAccount
