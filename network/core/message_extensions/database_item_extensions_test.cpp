/*
 * Exercises listing, picking and reordering of identified records on small hand-made lists. Items
 * tags each record with its starting index, and Placed prints identifier and tag together, which
 * shows which of several records with equal identifiers was taken or moved. The failing reorders
 * are checked by their messages and, in one test, by the order left behind.
 */
#include "network/core/message_extensions/database_item_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors/errors.h"

namespace network::core::message_extensions {
namespace {

using status::RequestStatusCode;

class Item final : public IDatabaseItem {
public:
    // Inside the parentheses `tag` means the parameter, which hides the member of the same name.
    Item(Identifier id, std::string tag = {}) : id_(std::move(id)), tag(std::move(tag)) {}
    const Identifier& GetIdentifier() const override { return id_; }
    void SetIdentifier(Identifier identifier) override { id_ = std::move(identifier); }

private:
    Identifier id_;

public:
    std::string tag;
};

using Handle = std::shared_ptr<Item>;

std::vector<Handle> Items(std::initializer_list<const char*> ids) {
    std::vector<Handle> items;
    for (const char* id : ids) {
        // A null entry makes a record without identifier, not an empty handle. The size is read
        // before the push, so tags run "0", "1", "2".
        items.push_back(std::make_shared<Item>(id ? Identifier(id) : std::nullopt, std::to_string(items.size())));
    }
    return items;
}

// "id/tag" of each item, to see which object sits where.
std::vector<std::string> Placed(const std::vector<Handle>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i->GetIdentifier().value_or("-") + "/" + i->tag);
    return out;
}

TEST(GetIds, ListsEveryIdentifierAndTheDistinctOnes) {
    const auto items = Items({"a", "a", nullptr, "b"});
    EXPECT_EQ(GetIds(items), (std::vector<Identifier>{"a", "a", std::nullopt, "b"}));
    EXPECT_EQ(GetUniqueIds(items), (std::unordered_set<Identifier>{"a", std::nullopt, "b"}));
    const auto byTag = [](const Handle& i) { return Identifier(i->tag); };
    EXPECT_EQ(GetIds(items, byTag), (std::vector<Identifier>{"0", "1", "2", "3"}));
    // Duplicates are judged by what the function returns, so three records with two different
    // identifiers collapse into one entry.
    EXPECT_EQ(GetUniqueIds(Items({"a", "a", "b"}), [](const Handle&) { return Identifier("x"); }),
              (std::unordered_set<Identifier>{"x"}));
    // Here the handle itself is empty, unlike the null in the list above, yet it is also listed as
    // an absent identifier.
    const std::vector<Handle> withAbsent{nullptr};
    EXPECT_EQ(GetIds(withAbsent), std::vector<Identifier>{std::nullopt});
}

TEST(ByIds, PicksTheFirstItemOfEachIdentifierUntilOneIsMissing) {
    const auto items = Items({"a", "b", "a", nullptr});
    struct Case {
        std::vector<Identifier> ids;
        RequestStatusCode code;
        std::vector<std::string> found;
    };
    // In the second case "x" ends the search, so "b" isn't picked although a record has it. "A"
    // doesn't match "a", a missing identifier matches the record without one, and an empty list
    // succeeds with nothing.
    const std::vector<Case> cases = {
        {{"b", "a"}, RequestStatusCode::HttpOK, {"b/1", "a/0"}},
        {{"a", "x", "b"}, RequestStatusCode::NotFound, {"a/0"}},
        {{std::nullopt}, RequestStatusCode::HttpOK, {"-/3"}},
        {{"A"}, RequestStatusCode::NotFound, {}},
        {{}, RequestStatusCode::HttpOK, {}},
    };
    for (const Case& c : cases) {
        // The stale entry must vanish in every case, including the failing and the empty ones,
        // because ByIds clears the result before searching.
        std::vector<Handle> result = Items({"stale"});
        EXPECT_EQ(ByIds(items, c.ids, result).Code(), c.code);
        EXPECT_EQ(Placed(result), c.found);
    }
    std::vector<Handle> result;
    // Plain strings take the string_view branch of SameIdentifier, while the cases above compare
    // optionals.
    const std::vector<std::string> plain{"a", "b"};
    EXPECT_EQ(ByIds(items, plain, result).Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(Placed(result), (std::vector<std::string>{"a/0", "b/1"}));
}

TEST(SortByIds, PutsItemsIntoTheOrderOfTheIdentifiers) {
    auto items = Items({"b", "c", "a"});
    // Swaps run b c a, then a c b, then a b c; the last step swaps "c" with itself.
    SortByIds(items, std::vector<std::string>{"a", "b", "c"});
    EXPECT_EQ(Placed(items), (std::vector<std::string>{"a/2", "b/0", "c/1"}));
}

TEST(SortByIds, RaisesOnDifferentLengthsAndMissingItems) {
    auto items = Items({"b", "c", "a"});
    try {
        SortByIds(items, std::vector<std::string>{"a", "b"});
        // FAIL returns from the test, so a call that doesn't throw can't pass unnoticed.
        FAIL();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Lengths of items (3) and order (2) don't match");
    }

    items = Items({"a", "b", "c"});
    try {
        SortByIds(items, std::vector<std::string>{"c", "x", "a"});
        FAIL();
    } catch (const platform::errors::Error& e) {
        EXPECT_EQ(e.TypeName(), "Exception");
        // The message names the record at the position being filled, here "b" at position 1, not
        // the identifier "x" that was sought.
        EXPECT_STREQ(e.what(), "Item b couldn't be found");
    }
    // Only "c" was placed before the throw: it changed places with "a", and that swap isn't
    // undone.
    EXPECT_EQ(Placed(items), (std::vector<std::string>{"c/2", "b/1", "a/0"}));
}

TEST(SortByIds, ARepeatedIdentifierNeedsItsOwnItem) {
    // Placed items are not searched again, so the second "a" finds nothing
    // instead of taking back the first.
    auto items = Items({"a", "b"});
    try {
        SortByIds(items, std::vector<std::string>{"a", "a"});
        FAIL();
    } catch (const platform::errors::Error& e) {
        EXPECT_STREQ(e.what(), "Item b couldn't be found");
    }
    items = Items({"a", "b", "a"});
    // The first "a" stays put, the second is found at position 2 and swapped with "b", which
    // thereby lands last.
    SortByIds(items, std::vector<std::string>{"a", "a", "b"});
    EXPECT_EQ(Placed(items), (std::vector<std::string>{"a/0", "a/2", "b/1"}));
}

TEST(OrderBy, UsesTheGivenMatchAndText) {
    auto items = Items({"x", "y", "z"});
    const std::vector<int> order{2, 0, 1};
    // The order holds numbers and the records hold text tags, so only the given match connects
    // them; identifiers play no part.
    OrderBy(
        items, order, [](int tag, const Handle& item) { return item->tag == std::to_string(tag); },
        [](const Handle& item) { return item->tag; });
    EXPECT_EQ(Placed(items), (std::vector<std::string>{"z/2", "x/0", "y/1"}));
    // The list now starts with tags 2, 0, 1. The 2 is already in place and 9 matches nothing, so
    // the text comes from the record at position 1, tag 0.
    try {
        OrderBy(
            items, std::vector<int>{2, 9, 1}, [](int tag, const Handle& item) { return item->tag == std::to_string(tag); },
            [](const Handle& item) { return "<" + item->tag + ">"; });
        FAIL();
    } catch (const platform::errors::Error& e) {
        EXPECT_STREQ(e.what(), "Item <0> couldn't be found");
    }
}

}  // namespace
}  // namespace network::core::message_extensions
