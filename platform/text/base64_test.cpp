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

}  // namespace
}  // namespace platform::text
