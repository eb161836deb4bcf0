#include "tools/local_service/calls/tokens.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <exception>
#include <span>
#include <stdexcept>

#include "common/json/serializer.h"
#include "network/cache/token/jwt_reader.h"
#include "platform/fs/file_system.h"
#include "platform/text/base64.h"
#include "platform/time/unix_time.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::calls {
namespace {

constexpr std::size_t kKeyBytes = 32;

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Part(std::string_view text) { return platform::text::EncodeBase64Url(Bytes(text)); }

std::vector<std::uint8_t> RandomKey() {
    std::vector<std::uint8_t> key(kKeyBytes);
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) throw std::runtime_error("no random bytes for the token key");
    return key;
}

}  // namespace

std::filesystem::path TokenKeeper::KeyFile(const std::filesystem::path& dataFolder) {
    return world::WorldStore::ServiceFolder(dataFolder) / "token_key";
}

TokenKeeper::TokenKeeper(const std::optional<std::filesystem::path>& keyFile) {
    if (!keyFile) {
        key_ = RandomKey();
        return;
    }
    if (!platform::fs::Exists(*keyFile)) {
        key_ = RandomKey();
        const std::string text = platform::text::EncodeBase64(key_);
        platform::fs::CreateDirectories(keyFile->parent_path(), std::filesystem::perms::owner_all);
        platform::fs::WriteFileAtomic(*keyFile, Bytes(text), platform::fs::WriteMode::CreateNew,
                                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        return;
    }
    try {
        const std::vector<std::uint8_t> text = platform::fs::ReadFile(*keyFile);
        key_ = platform::text::DecodeBase64(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    } catch (const std::exception& e) {
        throw world::WorldError(*keyFile, std::string("does not read: ") + e.what());
    }
    if (key_.size() != kKeyBytes) throw world::WorldError(*keyFile, "holds no key");
}

std::string TokenKeeper::Sign(std::string_view signedPart) const {
    std::uint8_t mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()), Bytes(signedPart).data(), signedPart.size(),
             mac, &length) == nullptr) {
        throw std::runtime_error("a token cannot be signed");
    }
    return platform::text::EncodeBase64Url(std::span<const std::uint8_t>(mac, length));
}

std::string TokenKeeper::Issue(std::string_view account, bool refresh, platform::time::DateTime expires) const {
    std::string payload = R"({"sub":")" + common::json::Serializer::EncodeJSONString(account) + '"';
    if (refresh) payload += R"(,"typ":"refresh")";
    payload += R"(,"exp":)" + std::to_string(platform::time::ToUnixSeconds(expires)) + "}";
    const std::string signedPart = Part(R"({"alg":"HS256","typ":"JWT"})") + "." + Part(payload);
    return signedPart + "." + Sign(signedPart);
}

std::optional<std::string> TokenKeeper::AccountOf(std::string_view token, bool refresh,
                                                  platform::time::DateTime now) const {
    const std::size_t dot = token.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string expected = Sign(token.substr(0, dot));
    const std::string_view given = token.substr(dot + 1);
    if (given.size() != expected.size() || CRYPTO_memcmp(given.data(), expected.data(), expected.size()) != 0) {
        return std::nullopt;
    }
    network::cache::token::JwtReader reader;
    if (!network::cache::token::JwtReader::TryRead(token, reader)) return std::nullopt;
    std::string sub, type;
    if (!reader.TryGetClaim("sub", sub) || sub.empty()) return std::nullopt;
    const bool isRefresh = reader.TryGetClaim("typ", type) && type == "refresh";
    if (isRefresh != refresh) return std::nullopt;
    const std::optional<platform::time::DateTime> expiry = network::cache::token::ReadTokenExpiry(token);
    if (!expiry || *expiry <= now) return std::nullopt;
    return sub;
}

}  // namespace tools::local_service::calls
