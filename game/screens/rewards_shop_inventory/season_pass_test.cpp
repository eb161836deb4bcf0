// The season pass screen and its details popup, each with its own scene
// over the shell's scene handling, transition and popup managers (HOME
// beneath, the other season pass scene a recording placeholder), with the
// requests scripted, a recording central status policy, preferences in
// memory and the shipped terms. Frames run on the manual clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/rewards/records/reward_content_data_container.h"
#include "client_data/rewards/records/reward_spinner_data_container.h"
#include "client_data/rewards/records/reward_track_data_container.h"
#include "client_data/rewards/records/season_pass_data_containers.h"
#include "client_data/shop/records/shop_item_data_container.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/screens/rewards_shop_inventory/pack_opening_requests.h"
#include "game/screens/rewards_shop_inventory/season_pass_data_controller.h"
#include "game/screens/rewards_shop_inventory/season_pass_details_data_controller.h"
#include "game/screens/rewards_shop_inventory/season_pass_requests.h"
#include "game/screens/rewards_shop_inventory/season_pass_scenes.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/template_reference_manager.h"
#include "game/shell/top_bar/top_bar_data_controller.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/scroll/vkd_target_scroll.h"
#include "game/views/cards/card_templates.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/season_pass/season_pass_views.h"
#include "game/views/spin_wheel/daily_spin.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/reward_track/season_pass.h"
#include "network/messages/reward_track/reward_answers.h"
#include "network/core/time/server_time.h"
#include "testing/engine/find.h"
#include "testing/game/scripted_request.h"
#include "testing/game/shell_screen_test.h"
#include "testing/game/scripted_shop_purchase.h"
#include "testing/inventory/pack_display_records.h"
#include "testing/player_data/translation_map.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/rules/currency_documents.h"
#include "testing/shop/shop_records.h"

namespace game::screens::rewards {
namespace {

namespace kit = test_kit::reward_data;
using client_data::inventory::CardPackDataContainer;
using client_data::rewards::records::ClaimReferenceDataContainer;
using client_data::rewards::records::RewardContentDataContainer;
using client_data::rewards::records::RewardDataContainer;
using client_data::rewards::records::RewardSpinnerDataContainer;
using client_data::rewards::records::RewardTrackDataContainer;
using client_data::rewards::records::SeasonPassColorType;
using client_data::rewards::records::SeasonPassConfigDataContainer;
using client_data::rewards::records::SeasonPassDataContainer;
using client_data::rewards::records::SeasonPassRewardSummaryDataContainer;
using client_data::rewards::records::SeasonPassSingleRewardSummaryDataContainer;
using client_data::shop::ShopItemDataContainer;
using engine::SceneObject;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using services::preferences::PreferenceUtilities;
using test_kit::game::ScriptedRequest;
using views::cards::InventoryCardType;
using views::cards::TemplateType;
using Window = SeasonPassDetailsDataController::SeasonPassDetailsWindow;
using CardList = client_data::inventory::InventoryRequests::CardList;
using Texts = std::vector<std::string>;
using Opened = std::pair<CardList, CardPackDataContainer>;
using Screen = SeasonPassDataController;
using Details = SeasonPassDetailsDataController;

// Scene name, colon, then the object path: the prefixes that Shown, TextOf, Tap and Object are
// given. The names after them must match those in the scene builders.
const std::string kScreen = "SEASON_PASS:Root/";
const std::string kDetails = "SEASON_PASS_DETAILS:Root/";

// Both request sets as scripted ones, bound while this lives.
struct ScriptedSeasonPassRequests {
    // Each scripted request records its calls with their arguments and waits until a test answers
    // it, so a test decides when and in which order answers arrive.
    ScriptedRequest<SeasonPassDataContainer> seasonPass{"RequestGetSeasonPass"};
    ScriptedRequest<SeasonPassConfigDataContainer> config{"RequestGetSeasonPassConfig"};
    ScriptedRequest<SeasonPassRewardSummaryDataContainer> summary{"RequestCreateRewardSummaryFromSeasonPass"};
    ScriptedRequest<void> skip{"RequestSkipSeasonPassLevel"};
    ScriptedRequest<RewardContentDataContainer, ClaimReferenceDataContainer> claim{"RequestClaimSpecificReward"};
    ScriptedRequest<RewardDataContainer, ClaimReferenceDataContainer> reward{"RequestGetRewardByClaimReference"};
    // Carries the same label as seasonPass, because the shop's function is also called
    // RequestGetSeasonPass. Tell the two apart by the member, not by the label.
    ScriptedRequest<ShopItemDataContainer> shopItem{"RequestGetSeasonPass"};
    ScriptedRequest<CardPackDataContainer, std::string> pack{"RequestGetCardPackInformation"};
    // The real callback takes the cards and the pack as two values, but a scripted request answers
    // with one, so they travel as a pair.
    ScriptedRequest<Opened, std::string> open{"RequestOpenCardPack"};

    // Fills both request sets and binds them. The std::function fields hold copies of the scripted
    // requests while the tests read calls from the members, so a copy has to share its recorded
    // calls with the original.
    ScriptedSeasonPassRequests() {
        auto requests = std::make_shared<SeasonPassScreenRequests>();
        requests->RequestGetSeasonPass = seasonPass;
        requests->RequestGetSeasonPassConfig = config;
        requests->RequestCreateRewardSummaryFromSeasonPass = summary;
        requests->RequestSkipSeasonPassLevel = skip;
        requests->RequestClaimSpecificReward = claim;
        requests->RequestGetRewardByClaimReference = reward;
        requests->RequestGetShopSeasonPass = shopItem;
        // Bind returns the set that was bound before; it is kept so that the destructor can put it
        // back.
        previous = SeasonPassScreenRequestsBinding::Bind(std::move(requests));
        auto packs = std::make_shared<PackOpeningRequests>();
        packs->RequestGetCardPackInformation = pack;
        // Adapts the pair to the three-argument callback: the answer's first part becomes the
        // cards and its second the pack. The init-capture copies the scripted request into the
        // lambda, so the bound function does not refer to this object.
        packs->RequestOpenCardPack = [open = open](std::string guid,
                                                   PackOpeningRequests::Inventory::OpenCallback callback) {
            open(std::move(guid), [callback](RequestStatus status, Opened opened) {
                callback(std::move(status), std::move(opened.first), std::move(opened.second));
            });
        };
        previousPacks = PackOpeningRequestsBinding::Bind(std::move(packs));
    }
    // Puts back what was bound before, for both sets. Without this a later test in the same
    // process would still reach these scripted requests.
    ~ScriptedSeasonPassRequests() {
        SeasonPassScreenRequestsBinding::Bind(std::move(previous));
        PackOpeningRequestsBinding::Bind(std::move(previousPacks));
    }
    // A copy would restore the same previous bindings a second time when it is destroyed.
    ScriptedSeasonPassRequests(const ScriptedSeasonPassRequests&) = delete;
    ScriptedSeasonPassRequests& operator=(const ScriptedSeasonPassRequests&) = delete;

    std::shared_ptr<const SeasonPassScreenRequests> previous;
    std::shared_ptr<const PackOpeningRequests> previousPacks;
};

// ---- records ----

SeasonPassConfigDataContainer Config(std::int32_t season = 4) {
    // Two values here return in expectations: 25 is the price on the confirm button of the skip
    // window, and the default season 4 is what a visit with a claimed daily reward stores as the
    // last seen season.
    auto document = std::make_shared<::Config::RewardTrackConfig>();
    kit::SetSeasonPassShared(*document,
                             {kit::ColorSlot(SeasonPassColorType::PRIMARY, "#FF0000"),
                              kit::ColorSlot(SeasonPassColorType::SECONDARY, "#00FF00"),
                              kit::ColorSlot(SeasonPassColorType::TERTIARY, "#0000FF")},
                             25);
    auto pass = kit::SeasonPassDefinition("pass-1", {});
    pass->DisplaySeasonNumberOverride = -1;
    return SeasonPassConfigDataContainer(client_data::rewards::progress::RewardTrackConfigRecord(document), pass,
                                         season);
}

// A wheel of three segments: 5, 10 and 20 coins.
std::shared_ptr<::Config::RewardSpinnerDefinition> Wheel() {
    using Pay = ::Enum::Services::GameAccount::PaymentCurrencyType;
    // Segments and definitions are matched by their letters. The valid indices are 0 to 2, so
    // index 2 pays 20 and index 3 lies outside the wheel.
    return kit::Spinner("wheel", {kit::SpinnerSegment("A"), kit::SpinnerSegment("B"), kit::SpinnerSegment("C")},
                        {kit::SegmentDefinition("A", Pay::COIN_ABSOLUTE, 5),
                         kit::SegmentDefinition("B", Pay::COIN_ABSOLUTE, 10),
                         kit::SegmentDefinition("C", Pay::COIN_ABSOLUTE, 20)});
}

// Describes a pass by what differs from the usual one, with designated initializers. With 10
// needed for each tier, the unlocked tiers are count / 10 rounded down: 25 unlocks two, 35 three,
// and 60 completes all five tiers and the daily level as well.
struct PassValues {
    std::size_t tiers = 5;
    // Each tier needs 10.
    std::uint32_t count = 25;
    bool daily = true;
    // Matters only while daily is true, since without the daily level there is nothing to claim.
    bool dailyClaimed = false;
    std::vector<std::shared_ptr<::Config::RewardSpinnerDefinition>> wheels = {Wheel()};
    // On the server's clock.
    platform::time::DateTime expiration = network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromDays(3);
};

// Turns the values into a track in three parallel parts: level definitions, tracked state for each
// level, and the wheels that the rewards refer to by name.
RewardTrackDataContainer Track(const PassValues& values) {
    std::vector<kit::LevelValues> levels(values.tiers, kit::LevelValues{.need = 10, .rewards = {{.amount = 5}}});
    // The daily level goes last, behind the tiers, and resets after 1440 minutes, a full day. With
    // five tiers it is the sixth level, at index 5, which is why the wheel's claim reference reads
    // ("sp-1", 5, 0).
    if (values.daily) levels.push_back({.need = 10, .rewards = {{.spinner = "wheel"}}, .resetMinutes = 1440});
    // Sized after the daily level has been added, so that definitions and tracked state stay the
    // same length: 5 + 1 = 6 entries by default.
    std::vector<kit::TrackedLevelValues> tracked(levels.size());
    // Reward index 0 of the daily level is listed as unclaimed. For a claimed daily reward the
    // list stays empty. Because the daily level is the last one, back() reaches it.
    if (values.daily && !values.dailyClaimed) tracked.back().unclaimed = {0};
    const test_kit::rules::SalaryDocuments documents;
    std::vector<RewardSpinnerDataContainer> wheels;
    for (const auto& wheel : values.wheels) {
        wheels.emplace_back(RewardSpinnerDataContainer::ConversionConfig{documents.league, documents.player,
                                                                         documents.account},
                            wheel, std::nullopt, 0);
    }
    const RewardTrackDataContainer::Configs config{test_kit::player_data::TranslationMap({}),
                                                  test_kit::rules::AccountRounding(2, 1)};
    return RewardTrackDataContainer(
        config, kit::SeasonPassDefinition("pass-1", levels),
        kit::TrackRecord({.identifier = "sp-1",
                          .definitionId = "pass-1",
                          .count = values.count,
                          .expirationTime = values.expiration,
                          .levels = std::move(tracked)}),
        1.0, std::nullopt, std::move(wheels), std::nullopt);
}

// The usual pass: five tiers, two of them unlocked, a daily wheel still to claim, and three days
// left.
SeasonPassDataContainer Pass(const PassValues& values = {}) { return SeasonPassDataContainer(Config(), Track(values)); }

// The daily reward of a pass: it carries the wheel.
RewardDataContainer WheelReward() { return Track({}).ResettingLevel()->Level().Rewards().front(); }

// The server's answer to a wheel claim, which names just the segment. The index counts from 0, so
// Spun(2) means the third segment.
RewardContentDataContainer Spun(std::int32_t segment) {
    ::Message::Services::RewardTrack::RewardSpinResponse spin;
    spin.SegmentIndex = segment;
    return RewardContentDataContainer(spin);
}

// Costs 50 coins, the number looked for on the purchase button and in the recorded "confirm COIN
// 50".
ShopItemDataContainer PassItem(std::string id) {
    return ShopItemDataContainer(*test_kit::shop::SeasonPass(std::move(id), test_kit::shop::Coins(50)), nullptr);
}

// Shared ground of both suites. The scene under test is built for real and the other one is a
// placeholder, so opening it shows up in the stack without running its controller.
class SeasonPassTestBase : public test_kit::game::ShellScreenTest {
protected:
    explicit SeasonPassTestBase(SceneType own, SceneType placeholder) : ShellScreenTest({own}, {placeholder}) {
        managers.AddComponent<shell::localization::LocalizationManager>();
        topBar = &AddTopBar();
        // Drops what the setup has logged, so that ErrorLines holds just what the test itself
        // causes.
        log.Clear();
    }

    // The answers a finished transition's screens send are delivered too.
    void Settle() override {
        // The base class ends the transition first. A screen may send requests as it finishes
        // opening, and Deliver then brings their answers in before the test goes on.
        ShellScreenTest::Settle();
        Deliver();
    }
    std::vector<std::string> ErrorLines() { return log.At(common::logging::LogLevel::ERROR); }

    // As a member of this base it is bound before the derived constructors load their scenes, and
    // it is unbound before the shell in ShellScreenTest is taken down.
    ScriptedSeasonPassRequests requests;
    services::analytics::AnalyticsRecorder analytics;
    shell::top_bar::TopBarDataController* topBar = nullptr;
};

// ======== the season pass screen ========

class SeasonPassScreenTest : public SeasonPassTestBase {
protected:
    // Names SEASON_PASS as the real scene and the popup as the placeholder. The scene is loaded in
    // the body, when the scripted requests are already bound.
    SeasonPassScreenTest() : SeasonPassTestBase(SceneType::SEASON_PASS, SceneType::SEASON_PASS_DETAILS) {
        controller = LoadScene<Screen>("SEASON_PASS", BuildSeasonPassScene);
    }

    // Opens the screen, answers its load with `pass` and lets the opening end.
    void Visit(const SeasonPassDataContainer& pass) {
        // The transition makes the screen send its load, so there has to be a Deliver before
        // AnswerLast has a call to answer. Settle comes last, because the opening ends after the
        // answer.
        screens.transitions.TransitionToScene(SceneType::SEASON_PASS);
        Deliver();
        AnswerLast(requests.seasonPass, RequestStatus::SUCCESS, pass);
        Settle();
    }
    void Leave() {
        screens.transitions.TransitionToScene(SceneType::HOME);
        Settle();
    }
    // Searches by level instead of by position, since the tiers are held from the highest down.
    // Gives null for a level without a tier.
    Screen::Tier* TierOf(std::int32_t level) {
        for (Screen::Tier* tier : controller->Tiers()) {
            if (tier->Level() == level) return tier;
        }
        return nullptr;
    }
    float LineY() { return controller->tierLine->AnchoredPosition().y; }
    // The height of a tier's pivot within the content: its lower edge plus the pivot's share of
    // its height. At offset 100, height 80 and pivot 0.5 this is 140. It compares directly with
    // LineY because the line is anchored to the content's lower edge. The tier must exist.
    float LineYAt(std::int32_t level) {
        const auto& rect = engine::LayoutRect::On(TierOf(level)->Object());
        return rect.OffsetInParent().y + rect.Height() * rect.Pivot().y;
    }
    // The default of -1 stands for "nothing stored" and cannot be mistaken for a level, as those
    // start at 1.
    std::int32_t LastSeen() {
        return PreferenceUtilities::GetPreference(PreferenceIdentifiers::SeasonPass::LAST_SEEN_UNLOCKED_LEVEL(), -1);
    }
    // Opens and Closes count how often the line's animator got each trigger, which tells a slide
    // that ran once from one that did not run or ran twice.
    int Opens() { return controller->tierLineAnimator->TriggerCount(controller->openAnimTrigger); }
    int Closes() { return controller->tierLineAnimator->TriggerCount(controller->closeAnimTrigger); }
    // Runs until the line's slide and the scroll are over.
    void RunSeconds(double seconds) {
        // Sixty frames make a second, so 2.5 gives 150 frames. The loop is pumped after each
        // frame, so that work posted to it also moves on while time passes.
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            engine.Frame(platform::time::TimeSpan::FromSeconds(1.0 / 60.0));
            loop.Pump().Tick();
        }
    }

    Screen* controller = nullptr;
};

// ---- no data ----

TEST_F(SeasonPassScreenTest, WithoutAResettingLevelTheDailyWidgetsKeepTheirSceneState) {
    // Read before the visit, so that the later checks compare with the state the scene was built
    // in and not with a fixed idea of it.
    const bool tip = Shown(kScreen + "DailyReward/dailyRewardToolTip");
    const bool fade = Shown(kScreen + "DailyReward/dailyRewardFadeImage");
    const bool reset = Shown(kScreen + "DailyReward/dailyRewardResetTimer");
    Visit(Pass({.daily = false}));
    EXPECT_EQ(controller->Tiers().size(), 5U);
    EXPECT_EQ(Shown(kScreen + "DailyReward/dailyRewardToolTip"), tip);
    EXPECT_EQ(Shown(kScreen + "DailyReward/dailyRewardFadeImage"), fade);
    EXPECT_EQ(Shown(kScreen + "DailyReward/dailyRewardResetTimer"), reset);
    EXPECT_EQ(TextOf(kScreen + "DailyReward/dailyRewardToolTip/dailyRewardToolTipText"), "");
}

// The stored level 2 lies below the five tiers that a count of 60 unlocks, so there is a slide to
// run although the line itself is hidden.
TEST_F(SeasonPassScreenTest, ACompletedPassHidesTheLineAndNeverClosesItByTimer) {
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::SeasonPass::LAST_SEEN_UNLOCKED_LEVEL(), 2);
    Visit(Pass({.count = 60}));
    EXPECT_FALSE(Shown(kScreen + "TierScroll/Content/tierLine"));
    // Longer than the 4.15 seconds after which an open line normally closes, so a closing timer
    // would have fired by now.
    RunSeconds(6.0);
    EXPECT_EQ(Opens(), 1) << "the slide to the newest tier still runs";
    EXPECT_EQ(Closes(), 0);
    EXPECT_EQ(LastSeen(), 5);
}

// ---- failed requests ----

TEST_F(SeasonPassScreenTest, AFailedLoadKeepsWhatWasShown) {
    Visit(Pass());
    ASSERT_EQ(controller->Tiers().size(), 5U);
    controller->Refresh();
    // Taken just before the answer, so that exactly one new report to the status policy can be
    // checked, whatever was reported earlier.
    const std::size_t before = policy.Calls().size();
    AnswerLast(requests.seasonPass, RequestStatus::FAIL);
    ASSERT_EQ(policy.Calls().size(), before + 1);
    EXPECT_EQ(policy.Calls().back().status.Code(), RequestStatusCode::Fail);
    EXPECT_EQ(controller->Tiers().size(), 5U);
    EXPECT_EQ(controller->CurrentTrackIdentifier(), "sp-1");
}

// Claims the same reward twice, first into a general failure and then into a full inventory.
// Neither may reload the pass, so its request count stays at 1.
TEST_F(SeasonPassScreenTest, AFailedClaimChangesNothingAndAFullInventoryShowsTheNotEnoughSpacePopup) {
    Visit(Pass());
    // The middle number is the level's index, one below the tier's level passed to ClaimReward:
    // index 1 goes with tier 2. The last number is the reward's index within the level.
    const ClaimReferenceDataContainer reference("sp-1", 1, 0);
    controller->ClaimReward(reference, 2);
    ASSERT_EQ(requests.claim.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.claim.Calls()[0].arguments), reference);
    const std::size_t before = policy.Calls().size();
    AnswerLast(requests.claim, RequestStatus::FAIL);
    ASSERT_EQ(policy.Calls().size(), before + 1);
    // InsufficientSpace is named to the policy as an exception, because the screen answers that
    // code itself with its own popup, as the second half shows.
    EXPECT_EQ(policy.Calls().back().exceptions, (std::vector<RequestStatusCode>{RequestStatusCode::InsufficientSpace}));
    EXPECT_EQ(requests.seasonPass.CallCount(), 1U);
    EXPECT_TRUE(analytics.Events().empty());
    EXPECT_EQ(Stack(), (Texts{"SEASON_PASS"}));

    controller->ClaimReward(reference, 2);
    AnswerLast(requests.claim, RequestStatus(RequestStatusCode::InsufficientSpace));
    EXPECT_EQ(Stack(), (Texts{"SEASON_PASS", "GENERIC_POPUP"}));
    EXPECT_EQ(screens.TopSettings().Top.Title, "error/header/not_enough_space");
    EXPECT_EQ(requests.seasonPass.CallCount(), 1U);
}

// ---- happy path ----

TEST_F(SeasonPassScreenTest, APassShowsItsTiersFromTheHighestItsTimerAndItsDailyRewardWithTheWheel) {
    Visit(Pass());
    // Collected in the order the controller holds them, so the check covers the order as well as
    // the number of tiers.
    std::vector<std::int32_t> levels;
    for (Screen::Tier* tier : controller->Tiers()) levels.push_back(tier->Level());
    EXPECT_EQ(levels, (std::vector<std::int32_t>{5, 4, 3, 2, 1}));
    // Finding the words at position 0 makes this a "starts with" check. The rest depends on how
    // much time is left; the full text is checked with a fixed offset in the next test.
    EXPECT_EQ(TextOf(kScreen + "Header/timer/Text").rfind("Ends in ", 0), 0U) << TextOf(kScreen + "Header/timer/Text");
    EXPECT_TRUE(Shown(kScreen + "Header/premiumActivateTip"));
    EXPECT_TRUE(controller->premiumButton->EngineButton()->IsInteractable());
    // Never seen a claimed daily reward of this season: the hint shows.
    EXPECT_TRUE(Shown(kScreen + "DailyReward/dailyRewardToolTip"));
    EXPECT_NE(TextOf(kScreen + "DailyReward/dailyRewardToolTip/dailyRewardToolTipText").find('5'), std::string::npos);
    EXPECT_FALSE(Shown(kScreen + "DailyReward/dailyRewardFadeImage"));
    EXPECT_EQ(controller->dailyRewardSpinner->spinner->CurrentSegments().size(), 3U);
    EXPECT_TRUE(Shown(kScreen + "TierScroll/Content/tierLine"));
}

// Moves the server clock five hours ahead and lets the pass expire 3 h 30 min 30 s after that
// clock's now. A countdown on the uncorrected clock would show about eight and a half hours. The
// extra 30 seconds keep the minutes at 30 although a little time goes by before the text is read.
TEST_F(SeasonPassScreenTest, ThePassCountsDownOnTheServerCorrectedClock) {
    using network::core::time::ServerTime;
    // The offset is shared by the whole process. It is saved here and put back before the text is
    // compared, so that later tests run on the usual clock.
    const platform::time::TimeSpan offset = ServerTime::ServerOffset();
    ServerTime::SetServerOffset(platform::time::TimeSpan::FromHours(5));
    Visit(Pass({.expiration = ServerTime::UtcNow() + platform::time::TimeSpan::FromHours(3) +
                              platform::time::TimeSpan::FromSeconds(30 * 60 + 30)}));
    const std::string text = TextOf(kScreen + "Header/timer/Text");
    ServerTime::SetServerOffset(offset);
    EXPECT_EQ(text, "Ends in 03h:30m");
}

TEST_F(SeasonPassScreenTest, AClaimedDailyRewardShowsItsResetTimeAndMarksTheSeasonSeen) {
    Visit(Pass({.count = 60, .dailyClaimed = true}));
    EXPECT_FALSE(Shown(kScreen + "DailyReward/dailyRewardToolTip"));
    EXPECT_TRUE(Shown(kScreen + "DailyReward/dailyRewardFadeImage"));
    ASSERT_TRUE(Shown(kScreen + "DailyReward/dailyRewardResetTimer"));
    const std::string reset = TextOf(kScreen + "DailyReward/dailyRewardResetTimer/Text");
    // Checks the shape alone, eight characters with a space as the third, because the digits
    // depend on the time of day.
    EXPECT_EQ(reset.size(), 8U) << reset;
    EXPECT_EQ(reset[2], ' ') << reset;
    // The season number that Config gives by default. Storing it is what stops the hint from
    // showing again for this season.
    EXPECT_EQ(PreferenceUtilities::GetPreference(PreferenceIdentifiers::SeasonPass::LAST_SEEN_SEASON_MAX_TIER()), 4);
}

// With no level stored there is no old place to slide from, so the line goes straight to tier 2,
// the highest that a count of 25 unlocks, and the animator gets no open trigger.
TEST_F(SeasonPassScreenTest, AFirstVisitPutsTheLineAtTheHighestUnlockedTierWithoutSlide) {
    Visit(Pass());
    RunSeconds(1.0);
    ASSERT_NE(TierOf(2), nullptr);
    EXPECT_FALSE(controller->IsFirstLoad());
    EXPECT_EQ(LastSeen(), 2);
    EXPECT_FLOAT_EQ(LineY(), LineYAt(2));
    EXPECT_EQ(Opens(), 0);
}

// Goes from a stored level 1 to level 3, which 35 / 10 unlocks. Visit is not used, because the
// checks need the moments between the answer and the end of the opening.
TEST_F(SeasonPassScreenTest, TwoNewTiersJumpToTheOldOneThenScrollAndSlideToTheNewOne) {
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::SeasonPass::LAST_SEEN_UNLOCKED_LEVEL(), 1);
    screens.transitions.TransitionToScene(SceneType::SEASON_PASS);
    Deliver();
    AnswerLast(requests.seasonPass, RequestStatus::SUCCESS, Pass({.count = 35}));
    // Placed at the old tier once laid out, before the slide; the list
    // jumped down to it at once.
    EXPECT_FLOAT_EQ(LineY(), LineYAt(1));
    // Still the old level: the new one is stored only once the slide is done, as the check after
    // two seconds shows.
    EXPECT_EQ(LastSeen(), 1);
    EXPECT_GT(controller->scrollView->content->AnchoredPosition().y, 0.0F);
    // The screen has opened: the line opens and the list scrolls animated.
    EXPECT_EQ(Opens(), 1);
    EXPECT_TRUE(controller->targetScroll->IsRunning());
    Settle();
    // The slide is over within these two seconds, while the line stays open. Another 2.5 bring the
    // total to at least 4.5 seconds, past the closing time of 4.15.
    RunSeconds(2.0);
    EXPECT_EQ(LastSeen(), 3);
    EXPECT_FLOAT_EQ(LineY(), LineYAt(3));
    EXPECT_EQ(Closes(), 0);
    RunSeconds(2.5);
    EXPECT_EQ(Closes(), 1) << "4.15 s after the line opened";
}

// The second pass brings the same five tiers, so the list need not change its size. Placing the
// line must therefore not depend on such a change alone.
TEST_F(SeasonPassScreenTest, ALaterVisitWithAsManyTiersStillPlacesTheLine) {
    Visit(Pass());
    RunSeconds(0.5);
    ASSERT_EQ(LastSeen(), 2);
    Leave();
    // IsFirstLoad follows the stored level, so removing the preference turns the next visit into a
    // first one, although controller and tiers are the same as before.
    PreferenceUtilities::RemovePreference(PreferenceIdentifiers::SeasonPass::LAST_SEEN_UNLOCKED_LEVEL());
    EXPECT_TRUE(controller->IsFirstLoad());
    Visit(Pass());
    RunSeconds(0.5);
    EXPECT_FALSE(controller->IsFirstLoad());
    EXPECT_EQ(LastSeen(), 2);
    EXPECT_FLOAT_EQ(LineY(), LineYAt(2));
}

TEST_F(SeasonPassScreenTest, TheHeaderShrinksWithTheScrollOffset) {
    Visit(Pass());
    struct Case {
        float offset, height, alpha;
    };
    // Up to an offset of 100 the header keeps its full height. At 300 it is halfway, as 213 is the
    // middle of 376 and 50, with half the opacity. At 600 it rests at the smallest height and the
    // emblem is fully transparent.
    const std::vector<Case> cases = {{0.0F, 376.0F, 1.0F}, {100.0F, 376.0F, 1.0F}, {300.0F, 213.0F, 0.5F},
                                     {600.0F, 50.0F, 0.0F}};
    engine::LayoutRect& content = *controller->scrollView->content.Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        content.SetAnchoredPosition({0.0F, c.offset});
        // The content is moved directly and not by a drag, so the handler is called by hand.
        controller->OnScroll();
        EXPECT_FLOAT_EQ(*controller->seasonPassEmblemContainer->MinHeight(), c.height);
        EXPECT_FLOAT_EQ(controller->seasonPassEmblem->GroupAlpha()->Opacity(), c.alpha);
    }
}

TEST_F(SeasonPassScreenTest, ALogoutRemovesTheLastSeenTier) {
    Visit(Pass());
    RunSeconds(0.5);
    // Makes sure a level is stored before the logout; otherwise the removal below would pass
    // without having done anything.
    ASSERT_EQ(LastSeen(), 2);
    events.OnLogOut.Trigger();
    EXPECT_FALSE(PreferenceUtilities::IsPreferenceInitiated(
        PreferenceIdentifiers::SeasonPass::LAST_SEEN_UNLOCKED_LEVEL()));
}

// Two kinds of claim answer part ways here. Content without a pack is finished on this screen,
// with one analytics event and a reload. Content with a pack opens the details popup, which takes
// over, so the event count stays at 1 and the load count at 2.
TEST_F(SeasonPassScreenTest, AClaimWithoutPackLogsAndReloadsOneWithAPackLeavesItToTheDetails) {
    Visit(Pass());
    controller->ClaimReward(ClaimReferenceDataContainer("sp-1", 1, 0), 2);
    AnswerLast(requests.claim, RequestStatus::SUCCESS, RewardContentDataContainer(std::string("pack-in-inventory")));
    using SeasonPass = framework::core::identifiers::AnalyticsIdentifiers::SeasonPass;
    ASSERT_EQ(analytics.Events().size(), 1U);
    EXPECT_EQ(analytics.Events()[0],
              (services::analytics::AnalyticsEvent{SeasonPass::CLAIM().Identifier(), {{"level", "2"}}}));
    EXPECT_EQ(requests.seasonPass.CallCount(), 2U);

    const CardList cards = {std::make_shared<client_data::inventory::CurrencyCardDataContainer>(
        client_data::inventory::GameCurrencyType::CASH, 5)};
    controller->ClaimReward(ClaimReferenceDataContainer("sp-1", 2, 0), 3);
    AnswerLast(requests.claim, RequestStatus::SUCCESS,
               RewardContentDataContainer(test_kit::inventory::DisplayPack("pack-1"), cards));
    EXPECT_EQ(Stack(), (Texts{"SEASON_PASS", "SEASON_PASS_DETAILS"}));
    const auto context = screens.transitions.Stack().back().dataContext;
    // Starts with a value other than the expected one, so that a read which leaves it untouched
    // cannot pass.
    Window window = Window::TIER_UNLOCKED;
    ASSERT_TRUE(context->TryGet(DataContextIdentifiers::SeasonPassDetails::WINDOW(), window));
    EXPECT_EQ(window, Window::REWARD_CLAIM);
    EXPECT_EQ(context->ID(), "pack-1");
    EXPECT_EQ(analytics.Events().size(), 1U);
    EXPECT_EQ(requests.seasonPass.CallCount(), 2U);
}

// Runs each opener against the window it must name. The wheel alone adds a claim reference,
// because the popup has to know which reward to claim.
TEST_F(SeasonPassScreenTest, TheOpenersNameTheirWindowAndTheWheelItsClaim) {
    Visit(Pass());
    const ClaimReferenceDataContainer reference("sp-1", 5, 0);
    const struct {
        const char* name;
        std::function<void()> open;
        Window window;
        bool claim;
    } cases[] = {
        {"tier unlocked", [&] { controller->OpenTierUnlocked(); }, Window::TIER_UNLOCKED, false},
        {"skip", [&] { controller->OpenSkipTierPrompt(); }, Window::SKIP_TIER_PROMPT, false},
        {"summary", [&] { controller->OpenRewardSummary(); }, Window::SEASON_PASS_SUMMARY, false},
        {"wheel", [&] { controller->OpenRewardSpinner(reference); }, Window::BONUS_WHEEL, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_EQ(Stack(), (Texts{"SEASON_PASS", "SEASON_PASS_DETAILS"}));
        const auto context = screens.transitions.Stack().back().dataContext;
        // REWARD_CLAIM is not among the expected windows, so a value left unwritten would show.
        Window window = Window::REWARD_CLAIM;
        ASSERT_TRUE(context->TryGet(DataContextIdentifiers::SeasonPassDetails::WINDOW(), window));
        EXPECT_EQ(window, c.window);
        ClaimReferenceDataContainer claim;
        EXPECT_EQ(context->TryGet(DataContextIdentifiers::SeasonPassDetails::CLAIM_REF(), claim), c.claim);
        if (c.claim) {
            EXPECT_EQ(claim, reference);
        }
        // Closing the popup brings the screen back, which sends its load again. That load is
        // answered at the end of each round, so the next opener starts from a settled screen.
        screens.transitions.ClosePopup();
        Deliver();
        // The screen beneath loads again.
        AnswerLast(requests.seasonPass, RequestStatus::SUCCESS, Pass());
        Settle();
    }
}

// ======== the details popup ========

class SeasonPassDetailsTest : public SeasonPassTestBase {
protected:
    // The card templates are registered before the scene is loaded, so they are there when the
    // popup's card pools wake.
    SeasonPassDetailsTest() : SeasonPassTestBase(SceneType::SEASON_PASS_DETAILS, SceneType::SEASON_PASS) {
        AddTemplates();
        controller = LoadScene<Details>("SEASON_PASS_DETAILS", BuildSeasonPassDetailsScene);
    }

    // Builds large templates for the two kinds of card that the claim tests deal out, currency and
    // training. A test that deals another kind has to add its template here.
    void AddTemplates() {
        SceneObject& holder = engine.BaseScene().CreateObject("Templates");
        holder.SetActive(false);
        shell::references::TemplateTables tables;
        for (const InventoryCardType kind : {InventoryCardType::CURRENCY, InventoryCardType::TRAINING}) {
            views::cards::InventoryCardBase* big = views::cards::BuildCardTemplate(
                holder, "Big" + std::to_string(static_cast<int>(kind)), kind, TemplateType::LARGE);
            tables.large.emplace(kind, shell::references::TemplateHandle(big->Object()));
        }
        managers.AddComponent<shell::references::TemplateReferenceManager>(std::move(tables));
    }

    // The identifier is the pack's for the claim window; the other windows leave it empty.
    static std::shared_ptr<DataContext> WindowContext(Window window, std::string id = "") {
        auto context = std::make_shared<DataContext>(std::move(id));
        context->Add(DataContextIdentifiers::SeasonPassDetails::WINDOW(), window);
        return context;
    }
    // Opens the popup over HOME and answers the configuration.
    void Open(std::shared_ptr<DataContext> context) {
        screens.transitions.OpenPopup(SceneType::SEASON_PASS_DETAILS, std::move(context));
        Deliver();
        // A context without a window is turned down before the configuration is asked for, so
        // there may be no call to answer. No Settle follows, which lets a test look at the popup
        // while its other requests are still open.
        if (requests.config.CallCount() > 0) AnswerLast(requests.config, RequestStatus::SUCCESS, Config());
    }
    // Leads up to a wheel that is ready to spin: the claim reference goes in with the context,
    // then the popup looks up the reward behind it and gets the one that carries the wheel.
    void OpenWheel() {
        auto context = WindowContext(Window::BONUS_WHEEL);
        context->Add(DataContextIdentifiers::SeasonPassDetails::CLAIM_REF(), ClaimReferenceDataContainer("sp-1", 5, 0));
        Open(context);
        AnswerLast(requests.reward, RequestStatus::SUCCESS, WheelReward());
        Settle();
    }
    // Answers both requests of the summary window, as the popup waits for both before its opening
    // ends. The default summary has no rows, which is enough for tests about the purchase.
    void OpenSummary(ShopItemDataContainer item) {
        Open(WindowContext(Window::SEASON_PASS_SUMMARY));
        AnswerLast(requests.summary, RequestStatus::SUCCESS, SeasonPassRewardSummaryDataContainer());
        AnswerLast(requests.shopItem, RequestStatus::SUCCESS, std::move(item));
        Settle();
    }
    // Lists the visible windows in a fixed order. Comparing the whole list also proves that no
    // other window is showing.
    Texts ShownWindows() {
        Texts shown;
        for (const char* name : {"TierUnlockedWindow", "TierSkipWindow", "RewardSummaryWindow", "RewardWheelWindow",
                                 "RewardClaimWindow"}) {
            if (Shown(kDetails + name)) shown.emplace_back(name);
        }
        return shown;
    }
    std::string SpinButtonText() { return TextOf(kDetails + "RewardWheelWindow/spinRewardWheelButton/Label"); }
    // The label turning to "Close" marks the end of the spin. The loop is pumped inside the
    // condition so that it runs along with the frames, and the limit of 3000 ends the wait for a
    // wheel that does not stop. A failed ASSERT leaves this helper only, not the calling test.
    void SpinUntilStopped() {
        ASSERT_TRUE(engine.RunUntil(
            [&] {
                loop.Pump().Tick();
                return SpinButtonText() == "Close";
            },
            3000));
    }

    Details* controller = nullptr;
    test_kit::game::ScriptedShopPurchaseRequests purchases;
    // Takes the place of the purchase dialogs and notes each call as a text, such as "confirm COIN
    // 50".
    test_kit::game::ScopedShopPurchaseHooks hooks;
};

// ---- no data ----

TEST_F(SeasonPassDetailsTest, AMissingWindowOrClaimReferenceClosesThePopupWithItsLogLine) {
    // Without a window the popup closes before anything is requested, so the configuration count
    // is still 0.
    Open(std::make_shared<DataContext>());
    EXPECT_EQ(Stack(), (Texts{"HOME"}));
    EXPECT_EQ(requests.config.CallCount(), 0U);
    EXPECT_EQ(ErrorLines(), (Texts{Details::MISSING_WINDOW_ERROR}));

    Open(WindowContext(Window::BONUS_WHEEL));
    EXPECT_EQ(Stack(), (Texts{"HOME"}));
    EXPECT_EQ(requests.reward.CallCount(), 0U);
    // The log is not cleared between the two halves, so the first message is still there in front
    // of the second.
    EXPECT_EQ(ErrorLines(), (Texts{Details::MISSING_WINDOW_ERROR, Details::MISSING_CLAIM_REFERENCE_ERROR}));
}

// The item loaded for display is valid, but a tap fetches the item anew, and that answer has no
// identifier. No purchase starts, so the shop refresh that follows must not close the popup
// either.
TEST_F(SeasonPassDetailsTest, APremiumItemWithoutIdentifierDoesNothingOnTap) {
    OpenSummary(PassItem("pass-item"));
    controller->PurchaseSeasonPassPremium();
    AnswerLast(requests.shopItem, RequestStatus::SUCCESS, ShopItemDataContainer());
    EXPECT_TRUE(hooks->calls.empty());
    events.OnShopRefreshFinished.Trigger();
    EXPECT_EQ(Stack(), (Texts{"HOME", "SEASON_PASS_DETAILS"}));
}

TEST_F(SeasonPassDetailsTest, AWheelIndexOutsideItsSegmentsDoesNotSpinAndOffersToClose) {
    OpenWheel();
    Tap(kDetails + "RewardWheelWindow/spinRewardWheelButton");
    // The top bar is locked from the tap on, before the claim is answered. Each way out of the
    // claim has to unlock it again.
    EXPECT_TRUE(topBar->AnyLocked());
    // Three segments have the indices 0 to 2, so 3 is the first one outside.
    AnswerLast(requests.claim, RequestStatus::SUCCESS, Spun(3));
    EXPECT_FALSE(topBar->AnyLocked());
    EXPECT_EQ(SpinButtonText(), "Close");
    EXPECT_EQ(TextOf(kDetails + "RewardWheelWindow/winningsAmountText"), "");
    EXPECT_TRUE(controller->spinRewardWheelButton->Active());
    // The same button now closes the popup, so the player is not left in front of a wheel that
    // cannot turn.
    Tap(kDetails + "RewardWheelWindow/spinRewardWheelButton");
    EXPECT_EQ(Stack(), (Texts{"HOME"}));
}

// ---- failed requests ----

TEST_F(SeasonPassDetailsTest, AFailedWheelClaimUnfreezesTheTopBarAndKeepsTheButton) {
    OpenWheel();
    Tap(kDetails + "RewardWheelWindow/spinRewardWheelButton");
    ASSERT_EQ(requests.claim.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.claim.Calls()[0].arguments), WheelReward().ClaimReference());
    const std::size_t before = policy.Calls().size();
    AnswerLast(requests.claim, RequestStatus::FAIL);
    ASSERT_EQ(policy.Calls().size(), before + 1);
    EXPECT_EQ(policy.Calls().back().status.Code(), RequestStatusCode::Fail);
    EXPECT_FALSE(topBar->AnyLocked());
    EXPECT_TRUE(controller->spinRewardWheelButton->Active());
    EXPECT_EQ(SpinButtonText(), "Spin");
    Tap(kDetails + "RewardWheelWindow/spinRewardWheelButton");
    EXPECT_EQ(requests.claim.CallCount(), 2U);
}

// The first half sends the pack through the open request, as the context holds only its
// identifier. The second hands over cards already opened and then calls SetupPackAndCards with an
// empty list. In both, the error popup takes the place of the details popup instead of lying on
// top of it.
TEST_F(SeasonPassDetailsTest, AFullInventoryOrAnEmptyCardListReplaceThePopupByTheirErrorPopup) {
    Open(WindowContext(Window::REWARD_CLAIM, "pack-1"));
    ASSERT_EQ(requests.open.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.open.Calls()[0].arguments), "pack-1");
    AnswerLast(requests.open, RequestStatus(RequestStatusCode::InsufficientSpace));
    EXPECT_EQ(Stack(), (Texts{"HOME", "GENERIC_POPUP"}));
    EXPECT_EQ(screens.TopSettings().Top.Title, "error/header/not_enough_space");
    // Back to HOME, so that the second half starts from the same stack as the first.
    screens.transitions.CloseAllPopups();
    Settle();

    auto given = WindowContext(Window::REWARD_CLAIM, "pack-1");
    given->Add(DataContextIdentifiers::PackOpening::ALREADY_OPENED_ITEMS(),
               CardList{std::make_shared<client_data::inventory::TrainingCardDataContainer>()});
    given->Add(DataContextIdentifiers::PackOpening::NO_PACK(), true);
    Open(given);
    Settle();
    controller->SetupPackAndCards({});
    EXPECT_EQ(Stack(), (Texts{"HOME", "GENERIC_POPUP"}));
    EXPECT_EQ(screens.TopSettings().Top.Title, "error/header/something_went_wrong");
}

TEST_F(SeasonPassDetailsTest, ASkipShortOfCoinsIsSentAgainAfterTheInstantExchange) {
    Open(WindowContext(Window::SKIP_TIER_PROMPT));
    // The price comes from the 25 in Config.
    EXPECT_EQ(TextOf(kDetails + "TierSkipWindow/confirmSkipTierButton/Label").find("25") != std::string::npos, true)
        << TextOf(kDetails + "TierSkipWindow/confirmSkipTierButton/Label");
    Tap(kDetails + "TierSkipWindow/confirmSkipTierButton");
    ASSERT_EQ(requests.skip.CallCount(), 1U);
    const std::size_t before = policy.Calls().size();
    AnswerLast(requests.skip, RequestStatus(RequestStatusCode::InsufficientCoins));
    ASSERT_EQ(policy.Calls().size(), before + 1);
    // Copied out of the record, because running it sends another request and the list of policy
    // calls may grow meanwhile.
    const auto retry = policy.Calls().back().instantCashExchangeCallback;
    ASSERT_TRUE(retry);
    EXPECT_EQ(Stack(), (Texts{"HOME", "SEASON_PASS_DETAILS"}));
    // Stands for the moment when the missing coins have been exchanged: the policy runs the
    // callback, and the same skip goes out a second time. The popup stays open until that one
    // succeeds.
    retry();
    ASSERT_EQ(requests.skip.CallCount(), 2U);
    AnswerLast(requests.skip, RequestStatus::SUCCESS);
    EXPECT_EQ(Stack(), (Texts{"HOME"}));
}

// ---- happy path ----

TEST_F(SeasonPassDetailsTest, EachWindowShowsAlone) {
    const struct {
        Window window;
        const char* shown;
    } cases[] = {
        {Window::TIER_UNLOCKED, "TierUnlockedWindow"},
        {Window::SKIP_TIER_PROMPT, "TierSkipWindow"},
        {Window::SEASON_PASS_SUMMARY, "RewardSummaryWindow"},
        {Window::BONUS_WHEEL, "RewardWheelWindow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        auto context = WindowContext(c.window);
        // Given to every window for simplicity of the loop; the wheel is the one that closes
        // without it.
        context->Add(DataContextIdentifiers::SeasonPassDetails::CLAIM_REF(), ClaimReferenceDataContainer("sp-1", 5, 0));
        screens.transitions.OpenPopup(SceneType::SEASON_PASS_DETAILS, context);
        Deliver();
        // The configuration is answered by hand here and not through Open, so that the time before
        // it can be seen: no window may show yet.
        EXPECT_EQ(ShownWindows(), Texts{});
        AnswerLast(requests.config, RequestStatus::SUCCESS, Config());
        EXPECT_EQ(ShownWindows(), Texts{c.shown});
        // The opening waits for the window's own requests.
        if (c.window == Window::SEASON_PASS_SUMMARY) {
            AnswerLast(requests.summary, RequestStatus::SUCCESS, SeasonPassRewardSummaryDataContainer());
            AnswerLast(requests.shopItem, RequestStatus::SUCCESS, PassItem("pass-item"));
        }
        if (c.window == Window::BONUS_WHEEL) AnswerLast(requests.reward, RequestStatus::SUCCESS, WheelReward());
        EXPECT_EQ(ShownWindows(), Texts{c.shown});
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

// Open leaves both requests unanswered. A count of 1 for each at this point proves that they start
// together and that neither waits for the other's answer.
TEST_F(SeasonPassDetailsTest, TheSummaryStartsBothRequestsInOneGroupAndFillsItsRowsAndPrice) {
    Open(WindowContext(Window::SEASON_PASS_SUMMARY));
    EXPECT_EQ(requests.summary.CallCount(), 1U);
    EXPECT_EQ(requests.shopItem.CallCount(), 1U);
    using Type = SeasonPassSingleRewardSummaryDataContainer::SeasonPassRewardType;
    SeasonPassRewardSummaryDataContainer summary(Track({}));
    ASSERT_TRUE(summary.RewardSummaries().has_value());
    AnswerLast(requests.summary, RequestStatus::SUCCESS, summary);
    AnswerLast(requests.shopItem, RequestStatus::SUCCESS, PassItem("pass-item"));
    EXPECT_EQ(ShownWindows(), Texts{"RewardSummaryWindow"});
    // The 50 coins of PassItem, written to the smaller purchase button.
    EXPECT_NE(TextOf(kDetails + "RewardSummaryWindow/buySeasonPassButton/Label").find("50"), std::string::npos);
    int rows = 0;
    // Counts the active children alone, as rows kept inactive in the list would not be visible to
    // the player.
    for (SceneObject* child : Object(kDetails + "RewardSummaryWindow/SummaryList")->Children()) {
        if (child->IsActiveSelf()) ++rows;
    }
    EXPECT_EQ(rows, static_cast<int>(summary.RewardSummaries()->size()));
    (void)Type::CASH;
}

// Taps both purchase buttons in one display. The first tap starts a purchase and the second is
// ignored, so the shop item is asked for twice in all: once by the load and once by the purchase.
TEST_F(SeasonPassDetailsTest, ThePremiumStartsOnePurchasePerDisplayAndItsRefreshClosesThePopup) {
    OpenSummary(PassItem("pass-item"));
    Tap(kDetails + "RewardSummaryWindow/buySeasonPassButton");
    Tap(kDetails + "RewardSummaryWindow/buySeasonPassBigButton");
    ASSERT_EQ(requests.shopItem.CallCount(), 2U) << "the load's and one purchase";
    AnswerLast(requests.shopItem, RequestStatus::SUCCESS, PassItem("pass-item"));
    EXPECT_EQ(hooks->calls, (Texts{"confirm COIN 50"}));

    // Hidden and shown again, it may start another.
    screens.transitions.ClosePopup();
    Settle();
    OpenSummary(PassItem("pass-item"));
    // The mark that blocks a second purchase is cleared between displays; otherwise the popup
    // could sell the pass only once in its lifetime.
    EXPECT_FALSE(controller->TriedToPurchasePremium());
    Tap(kDetails + "RewardSummaryWindow/buySeasonPassButton");
    AnswerLast(requests.shopItem, RequestStatus::SUCCESS, PassItem("pass-item"));
    EXPECT_EQ(hooks->calls, (Texts{"confirm COIN 50", "confirm COIN 50"}));
    events.OnShopRefreshFinished.Trigger();
    EXPECT_EQ(Stack(), (Texts{"HOME"}));
}

// The purchase is under way when its popup is closed. The wait for the shop refresh belongs to
// that one display, so a refresh arriving later must leave the skip window open, although the same
// controller shows it.
TEST_F(SeasonPassDetailsTest, APopupClosedBeforeItsPurchaseEndsIsNotClosedAgainByALaterRefresh) {
    OpenSummary(PassItem("pass-item"));
    Tap(kDetails + "RewardSummaryWindow/buySeasonPassButton");
    AnswerLast(requests.shopItem, RequestStatus::SUCCESS, PassItem("pass-item"));
    screens.transitions.ClosePopup();
    Settle();
    // The popup shown again for another window stays.
    Open(WindowContext(Window::SKIP_TIER_PROMPT));
    Settle();
    events.OnShopRefreshFinished.Trigger();
    EXPECT_EQ(Stack(), (Texts{"HOME", "SEASON_PASS_DETAILS"}));
    EXPECT_EQ(ShownWindows(), Texts{"TierSkipWindow"});
}

// Index 2 is the third segment, which pays 20. While the wheel turns the button is hidden and the
// top bar locked; both are undone when it stops, and the reward animation is triggered exactly
// once.
TEST_F(SeasonPassDetailsTest, AWheelAnsweredWithSegmentTwoStopsOnTheThirdWithItsAmount) {
    OpenWheel();
    EXPECT_EQ(SpinButtonText(), "Spin");
    Tap(kDetails + "RewardWheelWindow/spinRewardWheelButton");
    AnswerLast(requests.claim, RequestStatus::SUCCESS, Spun(2));
    EXPECT_FALSE(controller->spinRewardWheelButton->Active());
    EXPECT_TRUE(topBar->AnyLocked());
    SpinUntilStopped();
    EXPECT_FALSE(topBar->AnyLocked());
    EXPECT_NE(TextOf(kDetails + "RewardWheelWindow/winningsAmountText").find("20"), std::string::npos)
        << TextOf(kDetails + "RewardWheelWindow/winningsAmountText");
    EXPECT_EQ(controller->spinRewardWheelAnimator->TriggerCount(controller->rewardAnimationTrigger), 1);
    Tap(kDetails + "RewardWheelWindow/spinRewardWheelButton");
    EXPECT_EQ(Stack(), (Texts{"HOME"}));
}

// Four cards become two views, because the three equal training cards share one and the cash card
// has the other.
TEST_F(SeasonPassDetailsTest, APackOfOneCashAndThreeEqualTrainingCardsShowsTwoViewsAndFliesOnAClick) {
    const CardList cards = {
        std::make_shared<client_data::inventory::CurrencyCardDataContainer>(
            client_data::inventory::GameCurrencyType::CASH, 5),
        std::make_shared<client_data::inventory::TrainingCardDataContainer>(),
        std::make_shared<client_data::inventory::TrainingCardDataContainer>(),
        std::make_shared<client_data::inventory::TrainingCardDataContainer>()};
    auto context = WindowContext(Window::REWARD_CLAIM, "pack-1");
    // With the cards already in the context the popup opens no pack. NO_PACK being false makes it
    // ask for the pack's information, to be able to show the pack itself.
    context->Add(DataContextIdentifiers::PackOpening::ALREADY_OPENED_ITEMS(), cards);
    context->Add(DataContextIdentifiers::PackOpening::NO_PACK(), false);
    Open(context);
    ASSERT_EQ(requests.pack.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.pack.Calls()[0].arguments), "pack-1");
    AnswerLast(requests.pack, RequestStatus::SUCCESS, test_kit::inventory::DisplayPack("pack-1"));
    Settle();
    ASSERT_EQ(controller->InventoryCards().size(), 2U);
    EXPECT_EQ(ShownWindows(), Texts{"RewardClaimWindow"});
    // The flash runs while the cards are on show. The tap that takes them has to end it, or the
    // animator would keep the flag for the next display.
    EXPECT_TRUE(controller->claimEffectAnimator->GetBool(Details::FLASH_FLAG));
    Tap(kDetails + "RewardClaimWindow/clickAnywhereButton");
    EXPECT_FALSE(controller->claimEffectAnimator->GetBool(Details::FLASH_FLAG));
    EXPECT_EQ(Stack(), (Texts{"HOME"}));
}

// The first half brackets the delay: after 60 frames, one second, the window is open, and after
// 150, two and a half seconds, it is gone.
TEST_F(SeasonPassDetailsTest, TheTierUnlockedWindowClosesItselfUnlessATransitionRuns) {
    Open(WindowContext(Window::TIER_UNLOCKED));
    Settle();
    engine.RunFrames(60, platform::time::TimeSpan::FromSeconds(1.0 / 60.0));
    loop.Pump().Tick();
    EXPECT_EQ(screens.Stack(), (Texts{"HOME", "SEASON_PASS_DETAILS"}));
    engine.RunFrames(90, platform::time::TimeSpan::FromSeconds(1.0 / 60.0));
    EXPECT_EQ(Stack(), (Texts{"HOME"}));

    // Due while a transition runs: it stays.
    Open(WindowContext(Window::TIER_UNLOCKED));
    Settle();
    // Two seconds, just short of the moment the window is due to close. Another popup is opened
    // now, so that the due time falls into its transition.
    engine.RunFrames(120, platform::time::TimeSpan::FromSeconds(1.0 / 60.0));
    screens.transitions.OpenPopup(SceneType::SETTINGS);
    engine.Frame();
    // Without a running transition at this point the test would check nothing, so it stops here in
    // that case.
    ASSERT_TRUE(screens.transitions.IsInTransition());
    engine.RunFrames(20, platform::time::TimeSpan::FromSeconds(1.0 / 60.0));
    EXPECT_EQ(Stack(), (Texts{"HOME", "SEASON_PASS_DETAILS", "SETTINGS"}));
    // Two more seconds show that the close was dropped and not merely put off until the transition
    // had ended.
    engine.RunFrames(120, platform::time::TimeSpan::FromSeconds(1.0 / 60.0));
    EXPECT_EQ(Stack(), (Texts{"HOME", "SEASON_PASS_DETAILS", "SETTINGS"}));
}

}  // namespace
}  // namespace game::screens::rewards
