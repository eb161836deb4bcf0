#pragma once
// The player area's scenes.
//
// The player screen (PLAYER). Under the root "Root" (the canvas, the scene
// root and the PlayerDataController):
//   "Header": "NameText", "PositionsText", "AgeText", "WeightText",
//     "HeightText", "PreviousButton", "NextButton";
//   "Energy" and "Morale": "Bar" (with "InsideText"), "OutsideText";
//   "Card" (the player emblem, with "SimplePlayer"), "Background";
//   "TabBar" ("DetailsTab", "StatisticsTab");
//   "Page" (the page scroll):
//     "PositionMap": one dot per position ("LeftForwardDot",
//       "RightForwardDot", "CenterForwardDot", ... "GoalkeeperDot");
//     "Feet": "LeftFoot", "RightFoot";
//     "Contract": "ContractButton" ("RemainingText", "DaysLeftLabel",
//       "MatchesLeftLabel", "Icon");
//     "TransferButtonContainer": "TransferButton", "ValueText";
//     "ExternalPlatformButton", "Potential", "AnalysisSteps" (with the
//       hidden "AnalysisStepTemplate"), "ConvertButtonContainer";
//     "Abilities": "SpecialAbilities" ("Ability0" .. "Ability2", each with
//       its "Button") and
//       "Traits" ("Trait0" .. "Trait5", each with its "OpenButton");
//     "Skills": "Fitness", "Attacking", "Defending", "Mentality";
//     "Statistics": "GamesPlayed", "Goals", "Assists", "Conceded",
//       "SavePercent" (each with "Text"), "GoalkeeperHeader",
//       "FieldPlayerHeader", "History" (with the hidden "HistoryRowTemplate");
//   "BackgroundGradient" (first, behind everything), "Energy/HealButton",
//   "Page/Statistics/RatingButton";
//   "ActionArea": "TransferContent" ("UpperText", "PriceText",
//     "LowerText"), "InjuryContent" ("DaysText", "HealingCard"),
//     "AnalyseContent" ("PreviewText"), "AnalysingContent"
//     ("FinishCostText", "AnalysisTimer"), "FinishedContent",
//     "TrainingTipContent" ("FacilityImage", "SlotsText", "ResetTimer",
//     "RecommendedCard", "LockImage"), "TrainingResults"
//     ("AverageSkillBox", "TotalBar", "TotalText", "IncreaseBar",
//     "IncreaseText"), and over them the "ActionButton";
//   "LoanBox" ("Text"); the hidden "Templates" ("TrainingCardTemplate").
//
// The player-details popup (PLAYER_DETAILS): "Root" with one hidden
// container per window: "ContractWindow" ("Header", "LengthText",
// "SalaryText", "JoinSourceText", "JoinDateText", "RetirementNotice",
// "ContractTypeLabel", "ContractLengthTypeLabel", "LengthImage",
// "YouthBadge", "ProBadge", "YouthTrait", "NotEnoughPlayersNotice",
// "ExtendButton", "TerminateButton"), "ContractExtendWindow",
// "RecentRatingsWindow", "ListPlayerWindow", "PlaceBidWindow",
// "SpecialAbilityDetailsWindow", "ValueSelectionWindow" (asking price and
// auction length), "SpecialAbilityAmountRevealWindow",
// "ConvertPlayerWindow". The ability window holds "AbilityHeader",
// "TypeText", "TitleText", "DescriptionText", "Cards" (the card snap),
// "Paginator", "NoCards" and "ActionButton"; the reveal "InformationText",
// "Numbers" ("Number0" .. "Number3") and "ClaimButton"; the ratings
// "Header", "HeaderLabel", "InformationText" and "Entries"; the conversion
// "InformationText", "CancelButton", "ConvertButton" and "OkButton"; the
// listing "Header", "TransferInformationText", "ListingType"
// ("BiddingToggle", "QuickDealToggle"), "AskingPriceButton" (with
// "AskingPriceText"), "AuctionLengthButton" (with "AuctionLengthText") and
// "ListButton"; the value window "Header", "HeaderText", "InformationText",
// "ValueText", "Scale" (the snap, its "Content" the lines, each with
// "ValueText") and "SetValueButton".
//
// The trait popup (PLAYER_TRAIT_INFO): "Root" with "HeaderText",
// "DescriptionText", "Levels" ("Level0" .. "Level4") and "CloseButton".
//
// The outside player's showcase (no scene type of its own): "Root" with
// "Background", "Gradients" ("Gradient0", "Gradient1"), "Images"
// ("Image0", "Image1") and "CloseButton".

#include "engine/widgets/color.h"

namespace engine {
class Scene;
}

namespace game::screens::squad {

// The scene values of the player screen.
struct PlayerSceneSettings {
    // Seconds from a claimed analysis step to the reload that reveals it.
    float analysisClaimDelay = 1.0F;
};

void BuildPlayerScene(engine::Scene& scene);
void BuildPlayerSceneWith(engine::Scene& scene, const PlayerSceneSettings& settings);
// The scene values of the player-details popup.
struct PlayerDetailsSceneSettings {
    engine::Color proContractColor{0.20F, 0.45F, 0.85F, 1.0F};
    engine::Color youthContractColor{0.30F, 0.70F, 0.35F, 1.0F};
    // The reveal of the ability count: reel steps, the steps before the
    // first slow-down and how much sooner each next one comes, the speed
    // factor of a slow-down, the starting speed (steps a second) and the
    // fade (alpha a second).
    int revealAnimationSpins = 20;
    int spinsUntilFirstSlowdown = 8;
    int spinAmountSlowdownRate = 2;
    float slowdownRate = 0.7F;
    float revealAnimationSpeed = 12.0F;
    float fadeAnimationSpeed = 2.0F;
};

void BuildPlayerDetailsScene(engine::Scene& scene, const PlayerDetailsSceneSettings& settings = {});
void BuildPlayerTraitInfoScene(engine::Scene& scene);
void BuildPlayerShowcaseScene(engine::Scene& scene);

}  // namespace game::screens::squad
