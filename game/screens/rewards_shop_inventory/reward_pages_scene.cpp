// The event and skill pages of the reward popup's scene, each with its
// controller on the scene's root:
//
//   ArenaUpgradePage      "FacilityImage", "LevelText"
//   FacilityUpgradePage   "NameText", "FacilityImage", "LevelText", "LevelConfigsText"
//   ChallengeFinishedPage "Background" (tinted), "HeaderBand" (tinted), "BackgroundImage",
//                         "TrophyImage", "SubHeaderText", "DateText", "ChallengeNameText",
//                         "PlacementText", "RewardAmountText", "CoinRewardImage",
//                         "CardsRewardImage"
//   NewAcademyPlayerPage  the card, "NationalityAndNameText", "AgeText", "WeightText",
//                         "HeightText"
//   PlayerSpecialAbilityClaimPage  "PlayerNameText", "AbilityNameText",
//                         "AbilityDescriptionText", "Rank/{Left,Right,Backplate,DropShadow}",
//                         "AssignedContainer/{AbilityImage,LevelBar}", "AssignableContainer"
//   TransferCompletedPage "DescriptionText", the card (hidden), "CashCard/AmountText"
//   TeamAverageSkillValuePage  "SkillAverageText"
//   IncreasedSkillsPage   "TrainingHeader", "ProgressHeader", "TeamSkillValueText",
//                         "TeamSkillBar", "Energy/Text", "Morale/Text", "Team/Text",
//                         "Academy/Text", "ScrollArea/Players" (the page root) with
//                         "SinglePage/Column" and "MultiplePage/Column0..1",
//                         "DailyChallengeBarSingle", "DailyChallengeBarMultiple"

#include <string>

#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/utilities/animation/text_count_animator.h"
#include "game/screens/rewards_shop_inventory/event_reward_data_controllers.h"
#include "game/screens/rewards_shop_inventory/reward_scene_parts.h"
#include "game/screens/rewards_shop_inventory/skill_reward_data_controllers.h"
#include "game/shell/pages/content_page_root.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/progress/segmented_bars.h"
#include "game/views/facilities/facility_views.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/training/training_templates.h"

namespace game::screens::rewards::scene_parts {
namespace {

using engine::SceneObject;

// Shared by the arena and the facility page, so both show their level with the same term at the
// same place. The component sits on the text's own object, and the scene object owns it; callers
// keep just a handle.
views::facilities::LocalizedLabel& LevelLabel(SceneObject& page) {
    engine::TextLabel& text = Text(page, "LevelText", 0.0F, -40.0F);
    auto& level = *text.Object().AddComponent<views::facilities::LocalizedLabel>();
    level.label = text;
    level.term = "facilities/level";
    return level;
}

// Puts the bar and its slider on one object. The slider is linked before SetMaxValue is called, so
// the bar already has it when its maximum is set. The ability's level bar uses a maximum of 5, the
// team skill bar starts with 1.
toolkit::progress::ProgressBarSegmentedOld& Bar(SceneObject& parent, const std::string& name, float y, int maximum) {
    SceneObject& object = Placed(parent, name, 0.0F, y, 240.0F, 16.0F);
    auto& bar = *object.AddComponent<toolkit::progress::ProgressBarSegmentedOld>();
    bar.slider = *object.AddComponent<engine::Slider>();
    bar.SetMaxValue(maximum);
    return bar;
}

// The animator sits on the "Text" child and not on the named container. BuildIncreasedSkills
// reaches the container through the animator's parent, so the text has to stay a direct child of
// it.
framework::utilities::animation::TextCountAnimator& Counter(SceneObject& parent, const std::string& name, float x) {
    SceneObject& container = Placed(parent, name, x, 0.0F, 80.0F, 24.0F);
    engine::TextLabel& text = Text(container, "Text", 0.0F, 0.0F);
    auto& counter = *text.Object().AddComponent<framework::utilities::animation::TextCountAnimator>();
    counter.timeInSeconds = 1.0F;
    return counter;
}

void BuildArena(SceneObject& root, SceneObject& page) {
    // The controller goes on the root and not on its page: GenericRewardReferences looks for the
    // shared references on the controller's own object. The same holds for the other builders
    // below.
    auto& controller = *root.AddComponent<ArenaUpgradeRewardDataController>();
    // LoadContent hands this page to the shared page root. Without the link the particles would
    // still start, but no page would be chosen.
    controller.contentPage = page;
    controller.facilityImage = *Placed(page, "FacilityImage", 0.0F, 80.0F, 200.0F, 120.0F).AddComponent<engine::Image>();
    controller.levelLocalize = LevelLabel(page);
}

// Built like the arena page, with a name above the image and a text for the level's configuration
// below the level.
void BuildFacility(SceneObject& root, SceneObject& page) {
    auto& controller = *root.AddComponent<FacilityUpgradeRewardDataController>();
    controller.contentPage = page;
    controller.nameText = Text(page, "NameText", 0.0F, 200.0F);
    controller.facilityImage = *Placed(page, "FacilityImage", 0.0F, 80.0F, 200.0F, 120.0F).AddComponent<engine::Image>();
    controller.levelLocalize = LevelLabel(page);
    controller.levelConfigsText = Text(page, "LevelConfigsText", 0.0F, -100.0F);
}

void BuildChallenge(SceneObject& root, SceneObject& page) {
    auto& controller = *root.AddComponent<ChallengeFinishedRewardDataController>();
    controller.contentPage = page;
    // Both tinted images go into one list, so the controller can colour them together. An image
    // added to this list takes part in the tint; "BackgroundImage" is linked separately and does
    // not.
    controller.backgroundColorImages.emplace_back(Picture(page, "Background"));
    controller.backgroundColorImages.emplace_back(
        *Placed(page, "HeaderBand", 0.0F, 220.0F, 360.0F, 60.0F).AddComponent<engine::Image>());
    controller.backgroundImage = Picture(page, "BackgroundImage");
    controller.trophyImage = *Placed(page, "TrophyImage", 0.0F, 100.0F, 120.0F, 120.0F).AddComponent<engine::Image>();
    controller.subHeaderText = Text(page, "SubHeaderText", 0.0F, 180.0F);
    controller.dateText = Text(page, "DateText", 0.0F, 150.0F);
    controller.challengeNameText = Text(page, "ChallengeNameText", 0.0F, 20.0F);
    controller.placementText = Text(page, "PlacementText", 0.0F, -10.0F);
    controller.rewardAmountText = Text(page, "RewardAmountText", 20.0F, -60.0F);
    // The coin and the cards image have the same place and size to the left of the amount, so they
    // would cover each other if both were shown. The controller gets the objects themselves, which
    // lets it switch a whole picture on or off.
    controller.coinRewardImage = Placed(page, "CoinRewardImage", -60.0F, -60.0F, 32.0F, 32.0F);
    controller.coinRewardImage->AddComponent<engine::Image>();
    controller.cardsRewardImage = Placed(page, "CardsRewardImage", -60.0F, -60.0F, 32.0F, 32.0F);
    controller.cardsRewardImage->AddComponent<engine::Image>();
}

// Unlike on the transfer page, the card stays active from the start. Age, weight and height form
// one row at x -100, 0 and 100.
void BuildAcademyPlayer(SceneObject& root, SceneObject& page) {
    auto& controller = *root.AddComponent<NewAcademyPlayerRewardDataController>();
    controller.contentPage = page;
    controller.playerEmblem = BuildCard(page);
    controller.playerNationalityAndNameText = Text(page, "NationalityAndNameText", 0.0F, 40.0F);
    controller.playerAgeText = Text(page, "AgeText", -100.0F, 0.0F);
    controller.playerWeightText = Text(page, "WeightText", 0.0F, 0.0F);
    controller.playerHeightText = Text(page, "HeightText", 100.0F, 0.0F);
}

void BuildSpecialAbility(SceneObject& root, SceneObject& page) {
    auto& controller = *root.AddComponent<PlayerSpecialAbilityClaimRewardDataController>();
    controller.contentPage = page;
    controller.playerNameText = Text(page, "PlayerNameText", 0.0F, 220.0F);
    controller.specialAbilityNameText = Text(page, "AbilityNameText", 0.0F, -20.0F);
    controller.specialAbilityDescriptionText = Text(page, "AbilityDescriptionText", 0.0F, -60.0F);
    // Holds all layers of the rank badge, so they share one centre and move together.
    SceneObject& rank = Placed(page, "Rank", 0.0F, 100.0F, 140.0F, 140.0F);
    controller.rankDropShadowImage = Picture(rank, "DropShadow");
    controller.rankBackplateImage = Picture(rank, "Backplate");
    // The two halves meet in the middle of the 140 wide badge: with a width of 70 each and centres
    // at -35 and 35, the left one covers -70 to 0 and the right one 0 to 70. A change of the
    // badge's width needs both numbers changed.
    SceneObject& left = Placed(rank, "Left", -35.0F, 0.0F, 70.0F, 140.0F);
    // The gradient shares its object with this Image, which gives it something to colour.
    left.AddComponent<engine::Image>();
    controller.rankLeftGradient = *left.AddComponent<toolkit::gradient::GradientEffect>();
    SceneObject& right = Placed(rank, "Right", 35.0F, 0.0F, 70.0F, 140.0F);
    right.AddComponent<engine::Image>();
    controller.rankRightGradient = *right.AddComponent<toolkit::gradient::GradientEffect>();
    // This container and "AssignableContainer" both fill the badge, so only one of them should be
    // active at a time.
    SceneObject& assigned = Filled(rank, "AssignedContainer");
    controller.assignedContainer = assigned;
    controller.specialAbilityImage = *Placed(assigned, "AbilityImage", 0.0F, 0.0F, 80.0F, 80.0F).AddComponent<engine::Image>();
    controller.specialAbilityLevelBar = Bar(assigned, "LevelBar", -60.0F, 5);
    SceneObject& assignable = Filled(rank, "AssignableContainer");
    // The scene starts in the assigned state; the assignable one has to be switched on when it is
    // needed.
    assignable.SetActive(false);
    controller.assignableContainer = assignable;
    // One colour for each of the four badge parts linked above: backplate, left half, right half
    // and drop shadow. They are stored as data for the controller, and nothing is tinted here.
    controller.assignableBackplateColor = engine::Color::FromBytes(0x3A, 0x4A, 0x55);
    controller.assignableLeftHalfColor = engine::Color::FromBytes(0x55, 0x66, 0x70);
    controller.assignableRightHalfColor = engine::Color::FromBytes(0x44, 0x55, 0x60);
    controller.assignableDropShadowColor = engine::Color::FromBytes(0x20, 0x28, 0x30);
}

void BuildTransfer(SceneObject& root, SceneObject& page) {
    auto& controller = *root.AddComponent<TransferCompletedRewardDataController>();
    controller.contentPage = page;
    controller.transferDescriptionText = Text(page, "DescriptionText", 0.0F, 40.0F);
    views::player::PlayerEmblem& card = BuildCard(page);
    // The player card and the cash card both start hidden, so the page shows just its description
    // until one of them is activated.
    card.Object().SetActive(false);
    controller.playerEmblem = card;
    SceneObject& cash = Placed(page, "CashCard", 0.0F, -120.0F, 120.0F, 160.0F);
    cash.AddComponent<engine::Image>();
    cash.SetActive(false);
    controller.cashCardContainer = cash;
    // The amount is a child of the cash card, so it appears and disappears with it.
    controller.currencyAmountText = Text(cash, "AmountText", 0.0F, 0.0F);
}

// The plainest page: a single text, with no state to prepare.
void BuildTeamAverage(SceneObject& root, SceneObject& page) {
    auto& controller = *root.AddComponent<TeamAverageSkillValueRewardDataController>();
    controller.contentPage = page;
    controller.skillAverageText = Text(page, "SkillAverageText", 0.0F, 60.0F);
}

// The only builder that needs the templates object, because its player rows are made from a
// template instead of being laid out here.
void BuildIncreasedSkills(SceneObject& root, SceneObject& page, SceneObject& templates) {
    auto& controller = *root.AddComponent<IncreasedSkillsRewardDataController>();
    controller.contentPage = page;
    // Both headers take the same place, and so do the two daily challenge bars further down. They
    // are alternatives, and whoever shows one has to hide the other.
    controller.trainingHeader = Placed(page, "TrainingHeader", 0.0F, 250.0F, 360.0F, 40.0F);
    controller.progressHeader = Placed(page, "ProgressHeader", 0.0F, 250.0F, 360.0F, 40.0F);
    controller.teamSkillValueText = Text(page, "TeamSkillValueText", 0.0F, 210.0F);
    controller.teamSkillValueProgressBar = Bar(page, "TeamSkillBar", 185.0F, 1);
    // Four counters, 80 wide and 90 apart, fit the row of 360: their centres at -135, -45, 45 and
    // 135 leave gaps of 10. A fifth one would need new positions.
    SceneObject& counters = Placed(page, "Counters", 0.0F, 150.0F, 360.0F, 24.0F);
    controller.energyTextCountAnimator = Counter(counters, "Energy", -135.0F);
    // The parent of the animator's text is the "Energy" container made in Counter. Energy and
    // morale get a container handle, so their whole counter can be hidden; team and academy have
    // none.
    controller.energyContainer = *controller.energyTextCountAnimator->Object().Parent();
    controller.moraleTextCountAnimator = Counter(counters, "Morale", -45.0F);
    controller.moraleContainer = *controller.moraleTextCountAnimator->Object().Parent();
    controller.teamTextCountAnimator = Counter(counters, "Team", 45.0F);
    controller.academyTextCountAnimator = Counter(counters, "Academy", 135.0F);
    controller.dailyChallengeBarSingle = Placed(page, "DailyChallengeBarSingle", 0.0F, 120.0F, 300.0F, 16.0F);
    controller.dailyChallengeBarMultiple = Placed(page, "DailyChallengeBarMultiple", 0.0F, 120.0F, 300.0F, 16.0F);

    SceneObject& scroll = Placed(page, "ScrollArea", 0.0F, -60.0F, 360.0F, 360.0F);
    controller.scrollArea = engine::LayoutRect::On(scroll);
    SceneObject& players = Filled(scroll, "Players");
    // A second page root, nested inside this page. It switches between the layouts for one and for
    // several players, independently of the popup's own page root.
    auto& amount = *players.AddComponent<shell::pages::ContentPageRoot>();
    controller.playerAmountContentPageRoot = amount;
    // Comes before the two player pages, which makes the order empty, single, multiple. The
    // controller gets no handle to it, as it has nothing to fill.
    Filled(players, "EmptyPage");
    SceneObject& single = Filled(players, "SinglePage");
    controller.singlePlayerContentPage = single;
    controller.singlePlayerVerticalGroups = Filled(single, "Column");
    SceneObject& multiple = Filled(players, "MultiplePage");
    controller.multiplePlayersContentPage = multiple;
    // Two columns of 180 fill the scroll area's width of 360: the first is centred at -90 and
    // covers -180 to 0, the second at 90 covers 0 to 180. They are added from left to right, so
    // index 0 in verticalGroups is the left column.
    for (int index = 0; index < 2; ++index) {
        SceneObject& column =
            Placed(multiple, "Column" + std::to_string(index), index == 0 ? -90.0F : 90.0F, 0.0F, 180.0F, 360.0F);
        controller.verticalGroups.emplace_back(column);
    }
    views::training::SkillRowStyle style;
    style.minimumBarValue = 10;
    style.skillNormal = engine::Color::FromBytes(0x11, 0x87, 0x74);
    style.skillMaxed = engine::Color::FromBytes(0xF9, 0xB2, 0x2C);
    // Built under the templates object and not in a column, so the template itself is not one of
    // the rows on the page. The controller keeps its object to make the rows from.
    controller.playerObjectTemplate =
        views::training::BuildTrainingPlayerSkillChanges(templates, "PlayerSkillChangesTemplate", 1.0F, style).Object();
}

}  // namespace

// Builds the page that belongs to the name and puts its controller on the root. The comparison is
// exact, and an unknown name returns false with nothing added, so the caller can tell that the
// page is not one of these. A new page needs its own branch here. Each call adds a controller, so
// a page should be built once per root.
bool BuildEventOrSkillPage(const std::string& name, SceneObject& root, SceneObject& page, SceneObject& templates) {
    if (name == "ArenaUpgradePage") {
        BuildArena(root, page);
    } else if (name == "FacilityUpgradePage") {
        BuildFacility(root, page);
    } else if (name == "ChallengeFinishedPage") {
        BuildChallenge(root, page);
    } else if (name == "NewAcademyPlayerPage") {
        BuildAcademyPlayer(root, page);
    } else if (name == "PlayerSpecialAbilityClaimPage") {
        BuildSpecialAbility(root, page);
    } else if (name == "TransferCompletedPage") {
        BuildTransfer(root, page);
    } else if (name == "TeamAverageSkillValuePage") {
        BuildTeamAverage(root, page);
    } else if (name == "IncreasedSkillsPage") {
        BuildIncreasedSkills(root, page, templates);
    } else {
        return false;
    }
    return true;
}

}  // namespace game::screens::rewards::scene_parts
