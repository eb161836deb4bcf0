#pragma once
// Hand-made JSON web tokens for tests: header.payload.signature with a
// payload written by the test, so that readers meet exactly the text the test
// chose. The signature is a fixed placeholder; nothing here signs.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/text/base64.h"

namespace test_kit::cache {

enum class JwtAlphabet {
    kUrl,       // "-" and "_", no padding: what tokens use
    kStandard,  // "+" and "/", "=" padding
};

inline std::string EncodeJwtPart(std::string_view text, JwtAlphabet alphabet) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return alphabet == JwtAlphabet::kUrl ? platform::text::EncodeBase64Url(bytes) : platform::text::EncodeBase64(bytes);
}

// A token whose payload is `payload`, encoded with `alphabet`.
inline std::string MakeJwt(std::string_view payload, JwtAlphabet alphabet = JwtAlphabet::kUrl) {
    return EncodeJwtPart(R"({"alg":"HS256","typ":"JWT"})", alphabet) + "." + EncodeJwtPart(payload, alphabet) +
           ".c2lnbmF0dXJl";
}

// A token whose payload is {"sub":"<sub>","exp":<exp>}.
inline std::string MakeJwtExpiringAt(std::int64_t exp, std::string_view sub = "user") {
    return MakeJwt(R"({"sub":")" + std::string(sub) + R"(","exp":)" + std::to_string(exp) + "}");
}

}  // namespace test_kit::cache
