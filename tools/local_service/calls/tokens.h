#pragma once
// The local service's tokens: JSON web tokens with "sub" (the account),
// "exp" and, for refresh tokens, "typ" "refresh", signed with HMAC-SHA256
// under a key of the service's own. Only a token it signed names an account,
// so knowing an account's id is not enough to act as it.
//
// The key is kept in the data folder (made on the first start, readable by
// its owner only), so tokens outlive a restart; without a data folder each
// service makes a new one.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/date_time.h"

namespace tools::local_service::calls {

class TokenKeeper {
public:
    // <data folder>/local-service/token_key.
    static std::filesystem::path KeyFile(const std::filesystem::path& dataFolder);

    // The key of `keyFile`, written there first when the file is missing; a
    // random key kept in memory for none. world::WorldError when the file
    // cannot be read or holds no key.
    explicit TokenKeeper(const std::optional<std::filesystem::path>& keyFile);

    std::string Issue(std::string_view account, bool refresh, platform::time::DateTime expires) const;
    // The "sub" of a token this keeper signed, of that kind (refresh or
    // access), that has not expired at `now`; none otherwise.
    std::optional<std::string> AccountOf(std::string_view token, bool refresh, platform::time::DateTime now) const;

private:
    std::string Sign(std::string_view signedPart) const;

    std::vector<std::uint8_t> key_;
};

}  // namespace tools::local_service::calls
