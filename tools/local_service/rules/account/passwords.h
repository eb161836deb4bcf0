#pragma once
// Passwords as the local service keeps them: a salted PBKDF2-HMAC-SHA256
// hash, never the password itself. A check compares in constant time.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tools::local_service::rules {

struct PasswordHash {
    std::vector<std::uint8_t> salt;
    std::vector<std::uint8_t> hash;
    std::uint32_t iterations = 0;
};

class Passwords {
public:
    static constexpr std::uint32_t ITERATIONS = 310'000;

    // A new random salt and the hash of `password` with it.
    static PasswordHash Hash(std::span<const std::uint8_t> password);
    // Whether `password` gives `stored`'s hash with its salt and iterations;
    // false for a stored hash that is empty or of no iterations.
    static bool Matches(std::span<const std::uint8_t> password, const PasswordHash& stored);
    // Spends the time of one check, for an answer that must not tell a
    // missing account from a wrong password by its delay.
    static void Waste(std::span<const std::uint8_t> password);

    // The bytes of a password as the client sends it (Base64) into `bytes`;
    // false for a text that is not Base64.
    static bool Decode(std::string_view base64, std::vector<std::uint8_t>& bytes);
};

}  // namespace tools::local_service::rules
