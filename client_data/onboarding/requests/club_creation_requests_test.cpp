// The local club-creation requests on the headless loop, without any
// service: the creation data with its palette and defaults, the colour
// check, and the choices on offer. Each test starts from a fresh creation
// data, as the data is the process's.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "client_data/onboarding/requests/registration_requests.h"
#include "client_data/onboarding/requests/team_creation_data.h"
#include "common/random/seeded_random_source.h"
#include "platform/time/clock.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"

namespace client_data::onboarding::test {
namespace {

using R = RegistrationRequests;
using Mode = ColorSelectionMode;
using Pattern = ::Enum::Services::Team::JerseyPattern;
using Shape = ::Enum::Services::Team::EmblemShape;
using Symbol = ::Enum::Services::Team::EmblemSymbol;
using Nationality = ::Enum::Services::Player::Nationality;
using RequestStatus = network::core::status::RequestStatus;
using test_kit::client_data::CallbackRecorder;
using test_kit::client_data::CallerOf;
using test_kit::client_data::Code;
using test_kit::client_data::Listed;

// Checks the local requests by calling them on a headless loop and looking at the single answer
// each one gives. The fixture's Local drives one request through one pump tick and checks its
// timing, thread and tag, and the helpers around it unpack the values. The creation data outlives
// a test, so the fixture resets it first. The default colours and the jersey order depend on the
// clock, so the tests work out the expected values from the same seeds. The last test starts a new
// process per row, because those seeds are fixed at first use.
std::vector<std::string> Palette() {
    return {TeamCreationData::SelectableColors.begin(), TeamCreationData::SelectableColors.end()};
}
// Compares whole texts exactly, as RequestSetColor does, so a colour found here is one that
// request would accept.
bool InPalette(std::string_view color) {
    const auto& palette = TeamCreationData::SelectableColors;
    return std::find(palette.begin(), palette.end(), color) != palette.end();
}
// Uses the order of RequestGetColors, so its result can be compared directly with an answered
// list.
std::vector<std::string> ColorsOf(const TeamCreationData& data) {
    return {data.PrimaryColor, data.SecondaryColor, data.TertiaryColor};
}

// Each test has its own loop but shares the creation data with the rest of the process, so nothing
// a test stores may be taken as absent in the next one without the reset in SetUp.
class ClubCreationTest : public ::testing::Test {
protected:
    // Resets through the request itself, so its one answer under the right tag is checked before
    // each test as well.
    void SetUp() override { (void)Local<>("RequestResetCreationData", &R::RequestResetCreationData); }

    // The one answer of a local request: none inside the request function,
    // then exactly one at the next pump tick, on this thread, under `tag`.
    template <class... Values, class Request>
    std::tuple<RequestStatus, Values...> Local(std::string_view tag, Request request) {
        // Has to outlive the tick below, as the queued callback records into it.
        CallbackRecorder<RequestStatus, Values...> recorder;
        request(recorder.Callback());
        // A caller may rely on its callback not running before the request function returns, so an
        // answer at this point is an error.
        EXPECT_EQ(recorder.Count(), 0u) << tag << " answered inside the request function";
        // A single tick must be enough; a local request that needed two would fail the count
        // below.
        loop.Pump().Tick();
        const auto calls = recorder.Calls();
        EXPECT_EQ(calls.size(), 1u) << tag;
        // The function returns a value, so a fatal ASSERT cannot be used in it. After the failed
        // count above, this return keeps calls[0] from reading an empty list.
        if (calls.empty()) return {};
        EXPECT_EQ(calls[0].thread, std::this_thread::get_id()) << tag;
        // The status carries the name of its request; this catches a request that answers under
        // another one's name.
        EXPECT_EQ(CallerOf(std::get<0>(calls[0].arguments)), tag);
        return calls[0].arguments;
    }
    // Returns the numeric code alone, 200 for a stored colour and 403 for a refused one, so a test
    // can compare it in one line.
    int SetColor(Mode mode, std::string color) {
        return Code(std::get<0>(Local<>("RequestSetColor", [mode, &color](R::StatusCallback callback) {
            R::RequestSetColor(mode, color, callback);
        })));
    }
    std::vector<std::string> Colors() {
        return Listed(std::get<1>(Local<std::shared_ptr<std::vector<std::string>>>("RequestGetColors", &R::RequestGetColors)));
    }
    std::vector<R::Jersey> Jerseys() {
        return Listed(std::get<1>(
            Local<std::shared_ptr<std::vector<R::Jersey>>>("RequestGetSelectableJerseys", &R::RequestGetSelectableJerseys)));
    }

    test_kit::client_data::HeadlessLoop loop;
};

// ---------------------------------------------------------------------------
// The creation data.

TEST_F(ClubCreationTest, EveryCreationDataOfTheRunStartsWithTheSameCombination) {
    // Reads the index the process has already fixed, so the test holds whatever second the run
    // started in.
    const auto& combination = TeamCreationData::DefaultCombinations.at(TeamCreationData::randomIndex());
    const std::vector<std::string> expected{std::string(combination.Primary), std::string(combination.Secondary),
                                            std::string(combination.Tertiary)};
    EXPECT_EQ(ColorsOf(OnboardingManager::TeamCreationData()), expected);
    // A newly built object must match the stored one: the combination is drawn once per run and
    // not once per object.
    EXPECT_EQ(ColorsOf(TeamCreationData()), expected);
    // An ASSERT, because without a stored change the comparison after the reset would prove
    // nothing.
    ASSERT_EQ(SetColor(Mode::PRIMARY, "3D1E5D"), 200);
    (void)Local<>("RequestResetCreationData", &R::RequestResetCreationData);
    EXPECT_EQ(Colors(), expected);
}

TEST_F(ClubCreationTest, AResetBringsEveryOtherFieldBackToItsDefault) {
    (void)Local<>("RequestSetTeamName", [](R::StatusCallback c) { R::RequestSetTeamName("Reds", c); });
    (void)Local<>("RequestSetJerseyPattern", [](R::StatusCallback c) { R::RequestSetJerseyPattern(Pattern::PATTERN_3, c); });
    (void)Local<>("RequestSetEmblemShape", [](R::StatusCallback c) { R::RequestSetEmblemShape(Shape::SHAPE_2, c); });
    (void)Local<>("RequestSetEmblemSymbol", [](R::StatusCallback c) { R::RequestSetEmblemSymbol(Symbol::SYMBOL_5, c); });
    (void)Local<>("RequestSetNationality", [](R::StatusCallback c) { R::RequestSetNationality(Nationality::SCOTLAND, c); });
    // Shows that the values really were stored; otherwise the checks after the reset would pass
    // even if the setters did nothing.
    EXPECT_EQ(std::get<1>(Local<std::optional<std::string>>("RequestTeamName", &R::RequestTeamName)), "Reds");
    EXPECT_EQ(std::get<1>(Local<Nationality>("RequestGetNationality", &R::RequestGetNationality)), Nationality::SCOTLAND);

    (void)Local<>("RequestResetCreationData", &R::RequestResetCreationData);
    // Read directly from the manager, so the fields are checked apart from the requests that would
    // answer them.
    const TeamCreationData data = OnboardingManager::TeamCreationData();
    EXPECT_EQ(data.TeamName, std::nullopt);
    EXPECT_EQ(data.JerseyPattern, Pattern::DEFAULT);
    EXPECT_EQ(data.Shape, Shape::DEFAULT);
    EXPECT_EQ(data.Symbol, Symbol::DEFAULT);
    // The nation goes back to a real country, while pattern, shape and symbol go back to their
    // DEFAULT member.
    EXPECT_EQ(data.Nation, Nationality::ENGLAND);
    EXPECT_EQ(std::get<1>(Local<std::optional<std::string>>("RequestTeamName", &R::RequestTeamName)), std::nullopt);
    EXPECT_EQ(std::get<1>(Local<Nationality>("RequestGetNationality", &R::RequestGetNationality)), Nationality::ENGLAND);
}

// Uses no fixture since it reads only the constant tables. A default colour outside the palette
// could never be chosen again by hand, as RequestSetColor would refuse it with 403.
TEST(TeamCreationDataTable, EveryDefaultColourIsInThePalette) {
    for (const auto& combination : TeamCreationData::DefaultCombinations) {
        EXPECT_TRUE(InPalette(combination.Primary)) << combination.Primary;
        EXPECT_TRUE(InPalette(combination.Secondary)) << combination.Secondary;
        EXPECT_TRUE(InPalette(combination.Tertiary)) << combination.Tertiary;
    }
}

// ---------------------------------------------------------------------------
// Colours.

TEST_F(ClubCreationTest, OnlyAPaletteTextWrittenExactlyIsStored) {
    // A value past the three slots, to show what the requests do with a mode that names no slot.
    const Mode outside = static_cast<Mode>(3);
    const struct {
        const char* name;
        Mode mode;
        std::string color;
        int code;
        std::optional<std::size_t> storedAt;  // none: the three colours unchanged
    } rows[] = {
        {"a palette colour", Mode::SECONDARY, "6C4BB2", 200, 1},
        {"in lower case", Mode::PRIMARY, "6c4bb2", 403, std::nullopt},
        {"with a leading #", Mode::TERTIARY, "#6C4BB2", 403, std::nullopt},
        {"a slot outside the three", outside, "6C4BB2", 200, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        (void)Local<>("RequestResetCreationData", &R::RequestResetCreationData);
        // Taken after the reset and before the change, so each row is compared with its own
        // starting colours and not with what the row before left behind.
        std::vector<std::string> expected = Colors();
        // The first row replaces index 1, the secondary colour, with "6C4BB2" and expects the
        // other two unchanged. The rows without an index expect all three unchanged.
        if (row.storedAt) expected[*row.storedAt] = row.color;
        // The last row answers 200 although nothing is stored, because the check looks at the
        // colour and not at the slot.
        EXPECT_EQ(SetColor(row.mode, row.color), row.code);
        EXPECT_EQ(Colors(), expected);
    }
    // Reading a slot outside the three succeeds too and gives an empty text.
    EXPECT_EQ(std::get<1>(Local<std::string>("RequestGetColor", [outside](R::ColorCallback c) {
                  R::RequestGetColor(outside, c);
              })),
              "");
    ASSERT_EQ(SetColor(Mode::TERTIARY, "FFC432"), 200);
    EXPECT_EQ(std::get<1>(Local<std::string>("RequestGetColor", [](R::ColorCallback c) {
                  R::RequestGetColor(Mode::TERTIARY, c);
              })),
              "FFC432");
    // Index 2 of the list and the single tertiary colour must agree.
    EXPECT_EQ(Colors().at(2), "FFC432");
}

TEST_F(ClubCreationTest, TheSelectableColoursAreThePaletteInOrder) {
    const auto [status, colors] =
        Local<std::shared_ptr<std::vector<std::string>>>("RequestGetSelectableColors", &R::RequestGetSelectableColors);
    EXPECT_EQ(Code(status), 200);
    const std::vector<std::string> listed = Listed(colors);
    // The size and three entries are written out because the full comparison below uses the same
    // table as the request and would pass with any content.
    ASSERT_EQ(listed.size(), 28u);
    EXPECT_EQ(listed.front(), "044D2D");
    EXPECT_EQ(listed[13], "6C4BB2");
    EXPECT_EQ(listed.back(), "FFFFFF");
    EXPECT_EQ(listed, Palette());
}

// ---------------------------------------------------------------------------
// The choices on offer.

TEST_F(ClubCreationTest, TheSelectableJerseysAreTheFourPatternsInTheRunsOrder) {
    // Three different colours, so that two swapped slots would show.
    ASSERT_EQ(SetColor(Mode::PRIMARY, "3D1E5D"), 200);
    ASSERT_EQ(SetColor(Mode::SECONDARY, "FFAE72"), 200);
    ASSERT_EQ(SetColor(Mode::TERTIARY, "7C7C7C"), 200);
    const std::vector<R::Jersey> first = Jerseys();
    ASSERT_EQ(first.size(), 4u);
    std::vector<Pattern> patterns;
    for (const R::Jersey& jersey : first) {
        patterns.push_back(jersey.JerseyPattern);
        EXPECT_EQ(jersey, R::Jersey(jersey.JerseyPattern, "3D1E5D", "FFAE72", "7C7C7C"));
    }
    // Checks the set without the order, which depends on the second at which the seed was fixed;
    // the order is worked out further down.
    EXPECT_THAT(patterns, ::testing::UnorderedElementsAre(Pattern::PATTERN_1, Pattern::PATTERN_2, Pattern::PATTERN_3,
                                                          Pattern::PATTERN_4));
    EXPECT_EQ(Jerseys(), first) << "the same order on every call of the run";

    // One key per pattern in member order from the run's seed, sorted.
    common::random::SeededRandomSource source(R::jerseyOrderSeed());
    // Repeats the request's steps: a new source from the same seed, the same bounds and one draw
    // per pattern in enum order. DEFAULT gets no draw here either, or the keys would no longer
    // match.
    std::vector<std::pair<std::int64_t, Pattern>> keyed;
    for (const Pattern pattern : {Pattern::PATTERN_1, Pattern::PATTERN_2, Pattern::PATTERN_3, Pattern::PATTERN_4}) {
        keyed.emplace_back(source.NextInRange(0, std::numeric_limits<std::int32_t>::max()), pattern);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Pattern> expected;
    for (const auto& [key, pattern] : keyed) expected.push_back(pattern);
    EXPECT_EQ(patterns, expected);
}

TEST_F(ClubCreationTest, TheSelectableEmblemsVaryOneMemberAndTakeTheFirstTwoColours) {
    ASSERT_EQ(SetColor(Mode::PRIMARY, "790935"), 200);
    ASSERT_EQ(SetColor(Mode::SECONDARY, "C1FFDD"), 200);
    // Set as well so that the emblem checks run with a tertiary colour present, which must not
    // turn up in them.
    ASSERT_EQ(SetColor(Mode::TERTIARY, "DCDCDC"), 200);
    (void)Local<>("RequestSetEmblemShape", [](R::StatusCallback c) { R::RequestSetEmblemShape(Shape::SHAPE_4, c); });
    (void)Local<>("RequestSetEmblemSymbol", [](R::StatusCallback c) { R::RequestSetEmblemSymbol(Symbol::SYMBOL_9, c); });

    const auto shapes = Listed(std::get<1>(Local<std::shared_ptr<std::vector<R::Emblem>>>(
        "RequestGetSelectableEmblemShapes", &R::RequestGetSelectableEmblemShapes)));
    ASSERT_EQ(shapes.size(), 9u);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Index 0 stands for shape value 1, up to index 8 for value 9, as DEFAULT is left out. The
        // symbol is DEFAULT although SYMBOL_9 is stored.
        EXPECT_EQ(shapes[i], R::Emblem(static_cast<Shape>(i + 1), Symbol::DEFAULT, "790935", "C1FFDD"));
    }
    const auto symbols = Listed(std::get<1>(Local<std::shared_ptr<std::vector<R::Emblem>>>(
        "RequestGetSelectableEmblemSymbols", &R::RequestGetSelectableEmblemSymbols)));
    ASSERT_EQ(symbols.size(), 71u);
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        // Here the stored SHAPE_4 stays and only the symbol runs, from value 1 at index 0 to value
        // 71 at index 70.
        EXPECT_EQ(symbols[i], R::Emblem(Shape::SHAPE_4, static_cast<Symbol>(i + 1), "790935", "C1FFDD"));
    }

    // The chosen emblem, unlike the lists, combines the stored shape with the stored symbol.
    EXPECT_EQ(std::get<1>(Local<R::Emblem>("RequestGetEmblem", &R::RequestGetEmblem)),
              R::Emblem(Shape::SHAPE_4, Symbol::SYMBOL_9, "790935", "C1FFDD"));
    (void)Local<>("RequestSetJerseyPattern", [](R::StatusCallback c) { R::RequestSetJerseyPattern(Pattern::PATTERN_2, c); });
    // With the same stored colours, the jersey does carry the third one.
    EXPECT_EQ(std::get<1>(Local<R::Jersey>("RequestGetJersey", &R::RequestGetJersey)),
              R::Jersey(Pattern::PATTERN_2, "790935", "C1FFDD", "DCDCDC"));
}

// ---------------------------------------------------------------------------
// The seeds: the seconds of the clock at the first use. Each row runs in a
// process of its own, where nothing has used the creation data yet.

// What the first use at `second` gives, checked in a process of its own.
bool FirstUseAt(int second) {
    // The clock must be in place before anything touches the creation data, as the first use fixes
    // both seeds for good.
    platform::time::ManualClock clock(
        platform::time::DateTime::FromCivil(2024, 5, 6, 7, 8, second, 0, platform::time::DateTimeKind::Utc));
    platform::time::ScopedClockOverride use(clock);
    common::random::SeededRandomSource source(second);
    // Draws the index from a separate source, so the expected combination is known before the code
    // under test picks its own.
    const auto index = static_cast<std::int32_t>(source.NextInRange(0, 7));
    const auto& combination = TeamCreationData::DefaultCombinations.at(static_cast<std::size_t>(index));
    const std::vector<std::string> expected{std::string(combination.Primary), std::string(combination.Secondary),
                                            std::string(combination.Tertiary)};
    // The first use of both seeds in this process, with the clock still at the given second.
    bool same = ColorsOf(OnboardingManager::TeamCreationData()) == expected && R::jerseyOrderSeed() == second;
    // Later seconds change nothing for the run.
    clock.Advance(platform::time::TimeSpan::FromSeconds(7));
    // Builds new creation data at a different second: 0 becomes 7, 23 becomes 30, and 59 runs over
    // into the next minute as 6. A seed read again would show in the comparison below.
    OnboardingManager::Reset();
    return same && TeamCreationData::randomIndex() == index && R::jerseyOrderSeed() == second &&
           ColorsOf(OnboardingManager::TeamCreationData()) == expected;
}

TEST(TeamCreationSeed, TheClockSecondAtFirstUseFixesTheCombinationAndTheJerseyOrderForTheRun) {
    // This style starts the test program anew for each death test. A plain fork would inherit the
    // seeds that earlier tests have already fixed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The two ends of the range of seconds and one value between them.
    for (const int second : {0, 23, 59}) {
        SCOPED_TRACE(second);
        // The result travels as the exit code, as a failed expectation inside the child process
        // would not be counted in the parent.
        EXPECT_EXIT(std::exit(FirstUseAt(second) ? 0 : 1), ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace
}  // namespace client_data::onboarding::test
