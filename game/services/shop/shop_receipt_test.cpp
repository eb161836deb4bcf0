/*
 * Runs ReadShopReceipt over a table of receipt texts and checks the payload together with the
 * number of warnings, so that an empty payload that was really there can be told from a missing
 * one.
 */
#include "game/services/shop/shop_receipt.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/logging/log_capture.h"

namespace game::services::shop {
namespace {

using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;

struct ReceiptCase {
    const char* name;
    std::string text;
    std::string payload;
    // Needed beside the payload, since an empty payload is the expected result both with and
    // without a warning.
    bool warns;
};

class ShopReceiptRead : public testing::TestWithParam<ReceiptCase> {};

TEST_P(ShopReceiptRead, GivesThePayloadOrAnEmptyOneWithOneWarning) {
    const ReceiptCase& c = GetParam();
    // The capture is shared by the whole process, so lines from an earlier case would be counted
    // too.
    LogCapture::Instance().Clear();
    const ShopReceipt receipt = ReadShopReceipt(c.text);
    EXPECT_EQ(receipt.Payload, c.payload);
    EXPECT_EQ(LogCapture::Instance().At(LogLevel::WARNING).size(), c.warns ? 1u : 0u);
    EXPECT_TRUE(LogCapture::Instance().At(LogLevel::ERROR).empty());
}

// The valid case shows that the payload's own JSON comes out unescaped and is not parsed further.
// A list at the top level is read through its object and gives "p", while an empty list has none
// and warns.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShopReceiptRead,
    testing::Values(
        ReceiptCase{"Valid", R"({"Store":"GooglePlay","TransactionID":"t1","Payload":"{\"json\":\"x\"}"})",
                    R"({"json":"x"})", false},
        ReceiptCase{"EmptyPayloadIsStillAPayload", R"({"Payload":""})", "", false},
        ReceiptCase{"NoPayload", R"({"Store":"AppleAppStore"})", "", true},
        ReceiptCase{"NullPayload", R"({"Payload":null})", "", true},
        ReceiptCase{"ObjectPayload", R"({"Payload":{"a":1}})", "", true},
        ReceiptCase{"ListPayload", R"({"Payload":[1,2]})", "", true},
        ReceiptCase{"EmptyText", "", "", true},
        ReceiptCase{"Null", "null", "", true},
        ReceiptCase{"NotJson", "receipt", "", true},
        ReceiptCase{"Truncated", R"({"Payload":"ab)", "", true},
        ReceiptCase{"TopLevelList", R"([{"Payload":"p"}])", "p", false},
        ReceiptCase{"EmptyList", "[]", "", true}),
    [](const testing::TestParamInfo<ReceiptCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::services::shop
