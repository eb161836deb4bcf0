// The away jersey: the clash rule, the alternative and the two reserves, the
// colour distance at its limit, and the log lines of a comparison.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "live_match/match/live_match.h"
#include "testing/logging/log_capture.h"

namespace live_match::match {
namespace {

using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using Pattern = TeamJerseyDataContainer::JerseyPatternType;
using Colour = std::optional<std::string>;

// The outcome lists hold the exact lines in order, so they tell which steps the choice went
// through and not just where it ended.
const std::vector<std::string> CHOSE_OWN = {"Live Match Jersey - Away team jersey color did not change"};
const std::vector<std::string> CHOSE_ALTERNATIVE = {
    "Live Match Jersey - Home team jersey and Away team jersey are too similar",
    "Live Match Jersey - Away team jersey switch to alternative jersey"};
const std::vector<std::string> CHOSE_WHITE = {
    "Live Match Jersey - Home team jersey and Away team jersey are too similar",
    "Live Match Jersey - Home team jersey and Away team alternative jersey are too similar",
    "Live Match Jersey - Away team jersey switched to white reserve jersey"};
// There is no line about black being too similar: it is the last resort and is taken without a
// comparison.
const std::vector<std::string> CHOSE_BLACK = {
    "Live Match Jersey - Home team jersey and Away team jersey are too similar",
    "Live Match Jersey - Home team jersey and Away team alternative jersey are too similar",
    "Live Match Jersey - Home team jersey and white reserve jersey are too similar",
    "Live Match Jersey - Away team jersey switched to black reserve jersey"};

// One choice: the home colours, the away colours, the colours the away team must end up wearing
// and the lines that must be logged. The outcome points at a list above, which lives as long as
// the program.
struct JerseyCase {
    const char* name;
    Colour homePrimary, homeSecondary;
    Colour awayPrimary, awaySecondary, awayTertiary;
    Colour wornPrimary, wornSecondary, wornTertiary;
    const std::vector<std::string>* outcome;
};

class LiveMatchJerseyTest : public ::testing::Test {
protected:
    // The capture is shared by the whole process, so lines of an earlier test would break the
    // exact comparisons.
    void SetUp() override { LogCapture::Instance().Clear(); }
};

// The outcome lines of the choice, comparisons left out.
std::vector<std::string> OutcomeLines() {
    std::vector<std::string> lines;
    for (const std::string& line : LogCapture::Instance().At(LogLevel::INFORMATION)) {
        // Only comparison lines contain this word. Without them the outcome does not depend on how
        // many colour pairs were looked at.
        if (line.find("Comparing") == std::string::npos) lines.push_back(line);
    }
    return lines;
}

TEST_F(LiveMatchJerseyTest, TheAwayTeamWearsItsOwnTheAlternativeOrAReserveJersey) {
    // The alternative swaps primary and tertiary: fe0000, 000000, 0000ff is worn as 0000ff,
    // 000000, fe0000. In the row with one crossed pair, the home secondary equals the away primary
    // (ff0000), but 00ff00 and 0000ff differ, so there is no clash.
    const std::vector<JerseyCase> cases = {
        {"not similar", "ff0000", "ffffff", "0000ff", "ffff00", "00ff00", "0000ff", "ffff00", "00ff00", &CHOSE_OWN},
        {"similar primaries, dissimilar alternative", "ff0000", "ffffff", "fe0000", "000000", "0000ff", "0000ff",
         "000000", "fe0000", &CHOSE_ALTERNATIVE},
        {"alternative similar too: white reserve", "ff0000", "ffffff", "ff0000", "000000", "ff0000", "ffffff",
         "ffffff", "ffffff", &CHOSE_WHITE},
        {"white home: black reserve, never compared", "ffffff", "ffffff", "fefefe", "000000", "ffffff", "000000",
         "000000", "000000", &CHOSE_BLACK},
        {"crossed secondary and primary colours clash", "00ff00", "ff0000", "ff0000", "00ff00", "0000ff", "0000ff",
         "00ff00", "ff0000", &CHOSE_ALTERNATIVE},
        {"only one crossed pair similar: no clash", "00ff00", "ff0000", "ff0000", "0000ff", "000000", "ff0000",
         "0000ff", "000000", &CHOSE_OWN},
        {"distance 150 is not similar", "000000", "000000", "004b00", "ffffff", "ffffff", "004b00", "ffffff",
         "ffffff", &CHOSE_OWN},
        {"distance 148 is similar", "000000", "000000", "004a00", "ffffff", "ffffff", "ffffff", "ffffff", "004a00",
         &CHOSE_ALTERNATIVE},
        {"upper-case digits are read", "FF0000", "FFFFFF", "FE0000", "000000", "0000FF", "0000FF", "000000",
         "FE0000", &CHOSE_ALTERNATIVE},
        {"missing colours read as black", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         "ffffff", "ffffff", "ffffff", &CHOSE_WHITE},
    };
    for (const JerseyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, as the outcome must match the row's lines exactly.
        LogCapture::Instance().Clear();
        // The home tertiary is the same in every row; the rows differ only in the home primary and
        // secondary.
        const TeamJerseyDataContainer home(Pattern::DEFAULT, c.homePrimary, c.homeSecondary, "123456");
        const TeamJerseyDataContainer away(static_cast<Pattern>(2), c.awayPrimary, c.awaySecondary, c.awayTertiary);
        const TeamJerseyDataContainer worn = LiveMatch::GetAwayTeamJersey(home, away);
        // The pattern must remain the away team's own, even where a reserve jersey replaces all
        // three colours.
        EXPECT_EQ(worn, TeamJerseyDataContainer(static_cast<Pattern>(2), c.wornPrimary, c.wornSecondary,
                                                c.wornTertiary));
        EXPECT_EQ(OutcomeLines(), *c.outcome);
    }
}

// With red equal, a pure green difference counts double: 75 (4b) gives the square root of 4 * 75 *
// 75, which is 150 and not similar, while 74 (4a) gives 148 and is similar.
TEST_F(LiveMatchJerseyTest, ColourDistanceIsTheWeightedRedMeanDistanceBelowTheLimit) {
    struct Case {
        Colour first, second;
        bool similar;
        const char* distance;
    };
    // For ff0000 and ffffff the red mean is 255, so green weighs 4 and blue 2: the root of 6 * 255
    // * 255 is 624.6, cut to 624. The last two rows show that an unreadable channel and absent
    // ones count as 0.
    const std::vector<Case> cases = {
        {"000000", "004b00", false, "Color difference: 150 : "}, {"000000", "004a00", true, "Color difference: 148 : "},
        {"3a7bc4", "3a7bc4", true, "Color difference: 0 : "},    {"ff0000", "ffffff", false, "Color difference: 624 : "},
        {"zz0000", "000000", true, "Color difference: 0 : "},    {"ff", "ff0000", true, "Color difference: 0 : "},
    };
    for (const Case& c : cases) {
        // Reading both colours without a check is fine here, as every row has them.
        SCOPED_TRACE(*c.first + " " + *c.second);
        LogCapture::Instance().Clear();
        EXPECT_EQ(LiveMatch::AreColorsSimilar(c.first, "a", c.second, "b"), c.similar);
        const auto lines = LogCapture::Instance().At(LogLevel::INFORMATION);
        // Stops the test on a wrong count, because the next check reads the first line.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.distance), std::string::npos) << lines[0];
    }
}

// Pins the whole text. The label " AwayPrimary" starts with a blank that is passed on unchanged,
// hence the two blanks after "with".
TEST_F(LiveMatchJerseyTest, OneComparisonLogsOneLineWithTheChannelsMeanAndDifferences) {
    LiveMatch::AreColorsSimilar("ff0000", "HomePrimary", "ffffff", " AwayPrimary");
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::INFORMATION),
                ElementsAre("Live Match Jersey - Comparing HomePrimary R255 G0 B0 with  AwayPrimary R255 G255 B255\n"
                            "Color difference: 624 : Colors are NOT too similar\n"
                            "Red mean: 255\n"
                            "Channel Difference: R 0 G 255 B 255"));
    LogCapture::Instance().Clear();
    // The reds 16 and 10 have the mean 13. The differences 6, 12 and 18, weighted and summed, give
    // about 1603, whose root is cut to 40.
    LiveMatch::AreColorsSimilar("102030", "x", "0a141e", "y");
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::INFORMATION),
                ElementsAre("Live Match Jersey - Comparing x R16 G32 B48 with y R10 G20 B30\n"
                            "Color difference: 40 : Colors are too similar\n"
                            "Red mean: 13\n"
                            "Channel Difference: R 6 G 12 B 18"));
}

// Each similarity check is followed by the list of pairs it compared, so an extra comparison fails
// as well as a wrong answer.
TEST_F(LiveMatchJerseyTest, ComparisonsRunInOrderWithTheirLabelsAndStopOnceKnown) {
    const TeamJerseyDataContainer home(Pattern::DEFAULT, "00ff00", "ff0000", std::nullopt);
    // Cuts the two labels out of each line: 10 and 5 are the lengths of "Comparing " and "with ",
    // and " R" begins the channel values after a label. The leading blank of " AwayPrimary" is
    // kept.
    const auto labels = [] {
        std::vector<std::string> seen;
        for (const std::string& line : LogCapture::Instance().At(LogLevel::INFORMATION)) {
            const auto from = line.find("Comparing ") + 10;
            const auto with = line.find(" R");
            const auto other = line.find("with ") + 5;
            seen.push_back(line.substr(from, with - from) + "/" + line.substr(other, line.find(" R", other) - other));
        }
        return seen;
    };
    // Equal primaries settle it, so one comparison is enough.
    EXPECT_TRUE(LiveMatch::AreJerseysSimilar(home, TeamJerseyDataContainer(Pattern::DEFAULT, "00ff00", "", "")));
    EXPECT_THAT(labels(), ElementsAre("HomePrimary/ AwayPrimary"));
    LogCapture::Instance().Clear();
    // Neither home colour is near 0000ff. A crossed clash needs both crossed pairs, so once the
    // first one fails the away secondary is not looked at.
    EXPECT_FALSE(LiveMatch::AreJerseysSimilar(home, TeamJerseyDataContainer(Pattern::DEFAULT, "0000ff", "", "")));
    EXPECT_THAT(labels(), ElementsAre("HomePrimary/ AwayPrimary", "HomeSecondary/AwayPrimary"));
    LogCapture::Instance().Clear();
    // The primaries differ, but both crossed pairs are equal; it takes the third comparison to
    // know that.
    EXPECT_TRUE(LiveMatch::AreJerseysSimilar(home, TeamJerseyDataContainer(Pattern::DEFAULT, "ff0000", "00ff00", "")));
    EXPECT_THAT(labels(), ElementsAre("HomePrimary/ AwayPrimary", "HomeSecondary/AwayPrimary", "HomePrimary/AwaySecondary"));
}

}  // namespace
}  // namespace live_match::match
