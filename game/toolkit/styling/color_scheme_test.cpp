/*
 * Checks the embedded scheme data against the names used in code, then the reader against small
 * texts written here. The first test looks up the listed names in the built-in library, the second
 * compares parsed colours with ColorUtilities, and the third matches refusals with their exact
 * error texts. A change to a message in the reader therefore has to be made here too.
 */
#include "game/toolkit/styling/color_scheme.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/toolkit/color/color_utilities.h"
#include "testing/logging/log_capture.h"

namespace game::toolkit::styling {
namespace {

using toolkit::color::ColorUtilities;

// Gathers the names from the catalogues' All arrays. A new catalogue needs its own loop here, and
// a new scheme an entry in its All array, to be covered by the test below.
std::vector<SchemeId> NamedSchemes() {
    std::vector<SchemeId> names;
    for (const SchemeId& id : ButtonSmallSchemes::All) names.push_back(id);
    for (const SchemeId& id : ProgressBarSmallSchemes::All) names.push_back(id);
    for (const SchemeId& id : ProgressBarBigSchemes::All) names.push_back(id);
    return names;
}

TEST(ColorSchemeTest, EveryNamedSchemeIsInTheEmbeddedFile) {
    // Cleared first, so that errors logged by earlier tests are not taken for a failed load.
    test_kit::logging::LogCapture::Instance().Clear();
    const SchemeLibrary& library = SchemeLibrary::BuiltIn();
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AtLeast(common::logging::LogLevel::ERROR).empty());
    // The file itself reads, so a broken entry that no name uses still fails here.
    std::string error;
    EXPECT_TRUE(SchemeLibrary::Read(SchemeLibrary::BuiltInText(), error).has_value()) << error;
    for (const SchemeId& id : NamedSchemes()) {
        const ColorScheme* scheme = library.Find(id);
        // ASSERT, because the next line dereferences the scheme.
        ASSERT_NE(scheme, nullptr) << id.catalogue << "." << id.name;
        EXPECT_EQ(scheme->Id(), id);
    }
    // Energy_4 exists under ProgressBarSmallSchemes, so a lookup that ignored the catalogue would
    // find it.
    EXPECT_EQ(library.Find({ButtonSmallSchemes::CATALOGUE, "Energy_4"}), nullptr) << "names are per catalogue";
}

TEST(ColorSchemeTest, ReadTakesTheFiveRoleColoursOfEachScheme) {
    std::string error;
    // The colours are spelled in several ways: plain, with "#", with "0x", in lower case and with
    // an alpha pair. Both catalogues have a scheme called "Low", which must stay two entries.
    const std::optional<SchemeLibrary> library = SchemeLibrary::Read(
        R"({"Bars": {"Low": {"fill": "FF0000", "background": "#000000", "border": "0x00FF00",
                             "text": "FFFFFF80", "icon": "0000ff"}},
            "Buttons": {"Low": {"fill": "111111", "background": "222222", "border": "333333",
                                "text": "444444", "icon": "555555"}}})",
        error);
    ASSERT_TRUE(library) << error;
    EXPECT_EQ(library->Count(), 2U);
    const ColorScheme* low = library->Find({"Bars", "Low"});
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->Of(SchemeRole::FILL), ColorUtilities::HexToColor("FF0000"));
    EXPECT_EQ(low->Of(SchemeRole::BACKGROUND), ColorUtilities::HexToColor("000000"));
    EXPECT_EQ(low->Of(SchemeRole::BORDER), ColorUtilities::HexToColor("00FF00"));
    EXPECT_EQ(low->Of(SchemeRole::TEXT), ColorUtilities::HexToColor("FFFFFF80"));
    EXPECT_EQ(low->Of(SchemeRole::ICON), ColorUtilities::HexToColor("0000FF"));
    ASSERT_NE(library->Find({"Buttons", "Low"}), nullptr);
    // 111111 and not FF0000 shows that the second "Low" did not get the first one's colours.
    EXPECT_EQ(library->Find({"Buttons", "Low"})->fill, ColorUtilities::HexToColor("111111"));
}

TEST(ColorSchemeTest, ReadRefusesWhatIsNotASchemeFile) {
    // Four of the five roles, without fill. A case adds a fill of its own in front, or leaves it
    // out to test the missing role.
    const std::string roles = R"("background": "000000", "border": "000000", "text": "000000", "icon": "000000")";
    const struct {
        const char* name;
        std::string json;
        std::string error;
    } cases[] = {
        {"no object", "[]", "no JSON object"},
        {"a role missing", R"({"Bars": {"Low": {)" + roles + "}}}", "Bars.Low has no fill colour"},
        {"a role not a colour", R"({"Bars": {"Low": {"fill": "GG0000", )" + roles + "}}}",
         "Bars.Low.fill is not a colour: \"GG0000\""},
        {"a short colour", R"({"Bars": {"Low": {"fill": "FFF", )" + roles + "}}}",
         "Bars.Low.fill is not a colour: \"FFF\""},
        {"an empty colour", R"({"Bars": {"Low": {"fill": "", )" + roles + "}}}", "Bars.Low.fill is not a colour text"},
        {"a scheme not an object", R"({"Bars": {"Low": "FF0000"}})", "Bars.Low is not an object"},
        {"a catalogue not an object", R"({"Bars": "Low"})", "Bars is not an object"},
        {"a scheme twice", R"({"Bars": {"Low": {"fill": "FF0000", )" + roles + R"(}, "Low": {"fill": "FF0000", )" +
                               roles + "}}}",
         "Bars.Low is given twice"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message from the previous one cannot satisfy the comparison.
        std::string error;
        EXPECT_FALSE(SchemeLibrary::Read(c.json, error).has_value()) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

}  // namespace
}  // namespace game::toolkit::styling
