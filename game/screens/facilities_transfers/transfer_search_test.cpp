// The market's search popup over a local world and the data layer's filter
// record: the groups the facility's level unlocks, a failed features
// request, role and sub-role toggles, the sliders, the skill rows, clear
// all, buy-now only, a locked group's values in the search, and the market
// showing the new search once the popup closes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/facilities_transfers/transfer_screens_fixture.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/sliders/range_slider.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/views/transfer/filter_views.h"

namespace game::screens::facilities_transfers::test {
namespace {

using client_data::transfer::FilterDataContainer;
using Search = TransferSearchForPlayersDataController;
using Role = Search::Role;
using Position = Search::SidedPlayingPosition;
using SkillType = client_data::transfer::SkillType;
using Sorting = client_data::transfer::TransferSorting;
using TypeFilter = client_data::transfer::TransferTypeFilter;

// Taken anew on each call, so a check after a press sees the filter as that press left it.
// ClearAllKeepsTheSortAndRestoresTheRest keeps one copy instead, since it compares many fields of
// the same moment.
FilterDataContainer Filter() { return TransferFilterRequests::CurrentFilter(); }

// Drives the popup through its own controls and checks two sides: what the scene shows and what
// the shared filter record holds.
class TransferSearchTest : public TransferScreensTest {
public:
    // Opens the popup over whatever is already up. Most tests open it alone; the market test at
    // the end opens the market first.
    void OpenSearch() { Open(SceneType::TRANSFER_SEARCH_FOR_PLAYERS); }
    // The field order matters: ShownGroups and the level table below both fill this by position,
    // as age, skills, buy-now.
    struct Groups {
        bool age;
        bool skills;
        bool buyNow;
    };
    Groups ShownGroups() {
        return {Shown(std::string(kSearch) + "AgeContainer"), Shown(std::string(kSearch) + "SkillContainer"),
                Shown(std::string(kSearch) + "BuyNowContainer")};
    }
    // Presses a toggle as the user does.
    void Press(const Search::Toggle& toggle) {
        // A failed ASSERT leaves only this helper, not the test that called it, so later checks
        // still run and may fail in turn.
        ASSERT_TRUE(toggle->Button()->Object().GetComponent<engine::Button>()->Click());
        Settle();
    }
    // Indices into subRoleToggles, in ascending order. Visibility is asked of the hierarchy rather
    // than of the toggle alone, so the result is what the user would see.
    std::vector<std::size_t> ShownSubRoles() {
        std::vector<std::size_t> shown;
        for (std::size_t i = 0; i < Search().subRoleToggles.size(); ++i) {
            if (Search().subRoleToggles[i]->Object().IsActiveInHierarchy()) shown.push_back(i);
        }
        return shown;
    }
    // The texts of the rows the pool has handed out; rows waiting in the pool are not counted, so
    // an empty result means no skill filter is shown.
    std::vector<std::string> SkillRows() {
        std::vector<std::string> rows;
        for (auto* row : Search().SkillFilterPool().UsedPooledObjectsAsComponents<views::transfer::IndividualSkillFilter>()) {
            rows.push_back(row->Text()->Text());
        }
        return rows;
    }
};

TEST_F(TransferSearchTest, TheFacilityLevelUnlocksTheAgeSkillAndBuyNowGroups) {
    struct Case {
        std::uint32_t level;
        Groups groups;
    };
    // The samples unlock one feature a level from the second on.
    const Case cases[] = {{1, {false, false, false}}, {2, {true, false, false}}, {3, {true, true, false}},
                          {4, {true, true, true}}};
    // The popup is closed and opened again for each level, because the level has to be in place
    // before the popup loads. The trace names the level when a check fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TransferLevel(c.level);
        OpenSearch();
        const Groups shown = ShownGroups();
        EXPECT_EQ(shown.age, c.groups.age);
        EXPECT_EQ(shown.skills, c.groups.skills);
        EXPECT_EQ(shown.buyNow, c.groups.buyNow);
        // Roles and average skill do not depend on the level: they are expected at each of the
        // four, including level 1, where the other three groups are hidden.
        EXPECT_TRUE(Shown(std::string(kSearch) + "Roles"));
        EXPECT_TRUE(Shown(std::string(kSearch) + "AverageSkillArea"));
        Close();
    }
    // A locked group is an ordinary result, so none of the four openings may report a failure.
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(TransferSearchTest, AFailedFeaturesRequestKeepsTheGroupsAsTheSceneHasThem) {
    // Level 1 would hide all three groups. Finding them still active at the end therefore proves
    // that no level was applied.
    TransferLevel(1);
    world.Service().Replace("GET", "/api/club/getclub/" + world.Account(),
                            [](const tools::local_service::Request&) { return Refusal(); });
    // Without this a cached club answer could serve the popup and the refusal above would never be
    // met.
    network::cache::registry::CacheManager::ClearAllCaches();
    OpenSearch();
    EXPECT_GE(Refusals(), 1U);
    // The failed load leaves the popup hidden; its groups keep the scene's state.
    for (const char* group : {"AgeContainer", "SkillContainer", "BuyNowContainer"}) {
        // IsActiveSelf looks at the group's own flag. The popup around it is hidden here, so a
        // check of what is visible would say nothing about the groups.
        EXPECT_TRUE(Find(std::string(kSearch) + group)->IsActiveSelf()) << group;
    }
}

TEST_F(TransferSearchTest, RolesShowTheirSubRolesAndSetTheFilter) {
    OpenSearch();
    EXPECT_FALSE(Shown(std::string(kSearch) + "SubRoles")) << "all roles: no sub-roles";
    EXPECT_EQ(TextAt(std::string(kSearch) + "Roles/AllRole/Label"), Term("team/all"));

    // Role toggles are indexed by the enum's value; index 0 is the toggle for all roles.
    Press(Search().roleToggles[static_cast<std::size_t>(Role::DEFENDER)]);
    EXPECT_EQ(Filter().Role, Role::DEFENDER);
    EXPECT_EQ(Filter().PlayingPosition, Position::DEFAULT);
    EXPECT_TRUE(Shown(std::string(kSearch) + "SubRoles"));
    // Toggle 0 stands for any position within the role and is shared with the midfielders, who use
    // 1 to 7; the defenders have 8 to 12.
    EXPECT_EQ(ShownSubRoles(), (std::vector<std::size_t>{0, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(Search().subRoleToggles[0]->IsToggled());

    Press(Search().subRoleToggles[9]);
    EXPECT_EQ(Filter().PlayingPosition, Position::LEFT_FULL_BACK);

    // Pressed while LEFT_FULL_BACK is still set, to show that a new role drops the old role's
    // position. The attacker has no sub-roles, so the whole area goes away again.
    Press(Search().roleToggles[static_cast<std::size_t>(Role::ATTACKER)]);
    EXPECT_EQ(Filter().Role, Role::ATTACKER);
    EXPECT_EQ(Filter().PlayingPosition, Position::DEFAULT);
    EXPECT_FALSE(Shown(std::string(kSearch) + "SubRoles"));
}

TEST_F(TransferSearchTest, AMidfielderOnTheLeftReopensWithBothTogglesOn) {
    // The role is set before the position, the same order as in the popup, where choosing a role
    // puts the position back to DEFAULT.
    TransferFilterRequests::RequestSetRole(Role::MIDFIELDER);
    TransferFilterRequests::RequestSetPlayingPosition(Position::LEFT_MIDFIELDER);
    OpenSearch();
    EXPECT_TRUE(Search().roleToggles[static_cast<std::size_t>(Role::MIDFIELDER)]->IsToggled());
    EXPECT_FALSE(Search().roleToggles[0]->IsToggled());
    EXPECT_EQ(ShownSubRoles(), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Index 5 is the left midfielder. Toggle 0 must be off at the same time, since only one
    // position can be in the filter.
    EXPECT_TRUE(Search().subRoleToggles[5]->IsToggled());
    EXPECT_FALSE(Search().subRoleToggles[0]->IsToggled());
    EXPECT_EQ(Filter().PlayingPosition, Position::LEFT_MIDFIELDER) << "showing the filter changes nothing";
}

TEST_F(TransferSearchTest, SlidersStoreWholeValuesAndShowingThemWritesNothing) {
    TransferLevel(4);
    // A search on the second page: writing the filter would send it back to the first.
    TransferFilterRequests::SetTotalAuctions(20);
    // Pages count from 0, so one step from the first page gives the 1 checked below. If showing
    // the sliders wrote to the filter, that 1 would be 0.
    TransferFilterRequests::RequestNextPage();
    OpenSearch();
    EXPECT_EQ(Filter().Page, 1);
    EXPECT_FLOAT_EQ(Search().ageSlider->LowValue(), 15.0F);
    EXPECT_FLOAT_EQ(Search().ageSlider->HighValue(), 50.0F);
    EXPECT_FLOAT_EQ(Search().averageSkillSlider->MinLimit(), 12.0F);

    // The fractions tell cutting off from rounding: 20.7 is stored as 20, where rounding would
    // give 21. The average skill of 40.9 below becomes 40 in the same way.
    Search().ageSlider->SetValues(20.7F, 30.2F);
    EXPECT_EQ(Filter().AgeRange.Min, 20);
    EXPECT_EQ(Filter().AgeRange.Max, 30);
    // A changed range is a new search, so the page goes from 1 back to 0.
    EXPECT_EQ(Filter().Page, 0);
    Search().averageSkillSlider->SetValues(40.9F, 80.0F);
    EXPECT_EQ(Filter().AverageSkillRange.Min, 40);
    EXPECT_EQ(Filter().AverageSkillRange.Max, 80);
}

TEST_F(TransferSearchTest, ASkillRangeShowsOneRowWhoseButtonRemovesIt) {
    TransferLevel(4);
    // The row gives only the lower bound when the range runs up to 99: 70 to 99 reads as 70+.
    TransferFilterRequests::RequestSetSkill(SkillType::STAMINA, 70, 99);
    OpenSearch();
    ASSERT_EQ(SkillRows(), (std::vector<std::string>{names.GetString(SkillType::STAMINA) + " 70+"}));
    engine::SceneObject* add = Search().addSkillObject.Get();
    EXPECT_EQ(add->IndexInParent(), add->Parent()->ChildCount() - 1) << "the add button after the rows";

    auto* row = Search().SkillFilterPool().UsedPooledObjectsAsComponents<views::transfer::IndividualSkillFilter>().front();
    ASSERT_TRUE(row->Button()->Object().GetComponent<engine::Button>()->Click());
    Settle();
    // Skills stays a valid, empty collection after the last row is removed; it does not become
    // null. The filter and the row have to go together.
    EXPECT_TRUE(Filter().Skills->empty());
    EXPECT_TRUE(SkillRows().empty());
}

TEST_F(TransferSearchTest, ClearAllKeepsTheSortAndRestoresTheRest) {
    TransferFilterRequests::RequestSetSort(Sorting::LAST_BID_PRICE);
    // Asked for a second time so that the direction is part of what must survive: the checks below
    // expect the same sort, descending.
    TransferFilterRequests::RequestSetSort(Sorting::LAST_BID_PRICE);
    TransferFilterRequests::RequestSetRole(Role::DEFENDER);
    TransferFilterRequests::RequestSetPlayingPosition(Position::CENTER_BACK);
    // This and the requests around it move each field away from its default, so that a field
    // ClearAll forgot would show up.
    TransferFilterRequests::RequestSetAgeRange(20, 25);
    TransferFilterRequests::RequestSetAverageSkillRange(50, 60);
    TransferFilterRequests::RequestSetType(TypeFilter::BUY_NOW);
    TransferFilterRequests::RequestSetSkill(SkillType::STAMINA, 70, 99);
    OpenSearch();
    EXPECT_TRUE(Search().ExpressBuyOnly());
    Search().ClearAll();
    const FilterDataContainer filter = Filter();
    EXPECT_EQ(filter.Sort, Sorting::LAST_BID_PRICE);
    EXPECT_FALSE(filter.Ascending);
    EXPECT_EQ(filter.Role, Role::DEFAULT);
    EXPECT_EQ(filter.PlayingPosition, Position::DEFAULT);
    // The full ranges are 15 to 50 for age and 12 to 99 for average skill.
    EXPECT_EQ(filter.AgeRange.Min, 15);
    EXPECT_EQ(filter.AgeRange.Max, 50);
    EXPECT_EQ(filter.AverageSkillRange.Min, 12);
    EXPECT_EQ(filter.AverageSkillRange.Max, 99);
    EXPECT_EQ(filter.TypeFilter, TypeFilter::ALL);
    EXPECT_TRUE(filter.Skills->empty());
    EXPECT_EQ(filter.Page, 0);
    // Shown again from the cleared filter.
    EXPECT_TRUE(Search().roleToggles[0]->IsToggled());
    EXPECT_FALSE(Search().ExpressBuyOnly());
    EXPECT_TRUE(SkillRows().empty());
}

TEST_F(TransferSearchTest, BuyNowOnlySendsBuyNowAndOffAgainAll) {
    TransferLevel(4);
    OpenSearch();
    auto& button = *Search().buyNowButton;
    EXPECT_FALSE(Shown(std::string(kSearch) + "BuyNowContainer/BuyNowButton/Tick"));
    ASSERT_TRUE(button.Object().GetComponent<engine::Button>()->Click());
    // Read through AsRequest, so the check covers what the search would send and not just the
    // stored field.
    EXPECT_EQ(Filter().AsRequest()->Type, TypeFilter::BUY_NOW);
    EXPECT_TRUE(Shown(std::string(kSearch) + "BuyNowContainer/BuyNowButton/Tick"));
    // Nothing settles between the press and the checks, so the filter and the tick must both
    // change within the click itself.
    ASSERT_TRUE(button.Object().GetComponent<engine::Button>()->Click());
    EXPECT_EQ(Filter().AsRequest()->Type, TypeFilter::ALL);
    EXPECT_FALSE(Shown(std::string(kSearch) + "BuyNowContainer/BuyNowButton/Tick"));
}

TEST_F(TransferSearchTest, ALockedAgeFilterStillSearchesWithTheRangeTheFilterHolds) {
    TransferLevel(1);
    OpenSearch();
    ASSERT_FALSE(ShownGroups().age);
    const auto request = Filter().AsRequest();
    // The range is tested before it is read through; a request without one ends the test here.
    ASSERT_TRUE(request->AgeRange);
    EXPECT_EQ(request->AgeRange->Min, 15);
    EXPECT_EQ(request->AgeRange->Max, 50);
}

TEST_F(TransferSearchTest, TheMarketShowsTheNewSearchWhenThePopupCloses) {
    OpenMarket();
    ASSERT_EQ(TextAt(std::string(kMarket) + "Pages/MarketPage/PageText"), "1/2");
    OpenSearch();
    Press(Search().roleToggles[static_cast<std::size_t>(Role::DEFENDER)]);
    // Toggle 8 is the centre back, the first of the defender's own positions.
    Press(Search().subRoleToggles[8]);
    ASSERT_TRUE(Find(std::string(kSearch) + "SearchButton")->GetComponent<engine::Button>()->Click());
    Settle();
    // The checks that follow read the market, so the test stops here if the popup is still on top.
    ASSERT_EQ(screens.Stack().back(), "TRANSFER_FACILITY");
    // The seed's two centre backs.
    EXPECT_EQ(TextAt(std::string(kMarket) + "Pages/MarketPage/PageText"), "1/1");
    // The two results fit on one page, which is why the page text goes from 1/2 to 1/1.
    EXPECT_EQ(Market().ResultsPool().UsedPooledObjects().size(), 2U);
    EXPECT_EQ(Refusals(), 0U);
}

}  // namespace
}  // namespace game::screens::facilities_transfers::test
