// Which external items count as tokens still to be used.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/account/cache/external_tokens.h"

namespace client_data::account {
namespace {

using Item = Message::Services::VKDAccount::ExternalItemResponse;
using Items = std::shared_ptr<std::vector<std::shared_ptr<Item>>>;

// Makes one item per entry, in order. A nullopt entry gives an item without JSON data, which is
// different from a null item in the list.
Items Make(const std::vector<std::optional<std::string>>& data) {
    auto items = std::make_shared<std::vector<std::shared_ptr<Item>>>();
    for (const auto& text : data) {
        auto item = std::make_shared<Item>();
        item->JsonData = text;
        items->push_back(item);
    }
    return items;
}

TEST(ExternalTokensTest, OnlyAnObjectWithConsumedTrueMarksAnItemUsed) {
    struct Case {
        const char* name;
        std::optional<std::string> data;
        bool consumed;
    };
    // Texts that open with anything but a brace are turned away at their first character, before
    // any parsing. The two-object text gets past that check and fails because exactly one object
    // is required. In the nested case only the outer object's members are looked at, and none is
    // named consumed.
    const std::vector<Case> cases{
        {"consumed", R"({"consumed":true})", true},
        {"consumed among others", R"({"id":"7","consumed": true ,"n":[1,{"consumed":false}]})", true},
        {"not consumed", R"({"consumed":false})", false},
        {"no such key", R"({"id":"7"})", false},
        {"only a nested object says so", R"({"inner":{"consumed":true}})", false},
        {"the last of a repeated key", R"({"consumed":true,"consumed":false})", false},
        {"an array", R"([{"consumed":true}])", false},
        {"a bare word", "true", false},
        {"not JSON", "consumed: true", false},
        {"cut short", R"({"consumed":tr)", false},
        {"two objects", R"({"consumed":true}{"consumed":true})", false},
        {"empty", "", false},
        {"no data", std::nullopt, false},
        {"deeper than the reader goes", std::string(300, '[') + std::string(300, ']'), false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The optional overload is called, so the row without data is covered too. A row with text
        // is forwarded to the string_view overload.
        EXPECT_EQ(ExternalItemConsumed(row.data), row.consumed);
    }
}

TEST(ExternalTokensTest, EveryItemNotMarkedUsedCountsAlsoWhenItsDataDoesNotRead) {
    EXPECT_EQ(UnconsumedExternalItemCount(nullptr), 0U);
    EXPECT_EQ(UnconsumedExternalItemCount(Make({})), 0U);
    // Two of the five items are marked used. The false one, the unreadable one and the one without
    // data remain, which gives 3.
    EXPECT_EQ(UnconsumedExternalItemCount(Make({R"({"consumed":true})", R"({"consumed":false})", "not json",
                                                std::nullopt, R"({"consumed":true})"})),
              3U);
    // A null item is skipped, not counted as unconsumed, so only the item with id 1 counts.
    auto withNull = Make({R"({"id":"1"})"});
    withNull->push_back(nullptr);
    EXPECT_EQ(UnconsumedExternalItemCount(withNull), 1U);
}

}  // namespace
}  // namespace client_data::account
