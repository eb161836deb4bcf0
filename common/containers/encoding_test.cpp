/*
 * Checks Base64 encoding and decoding against the standard's vectors, then the rules added around
 * them: question marks for non-ASCII input, supplied padding, trimming at the ends and rejection
 * of malformed text. Several expectations encode a plain ASCII equivalent instead of spelling out
 * the Base64, so they rest on the vector test passing.
 */
#include "common/containers/encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/errors/errors.h"

namespace common::containers {
namespace {

// A plain text and its Base64 form, used in both directions.
struct Vector {
    const char* text;
    const char* base64;
};

// RFC 4648, section 10.
constexpr Vector kRfcVectors[] = {
    {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(EncodingTest, RfcVectorsBothWays) {
    for (const auto& v : kRfcVectors) {
        EXPECT_EQ(Encoding::EncodeBase64(v.text), v.base64) << v.text;
        EXPECT_EQ(Encoding::DecodeBase64(v.base64), v.text) << v.base64;
    }
}

TEST(EncodingTest, EncodesEveryNonAsciiUnitAsQuestionMark) {
    EXPECT_EQ(Encoding::EncodeBase64("p\xC3\xA4ss"), Encoding::EncodeBase64("p?ss"));        // U+00E4
    EXPECT_EQ(Encoding::EncodeBase64("\xE2\x82\xAC"), Encoding::EncodeBase64("?"));          // U+20AC
    EXPECT_EQ(Encoding::EncodeBase64("a\xF0\x9F\x98\x80"), Encoding::EncodeBase64("a??"));  // two UTF-16 units
    EXPECT_EQ(Encoding::EncodeBase64("\xFF"), Encoding::EncodeBase64("?"));                  // malformed byte
    EXPECT_EQ(Encoding::EncodeBase64("?"), "Pw==");
}

TEST(EncodingTest, DecodePadsMissingEqualsSigns) {
    EXPECT_EQ(Encoding::DecodeBase64("Zm9vYg"), "foob");  // length 6: two signs added
    EXPECT_EQ(Encoding::DecodeBase64("Zm8"), "fo");
    // Length 3 with one sign already present: a single further one completes the group.
    EXPECT_EQ(Encoding::DecodeBase64("Zg="), "f");
}

TEST(EncodingTest, DecodeTrimsBracesAndWhiteSpaceAtTheEndsOnly) {
    EXPECT_EQ(Encoding::DecodeBase64(Encoding::EncodeBase64("{\"a\":1}")), "\"a\":1");
    // Trimming stops at the first other character, so the inner opening brace stays while both
    // closing braces at the end go.
    EXPECT_EQ(Encoding::DecodeBase64(Encoding::EncodeBase64("{\"a\":{\"b\":2}}")), "\"a\":{\"b\":2");
    EXPECT_EQ(Encoding::DecodeBase64(Encoding::EncodeBase64(" \r\n\t{x y}\n ")), "x y");
    EXPECT_EQ(Encoding::DecodeBase64(Encoding::EncodeBase64("{}\n")), "");
}

TEST(EncodingTest, DecodeReadsHighBytesAsQuestionMarks) {
    EXPECT_EQ(Encoding::DecodeBase64("/w=="), "?");  // 0xFF
}

TEST(EncodingTest, DecodeRejectsInvalidText) {
    // Padding cannot rescue these: "A" becomes "A===", "-" and "_" belong to the URL-safe
    // alphabet, and the line feed and the space count as invalid even at the end.
    for (const char* bad : {"A", "Zm9vY", "Zm-v", "Zm_v", "Zm9v\n", "Z===", "Zg==Zg==", "Zm=v", "====", "Zm9 "}) {
        EXPECT_THROW(Encoding::DecodeBase64(bad), platform::errors::FormatError) << bad;
    }
}

}  // namespace
}  // namespace common::containers
