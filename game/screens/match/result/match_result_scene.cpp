/*
 * Builds the popup's object tree in code and wires each widget into the handle of the controller
 * that fills it. BuildMatchResultScene makes the root, both controllers and the page container
 * first, then hands them to one builder per page, because the pages' buttons and rows point back
 * at them. The object names are part of the contract: the tests find widgets by their path.
 */
#include "game/screens/match/result/match_result_scene.h"

#include <string>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/match/result/match_result_data_controller.h"
#include "game/shell/pages/content_page_root.h"
#include "game/views/league/league_emblem.h"
#include "game/views/match/device_layout/match_layout_controller.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/team/jersey/team_emblem.h"

namespace game::screens::match::result {
namespace {

using engine::Handle;
using engine::SceneObject;

// Creates a named child with a label and returns the label, which the scene's objects own. The
// callers store it in a handle.
engine::TextLabel* Text(SceneObject& parent, std::string name) {
    return parent.CreateChild(std::move(name)).AddComponent<engine::TextLabel>();
}
engine::Image* Picture(SceneObject& parent, std::string name) {
    return parent.CreateChild(std::move(name)).AddComponent<engine::Image>();
}
// Fixes the range at 0 to 100, so a skill value can be set on the bar without scaling.
engine::Slider* Bar(SceneObject& parent, std::string name) {
    auto* slider = parent.CreateChild(std::move(name)).AddComponent<engine::Slider>();
    slider->SetMinValue(0.0F);
    slider->SetMaxValue(100.0F);
    return slider;
}
// Adds a child with an image and a button whose click calls the given member function. The
// controller's type is deduced from both arguments, so the method must belong to the controller
// that is passed.
template <class C>
SceneObject& Button(SceneObject& parent, std::string name, C& controller, void (C::*pressed)()) {
    SceneObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<engine::Image>();
    auto* button = object.AddComponent<engine::Button>();
    // The click handler keeps a handle, not a reference, and looks the controller up at each
    // click. Once the controller is gone the click does nothing.
    button->OnClick().Add(controller, [self = Handle<C>(controller), pressed] {
        if (C* live = self.Get()) (live->*pressed)();
    });
    return object;
}

// Fills the scene data of the result controller. Each handle that is declared there for this page
// must be set here, since the controller has no other source for them in this scene.
void BuildResultPage(SceneObject& page, MatchResultDataController& result) {
    SceneObject& teams = page.CreateChild("Teams");
    result.homeTeamNameText = Text(teams, "HomeName");
    result.awayTeamNameText = Text(teams, "AwayName");
    result.homeTeamEmblem = views::team::BuildTeamEmblem(teams, "HomeEmblem");
    result.awayTeamEmblem = views::team::BuildTeamEmblem(teams, "AwayEmblem");
    result.homeTeamScoreText = Text(teams, "HomeScore");
    result.awayTeamScoreText = Text(teams, "AwayScore");

    // The home band and the winning emblem sit side by side here: this group shows the winner
    // first, whichever side that was.
    SceneObject& winner = page.CreateChild("Winner");
    result.homeTeamBand = Picture(winner, "HomeBand");
    result.winningTeamEmblem = views::team::BuildTeamEmblem(winner, "WinningEmblem");
    result.awayTeamBand = Picture(winner, "AwayBand");
    SceneObject& losing = winner.CreateChild("LosingEmblemContainer");
    result.awayTeamEmblemContainer = losing;
    result.losingTeamEmblem = views::team::BuildTeamEmblem(losing, "LosingEmblem");
    result.resultText = Text(winner, "Result");

    // Shown once the competition line is known.
    SceneObject& competition = page.CreateChild("Competition");
    // The competition and reward groups go on the same list, so the controller shows or hides them
    // together.
    result.objectsToHide.emplace_back(competition);
    result.competitionText = Text(competition, "Name");
    SceneObject& badge = competition.CreateChild("LeagueEmblem");
    auto* league = badge.AddComponent<views::league::LeagueEmblem>();
    league->backgroundImage = Picture(badge, "Background");
    league->nameText = Text(badge, "Name");
    result.leagueEmblem = league;
    result.challengeIcon = Picture(competition, "ChallengeIcon");

    SceneObject& rewards = page.CreateChild("Rewards");
    result.objectsToHide.emplace_back(rewards);
    SceneObject& points = rewards.CreateChild("Points");
    result.pointsEarnedObject = points;
    result.pointsEarnedText = Text(points, "Value");
    result.incomeEarnedText = Text(rewards, "Income");
    SceneObject& social = rewards.CreateChild("SocialLeague");
    result.socialLeagueObject = social;
    result.socialLeaguePointsEarnedText = Text(social, "Value");

    result.nextButton = Button(page, "NextButton", result, &MatchResultDataController::NextButtonPressed);
    result.particlesRoot = page.CreateChild("Particles");
}

// Takes the result controller as well, because the continue button calls its method and not one of
// the development controller.
void BuildDevelopmentPage(SceneObject& page, MatchPlayerDevelopmentDataController& development,
                          shell::pages::ContentPageRoot& pages, MatchResultDataController& result) {
    development.matchInfoObject = page.CreateChild("MatchInfo");
    development.spacerObject = page.CreateChild("Spacer");
    development.background = page.CreateChild("Background");
    development.background->AddComponent<engine::Image>();
    development.band = Picture(page, "Band");
    development.playerEmblem = page.CreateChild("PlayerEmblem").AddComponent<views::player::PlayerEmblem>();
    development.playerNameText = Text(page, "PlayerName");
    SceneObject& skills = page.CreateChild("Skills");
    // The rows are made once, as many as SKILL_ROWS, and pushed in order, so the vector's index
    // matches the number in the name: entry 2 is "Skill2".
    for (int i = 0; i < SKILL_ROWS; ++i) {
        SceneObject& rowObject = skills.CreateChild("Skill" + std::to_string(i));
        auto* row = rowObject.AddComponent<MatchResultPlayerDevelopmentUpdatedSkill>();
        row->skillNameText = Text(rowObject, "Name");
        row->updatedSkillValueText = Text(rowObject, "Value");
        row->skillIncreaseText = Text(rowObject, "Increase");
        row->previousSkillValueBar = Bar(rowObject, "PreviousBar");
        row->updatedSkillValueBar = Bar(rowObject, "UpdatedBar");
        // Each row gets the page container, which it watches to learn when its own page is showing
        // before it starts to count.
        row->contentPageRoot = pages;
        development.playerDevelopmentUpdatedSkills.emplace_back(*row);
    }
    // The continue button leads on as the result page's does.
    development.continueButton = Button(page, "ContinueButton", result, &MatchResultDataController::NextButtonPressed);
    development.closeButton =
        Button(page, "CloseButton", development, &MatchPlayerDevelopmentDataController::Close);
}

}  // namespace

void BuildMatchResultScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The root is switched off before any component is added, and nothing in this builder switches
    // it on, so the handles are set while the scene is still inactive.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    engine::LayoutRect::On(root).FillParent();
    auto* sceneRoot = root.AddComponent<framework::core::controllers::SceneRoot>();
    root.AddComponent<views::match::DeviceSpecificMatchLayoutController>();
    auto& result = *root.AddComponent<MatchResultDataController>();
    auto& development = *root.AddComponent<MatchPlayerDevelopmentDataController>();

    // The result page is created before the development page. The tests read them as pages 0 and
    // 1, so the order of these children matters.
    SceneObject& pagesObject = root.CreateChild("Pages");
    engine::LayoutRect::On(pagesObject).FillParent();
    SceneObject& resultPage = pagesObject.CreateChild("ResultPage");
    engine::LayoutRect::On(resultPage).FillParent();
    SceneObject& developmentPage = pagesObject.CreateChild("DevelopmentPage");
    engine::LayoutRect::On(developmentPage).FillParent();
    auto& pages = *pagesObject.AddComponent<shell::pages::ContentPageRoot>();
    sceneRoot->MainContentPageRoot = pages;
    // Both the scene root and the controller refer to the same container: the controller turns its
    // pages and the tests read the current page from it.
    result.contentPageRoot = pages;

    // Runs after both controllers and the container exist, since the builders take them by
    // reference.
    BuildResultPage(resultPage, result);
    BuildDevelopmentPage(developmentPage, development, pages, result);
}

}  // namespace game::screens::match::result
