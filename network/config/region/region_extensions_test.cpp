// The region rules over one small document: every look-up as a row of one
// table, then the absent lists and elements the rules pass over.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/config/region/region_extensions.h"
#include "platform/errors/errors.h"
#include "testing/messages/message_checks.h"

namespace Config::RegionExtensions {
namespace {

using test_kit::messages::New;
using test_kit::messages::Vec;
using Level = NationalityRegionLevel;
using Levels = std::shared_ptr<NationalityRegionLevelValues>;

// Lets the tables write nationalities as plain numbers, such as 3 or 9, without naming enum
// members.
constexpr auto N = [](int n) { return static_cast<Nationality>(n); };

// The nationality list is created even when no numbers are given, so the region lists nothing but
// its list is present. A test that needs an absent list must reset the member afterwards.
Region MakeRegion(Text id, std::vector<int> nationalities) {
    return New<NationalityRegionValues>([&](auto& r) {
        r.Identifier = id;
        r.Nationalities = std::make_shared<std::vector<Nationality>>();
        for (int n : nationalities) r.Nationalities->push_back(N(n));
    });
}

// An empty vector gives an entry without regions; null regions may be passed in and are kept as
// elements.
Levels MakeLevel(Level level, std::vector<Region> regions) {
    return New<NationalityRegionLevelValues>([&](auto& l) {
        l.Level = level;
        l.NationalityRegions = Vec<Region>(regions);
    });
}

// A null array is stored as it is, which is how a test gets a document without a level list. The
// result is const, so tests that alter an entry do so before building the document.
std::shared_ptr<const RegionConfig> Document(LevelArray levels) {
    auto document = std::make_shared<RegionConfig>();
    document->RegionLevels = std::move(levels);
    return document;
}

// Entry 0: all nationalities, its first region empty. Entry 1: nationality 3
// in two regions, identifiers that differ in case. Entry 2: single regions.
// Entry 3: a second entry of the multiple level. Nationality 9 is nowhere.
std::shared_ptr<const RegionConfig> Sample() {
    // The order of entries and regions is part of the test data: the expected results below are
    // positions in these lists, so inserting or moving one shifts them.
    return Document(Vec<Levels>({
        MakeLevel(Level::ALL_NATIONALITIES, {MakeRegion("world", {}), MakeRegion("all", {3, 4, 5, 6, 7, 8})}),
        MakeLevel(Level::MULTIPLE_NATIONALITIES,
                  {MakeRegion("nordic", {3, 4}), MakeRegion("Nordic", {5}), MakeRegion("europe", {3, 6})}),
        MakeLevel(Level::SINGLE_NATIONALITY, {MakeRegion("three", {3}), MakeRegion("seven", {7})}),
        MakeLevel(Level::MULTIPLE_NATIONALITIES, {MakeRegion("late", {8}), MakeRegion(std::nullopt, {9})}),
    }));
}

// A region of the sample by (entry, position); {-1, -1} for none.
struct At {
    // The defaults mean no region, so a row writes {} where a look-up must give null.
    int entry = -1;
    int region = -1;
};

// Gives the very pointer the document holds, so comparing with it checks identity and not equal
// content. For example {2, 1} is the region "seven". Apart from the negative entry nothing is
// bounds-checked: a row must name an entry and a region that exist.
Region Resolve(const RegionConfig& document, At at) {
    if (at.entry < 0) return nullptr;
    return (*(*document.RegionLevels)[at.entry]->NationalityRegions)[at.region];
}

// A look-up of the sample and the region it must give.
struct Case {
    const char* name;
    // Takes the record as its argument, so the rows can be built before the document exists.
    std::function<Region(const RegionRecord&)> lookUp;
    At expected;
};

Case ByNationality(const char* name, int nationality, Level level, At expected) {
    // Captures by copy, since the lambda is stored in the row and runs after this function has
    // returned.
    return {name, [=](const RegionRecord& config) { return GetRegion(N(nationality), config, level); }, expected};
}
Case ByIdentifier(const char* name, Text identifier, Level level, At expected) {
    return {name,
            [=](const RegionRecord& config) { return detail::RegionWithIdentifier(identifier, level, config); },
            expected};
}

// Each row pairs a look-up with the position of its result. Nationality 3 at the multiple level is
// listed by "nordic" and "europe" in entry 1, so the answer is {1, 0}. Nationality 8 at that level
// is listed by "late" in entry 3, but the search stops at entry 1 and gives null.
TEST(RegionRules, LookUpsGiveTheDocumentsOwnRegions) {
    const std::vector<Case> cases = {
        ByNationality("in no region, all", 9, Level::ALL_NATIONALITIES, {}),
        ByNationality("in no region, multiple", 2, Level::MULTIPLE_NATIONALITIES, {}),
        ByNationality("in no region, single", 9, Level::SINGLE_NATIONALITY, {}),
        ByNationality("an empty first region passed", 3, Level::ALL_NATIONALITIES, {0, 1}),
        ByNationality("two regions, the first wins", 3, Level::MULTIPLE_NATIONALITIES, {1, 0}),
        ByNationality("a later region", 6, Level::MULTIPLE_NATIONALITIES, {1, 2}),
        ByNationality("single", 7, Level::SINGLE_NATIONALITY, {2, 1}),
        // Only the first entry of a level is read.
        ByNationality("second entry of a level unread", 8, Level::MULTIPLE_NATIONALITIES, {}),
        ByNationality("a level the document lacks", 3, static_cast<Level>(5), {}),
        ByIdentifier("found", "nordic", Level::MULTIPLE_NATIONALITIES, {1, 0}),
        ByIdentifier("case differs", "Nordic", Level::MULTIPLE_NATIONALITIES, {1, 1}),
        ByIdentifier("no case folding", "NORDIC", Level::MULTIPLE_NATIONALITIES, {}),
        ByIdentifier("of another level", "three", Level::MULTIPLE_NATIONALITIES, {}),
        ByIdentifier("second entry of a level unread", "late", Level::MULTIPLE_NATIONALITIES, {}),
        // The absent identifier sits in the second entry only.
        ByIdentifier("absent, in an unread entry", std::nullopt, Level::MULTIPLE_NATIONALITIES, {}),
        ByIdentifier("a level the document lacks", "world", static_cast<Level>(5), {}),
        ByIdentifier("empty is not absent", "", Level::ALL_NATIONALITIES, {}),
        {"all nationalities: the first region, listing nothing",
         [](const RegionRecord& config) { return AllNationalitiesRegion(config.Value1()->RegionLevels); },
         {0, 0}},
    };
    // One document serves both the look-up and Resolve. A second Sample() would hold equal regions
    // at other addresses, and the pointer comparison would fail.
    const auto document = Sample();
    for (const Case& c : cases) {
        EXPECT_EQ(c.lookUp(document), Resolve(*document, c.expected)) << c.name;
    }
}

TEST(RegionRules, AbsentIdentifiersAreEqual) {
    // The region with an empty identifier comes first on purpose: if absent and empty counted as
    // equal, the look-up would stop there and not reach the second region.
    const auto document = Document(Vec<Levels>({MakeLevel(
        Level::SINGLE_NATIONALITY, {MakeRegion("", {1}), MakeRegion(std::nullopt, {2})})}));
    EXPECT_EQ(detail::RegionWithIdentifier(std::nullopt, Level::SINGLE_NATIONALITY, document),
              (*(*document->RegionLevels)[0]->NationalityRegions)[1]);
}

// Unlike the look-ups by level, GetRegions reads both entries of the multiple level. Nationality 3
// gives "all", "nordic" and "three" for the first three entries and null for the last, whose
// regions list 8 and 9.
TEST(RegionRules, RegionsHoldOneElementPerEntry) {
    const auto document = Sample();
    // Hides the outer Case within this test, because a row here expects a list of positions rather
    // than one.
    struct Case {
        int nationality;
        std::vector<At> expected;
    };
    const std::vector<Case> cases = {
        {3, {{0, 1}, {1, 0}, {2, 0}, {}}},
        {8, {{0, 1}, {}, {}, {3, 0}}},  // a second entry of a level counts for itself
        {9, {{}, {}, {}, {3, 1}}},
        {2, {{}, {}, {}, {}}},  // in no region: all none, one per entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nationality);
        const RegionArray regions = GetRegions(N(c.nationality), document);
        ASSERT_TRUE(regions);
        // Stops the test on a size mismatch, since the loop below indexes both lists by the same
        // counter.
        ASSERT_EQ(regions->size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ((*regions)[i], Resolve(*document, c.expected[i])) << i;
        }
    }
}

TEST(RegionRules, AllNationalitiesRegionWithoutOne) {
    // The second all-nationalities entry does hold a region, so a null result shows that the
    // search stays with the first entry even when that entry has nothing to give.
    const auto noRegions = Vec<Levels>({MakeLevel(Level::ALL_NATIONALITIES, {}),
                                        MakeLevel(Level::ALL_NATIONALITIES, {MakeRegion("later", {1})})});
    EXPECT_EQ(AllNationalitiesRegion(noRegions), nullptr);
    const auto noLevel = Vec<Levels>({MakeLevel(Level::SINGLE_NATIONALITY, {MakeRegion("one", {1})})});
    EXPECT_EQ(AllNationalitiesRegion(noLevel), nullptr);
}

TEST(RegionRules, EmptyAndAbsentLevelLists) {
    // Runs the same checks on an empty list and on a null one; both must behave alike, and
    // GetRegions must still return an array.
    for (const LevelArray& levels : {Vec<Levels>({}), LevelArray()}) {
        const auto document = Document(levels);
        EXPECT_EQ(GetRegion(N(3), document, Level::ALL_NATIONALITIES), nullptr);
        EXPECT_EQ(detail::RegionWithIdentifier("world", Level::ALL_NATIONALITIES, document), nullptr);
        EXPECT_EQ(AllNationalitiesRegion(levels), nullptr);
        const RegionArray regions = GetRegions(N(3), document);
        ASSERT_TRUE(regions);
        EXPECT_TRUE(regions->empty());
    }
}

TEST(RegionRules, AbsentListsAndElementsArePassedOver) {
    auto noRegions = MakeLevel(Level::ALL_NATIONALITIES, {});
    // MakeLevel gives an empty list, so the absent one has to be set by hand; the same goes for
    // the nationalities below.
    noRegions->NationalityRegions = nullptr;
    auto noNationalities = MakeRegion("bare", {});
    noNationalities->Nationalities = nullptr;
    // Kept in a variable so the results can be compared with this exact object.
    const auto found = MakeRegion("found", {3});
    const auto document = Document(Vec<Levels>({
        noRegions,
        nullptr,
        MakeLevel(Level::MULTIPLE_NATIONALITIES, {nullptr, noNationalities, found}),
    }));
    // The level entry is found here, but it has no region list to search.
    EXPECT_EQ(GetRegion(N(3), document, Level::ALL_NATIONALITIES), nullptr);
    // The search has to step over a null entry, then a null region, then a region without a
    // nationality list before it reaches the match.
    EXPECT_EQ(GetRegion(N(3), document, Level::MULTIPLE_NATIONALITIES), found);
    EXPECT_EQ(detail::RegionWithIdentifier("found", Level::MULTIPLE_NATIONALITIES, document), found);
    EXPECT_EQ(AllNationalitiesRegion(document->RegionLevels), nullptr);
    const RegionArray regions = GetRegions(N(3), document);
    ASSERT_TRUE(regions);
    // The absent entry keeps its position, so position n stays level n.
    EXPECT_EQ(*regions, (std::vector<Region>{nullptr, nullptr, found}));
}

TEST(RegionRules, AbsentDocumentIsAnError) {
    // The record itself exists and holds a null document pointer. AllNationalitiesRegion has no
    // check here because it takes the level array and not a record.
    const RegionRecord none{std::shared_ptr<const RegionConfig>()};
    EXPECT_THROW(GetRegion(N(3), none, Level::ALL_NATIONALITIES), platform::errors::ArgumentNullError);
    EXPECT_THROW(GetRegions(N(3), none), platform::errors::ArgumentNullError);
    EXPECT_THROW(detail::RegionWithIdentifier("x", Level::ALL_NATIONALITIES, none),
                 platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace Config::RegionExtensions
