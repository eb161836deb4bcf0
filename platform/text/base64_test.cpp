#include "platform/text/base64.h"

#include <gtest/gtest.h>

#include "platform/errors/errors.h"

namespace platform::text {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64Test, RoundTripOfEveryRemainder) {
    using namespace std::string_view_literals;
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe\x00"sv, "//4A"},
    };
    for (const auto& [raw, text] : cases) {
        const auto bytes = Bytes(raw);
        EXPECT_EQ(EncodeBase64(bytes), text);
        EXPECT_EQ(DecodeBase64(text), bytes);
        EXPECT_EQ(DecodeBase64(text, Base64WhiteSpace::kRejected), bytes);
    }
    EXPECT_EQ(DecodeBase64(" Zm9v\r\nYg== "), Bytes("foob"));
}

TEST(Base64Test, InvalidTextIsAFormatError) {
    for (std::string_view text : {"Zg=", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zg=="}) {
        EXPECT_THROW(DecodeBase64(text), errors::FormatError) << text;
    }
}

TEST(Base64Test, RejectedWhiteSpaceIsAFormatError) {
    for (std::string_view text : {" Zm9v", "Zm9v\r\nYg==", "Zg==\t", "Zm 9"}) {
        EXPECT_THROW(DecodeBase64(text, Base64WhiteSpace::kRejected), errors::FormatError) << text;
    }
}

// RFC 4648's test vectors, and bytes whose text differs between the alphabets.
TEST(Base64UrlTest, VectorsInBothAlphabets) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view raw, url, padded;
    };
    const Case cases[] = {
        {"", "", ""},
        {"f", "Zg", "Zg=="},
        {"fo", "Zm8", "Zm8="},
        {"foo", "Zm9v", "Zm9v"},
        {"foob", "Zm9vYg", "Zm9vYg=="},
        {"fooba", "Zm9vYmE", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
        {"\xff\xfe\x00"sv, "__4A", "__4A"},
        {"\xfb\xef"sv, "--8", "--8="},
    };
    for (const auto& c : cases) {
        const auto bytes = Bytes(c.raw);
        EXPECT_EQ(EncodeBase64Url(bytes), c.url);
        EXPECT_EQ(EncodeBase64Url(bytes, true), c.padded);
        EXPECT_EQ(DecodeBase64Url(c.url), bytes) << c.url;
        EXPECT_EQ(DecodeBase64Url(c.padded), bytes) << c.padded;
        // The standard alphabet's text of the same bytes reads as well.
        EXPECT_EQ(DecodeBase64Url(EncodeBase64(bytes)), bytes) << EncodeBase64(bytes);
    }
}

TEST(Base64UrlTest, InvalidTextIsAFormatError) {
    for (std::string_view text : {"Z", "Zm9vY", "Zg=", "Zg===", "Zm9v=", "Zm9v!A", "Zm 9v", "Zm9v\n", "Z=g=",
                                  "Zm.9", "=Zm9"}) {
        EXPECT_THROW(DecodeBase64Url(text), errors::FormatError) << text;
    }
}

}  // namespace
}  // namespace platform::text
