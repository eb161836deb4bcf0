// The skill selection page as the second page of a page root on a headless
// engine, over the data layer's real market filter: the first load, a
// stored range edited through the slider, the filter limit, one row per
// skill, values cut to whole numbers, a category switch, and the event
// raised when the page is left.

#include "game/screens/squad/skill_selection_data_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_data/player/containers/skill_data_container.h"
#include "client_data/transfer/filter/transfer_filter_requests.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/button.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/sliders/range_slider.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/views/transfer/filter_views.h"
#include "testing/engine/headless_engine.h"

namespace game::screens::squad {
namespace {

using client_data::player::containers::SkillDataContainer;
using client_data::transfer::TransferFilterRequests;
using engine::SceneObject;
using views::transfer::IndividualSkillFilter;
using views::transfer::SkillSelectionObject;
using Category = SkillSelectionDataController::SkillCategory;
using Skill = SkillSelectionDataController::SkillType;

// Fixture with the managers, a canvas and a page root of two pages. Members are set up in the
// order they are declared, so the engine comes first and the managers exist before the constructor
// builds the page. On teardown the engine goes last, after the references into its scene.
class SkillSelectionTest : public ::testing::Test {
public:
    test_kit::engine::HeadlessEngine engine;
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::localization::LocalizationManager& terms = *managers.AddComponent<shell::localization::LocalizationManager>();
    shell::references::TranslationReferenceManager& names =
        *managers.AddComponent<shell::references::TranslationReferenceManager>();
    SceneObject& root = engine.BaseScene().CreateObject("Root");
    shell::pages::ContentPageRoot* pages = nullptr;
    SkillSelectionDataController* page = nullptr;
    int finished = 0;

    // The filter is reached through static calls and outlives a fixture, so it is cleared before
    // the page is built. SkillPage is created after StartPage, which makes it index 1 for SetPage.
    // The event is subscribed after the first frame, so the count starts once the set-up is over.
    SkillSelectionTest() {
        TransferFilterRequests::RequestClearFilters();
        root.AddComponent<engine::Canvas>();
        engine::LayoutRect::On(root).FillParent();
        SceneObject& container = root.CreateChild("Pages");
        engine::LayoutRect::On(container).FillParent();
        pages = container.AddComponent<shell::pages::ContentPageRoot>();
        container.CreateChild("StartPage");
        page = &BuildSkillSelectionPage(container.CreateChild("SkillPage"));
        engine.Frame();
        events.OnSkillSelectorFinished.Subscribe([this] { ++finished; });
    }
    // Clears the filter again so that ranges stored by one test do not reach the next one in the
    // same process.
    ~SkillSelectionTest() override { TransferFilterRequests::RequestClearFilters(); }

    // Runs a frame after the switch, so that work the page leaves to the next frame is done before
    // a test looks at it.
    void Show() {
        pages->SetPage(1);
        engine.Frame();
    }
    void Leave() {
        pages->SetPage(0);
        engine.Frame();
    }
    static client_data::transfer::FilterDataContainer Filter() { return TransferFilterRequests::CurrentFilter(); }

    std::vector<SkillSelectionObject*> Categories() const {
        return page->CategoryPool().UsedPooledObjectsAsComponents<SkillSelectionObject>();
    }
    std::vector<SkillSelectionObject*> Skills() const {
        return page->SkillPool().UsedPooledObjectsAsComponents<SkillSelectionObject>();
    }
    // Reads the row labels in pool order, so one comparison checks number, order and text
    // together.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (auto* row : page->FilterPool().UsedPooledObjectsAsComponents<IndividualSkillFilter>()) {
            rows.push_back(row->Text()->Text());
        }
        return rows;
    }
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper while
    // the calling test runs on.
    static void Press(SkillSelectionObject& entry) {
        ASSERT_TRUE(entry.Toggle()->Button()->Object().GetComponent<engine::Button>()->Click());
    }
    void Add() { ASSERT_TRUE(page->addSkillButton->Object().GetComponent<engine::Button>()->Click()); }
    bool AddEnabled() const { return page->addSkillButton->Object().GetComponent<engine::Button>()->IsInteractable(); }
    toolkit::sliders::RangeSlider& Slider() { return *page->rangeSlider; }
    // Builds the expected label from the minimum alone: 70 gives the skill's name followed by "
    // 70+". The maximum does not show in a row, so tests check it through Filter().
    std::string Row(Skill skill, int min) const { return names.GetString(skill) + " " + std::to_string(min) + "+"; }
    // Calls front() on the category's list, so the category must hold at least one skill.
    static Skill First(Category category) { return SkillDataContainer::GetSkillsInCategory(category)->front(); }
};

TEST_F(SkillSelectionTest, TheFirstLoadSelectsFitnessAndItsFirstSkillAndTheSliderStoresNothing) {
    Show();
    const auto categories = Categories();
    ASSERT_EQ(categories.size(), 5U);
    EXPECT_EQ(categories[0]->textMeshes.front()->Text(), names.GetString(Category::FITNESS));
    EXPECT_EQ(categories[4]->textMeshes.front()->Text(), names.GetString(Category::GENERAL));
    EXPECT_TRUE(categories[0]->Toggle()->IsToggled());
    EXPECT_FALSE(categories[1]->Toggle()->IsToggled());
    const auto skills = Skills();
    ASSERT_EQ(skills.size(), SkillDataContainer::GetSkillsInCategory(Category::FITNESS)->size());
    EXPECT_EQ(skills[0]->textMeshes.front()->Text(), names.GetString(First(Category::FITNESS)));
    EXPECT_TRUE(skills[0]->Toggle()->IsToggled());
    EXPECT_FALSE(skills[1]->Toggle()->IsToggled());
    // Without a stored range the handles rest on the limits, so low equals 12 and high equals 99.
    EXPECT_FLOAT_EQ(Slider().MinLimit(), 12.0F);
    EXPECT_FLOAT_EQ(Slider().MaxLimit(), 99.0F);
    EXPECT_FLOAT_EQ(Slider().LowValue(), 12.0F);
    EXPECT_FLOAT_EQ(Slider().HighValue(), 99.0F);
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(AddEnabled());

    Slider().SetValues(30.0F, 60.0F);
    EXPECT_TRUE(Filter().Skills->empty()) << "no range yet: moving the slider stores nothing";
}

TEST_F(SkillSelectionTest, AnAddedRangeIsEditedThroughTheSliderWithValuesCutToWholeNumbers) {
    Show();
    const Skill skill = First(Category::FITNESS);
    // The slider is set before the button is pressed, because adding stores the values it shows at
    // that moment.
    Slider().SetValues(70.0F, 90.0F);
    Add();
    ASSERT_EQ(Filter().Skills->count(skill), 1U);
    EXPECT_EQ(Filter().Skills->at(skill).Min, 70);
    EXPECT_EQ(Filter().Skills->at(skill).Max, 90);
    EXPECT_EQ(Rows(), (std::vector<std::string>{Row(skill, 70)}));

    // Another skill shows the limits; the first one again its stored range, which the slider then edits.
    Press(*Skills()[1]);
    // The second skill has no range, so the low handle is back at the limit of 12 instead of
    // keeping 70.
    EXPECT_FLOAT_EQ(Slider().LowValue(), 12.0F);
    Press(*Skills()[0]);
    EXPECT_FLOAT_EQ(Slider().LowValue(), 70.0F);
    EXPECT_FLOAT_EQ(Slider().HighValue(), 90.0F);
    // Both fractions lie above one half: rounding would store 75 and 89, cutting stores 74 and 88.
    Slider().SetValues(74.9F, 88.6F);
    EXPECT_EQ(Filter().Skills->at(skill).Min, 74);
    EXPECT_EQ(Filter().Skills->at(skill).Max, 88);
    EXPECT_EQ(Rows(), (std::vector<std::string>{Row(skill, 70)})) << "the list changes when it is rebuilt";
    // Rebuilds the rows from the stored filter, which turns the label from 70 to 74.
    page->SetupFilters();
    EXPECT_EQ(Rows(), (std::vector<std::string>{Row(skill, 74)}));

    // The same skill added again replaces its range: one row.
    Slider().SetValues(50.0F, 60.0F);
    Add();
    // Adding overwrites the entry of the same skill, so the count stays at one and the row now
    // reads 50.
    EXPECT_EQ(Filter().Skills->size(), 1U);
    EXPECT_EQ(Rows(), (std::vector<std::string>{Row(skill, 50)}));
}

TEST_F(SkillSelectionTest, TheAddButtonIsDisabledAtTheLimitAndEnabledAgainAfterARemoval) {
    const Skill stored[] = {Skill::STAMINA, Skill::SPEED, Skill::STRENGTH, Skill::FINISHING, Skill::PASSING, Skill::HEADING};
    // The ranges are stored before the page is shown, so the load itself has to find the limit
    // reached and disable the button.
    for (const Skill skill : stored) TransferFilterRequests::RequestSetSkill(skill, 60, 99);
    ASSERT_EQ(Filter().Skills->size(), SkillSelectionDataController::MAX_SKILL_FILTERS);
    Show();
    EXPECT_EQ(Rows().size(), 6U);
    EXPECT_FALSE(AddEnabled());
    // Removal goes through the row's own button. One click takes the filter from six to five,
    // drops the row and frees the add button.
    auto* row = page->FilterPool().UsedPooledObjectsAsComponents<IndividualSkillFilter>().front();
    ASSERT_TRUE(row->Button()->Object().GetComponent<engine::Button>()->Click());
    EXPECT_EQ(Filter().Skills->size(), 5U);
    EXPECT_EQ(Rows().size(), 5U);
    EXPECT_TRUE(AddEnabled());
}

TEST_F(SkillSelectionTest, ACategoryShowsItsSkillsWithItsFirstOneEdited) {
    // Stores a range for a category that is not selected at first, so 40 and 80 can reach the
    // slider only through the category switch.
    TransferFilterRequests::RequestSetSkill(First(Category::ATTACKING), 40, 80);
    Show();
    Press(*Categories()[1]);
    const auto skills = Skills();
    ASSERT_EQ(skills.size(), SkillDataContainer::GetSkillsInCategory(Category::ATTACKING)->size());
    EXPECT_EQ(skills[0]->textMeshes.front()->Text(), names.GetString(First(Category::ATTACKING)));
    EXPECT_TRUE(skills[0]->Toggle()->IsToggled());
    EXPECT_FLOAT_EQ(Slider().LowValue(), 40.0F);
    EXPECT_FLOAT_EQ(Slider().HighValue(), 80.0F);
}

TEST_F(SkillSelectionTest, LeavingThePageRaisesTheFinishedEventAndShowingItAgainRebuilds) {
    Show();
    // Showing the page must not raise the event; the count moves on leaving.
    EXPECT_EQ(finished, 0);
    Leave();
    EXPECT_EQ(finished, 1);
    // Stored while the page is hidden, so the row can appear only if showing the page again
    // rebuilds the list.
    TransferFilterRequests::RequestSetSkill(Skill::STAMINA, 65, 99);
    Show();
    EXPECT_EQ(Rows(), (std::vector<std::string>{Row(Skill::STAMINA, 65)}));
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace game::screens::squad
