// The daily login reward popup's and the daily spin's own scenes over the
// shell's scene handling, transition and popup managers (HOME beneath, the
// pack opening a recording placeholder), with the login reward requests
// scripted, a recording central status policy, a memory preference store
// and the shipped terms. Taps go through the pointer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/onboarding/rewards/daily_login_reward_data_container.h"
#include "engine/widgets/button.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/screens/rewards_shop_inventory/daily_login_reward_data_controller.h"
#include "game/screens/rewards_shop_inventory/daily_reward_scenes.h"
#include "game/screens/rewards_shop_inventory/pack_opening_requests.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "network/core/time/server_time.h"
#include "testing/engine/find.h"
#include "testing/game/scripted_request.h"
#include "testing/game/shell_screen_test.h"
#include "testing/inventory/pack_display_records.h"

namespace game::screens::rewards {
namespace {

using client_data::inventory::BoosterCardTargetType;
using client_data::inventory::CardPackDataContainer;
using client_data::inventory::CardRarity;
using client_data::onboarding::DailyLoginRewardDataContainer;
using client_data::onboarding::DailyLoginRewardState;
using engine::SceneObject;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using test_kit::game::ScriptedRequest;
using CardList = client_data::inventory::InventoryRequests::CardList;
using Claimed = std::pair<CardList, CardPackDataContainer>;
using Reward = DailyLoginRewardDataContainer::DailyReward;
using State = DailyLoginRewardState;
using Keys = DataContextIdentifiers::PackOpening;

// Ends in a slash so that a child's path can be appended directly. Tap gets the full path, while
// Shown, TextOf and Object are given paths below this root.
const std::string kLoginRoot = "DAILY_LOGIN_REWARD:Root/";

// Replaces the bound login reward requests for as long as it lives. Calls are recorded and stay
// open until a test answers them by index, so a test decides when, and with which status, the
// popup hears back.
struct ScriptedDailyLoginRewardRequests {
    ScriptedRequest<DailyLoginRewardDataContainer> load{"RequestGetDailyLoginReward"};
    ScriptedRequest<Claimed> claim{"RequestClaimDailyLoginReward"};

    ScriptedDailyLoginRewardRequests() {
        auto requests = std::make_shared<DailyLoginRewardRequests>();
        requests->RequestGetDailyLoginReward = load;
        // A scripted request answers with one value, but the claim callback takes cards and pack
        // separately, so the pair is split here. The lambda calls its own copy of claim while
        // tests count and answer through the member, which works because copies share one record.
        requests->RequestClaimDailyLoginReward =
            [claim = claim](DailyLoginRewardRequests::Registration::ClaimCallback callback) {
                claim([callback](RequestStatus status, Claimed claimed) {
                    callback(std::move(status), std::move(claimed.first), std::move(claimed.second));
                });
            };
        // Bind returns what was bound before; it is kept so that the destructor can put it back
        // and the next test starts from the same binding.
        previous = DailyLoginRewardRequestsBinding::Bind(std::move(requests));
    }
    ~ScriptedDailyLoginRewardRequests() { DailyLoginRewardRequestsBinding::Bind(std::move(previous)); }
    // A copy would run the destructor's rebinding a second time, with a pointer that may already
    // have been moved away.
    ScriptedDailyLoginRewardRequests(const ScriptedDailyLoginRewardRequests&) = delete;
    ScriptedDailyLoginRewardRequests& operator=(const ScriptedDailyLoginRewardRequests&) = delete;

    std::shared_ptr<const DailyLoginRewardRequests> previous;
};

// One reward per state, in order. Packs are numbered from 1 like the day views, so states[0]
// belongs to "day-1".
std::vector<Reward> Days(const std::vector<State>& states) {
    std::vector<Reward> days;
    for (std::size_t i = 0; i < states.size(); ++i) {
        days.emplace_back(states[i], test_kit::inventory::DisplayPack("day-" + std::to_string(i + 1)));
    }
    return days;
}
// The player count decides whether the pack has player previews: 0 leaves them empty, which is the
// case without a skill text.
Reward FinalBonus(State state, int players = 1) {
    test_kit::inventory::PackDesign design;
    design.guid = "final";
    design.players = players;
    return Reward(state, test_kit::inventory::DesignedPack(design));
}

// Opens the real popup scene on top of HOME and drives it through the scripted requests. A test
// calls Load to get a filled popup, or Open when it wants to answer the load itself.
class DailyLoginRewardTest : public test_kit::game::ShellScreenTest {
protected:
    // PACK_OPENING goes in the second list, the placeholders, so a claim can be followed onto the
    // stack and its context read without building that scene.
    DailyLoginRewardTest() : ShellScreenTest({SceneType::DAILY_LOGIN_REWARD}, {SceneType::PACK_OPENING}) {
        pathRoot = kLoginRoot;
        // Setup takes the day texts from the localization manager, so it is added before a popup
        // can be opened.
        managers.AddComponent<shell::localization::LocalizationManager>();
        LoadScene("DAILY_LOGIN_REWARD", BuildDailyLoginRewardScene);
    }

    // Leaves the load request sent but unanswered, the state in which a failure can be scripted.
    void Open() {
        screens.transitions.OpenPopup(SceneType::DAILY_LOGIN_REWARD);
        Deliver();
    }
    // The call count is checked first because Answer(0) needs a recorded call. ASSERT_EQ works in
    // void functions only, and a failure leaves this helper, not the test that called it.
    void Load(std::vector<Reward> days, Reward final, platform::time::DateTime expire = {}) {
        Open();
        ASSERT_EQ(requests.load.CallCount(), 1U);
        requests.load.Answer(0, RequestStatus::SUCCESS, DailyLoginRewardDataContainer(expire, std::move(days), final));
        Deliver();
    }
    std::string Day(int day) { return "Days/Day" + std::to_string(day); }
    bool DayClaimable(int day) { return Object(Day(day))->GetComponent<engine::Button>()->IsInteractable(); }
    // Reads the same preference that RefreshLoginReward sets, so it tells whether the popup has
    // been loaded.
    bool Seen() {
        return services::preferences::PreferenceUtilities::GetPreference(
            framework::core::identifiers::PreferenceIdentifiers::TriggeredContent::SEEN_LOGIN_REWARD_SCREEN());
    }

    // As a member it is built before the fixture's constructor body runs, so the scripted requests
    // are bound before the scene is loaded.
    ScriptedDailyLoginRewardRequests requests;
};

// ---- no data ----

TEST_F(DailyLoginRewardTest, ADayListShorterThanTheViewsHidesTheExtraViews) {
    // Three entries for a longer row of views: days 1 to 3 stay, the rest must be switched off.
    Load(Days({State::CLAIMABLE, State::UPCOMING, State::UPCOMING}), FinalBonus(State::UPCOMING));
    for (int day = 1; day <= DAILY_LOGIN_DAY_VIEWS; ++day) EXPECT_EQ(Shown(Day(day)), day <= 3) << day;
}

TEST_F(DailyLoginRewardTest, AnEmptyListShowsTheDayTextOfAnUnclaimedWeekAndNoPreviewLeavesTheSkillEmpty) {
    // With no days there is no last day to be claimed, so the final bonus falls back to its day
    // number; 0 players leaves no preview to read a range from.
    Load({}, FinalBonus(State::UPCOMING, 0));
    for (int day = 1; day <= DAILY_LOGIN_DAY_VIEWS; ++day) EXPECT_FALSE(Shown(Day(day))) << day;
    EXPECT_TRUE(Shown("Player/playerDayText"));
    EXPECT_EQ(TextOf("Player/playerDayText"), "Day 7");
    EXPECT_EQ(TextOf("Player/playerSkillSpanText"), "");
}

// ---- failed requests ----

TEST_F(DailyLoginRewardTest, AFailedLoadKeepsThePopupWithoutCloseButtonAndStillMarksItSeen) {
    // Checked before opening, as a preference already set would let the later check pass without
    // the popup having done anything.
    ASSERT_FALSE(Seen());
    Open();
    requests.load.Answer(0, RequestStatus::FAIL);
    Deliver();
    EXPECT_TRUE(Seen());
    // The failed load is the one status reported; opening the popup must not add another.
    ASSERT_EQ(policy.Calls().size(), 1U);
    EXPECT_FALSE(Shown("closeButton"));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HOME", "DAILY_LOGIN_REWARD"}));
}

TEST_F(DailyLoginRewardTest, AFailedClaimKeepsThePopupWithoutCloseButton) {
    Load(Days({State::CLAIMED, State::CLAIMABLE, State::UPCOMING}), FinalBonus(State::UPCOMING));
    // Day 2 is the claimable one here, so the tap goes through its own button to the controller's
    // claim.
    Tap(kLoginRoot + Day(2) + "/claimButton");
    ASSERT_EQ(requests.claim.CallCount(), 1U);
    requests.claim.Answer(0, RequestStatus::FAIL);
    Deliver();
    // The policy records successes too: the first call is the load, the second the failed claim.
    ASSERT_EQ(policy.Calls().size(), 2U);
    EXPECT_EQ(policy.Calls().back().status.Code(), RequestStatusCode::Fail);
    EXPECT_FALSE(Shown("closeButton"));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HOME", "DAILY_LOGIN_REWARD"}));
}

// ---- happy path ----

TEST_F(DailyLoginRewardTest, DayThreeClaimableAfterTwoClaimedDays) {
    // Covers the three day states in one row: two claimed, one claimable and three upcoming, the
    // first of which follows the claimable day.
    Load(Days({State::CLAIMED, State::CLAIMED, State::CLAIMABLE, State::UPCOMING, State::UPCOMING, State::UPCOMING}),
         FinalBonus(State::UPCOMING));
    EXPECT_TRUE(Seen());
    // Claimed days fade and name their day; only day 3 is claimable; the day
    // after the claimable one reads "Tomorrow" (its previous state), the
    // later ones their number.
    const std::vector<std::string> texts = {"Day 1", "Day 2", "", "Tomorrow", "Day 5", "Day 6"};
    for (int day = 1; day <= DAILY_LOGIN_DAY_VIEWS; ++day) {
        EXPECT_EQ(DayClaimable(day), day == 3) << day;
        if (day != 3) {
            // Day 3 shows its claim button instead of a text, so its empty entry just keeps the
            // list aligned with the day numbers.
            EXPECT_EQ(TextOf(Day(day) + "/dayText"), texts[day - 1]) << day;
        }
        const float opacity = Object(Day(day))->GetComponent<engine::GroupVisibility>()->Opacity();
        EXPECT_FLOAT_EQ(opacity, day <= 2 ? 0.4F : 1.0F) << day;
    }
    EXPECT_FALSE(Shown("closeButton"));
    EXPECT_FALSE(Shown("Player/playerClaimButton"));
    EXPECT_FALSE(Shown("Player/playerParticles"));
    // The last daily entry is still upcoming, so the final bonus shows its number and not
    // "Tomorrow".
    EXPECT_EQ(TextOf("Player/playerDayText"), "Day 7");
}

TEST_F(DailyLoginRewardTest, EveryDailyClaimedBeforeTheFinalDayReadsTomorrow) {
    // The last entry is claimed but the final bonus is not yet claimable, the one combination that
    // reads "Tomorrow".
    Load(Days(std::vector<State>(6, State::CLAIMED)), FinalBonus(State::UPCOMING));
    EXPECT_TRUE(Shown("Player/playerDayText"));
    EXPECT_EQ(TextOf("Player/playerDayText"), "Tomorrow");
    EXPECT_FALSE(Shown("Player/playerClaimButton"));
}

TEST_F(DailyLoginRewardTest, AClaimableFinalBonusShowsItsClaimButtonAndThePlayersSkillRange) {
    // Kept in a variable so that the expected text can be built from the pack's own range instead
    // of fixed numbers.
    const Reward final = FinalBonus(State::CLAIMABLE);
    ASSERT_FALSE(final.PackReward().PlayerPreviews().empty());
    const auto& range = final.PackReward().PlayerPreviews().front().CurrentSkillRange();
    Load(Days(std::vector<State>(6, State::CLAIMED)), final);
    // Day text and claim button exclude each other: a claimable bonus hides the one and shows the
    // other together with the particles.
    EXPECT_FALSE(Shown("Player/playerDayText"));
    EXPECT_TRUE(Shown("Player/playerClaimButton"));
    EXPECT_TRUE(Shown("Player/playerParticles"));
    EXPECT_EQ(TextOf("Player/playerSkillSpanText"), "<sprite name=\"Star overall\"> " + std::to_string(range.Min) +
                                                         " - " + std::to_string(range.Max));
}

TEST_F(DailyLoginRewardTest, TheOfferCountsDownOnTheServerCorrectedClock) {
    // The offset is shared by the whole process, so it is saved here and put back at the end for
    // the tests that follow.
    const TimeSpan offset = ServerTime::ServerOffset();
    ServerTime::SetServerOffset(TimeSpan::FromHours(2));
    // The expiry is set one hour ahead on the corrected clock. A countdown on the uncorrected
    // clock would be two hours off, so 01:00:00 shows that the offset is used.
    Load(Days({State::CLAIMABLE}), FinalBonus(State::UPCOMING), ServerTime::UtcNow() + TimeSpan::FromHours(1));
    EXPECT_EQ(TextOf("validForTimer"), "01:00:00");
    // Reached even when the text is wrong, because EXPECT_EQ, unlike ASSERT_EQ, does not leave the
    // test.
    ServerTime::SetServerOffset(offset);
}

TEST_F(DailyLoginRewardTest, AClaimOpensPackOpeningWithTheCardsAndShowsTheCloseButton) {
    Load(Days({State::CLAIMED, State::CLAIMABLE, State::UPCOMING}), FinalBonus(State::UPCOMING));
    Tap(kLoginRoot + Day(2) + "/claimButton");
    ASSERT_EQ(requests.claim.CallCount(), 1U);
    // The list holds shared pointers, so the comparison further down passes only if the very same
    // card objects reach the context.
    const CardList cards = {std::make_shared<client_data::inventory::EnergyBoosterDataContainer>(
        "e-1", CardRarity::RARE, BoosterCardTargetType::PLAYER, 0.25F)};
    requests.claim.Answer(0, RequestStatus::SUCCESS, {cards, test_kit::inventory::DisplayPack("day-2")});
    Deliver();
    EXPECT_TRUE(Shown("closeButton"));
    // The popup stays on the stack beneath the pack opening instead of being replaced by it.
    ASSERT_EQ(Stack(), (std::vector<std::string>{"HOME", "DAILY_LOGIN_REWARD", "PACK_OPENING"}));
    const auto& context = *screens.transitions.Stack().back().dataContext;
    CardList given;
    ASSERT_TRUE(context.TryGet(Keys::ALREADY_OPENED_ITEMS(), given));
    EXPECT_EQ(given, cards);
    // Both flags start as false, so a missing key and a key stored as false fail alike.
    bool noPack = false;
    bool closeAll = false;
    EXPECT_TRUE(context.TryGet(Keys::NO_PACK(), noPack) && noPack);
    EXPECT_TRUE(context.TryGet(Keys::CLOSE_ALL_POPUPS(), closeAll) && closeAll);

    // Its press closes the popup on top.
    test_kit::engine::FindComponent<DailyLoginRewardDataController>(engine.Engine(), "DAILY_LOGIN_REWARD:Root")->CloseButtonPressed();
    Deliver();
    // Shown again, the popup loads anew.
    ASSERT_EQ(requests.load.CallCount(), 2U);
    // Answers go by call index: 0 was the first load, 1 is the one sent when the popup came back
    // on top.
    requests.load.Answer(1, RequestStatus::SUCCESS,
                         DailyLoginRewardDataContainer({}, Days({State::CLAIMED, State::CLAIMED}), FinalBonus(State::UPCOMING)));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HOME", "DAILY_LOGIN_REWARD"}));
}

// ---- the daily spin ----

class DailySpinTest : public DailyLoginRewardTest {
protected:
    // The login scene is already loaded by the base fixture; the spin scene is added next to it
    // and shares its scripted requests.
    DailySpinTest() { LoadScene("DAILY_SPIN", BuildDailySpinScene); }
};

TEST_F(DailySpinTest, TheSpinButtonIsInteractableAndHasNoAction) {
    auto* controller = test_kit::engine::FindComponent<DailySpinDataController>(engine.Engine(), "DAILY_SPIN:Root");
    ASSERT_NE(controller, nullptr);
    engine::Button* button = controller->spinButton.Get();
    ASSERT_NE(button, nullptr);
    // Switched off first, so that finding it interactable later proves that LoadContent did it and
    // not the scene's own default.
    button->SetInteractable(false);
    // A scene transition, unlike a popup, replaces what was there, so HOME is gone from the stack
    // afterwards.
    screens.transitions.TransitionToScene(SceneType::DAILY_SPIN);
    Settle();
    EXPECT_TRUE(button->IsInteractable());
    Tap("DAILY_SPIN:Root/spinButton");
    // The tap lands on an interactable button, yet the stack stays the same and no request status
    // reaches the policy.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"DAILY_SPIN"}));
    EXPECT_TRUE(policy.Calls().empty());
}

}  // namespace
}  // namespace game::screens::rewards
