#pragma once
// PlayerDataController: the player popup. It shows one player (own, another
// club's, an academy recruit, one on the market or one from an outside
// collection) with header data, energy, morale, position map, feet,
// contract, value, potential, analysis steps, special abilities, traits,
// skills and season statistics, and pages through the list the opener gave
// with the browse buttons.
//
// Every load remembers the player it was started for; its answers write the
// screen only while that player is still the one shown, so quick browsing
// never shows an older player's answers.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/color.h"
#include "engine/scene/handle.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/color/vkd_gradient.h"
#include "network/core/status/request_status.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace engine {
class GroupVisibility;
class Routine;
class Animator;
class Button;
class Image;
class Slider;
class TextLabel;
class LayoutRect;
}  // namespace engine
namespace game::toolkit::pools {
class ObjectPool;
}
namespace game::toolkit::tabs {
class TabBar;
}
namespace game::toolkit::timer_display {
class TimerDisplay;
}
namespace game::toolkit::gradient {
class GradientEffect;
}
namespace game::views::cards {
class InventoryCardBase;
}
namespace game::toolkit::scroll {
class VKDTargetScroll;
}
namespace game::views::player {
class PlayerEmblem;
class PlayerBackground;
class PlayerFootingFoot;
class PlayerPotentialWidget;
class PlayerSpecialAbilityObject;
class PlayerTrait;
class SkillCategoryContainer;
enum class PlayerDetailsWindow : std::int32_t;
}  // namespace game::views::player
namespace game::screens::guided_content::badges {
class NotificationObject;
}
namespace client_data::player::containers {
class PlayerDataContainer;
class PlayerContractDataContainer;
class PlayerAnalysisDataContainer;
class PlayerStatDataContainer;
}  // namespace client_data::player::containers
namespace client_data::team::containers {
struct TeamJerseyDataContainer;
}
namespace client_data::inventory {
class SpecialAbilityUpgradeCardDataContainer;
}
namespace client_data::facilities {
class AcademyRecruitDataContainer;
class TeamDevelopmentDataContainer;
}
namespace client_data::transfer {
class TransferPlayerDataContainer;
}
namespace client_data::inventory {
class TrainingCardDataContainer;
}
namespace Message::Services::VKDAccount {
class ExternalItemResponse;
}
namespace Enum::Services::Player {
enum class SidedPlayingPosition : std::int32_t;
}

namespace game::screens::squad {

using client_data::player::containers::PlayerDataContainer;

class PlayerDataController final : public framework::core::controllers::DataController {
public:
    using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
    using ExternalItems =
        std::shared_ptr<std::vector<std::shared_ptr<::Message::Services::VKDAccount::ExternalItemResponse>>>;
    using UpgradeCards = std::vector<client_data::inventory::SpecialAbilityUpgradeCardDataContainer>;

    static constexpr const char* EXTERNAL_INVENTORY_PATH = "/inventory";
    static constexpr const char* SPECIAL_ABILITIES_TUTORIAL_TERM = "tutorial/new/explain_player/special_abilities";
    static constexpr const char* PLAYER_GENERAL_TUTORIAL_TERM = "tutorial/new/explain_player/player_profile_generic";
    static constexpr const char* PLAYER_GENERAL_HEADER_TERM = "team/player/player_profile";
    static constexpr const char* START_ANALYSIS_TUTORIAL_TERM = "tutorial/new/explain_player/analyss_generic";
    static constexpr const char* FINISH_ANALYSIS_TUTORIAL_TERM = "tutorial/new/explain_player/finish_analysis";
    static constexpr const char* CLAIM_TO_UNLOCK_TUTORIAL_TERM = "tutorial/analyze_player/claim_to_unlock";
    // The action area's terms.
    static constexpr const char* ACADEMY_TERM = "facilities/academy/academy";
    static constexpr const char* SIGN_PLAYER_TERM = "facilities/academy/sign_player";
    static constexpr const char* SIGN_FOR_SEASONS_TERM = "transfer/scouting/sign_player_x_seasons";
    static constexpr const char* EXPRESS_BUY_TERM = "transfer/express_buy";
    static constexpr const char* BUY_NOW_TERM = "shop/buy_now";
    static constexpr const char* BID_AMOUNT_TERM = "transfer/bid_amount";
    static constexpr const char* HIGHEST_BID_TERM = "transfer/highest_bid";
    static constexpr const char* BID_START_TERM = "transfer/bid_start";
    static constexpr const char* PLACE_BID_TERM = "transfer/place_bid";
    static constexpr const char* ON_LOAN_TO_TERM = "team/player/on_loan_to";
    static constexpr const char* ON_LOAN_FROM_TERM = "team/player/on_loan_from";
    static constexpr const char* DAYS_INJURY_TERM = "team/days_injury_time";
    static constexpr const char* FINISH_TERM = "general/finish";
    static constexpr const char* ANALYSE_TERM = "team/player/development/analyse";
    static constexpr const char* ANALYSIS_IN_PROGRESS_TITLE = "error/header/analysis_in_progress";
    static constexpr const char* COMPLETE_ANALYSIS_TEXT = "error/content/complete_analysis";
    static constexpr const char* SLOTS_AVAILABLE_TERM = "transfer/scouting/x_of_y_slots_available";
    static constexpr const char* RESETS_IN_TERM = "season_pass/resets_in_time";
    static constexpr const char* INDIVIDUAL_TRAINING_TITLE = "facilities/training/individual_training";
    static constexpr const char* INDIVIDUAL_TRAINING_PROMPT = "facilities/training/individual_training_prompt";
    static constexpr const char* CANCEL_TERM = "general/cancel";
    static constexpr const char* OK_TERM = "general/ok";
    static constexpr const char* USE_BOOSTER_FAILED_LOG = "Use Booster Failed";
    static constexpr const char* DEMI_BOLD_OPEN = "<style=\"Demi-Bold (600)\">";
    static constexpr const char* BOLD_OPEN = "<style=\"Bold (700)\">";
    static constexpr const char* STYLE_CLOSE = "</style>";
    // The healing card without a booster to use.
    static constexpr float healingCardFadedAlpha = 0.5F;
    // Around the card in the individual-training prompt.
    static constexpr float TRAINING_PROMPT_TOP_SPACER = 56.0F;
    static constexpr float TRAINING_PROMPT_BOTTOM_SPACER = 80.0F;
    static constexpr toolkit::color::VKDGradient CancelGradient{engine::Color{0.0F, 0.0F, 0.0F, 1.0F},
                                                                engine::Color{0.0F, 0.0F, 0.0F, 1.0F}, 0.0F};

    // The lower floor of the total bar and the upper cap of the increase bar.
    static constexpr float TOTAL_BAR_FLOOR = 9.0F;
    static constexpr float INCREASE_BAR_CAP = 89.0F;

    // One dot of the position map.
    struct PositionDot {
        engine::Handle<engine::Image> image;
        SidedPlayingPosition position{};
    };

    // Scene values.
    engine::Color preferredColor;
    engine::Color subOptimalColor;
    engine::Color contractColorPro;
    engine::Color contractColorYouth;
    std::string contractSpritePro;
    std::string contractSpriteYouth;
    // Skill points a second, and seconds.
    float trainingResultsAnimationSpeed = 10.0F;
    float trainingResultsAnimationStartDelayTime = 0.5F;
    float trainingResultsAnimationEndWaitTime = 0.5F;
    std::string averageSkillPressedTrigger = "Pressed";
    std::string averageSkillReleasedTrigger = "Released";
    // Seconds from a claimed analysis step to the reload that reveals it.
    float analysisClaimDelay = 1.0F;

    // Scene data.
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> positionsText;
    engine::Handle<engine::TextLabel> ageText;
    engine::Handle<engine::TextLabel> weightText;
    engine::Handle<engine::TextLabel> heightText;
    engine::Handle<engine::Slider> energyBar;
    engine::Handle<engine::TextLabel> energyInsideText;
    engine::Handle<engine::TextLabel> energyOutsideText;
    engine::Handle<engine::Slider> moraleBar;
    engine::Handle<engine::TextLabel> moraleInsideText;
    engine::Handle<engine::TextLabel> moraleOutsideText;
    engine::Handle<views::player::PlayerEmblem> playerEmblem;
    engine::Handle<views::player::PlayerBackground> background;
    engine::Handle<engine::Button> previousButton;
    engine::Handle<engine::Button> nextButton;
    engine::Handle<toolkit::tabs::TabBar> tabBar;
    engine::Handle<engine::Image> leftForwardDot;
    engine::Handle<engine::Image> rightForwardDot;
    std::vector<PositionDot> positionDots;
    engine::Handle<views::player::PlayerFootingFoot> leftFoot;
    engine::Handle<views::player::PlayerFootingFoot> rightFoot;
    engine::Handle<engine::Button> contractButton;
    engine::Handle<engine::TextLabel> contractRemainingText;
    engine::Handle<engine::SceneObject> daysLeftLabel;
    engine::Handle<engine::SceneObject> matchesLeftLabel;
    engine::Handle<engine::Image> contractIcon;
    engine::Handle<engine::SceneObject> transferButtonContainer;
    engine::Handle<engine::Button> transferButton;
    engine::Handle<engine::TextLabel> valueText;
    engine::Handle<engine::Button> externalPlatformButton;
    engine::Handle<views::player::PlayerPotentialWidget> potentialWidget;
    engine::Handle<engine::SceneObject> analysisStepTemplate;
    engine::Handle<engine::SceneObject> analysisStepParent;
    engine::Handle<engine::SceneObject> convertButtonContainer;
    engine::Handle<engine::SceneObject> specialAbilityContainer;
    std::vector<engine::Handle<views::player::PlayerSpecialAbilityObject>> specialAbilityObjects;
    engine::Handle<engine::SceneObject> traitsContainer;
    std::vector<engine::Handle<views::player::PlayerTrait>> traitObjects;
    std::vector<engine::Handle<views::player::SkillCategoryContainer>> skillCategories;
    engine::Handle<engine::TextLabel> gamesPlayedText;
    engine::Handle<engine::TextLabel> goalsText;
    engine::Handle<engine::TextLabel> assistsText;
    engine::Handle<engine::TextLabel> concededText;
    engine::Handle<engine::TextLabel> savePercentText;
    engine::Handle<engine::SceneObject> goalkeeperHeader;
    engine::Handle<engine::SceneObject> fieldPlayerHeader;
    engine::Handle<engine::SceneObject> historyRowTemplate;
    engine::Handle<engine::SceneObject> historyListParent;
    std::vector<engine::Handle<guided_content::badges::NotificationObject>> badges;
    engine::Handle<toolkit::scroll::VKDTargetScroll> pageScroll;
    engine::Handle<engine::Animator> averageSkillAnimator;
    engine::Handle<engine::Slider> trainingTotalBar;
    engine::Handle<engine::TextLabel> trainingTotalText;
    engine::Handle<engine::Slider> trainingIncreaseBar;
    engine::Handle<engine::TextLabel> trainingIncreaseText;
    // The large action button the analysis tutorial steps point at.
    engine::Handle<engine::SceneObject> actionButton;
    // The action area: the large button, its three texts and the seven
    // contents of which each set-up shows one.
    engine::Handle<engine::SceneObject> actionArea;
    engine::Handle<engine::Button> largeButton;
    engine::Handle<engine::TextLabel> upperText;
    engine::Handle<engine::TextLabel> priceText;
    engine::Handle<engine::TextLabel> lowerText;
    engine::Handle<engine::SceneObject> transferContent;
    engine::Handle<engine::SceneObject> injuryContent;
    engine::Handle<engine::SceneObject> analyseContent;
    engine::Handle<engine::SceneObject> analysingContent;
    engine::Handle<engine::SceneObject> finishedContent;
    engine::Handle<engine::SceneObject> trainingTipContent;
    engine::Handle<engine::SceneObject> trainingResultsContent;
    engine::Handle<engine::TextLabel> injuryDaysText;
    engine::Handle<views::cards::InventoryCardBase> healingCard;
    engine::Handle<engine::GroupVisibility> healingCardGroup;
    engine::Handle<engine::TextLabel> analysePreviewText;
    engine::Handle<engine::TextLabel> finishCostText;
    engine::Handle<toolkit::timer_display::TimerDisplay> analysisTimer;
    engine::Handle<engine::Image> trainingFacilityImage;
    engine::Handle<engine::TextLabel> slotsText;
    engine::Handle<toolkit::timer_display::TimerDisplay> resetTimer;
    engine::Handle<views::cards::InventoryCardBase> recommendedTrainingCard;
    engine::Handle<engine::SceneObject> trainingLockImage;
    // The card shown in the individual-training prompt (a hidden template).
    engine::Handle<engine::SceneObject> trainingCardTemplate;
    engine::Handle<engine::SceneObject> loanBox;
    engine::Handle<engine::TextLabel> loanText;
    engine::Handle<toolkit::gradient::GradientEffect> backgroundGradient;
    // The claim of a special ability's slot, bound by the action area.
    std::function<void(std::int32_t)> claimSpecialAbility;

    PlayerDataController();
    ~PlayerDataController() override;

    // The shown player: the list's entry while the list holds the player set
    // last, else that player. Setting a player outside the list ends browsing.
    std::optional<std::string> CurrentPlayerGUID() const;
    void SetCurrentPlayerGUID(std::optional<std::string> guid);
    const std::vector<std::string>& PlayerList() const noexcept { return playerList_; }

    void LoadPlayer();
    void NextPlayer() { ModifyCurrentPlayerIndex(1); }
    void PreviousPlayer() { ModifyCurrentPlayerIndex(-1); }
    void ModifyCurrentPlayerIndex(int modifier);
    void RefreshAuction(const std::vector<std::string>& auctionGUIDs);
    // The training-results bars count from one skill to the other, then the
    // screen reloads.
    void AnimateSkillProgress(int previousSkill, int resultingSkill);
    // Set by the analysis claim: the next trait display reveals the traits
    // that were claimable.
    void SetAnimateTraitReveal(bool animate) noexcept { animateTraitReveal_ = animate; }
    void ClaimSpecialAbilityPressed(std::int32_t slotIndex);

    // The action area's set-ups; each binds the large button anew.
    void SetupButtonAcademy(const client_data::facilities::AcademyRecruitDataContainer& academyPlayer);
    void SetupButtonTransfer(const client_data::transfer::TransferPlayerDataContainer& auction);
    void SetupButtonPlayerInjury(const PlayerDataContainer& player, int healingBoosterAmount);
    void SetupButtonPlayerAnalysis(const PlayerDataContainer& player,
                                   const client_data::player::containers::PlayerAnalysisDataContainer& playerAnalysis);
    void SetupButtonTrainingTip(const PlayerDataContainer& player);
    void SetupButtonTrainingResults(const client_data::facilities::TeamDevelopmentDataContainer& trainingResults);
    // The smaller buttons.
    void RatingPressed();
    void ContractPressed();
    void ListPlayerPressed();
    void HealPressed();
    void ConvertPlayerPressed();

    // Whole days from `now` to `end`, a part day counting as one.
    static int InjuryDaysLeft(platform::time::DateTime end, platform::time::DateTime now);
    // The next analysis step's length: minutes below an hour, else hours,
    // unrounded ("45min", "1.5h").
    static std::string AnalysisDurationText(platform::time::TimeSpan duration);

    // The wrap-around of a browse step, in single precision as the list
    // index has always been worked out; a valid index for every count > 0.
    static int WrapIndex(int index, int modifier, int count);
    // The external items whose data does not mark them consumed; every item
    // when one's data does not read as a JSON object; none without a list.
    static std::size_t UnconsumedExternalItemCount(const ExternalItems& items);

protected:
    void OnWake() override;
    void LoadContent() override;
    void TransitionedTo() override;
    void TransitionedFrom() override;
    void SceneDisabled() override;
    void TutorialStateRefreshed() override;

private:
    struct AuctionLink;
    using Contract = client_data::player::containers::PlayerContractDataContainer;
    using Analysis = client_data::player::containers::PlayerAnalysisDataContainer;
    using Jersey = client_data::team::containers::TeamJerseyDataContainer;
    using Recruits = std::vector<client_data::facilities::AcademyRecruitDataContainer>;

    void Display(const std::string& loadedGUID, bool contractFound, const PlayerDataContainer& player,
                 const Jersey& jersey, const Contract& contract, const UpgradeCards& upgradeCards,
                 const Analysis& analysis, bool canList, const Recruits& recruits,
                 const ExternalItems& externalItems);
    // The transfer-data answer decides the loan box and the action area.
    void ChooseActionArea(const std::string& loadedGUID, const network::core::status::RequestStatus& status,
                          const client_data::transfer::TransferPlayerDataContainer& transfer,
                          const PlayerDataContainer& player, const Analysis& analysis, const Recruits& recruits);
    // Shows `content` alone of the seven, and the analysis steps or not.
    void ShowActionContent(const engine::Handle<engine::SceneObject>& content, bool analysisProgress);
    void BindLargeButton(std::function<void()> action);
    void UseHealingBooster(const std::string& playerGUID);
    void StartAnalysis(const std::string& playerGUID, std::int32_t level);
    void OpenAnalysisInProgressPopup();
    void OpenIndividualTrainingPrompt(const PlayerDataContainer& player,
                                      const client_data::inventory::TrainingCardDataContainer& card);
    void ClaimSpecialAbility(std::int32_t slotIndex);
    void OpenDetails(views::player::PlayerDetailsWindow window, bool resetListPlayer = false);
    void ShowPositions(const PlayerDataContainer& player);
    void ShowTexts(const PlayerDataContainer& player);
    void ShowContract(const PlayerDataContainer& player, const Contract& contract);
    void ShowAnalysisSteps(const Analysis& analysis);
    void SetupSpecialAbilities(const PlayerDataContainer& player, const UpgradeCards& upgradeCards);
    void SetupTraits(const PlayerDataContainer& player);
    void SetupSkills(const PlayerDataContainer& player);
    void RefreshStats(const PlayerDataContainer& player,
                      const client_data::player::containers::PlayerStatDataContainer& stats);
    bool StillShown(const std::string& loadedGUID) const;
    static engine::Routine SkillProgress(PlayerDataController* self, int previousSkill, int resultingSkill);
    void HighlightSpecialAbility(engine::SceneObject& target);

    std::vector<std::string> playerList_;
    int currentListIndex_ = 0;
    std::optional<std::string> currentPlayerGUID_;
    std::vector<int> recentlyClaimableTraitIndicies_;
    bool animateTraitReveal_ = false;
    std::unique_ptr<toolkit::pools::ObjectPool> seasonalHistoryListObjectPool_;
    std::unique_ptr<toolkit::pools::ObjectPool> analysisStepPool_;
    std::shared_ptr<AuctionLink> auctionLink_;
    bool highlightRegistered_ = false;
};

}  // namespace game::screens::squad
