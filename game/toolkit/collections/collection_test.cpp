/*
 * Covers reading one file's text, with its errors, and looking ids up in a store filled from texts
 * given here. The store and the log capture are shared by the whole process, so the fixture clears
 * the log before each test and empties the store after it. Lookups are compared by shield text,
 * which shows which file an answer came from.
 */
#include "game/toolkit/collections/collection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/toolkit/color/color_utilities.h"
#include "testing/logging/log_capture.h"

namespace game::toolkit::collections {
namespace {

using toolkit::color::ColorUtilities;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Writes isDefault as a bare true or false. The id and shield go in unescaped, so they must not
// contain quotes or backslashes.
std::string File(const std::string& id, bool isDefault, const std::string& shield = "shield") {
    return R"({"id": ")" + id + R"(", "emblemShield": ")" + shield + R"(", "isDefault": )" +
           (isDefault ? "true" : "false") + "}";
}

// What TryGet answers, by the shield (which tells the files apart).
std::optional<std::string> Shield(std::string_view id) {
    std::optional<Collection> collection;
    const bool found = Collection::TryGet(id, collection);
    // The returned flag and the filled optional must agree on every lookup.
    EXPECT_EQ(found, collection.has_value()) << id;
    return collection ? std::optional<std::string>(collection->emblemShield) : std::nullopt;
}

class CollectionTest : public ::testing::Test {
public:
    CollectionTest() { LogCapture::Instance().Clear(); }
    // Loading an empty list drops the test's collections but still counts as loaded, so the
    // built-in files don't come in afterwards.
    ~CollectionTest() override { Collection::Load({}); }
};

TEST_F(CollectionTest, AFileReadsIntoACollectionWithItsIdLowerCased) {
    std::string error;
    // The colours come in three spellings: bare, with "#" and eight digits, and with "0x". The
    // unknown member holds an array, which must be passed over.
    const std::optional<Collection> read = Collection::Read(
        R"({"id": "Legends", "emblemShield": "Legends shield", "emblemHeader": "Legends header",
            "backgroundGradient": {"Color1": "FFD700", "Color2": "#B8860B80", "Rotation": 45.5},
            "borderColor": "0x102030", "isDefault": true, "unknown": [1, 2]})",
        error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->id, "legends");
    EXPECT_EQ(read->emblemShield, "Legends shield");
    EXPECT_EQ(read->emblemHeader, "Legends header");
    EXPECT_EQ(read->backgroundGradient.Color1, ColorUtilities::HexToColor("FFD700"));
    EXPECT_EQ(read->backgroundGradient.Color2, ColorUtilities::HexToColor("B8860B80"));
    EXPECT_FLOAT_EQ(read->backgroundGradient.Rotation, 45.5F);
    EXPECT_EQ(read->borderColor, ColorUtilities::HexToColor("102030"));
    EXPECT_TRUE(read->isDefault);

    const std::optional<Collection> bare = Collection::Read(R"({"id": "x"})", error);
    ASSERT_TRUE(bare.has_value());
    // Everything but the id keeps its default value.
    EXPECT_EQ(*bare, (Collection{"x", "", "", {}, {}, false}));
}

TEST_F(CollectionTest, WhatIsNotACollectionGivesAClearError) {
    // Each error is only a part of the full message, which may go on to quote the text refused.
    // The bare NaN has to fail as a rotation, and the bare 1 gets as far as the true-or-false
    // check.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "no JSON object"},
        {"[]", "no JSON object"},
        {R"({"id": "a"} {"id": "b"})", "more than one JSON object"},
        {R"({"emblemShield": "s"})", "no id"},
        {R"({"id": ""})", "no id"},
        {R"({"id": {"x": 1}})", "id is not a text"},
        {R"({"id": "a", "borderColor": "12"})", "borderColor is not a colour"},
        {R"({"id": "a", "borderColor": "GGGGGG"})", "borderColor is not a colour"},
        {R"({"id": "a", "backgroundGradient": "red"})", "backgroundGradient is not an object"},
        {R"({"id": "a", "backgroundGradient": {"Rotation": "left"}})", "Rotation is not a number"},
        {R"({"id": "a", "backgroundGradient": {"Rotation": NaN}})", "Rotation is not a number"},
        {R"({"id": "a", "isDefault": 1})", "isDefault is not true or false"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Collection::Read(c.text, error).has_value()) << c.text;
        EXPECT_THAT(error, HasSubstr(c.error)) << c.text;
    }
}

TEST_F(CollectionTest, TryGetFindsTheLowerCasedIdElseTheFirstDefaultInFileNameOrder) {
    // Given out of order on purpose: by file name "c_first_default.json" comes before
    // "d_second_default.json", so its collection is the fallback although it is listed last.
    Collection::Load({
        {"d_second_default.json", File("Other", true, "second default")},
        {"a_legends.json", File("Legends", false, "legends")},
        {"c_first_default.json", File("Base", true, "first default")},
    });
    EXPECT_EQ(Shield(""), std::nullopt) << "an empty id finds nothing, not even the default";
    EXPECT_EQ(Shield("LEGENDS"), "legends");
    EXPECT_EQ(Shield("legends"), "legends");
    // A default that isn't the fallback is still found by its own id.
    EXPECT_EQ(Shield("other"), "second default");
    EXPECT_EQ(Shield("unknown"), "first default");

    // A second load replaces everything, the earlier fallback included, so an unknown id now finds
    // nothing.
    Collection::Load({{"a_legends.json", File("Legends", false)}});
    EXPECT_EQ(Shield("unknown"), std::nullopt) << "no default at all";
}

TEST_F(CollectionTest, AMalformedFileIsSkippedWithAnErrorAndADuplicateIdKeepsTheFirstFile) {
    // The copy is listed first, but "a_legends.json" sorts before it and wins. The two ids differ
    // only in case, so they collide once lower-cased.
    Collection::Load({
        {"b_copy.json", File("legends", false, "copy")},
        {"a_legends.json", File("LEGENDS", false, "first")},
        {"c_broken.json", R"({"id": "broken", "borderColor": "nope"})"},
    });
    EXPECT_EQ(Shield("Legends"), "first");
    // The broken file left nothing behind, and no default stands in for it.
    EXPECT_EQ(Shield("broken"), std::nullopt);
    const auto errors = LogCapture::Instance().At(LogLevel::ERROR);
    // One error for the broken file and one warning for the repeated id, each naming its file.
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_THAT(errors[0], HasSubstr("c_broken.json"));
    const auto warnings = LogCapture::Instance().At(LogLevel::WARNING);
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_THAT(warnings[0], HasSubstr("b_copy.json"));
}

}  // namespace
}  // namespace game::toolkit::collections
