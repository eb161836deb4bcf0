/*
 * Derives, makes and checks salted password hashes with OpenSSL, and decodes the Base64 text in
 * which a password arrives. Hash, Matches and Waste all go through Derive, so a stored hash comes
 * out again only with the salt and iteration count it was made with.
 */
#include "tools/local_service/rules/account/passwords.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <exception>
#include <stdexcept>

#include "platform/text/base64.h"

namespace tools::local_service::rules {
namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

std::vector<std::uint8_t> Derive(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                                 std::uint32_t iterations) {
    std::vector<std::uint8_t> out(kHashBytes);
    // An empty span may carry a null pointer, which the derivation refuses.
    static const char kNothing = 0;
    const char* text = password.empty() ? &kNothing : reinterpret_cast<const char*>(password.data());
    // The call returns 1 on success; anything else throws, so a buffer that was never filled is
    // not taken for a hash.
    if (PKCS5_PBKDF2_HMAC(text, static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                          static_cast<int>(iterations), EVP_sha256(), static_cast<int>(out.size()), out.data()) != 1) {
        throw std::runtime_error("a password cannot be hashed");
    }
    return out;
}

}  // namespace

PasswordHash Passwords::Hash(std::span<const std::uint8_t> password) {
    PasswordHash made;
    made.salt.resize(kSaltBytes);
    if (RAND_bytes(made.salt.data(), static_cast<int>(made.salt.size())) != 1) {
        throw std::runtime_error("no random bytes for a password salt");
    }
    // Kept beside the hash, so that Matches can still check it after ITERATIONS changes.
    made.iterations = ITERATIONS;
    made.hash = Derive(password, made.salt, made.iterations);
    return made;
}

bool Passwords::Matches(std::span<const std::uint8_t> password, const PasswordHash& stored) {
    // An incomplete record costs one derivation as well before it is refused.
    if (stored.hash.empty() || stored.salt.empty() || stored.iterations == 0) {
        Waste(password);
        return false;
    }
    const std::vector<std::uint8_t> given = Derive(password, stored.salt, stored.iterations);
    // CRYPTO_memcmp reads the same length from both sides, so the sizes are compared first.
    return given.size() == stored.hash.size() && CRYPTO_memcmp(given.data(), stored.hash.data(), given.size()) == 0;
}

void Passwords::Waste(std::span<const std::uint8_t> password) {
    static const std::vector<std::uint8_t> kSalt(kSaltBytes, 0);
    (void)Derive(password, kSalt, ITERATIONS);
}

bool Passwords::Decode(std::string_view base64, std::vector<std::uint8_t>& bytes) {
    try {
        bytes = platform::text::DecodeBase64(base64, platform::text::Base64WhiteSpace::kRejected);
        return true;
    } catch (const std::exception&) {
        // Clears whatever the caller's vector held before, so a failure leaves no earlier bytes in
        // it.
        bytes.clear();
        return false;
    }
}

}  // namespace tools::local_service::rules
