#include "network/cache/token/jwt_reader.h"

#include <cstdint>
#include <set>
#include <vector>

#include "common/json/json_tokenizer.h"
#include "platform/errors/errors.h"
#include "platform/text/base64.h"
#include "platform/text/number_text.h"
#include "platform/time/unix_time.h"

namespace network::cache::token {

namespace {

bool ReadPayload(std::string_view payload, std::map<std::string, std::string, std::less<>>& claims) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = platform::text::DecodeBase64Url(payload);
    } catch (const platform::errors::FormatError&) {
        return false;
    }
    const std::string text(bytes.begin(), bytes.end());
    try {
        const auto tree = common::json::DeserializationObject::Create(text);
        if (tree.Objects().empty()) return false;
        // Arrays, objects and null are no claims, but their names still count
        // for the duplicate test.
        std::set<std::string_view> names;
        for (const auto& member : tree.Objects().front().object->Members) {
            if (!names.insert(member.Name).second) return false;
            if (member.Value.kind == common::json::NodeValue::Kind::Text)
                claims.emplace(std::string(member.Name), std::string(member.Value.text));
        }
    } catch (const platform::errors::FormatError&) {
        return false;
    }
    return true;
}

}  // namespace

bool JwtReader::TryRead(std::string_view jwt, JwtReader& reader) {
    reader.claims_.clear();
    const auto first = jwt.find('.');
    if (first == std::string_view::npos) return false;
    const auto second = jwt.find('.', first + 1);
    if (second == std::string_view::npos || jwt.find('.', second + 1) != std::string_view::npos) return false;
    std::map<std::string, std::string, std::less<>> claims;
    if (!ReadPayload(jwt.substr(first + 1, second - first - 1), claims)) return false;
    reader.claims_ = std::move(claims);
    return true;
}

bool JwtReader::TryGetClaim(std::string_view claimType, std::string& claimValue) const {
    const auto it = claims_.find(claimType);
    if (it == claims_.end()) return false;
    claimValue = it->second;
    return true;
}

std::optional<platform::time::DateTime> ReadTokenExpiry(std::string_view jwt) {
    JwtReader reader;
    std::string exp;
    if (!JwtReader::TryRead(jwt, reader) || !reader.TryGetClaim("exp", exp)) return std::nullopt;
    const auto seconds = platform::text::ParseNumber<std::int64_t>(exp);
    if (!seconds) return std::nullopt;
    try {
        return platform::time::FromUnixSeconds(*seconds);
    } catch (const platform::errors::ArgumentOutOfRangeError&) {
        return std::nullopt;
    }
}

}  // namespace network::cache::token
