// The market filter: its steps from a fresh filter (sort, paging, the page
// reset of every setter, skills, clearing), independent copies, the reset at
// a logout's clear-all pass, the wire request it gives, and the features the
// viewer's transfer facility unlocks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/club/club_manager.h"
#include "client_data/transfer/filter/filter_data_container.h"
#include "client_data/transfer/filter/transfer_filter_requests.h"
#include "common/json/serializer.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/time/server_time.h"
#include "testing/client_data/headless_loop.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/club_config.h"

namespace client_data::transfer {
namespace {

using Requests = TransferFilterRequests;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using test_kit::http::Reply;
namespace kit = test_kit::player_data;

// Prints the ends as stored, so a reversed range shows up as 30:20 instead of being hidden.
std::string RangeText(const VKDRange& range) { return std::to_string(range.Min) + ":" + std::to_string(range.Max); }

// Every field and both computed values in one line.
std::string Describe(const FilterDataContainer& filter) {
    // Skills are joined with a comma before each one but the first, and enums are printed as their
    // numbers. The expected texts in the tests depend on this exact layout, so a changed field
    // order or label means changing them too.
    std::string skills;
    for (const auto& [skill, range] : *filter.Skills) {
        skills += (skills.empty() ? "" : ",") + std::to_string(static_cast<int>(skill)) + "=" + RangeText(range);
    }
    // "page" is the stored index counted from 0, "shown" the number counted from 1: index 2 reads
    // "page2 of3 shown3". Without matches the text still says "shown1", although "of" is 0.
    return std::string(filter.Ascending ? "asc" : "desc") + " sort" + std::to_string(static_cast<int>(filter.Sort)) +
           " type" + std::to_string(static_cast<int>(filter.TypeFilter)) + " avg" + RangeText(filter.AverageSkillRange) +
           "/" + RangeText(filter.AverageSkillRangeLimit) + " age" + RangeText(filter.AgeRange) + "/" +
           RangeText(filter.AgeRangeLimit) + " pos" + std::to_string(static_cast<int>(filter.PlayingPosition)) +
           " role" + std::to_string(static_cast<int>(filter.Role)) + " {" + skills + "} page" +
           std::to_string(filter.Page) + " of" + std::to_string(filter.TotalPages()) + " shown" +
           std::to_string(filter.CurrentPage()) + " n" + std::to_string(filter.TotalAuctions);
}

// Describes a default-constructed filter. A changed default or a changed layout in Describe has to
// be carried over here.
const std::string FRESH = "asc sort2 type0 avg12:99/12:99 age15:50/15:50 pos0 role0 {} page0 of0 shown1 n0";

// Each step starts from the filter the step before left behind, so steps cannot be reordered or
// dropped alone. The first one expects an untouched filter, so nothing in the process may have
// changed it before this test runs.
TEST(TransferFilterTest, StepsFromAFreshFilter) {
    struct Step {
        const char* name;
        std::function<void()> act;
        std::string expected;
    };
    // The paging steps use ten matches a page. 25 matches make 3 pages, so two steps reach index 2
    // and a third stays there. 30 still make 3 pages, and 31 make 4, which lets one more step
    // reach index 3. The clearing step first moves to page 1, so that the page0 it expects is the
    // work of the clearing.
    const std::vector<Step> steps{
        {"fresh", [] {}, FRESH},
        {"sort on the same key flips", [] { Requests::RequestSetSort(TransferSorting::END_TIME); },
         "desc sort2 type0 avg12:99/12:99 age15:50/15:50 pos0 role0 {} page0 of0 shown1 n0"},
        {"average skill: highest first", [] { Requests::RequestSetSort(TransferSorting::AVERAGE_SKILL); },
         "desc sort3 type0 avg12:99/12:99 age15:50/15:50 pos0 role0 {} page0 of0 shown1 n0"},
        {"age: lowest first", [] { Requests::RequestSetSort(TransferSorting::AGE); },
         "asc sort5 type0 avg12:99/12:99 age15:50/15:50 pos0 role0 {} page0 of0 shown1 n0"},
        {"next page without matches", [] { Requests::RequestNextPage(); },
         "asc sort5 type0 avg12:99/12:99 age15:50/15:50 pos0 role0 {} page0 of0 shown1 n0"},
        {"25 matches", [] { Requests::SetTotalAuctions(25); },
         "asc sort5 type0 avg12:99/12:99 age15:50/15:50 pos0 role0 {} page0 of3 shown1 n25"},
        {"two pages on", [] { Requests::RequestNextPage(); Requests::RequestNextPage(); },
         "asc sort5 type0 avg12:99/12:99 age15:50/15:50 pos0 role0 {} page2 of3 shown3 n25"},
        {"past the last page", [] { Requests::RequestNextPage(); },
         "asc sort5 type0 avg12:99/12:99 age15:50/15:50 pos0 role0 {} page2 of3 shown3 n25"},
        {"a sort keeps the page", [] { Requests::RequestSetSort(TransferSorting::LAST_BID_PRICE); },
         "asc sort0 type0 avg12:99/12:99 age15:50/15:50 pos0 role0 {} page2 of3 shown3 n25"},
        {"30 matches", [] { Requests::SetTotalAuctions(30); },
         "asc sort0 type0 avg12:99/12:99 age15:50/15:50 pos0 role0 {} page2 of3 shown3 n30"},
        {"31 matches, one page on", [] { Requests::SetTotalAuctions(31); Requests::RequestNextPage(); },
         "asc sort0 type0 avg12:99/12:99 age15:50/15:50 pos0 role0 {} page3 of4 shown4 n31"},
        {"a skill orders its values and resets the page", [] { Requests::RequestSetSkill(SkillType::PASSING, 80, 60); },
         "asc sort0 type0 avg12:99/12:99 age15:50/15:50 pos0 role0 {" + std::to_string(static_cast<int>(SkillType::PASSING)) +
             "=60:80} page0 of4 shown1 n31"},
        {"an age range is kept as given", [] { Requests::RequestSetAgeRange(30, 20); },
         "asc sort0 type0 avg12:99/12:99 age30:20/15:50 pos0 role0 {" + std::to_string(static_cast<int>(SkillType::PASSING)) +
             "=60:80} page0 of4 shown1 n31"},
        {"descending last bid price", [] { Requests::RequestSetSort(TransferSorting::LAST_BID_PRICE); },
         "desc sort0 type0 avg12:99/12:99 age30:20/15:50 pos0 role0 {" + std::to_string(static_cast<int>(SkillType::PASSING)) +
             "=60:80} page0 of4 shown1 n31"},
        {"clearing keeps key and direction", [] { Requests::RequestNextPage(); Requests::RequestClearFilters(); },
         "desc sort0 type0 avg12:99/12:99 age15:50/15:50 pos0 role0 {} page0 of0 shown1 n0"},
        {"previous page on the first", [] { Requests::RequestPreviousPage(); },
         "desc sort0 type0 avg12:99/12:99 age15:50/15:50 pos0 role0 {} page0 of0 shown1 n0"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // Comparing the full text also catches a call that changes a field it should leave alone.
        EXPECT_EQ(Describe(Requests::CurrentFilter()), step.expected);
    }
}

// Checks the rounding up of the page count and the clamping of the page index at both ends,
// including no matches and the largest 32-bit count.
TEST(TransferFilterTest, PagingStopsAtBothEnds) {
    struct Row {
        std::int32_t matches;
        std::int32_t pages;
    };
    // 30 and 31 lie on either side of a page boundary. 2147483647 is the largest std::int32_t,
    // where adding 9 before dividing by 10 in that type would overflow; the expected 214748365 is
    // the quotient rounded up.
    for (const Row& row : {Row{25, 3}, Row{30, 3}, Row{31, 4}, Row{0, 0}, Row{2147483647, 214748365}}) {
        SCOPED_TRACE(row.matches);
        // The filter is shared by the whole process, so the row puts the page in a known place
        // before it counts steps.
        Requests::ResetPage();
        Requests::SetTotalAuctions(row.matches);
        EXPECT_EQ(Requests::CurrentFilter().TotalPages(), row.pages);
        // Six steps are more than the small counts allow: 3 pages stop at index 2 and 4 pages at
        // index 3. No pages stay at 0, and the largest count really arrives at 6.
        for (int i = 0; i < 6; ++i) Requests::RequestNextPage();
        EXPECT_EQ(Requests::CurrentFilter().Page, std::max(0, std::min(row.pages - 1, 6)));
        // Eight steps back are more than the six forward, so the last ones run against the lower
        // end.
        for (int i = 0; i < 8; ++i) Requests::RequestPreviousPage();
        EXPECT_EQ(Requests::CurrentFilter().Page, 0);
    }
}

// Puts the filter on page 3 before each call and looks at where the call leaves it. Rows expecting
// 0 prove the reset; the rows for sort and match count expect the page to stay at 3.
TEST(TransferFilterTest, EverySetterButSortSendsTheUserBackToTheFirstPage) {
    struct Row {
        const char* name;
        std::function<void()> set;
        std::int32_t page;
    };
    // The order of the skill rows counts: STAMINA is set, then removed while held, and PASSING is
    // then removed while absent. That last row shows that the page goes back even when the skill
    // map does not change.
    const std::vector<Row> rows{
        {"role", [] { Requests::RequestSetRole(PlayerRole::DEFENDER); }, 0},
        {"position", [] { Requests::RequestSetPlayingPosition(SidedPlayingPosition::GOALKEEPER); }, 0},
        {"age", [] { Requests::RequestSetAgeRange(18, 20); }, 0},
        {"average skill", [] { Requests::RequestSetAverageSkillRange(50, 40); }, 0},
        {"type", [] { Requests::RequestSetType(TransferTypeFilter::BUY_NOW); }, 0},
        {"skill", [] { Requests::RequestSetSkill(SkillType::STAMINA, 1, 2); }, 0},
        {"removing a held skill", [] { Requests::RequestRemoveSkill(SkillType::STAMINA); }, 0},
        {"removing an absent skill", [] { Requests::RequestRemoveSkill(SkillType::PASSING); }, 0},
        {"reset", [] { Requests::ResetPage(); }, 0},
        {"sort", [] { Requests::RequestSetSort(TransferSorting::BID_COUNT); }, 3},
        {"match count", [] { Requests::SetTotalAuctions(45); }, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The count comes before the steps, since RequestNextPage clamps to it: 40 matches make 4
        // pages, so three steps reach index 3, the last one.
        Requests::SetTotalAuctions(40);
        Requests::ResetPage();
        for (int i = 0; i < 3; ++i) Requests::RequestNextPage();
        // An assertion that stops the test, because a wrong starting page would make the check
        // after the call meaningless.
        ASSERT_EQ(Requests::CurrentFilter().Page, 3);
        row.set();
        EXPECT_EQ(Requests::CurrentFilter().Page, row.page);
    }
    // The values set by the rows have piled up in the one filter, since sorting, paging and
    // counting leave them alone. Skills is empty again because the only skill added was also
    // removed.
    const FilterDataContainer set = Requests::CurrentFilter();
    EXPECT_EQ(set.AverageSkillRange.Min, 50) << "reversed ends are kept";
    EXPECT_EQ(set.AverageSkillRange.Max, 40);
    EXPECT_EQ(set.PlayingPosition, SidedPlayingPosition::GOALKEEPER);
    EXPECT_EQ(set.Role, PlayerRole::DEFENDER);
    EXPECT_EQ(set.TypeFilter, TransferTypeFilter::BUY_NOW);
    EXPECT_TRUE(set.Skills->empty());
}

// Takes one copy through CurrentFilter and one through the callback, changes the shared filter,
// and checks that neither copy follows. Afterwards the registry's pass has to bring back the fresh
// state.
TEST(TransferFilterTest, CopiesAreIndependentAndALogoutsClearingGivesAFreshFilter) {
    Requests::RequestSetSkill(SkillType::PASSING, 60, 80);
    Requests::RequestSetRole(PlayerRole::ATTACKER);
    const FilterDataContainer before = Requests::CurrentFilter();
    // Holding the pointer keeps the map alive, so the later comparison proves that the copy still
    // refers to this very map.
    const auto skillsBefore = before.Skills;
    FilterDataContainer handed;
    // Capturing `handed` by reference works because the callback has finished when the call
    // returns. An answer queued for later would leave `handed` at its defaults and fail the next
    // check.
    Requests::RequestGetFilters([&handed](FilterDataContainer filter) { handed = std::move(filter); });
    EXPECT_EQ(Describe(handed), Describe(before)) << "called back at once";
    // An empty callback has to be ignored; calling an empty std::function would throw
    // std::bad_function_call.
    Requests::RequestGetFilters({});

    // One call replaces the range of a held skill and the next adds a new skill, so both kinds of
    // map change are tried against the copies handed out earlier.
    Requests::RequestSetSkill(SkillType::PASSING, 10, 20);
    Requests::RequestSetSkill(SkillType::STAMINA, 10, 20);
    Requests::RequestSetRole(PlayerRole::DEFENDER);
    EXPECT_EQ(before.Skills, skillsBefore);
    EXPECT_EQ(before.Skills->size(), 1u);
    EXPECT_EQ(before.Skills->at(SkillType::PASSING), (VKDRange{60, 80})) << "a copy handed out never changes";
    EXPECT_EQ(before.Role, PlayerRole::ATTACKER);
    EXPECT_EQ(Describe(handed), Describe(before));

    // A count other than 0 is needed here, or the n0 in FRESH would prove nothing about the
    // clearing.
    Requests::SetTotalAuctions(12);
    // Reaches the filter because its first use, earlier in this test at the latest, registered it.
    network::cache::registry::CacheManager::ClearAllCaches();
    EXPECT_EQ(Describe(Requests::CurrentFilter()), FRESH);
    EXPECT_EQ(Describe(FilterDataContainer()), FRESH);
}

// Pins down what Copied carries over and what it does not, which both the logout reset and
// RequestClearFilters build on.
TEST(TransferFilterTest, TheFreshCopyOrdersRangesOwnsItsSkillsAndForgetsTheMatchCount) {
    FilterDataContainer source;
    // The ends are assigned one by one because the two-value constructor would order them itself,
    // and the check below would then say nothing about Copied.
    source.AgeRange = VKDRange();
    source.AgeRange.Min = 30;
    source.AgeRange.Max = 20;
    source.AverageSkillRangeLimit.Min = 90;
    source.AverageSkillRangeLimit.Max = 10;
    source.Skills = std::make_shared<const SkillRanges>(SkillRanges{{SkillType::PASSING, VKDRange{1, 2}}});
    source.Page = 4;
    source.TotalAuctions = 99;
    const FilterDataContainer copy = FilterDataContainer::Copied(source);
    EXPECT_EQ(copy.AgeRange, (VKDRange{20, 30}));
    EXPECT_EQ(copy.AgeRange.Min, 20);
    EXPECT_EQ(copy.AverageSkillRangeLimit.Min, 10);
    // Different pointers with equal contents: the copy has its own map with the same skills in it.
    EXPECT_NE(copy.Skills, source.Skills);
    EXPECT_EQ(*copy.Skills, *source.Skills);
    // Page is carried over while the match count drops from 99 to 0. A reset therefore lands on
    // the first page only because the default filter's Page is 0.
    EXPECT_EQ(copy.Page, 4);
    EXPECT_EQ(copy.TotalAuctions, 0);
}

// ---------------------------------------------------------------------------
// The wire request.

TEST(TransferFilterTest, AsRequestSendsPositionsPageAndSkillsButNoLimitsOrCount) {
    struct Row {
        const char* name;
        SidedPlayingPosition position;
        PlayerRole role;
        // The JSON array expected for the positions, written as the serializer prints it.
        std::string positions;
    };
    // In the first row the role is set as well, yet only the one position is sent. DEFAULT stands
    // for no choice: without a position the role expands to its list, and without either the list
    // is empty, not left out.
    const std::vector<Row> rows{
        {"a position wins over a role", SidedPlayingPosition::LEFT_WING_BACK, PlayerRole::MIDFIELDER, "[12]"},
        {"a role alone gives its sided positions", SidedPlayingPosition::DEFAULT, PlayerRole::MIDFIELDER,
         "[2,3,4,5,6,7,8]"},
        {"neither", SidedPlayingPosition::DEFAULT, PlayerRole::DEFAULT, "[]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FilterDataContainer filter;
        filter.PlayingPosition = row.position;
        filter.Role = row.role;
        filter.Page = 2;
        // 31, 555 and 777 act as markers: they occur in no value the request should carry, so
        // finding one in the JSON means a field leaked. Other values set here must not contain
        // these digits.
        filter.TotalAuctions = 31;
        filter.Ascending = false;
        filter.Sort = TransferSorting::AGE;
        filter.TypeFilter = TransferTypeFilter::BID;
        filter.AgeRange.Min = 30;
        filter.AgeRange.Max = 20;
        filter.AgeRangeLimit = VKDRange{2, 555};
        filter.AverageSkillRangeLimit = VKDRange{1, 777};
        // PASSING is listed first, but the request is expected to start with STAMINA: the order
        // comes from the map, not from this list.
        filter.Skills = std::make_shared<const SkillRanges>(
            SkillRanges{{SkillType::PASSING, VKDRange{60, 80}}, {SkillType::STAMINA, VKDRange{1, 5}}});
        const auto request = filter.AsRequest();
        ASSERT_NE(request, nullptr);
        // Stops the test on a null page, which the next lines dereference.
        ASSERT_NE(request->Page, nullptr);
        // The request carries the page size of 10 and the index counted from 0, exactly as the
        // filter stores it.
        EXPECT_EQ(request->Page->Count, 10);
        EXPECT_EQ(request->Page->Page, 2);
        ASSERT_EQ(request->Skills->size(), 2u);
        EXPECT_EQ(request->Skills->at(0)->Skill, SkillType::STAMINA);
        EXPECT_EQ(request->Skills->at(1)->Range->Min, 60);
        EXPECT_EQ(request->Skills->at(1)->Range->Max, 80);
        EXPECT_EQ(request->AgeRange->Min, 30);
        EXPECT_EQ(request->AgeRange->Max, 20) << "sent as given";
        const std::string json = common::json::Serializer::Serialize(*request);
        EXPECT_THAT(json, HasSubstr(":" + row.positions)) << json;
        // These are the default ends of the range itself; the limit range set above has 1 and 777.
        EXPECT_THAT(json, HasSubstr("\"averageskillrange\":{\"min\":12,\"max\":99}"));
        EXPECT_THAT(json, ::testing::Not(HasSubstr("31"))) << "no match count";
        EXPECT_THAT(json, ::testing::Not(HasSubstr("555"))) << "no limit range";
        EXPECT_THAT(json, ::testing::Not(HasSubstr("777"))) << "no limit range";
    }
    // A default filter still sends a skill list, an empty one and not a null pointer, since the
    // check dereferences it.
    const auto plain = FilterDataContainer().AsRequest();
    EXPECT_TRUE(plain->Skills->empty());
    EXPECT_TRUE(plain->Ascending);
}

// ---------------------------------------------------------------------------
// The enabled features.

class EnabledFiltersTest : public kit::CachedDataTest {
protected:
    // The signed-in id is held statically, so it would otherwise carry over into the next test.
    void TearDown() override {
        callbacks::MyIdentifier::Clear();
        CachedDataTest::TearDown();
    }
    // The answer is queued and not given inside the call, which is why AnswerOf needs the loop.
    std::tuple<RequestStatus, TransferUpgradeFeatures> Ask() {
        return test_kit::client_data::AnswerOf<RequestStatus, TransferUpgradeFeatures>(
            loop, [](auto callback) { Requests::RequestGetEnabledFilters(callback); });
    }
    test_kit::client_data::HeadlessLoop loop;
};

// Two replies decide each row: the club configuration from `config` and the club record from
// `service`. Each failing row breaks just one of them, so the status expected shows which failure
// was passed on.
TEST_F(EnabledFiltersTest, TheViewersFacilityLevelGivesItsFeaturesAndFailuresGiveNoList) {
    using Feature = TransferUpgradeFeature;
    struct Row {
        const char* name;
        bool configServed;
        std::optional<std::uint32_t> level;  // none: the club read fails with 503
        int status;
        std::vector<Feature> features;
        // Tells a null list from an empty one, which `features` alone could not do.
        bool list;
    };
    // Level 3 includes the feature of level 1, so unlocked features add up. In the last row the
    // club would answer with level 3, but the failed configuration decides the status.
    const std::vector<Row> rows{
        {"level 1", true, 1u, 200, {Feature::ENABLE_AGE_FILTER}, true},
        {"level 3", true, 3u, 200,
         {Feature::ENABLE_AGE_FILTER, Feature::ENABLE_BUY_NOW_FILTER, Feature::ENABLE_SPECIAL_PLAYER_LISTINGS}, true},
        {"a failed club read", true, std::nullopt, 503, {}, false},
        {"a failed configuration fetch", false, 3u, 404, {}, false},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new id per row (me0, me1 and so on) keeps a club record cached for an earlier row from
        // answering this one.
        const std::string me = Id("me" + std::to_string(index++));
        callbacks::MyIdentifier::Set(me);
        ::Config::ClubConfig::Clear();
        // Together with the Clear above, this drops the configuration and the replies of the row
        // before; otherwise the last row could still find a configuration.
        config.Service().Reset();
        if (row.configServed) kit::AnswerClub(config);
        if (row.level) {
            service.Route(kit::GetClubPath({me}),
                          kit::Answer(std::vector{kit::Club(me, {.transfer = *row.level},
                                                            network::core::time::ServerTime::UtcNow())}));
        } else {
            service.Route(kit::GetClubPath({me}), Reply{.status = 503});
        }
        const auto [status, features] = Ask();
        EXPECT_EQ(static_cast<int>(status.Code()), row.status);
        // Checked before the contents, because a failed request gives a null list that must not be
        // dereferenced.
        EXPECT_EQ(features != nullptr, row.list);
        if (features) {
            EXPECT_EQ(*features, row.features);
        }
    }
}

}  // namespace
}  // namespace client_data::transfer
