// The home screen's views of what comes next on a headless engine: the
// match and season countdowns on a server clock ahead of the device's, the
// chat menu through a recording stand-in, the trophy strip's holders and a
// qualification round in each of its states.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/league/records/league_data_container.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/onboarding/qualification/qualification_round_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/group_visibility.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/cards/card_templates.h"
#include "game/views/cards/inventory_cards.h"
#include "engine/scene/engine.h"
#include "game/views/home/qualification_match_views.h"
#include "game/views/home/upcoming_match_opponent_lineup.h"
#include "game/views/home/upcoming_match_views.h"
#include "game/views/league/league_emblem.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "game/views/team/formation/player_formation_root.h"
#include "game/views/team/jersey/team_emblem.h"
#include "network/core/time/server_time.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/scoped_binding.h"
#include "testing/game/lineup_board.h"
#include "testing/game/scripted_image_source.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/trophy_makers.h"

namespace game::views::home {
namespace {

using engine::SceneObject;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using client_data::onboarding::QualificationRoundState;

// The chat menu as the home screen's chat binds it: what it was told.
class RecordingChat final : public engine::CopyableComponent<RecordingChat, IUpcomingMatchChat> {
public:
    // The parameter hides the member of the same name, so the member has to be reached through
    // this.
    void Show(bool shown) override { this->shown = shown; }
    void Refresh(const UpcomingMatchDataContainer& match) override { refreshed.push_back(match.GUID().value_or("")); }

    // Empty until Show is called, which lets a test tell a menu that was told to hide from one
    // that was told nothing.
    std::optional<bool> shown;
    std::vector<std::string> refreshed;
};

class HomeViewsTest : public test_kit::engine::EngineTest {
public:
    SceneObject& managers = scene.CreateObject("Managers");
    SceneObject& root = scene.CreateObject("Canvas");

    HomeViewsTest() {
        // The terms the tests below expect to read, in English. A text such as "Position <b>5</b>"
        // is put together from one of these and a value of the record, so changing a term here
        // changes the expected strings too.
        managers.AddComponent<shell::localization::LocalizationManager>(std::vector<shell::localization::TermSource>{
            {engine::SystemLanguage::ENGLISH,
             R"({"match/home": "Home", "match/away": "Away", "league/position": "Position", "general/win": "Win",
                 "match/qualification_game_x_of_y": "Qualification match {[match]} of {[matches]}"})"}});
        root.AddComponent<engine::Canvas>();
        // The server runs a little over an hour ahead of the device.
        ServerTime::SetServerOffset(TimeSpan::FromSeconds(3725));
    }
    // The offset is static and outlives the fixture, so it is put back to zero to keep it from
    // shifting the times of tests that run later.
    ~HomeViewsTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // Builds a countdown with its label on the same object. The label has to be assigned by hand,
    // as the display writes its digits through TextElement and the tests read them back from
    // there.
    toolkit::timer_display::TimerDisplay& Timer(SceneObject& parent, const std::string& name) {
        SceneObject& object = parent.CreateChild(name);
        auto& timer = *object.AddComponent<toolkit::timer_display::TimerDisplay>();
        timer.TextElement = object.AddComponent<engine::TextLabel>();
        return timer;
    }
    engine::TextLabel& Text(SceneObject& parent, const std::string& name) {
        return *parent.CreateChild(name).AddComponent<engine::TextLabel>();
    }
    // A device-clock time `span` from now, as the records keep their times.
    static DateTime DeviceIn(TimeSpan span) { return DateTime::UtcNow() + span; }

    // Varies just what the countdown and chat tests need. Of the fixed values, 64 and 5 return in
    // the expected skill and position texts.
    static UpcomingMatchDataContainer Match(const std::string& id, bool qualification, DateTime start) {
        return UpcomingMatchDataContainer(id, start, true, {}, false, qualification, 3, 10, "opponent", {}, {}, 64, {},
                                          2, {}, 0, 5, "Lions", "Ann", {}, {}, {}, {});
    }
};

TEST_F(HomeViewsTest, ALeagueMatchCountsDownInTotalHoursAndRefreshesTheChatAQualificationMatchHidesBoth) {
    // More than a day on purpose: the match countdown keeps whole days as hours and shows 26,
    // where splitting off the day would leave 2. The single-digit minutes and seconds check the
    // padding to two places.
    const TimeSpan away = TimeSpan::FromHours(26) + TimeSpan::FromMinutes(5) + TimeSpan::FromSeconds(9);
    const struct {
        const char* name;
        bool qualification, withChat;
        bool countdownShown;
        std::optional<bool> chatShown;
        std::vector<std::string> refreshed;
    } cases[] = {
        {"league match", false, true, true, true, {"m"}},
        {"qualification match", true, true, false, false, {}},
        {"no chat menu", false, false, true, std::nullopt, {}},
    };
    // Each case gets a widget of its own, so nothing a previous match switched on or off can
    // satisfy the checks of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = root.CreateChild(c.name);
        auto& widget = *object.AddComponent<UpcomingMatchWidget>();
        auto& timer = Timer(object, "Countdown");
        engine::TextLabel& homeAway = Text(object, "HomeAway");
        engine::TextLabel& skill = Text(object, "Skill");
        engine::TextLabel& position = Text(object, "Position");
        widget.matchCountdownTimer = timer;
        widget.homeAwayText = homeAway;
        widget.overallSkillText = skill;
        widget.positionText = position;
        RecordingChat* chat = c.withChat ? object.CreateChild("Chat").AddComponent<RecordingChat>() : nullptr;
        // Without a chat the widget's handle stays empty, and setting a match must still fill the
        // texts and start the countdown.
        if (chat != nullptr) widget.upcomingMatchChat = engine::Handle<IUpcomingMatchChat>(*chat);

        widget.SetUpcomingMatch(Match("m", c.qualification, DeviceIn(away)));
        EXPECT_EQ(homeAway.Text(), "Home");
        EXPECT_EQ(skill.Text(), "<sprite name=\"Star overall\"> 64");
        EXPECT_EQ(position.Text(), "Position <b>5</b>");
        // A qualification match loses its countdown but keeps the home, skill and position texts,
        // which is why those are checked above for all cases and the digits just where they are
        // shown.
        EXPECT_EQ(timer.Object().IsActiveSelf(), c.countdownShown);
        if (c.countdownShown) {
            EXPECT_EQ(timer.TextElement->Text(), "26 05 09");
            EXPECT_TRUE(timer.IsCounting());
        }
        if (chat != nullptr) {
            // Compares optionals, so for the qualification match the menu must have been told to
            // hide; merely never being shown would leave the value empty and fail.
            EXPECT_EQ(chat->shown, c.chatShown);
            EXPECT_EQ(chat->refreshed, c.refreshed);
        }
    }
}

TEST_F(HomeViewsTest, TheSeasonCountdownDropsWholeDaysAndCountsThePadding) {
    SceneObject& object = root.CreateChild("Season");
    auto& widget = *object.AddComponent<UpcomingSeasonWidget>();
    auto& timer = Timer(object, "Countdown");
    widget.seasonEndTimer = timer;
    // The end is 26 hours less 45 seconds away, and the 45 seconds of padding are added back:
    // exactly 26 hours. This countdown drops the full day, so it shows 2 hours, unlike the match
    // countdown, which would show 26.
    widget.SetSeasonEndTimer(DeviceIn(TimeSpan::FromHours(26) - TimeSpan::FromSeconds(45)), 45);
    EXPECT_EQ(timer.TextElement->Text(), "02 00 00");
    widget.StopMatchTimer();
    EXPECT_FALSE(timer.IsCounting());

    SceneObject& known = object.CreateChild("Known");
    SceneObject& waiting = object.CreateChild("Waiting");
    widget.upcomingSeasonHeader = known;
    widget.waitingForNextSeasonHeader = waiting;
    // The two headers are opposites. Running both values on the same widget makes the second call
    // undo the first, so a header that was switched on but never off again would be noticed.
    for (const bool startKnown : {true, false}) {
        widget.SetUpcomingSeason(client_data::league::LeagueDataContainer(), startKnown);
        EXPECT_EQ(known.IsActiveSelf(), startKnown);
        EXPECT_EQ(waiting.IsActiveSelf(), !startKnown);
    }
}

class TrophyDisplayerTest : public HomeViewsTest {
public:
    // Puts a recording image source in place of the real one for as long as the fixture lives. It
    // is declared ahead of the displayer so that the binding is there before the displayer is
    // created.
    test_kit::engine::ScopedBinding<toolkit::extensions::ImageSource, test_kit::game::ScriptedImageSource> source{
        engine.Engine()};
    SceneObject& object = root.CreateChild("Trophies");
    TrophyDisplayer& displayer = *object.AddComponent<TrophyDisplayer>();

    TrophyDisplayerTest() {
        displayer.edgeOffset = -30;
        // Six holders, one more than the longest list below, so there is a spare one that has to
        // stay hidden. Each starts at (5, 5), away from both expected places, to prove that the
        // set-up moves it.
        for (int i = 0; i < 6; ++i) {
            SceneObject& holder = object.CreateChild("Holder" + std::to_string(i));
            engine::LayoutRect::On(holder).SetAnchoredPosition({5.0F, 5.0F});
            displayer.ExternalTrophies.emplace_back(*holder.AddComponent<engine::Image>());
        }
        // Switched on again with its holders in place, as a scene wakes it.
        object.SetActive(false);
        // The displayer was added in the member list above, when it had no holders yet. Switching
        // the object off and on wakes it again now that the list is filled, so that it can hide
        // them.
        object.SetActive(true);
    }
    // The number makes both the trophy's name and its image, so the same number twice stands for
    // the same trophy. With external false the image path is empty, which counts as having no
    // external image.
    static client_data::team::containers::TeamTrophyDataContainer Trophy(int i, bool external = true) {
        return test_kit::player_data::EarnedTrophy("cup" + std::to_string(i), "ext", external ? "img" + std::to_string(i) : "");
    }
    // Hidden holders are left out, so comparing the result checks two things at once: how many
    // trophies are shown and where each of them sits.
    std::vector<engine::Vector2> Positions() const {
        std::vector<engine::Vector2> positions;
        for (const auto& holder : displayer.ExternalTrophies) {
            if (holder->Object().IsActiveSelf()) positions.push_back(engine::LayoutRect::On(holder->Object()).AnchoredPosition());
        }
        return positions;
    }
};

TEST_F(TrophyDisplayerTest, HoldersHideUntilSetUpAndFromFiveTrophiesTheLastSitAtTheEdge) {
    for (const auto& holder : displayer.ExternalTrophies) EXPECT_FALSE(holder->Object().IsActiveSelf());
    EXPECT_TRUE(displayer.Initiated());

    const engine::Vector2 origin{0.0F, 0.0F};
    // The edge place is the origin moved vertically by edgeOffset, which the fixture sets to -30.
    const engine::Vector2 edge{0.0F, -30.0F};
    const struct {
        const char* name;
        std::vector<client_data::team::containers::TeamTrophyDataContainer> trophies;
        std::vector<engine::Vector2> positions;
    } cases[] = {
        {"four", {Trophy(0), Trophy(1), Trophy(2), Trophy(3)}, {origin, origin, origin, origin}},
        {"five", {Trophy(0), Trophy(1), Trophy(2), Trophy(3), Trophy(4)}, {origin, origin, origin, edge, edge}},
        {"without external image and twice the same",
         {Trophy(0), Trophy(1, false), Trophy(0), Trophy(2)}, {origin, origin}},
    };
    // One displayer goes through all the cases, so a shorter list after a longer one must hide
    // holders again: the last case follows five shown trophies with two. Of its four entries one
    // has no image and one repeats the first, leaving img0 and img2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The source keeps adding to its record, so it is emptied for each case; the count below
        // is then one request for each trophy shown.
        source->requests.clear();
        displayer.SetupTrophies(c.trophies);
        EXPECT_EQ(Positions(), c.positions);
        ASSERT_EQ(source->requests.size(), c.positions.size());
        EXPECT_TRUE(source->requests[0].external);
        EXPECT_EQ(source->requests[0].path, "img0");
    }
    // Reads what the last case left behind, so the case without an image has to remain the last
    // row of the table.
    EXPECT_EQ(source->requests[1].path, "img2") << "the one without an image is left out";
}

class QualificationObjectTest : public HomeViewsTest {
public:
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    SceneObject& object = root.CreateChild("Round");
    // The parts are built here as a scene would hold them and are handed to the view in the
    // constructor. A part is initialised from those above it, for example the lock's two children
    // from the lock, so the order of these members matters.
    UpcomingQualificationMatchObject& view = *object.AddComponent<UpcomingQualificationMatchObject>();
    QualificationMatchLockObject& lock = *object.CreateChild("Lock").AddComponent<QualificationMatchLockObject>();
    SceneObject& locked = lock.Object().CreateChild("Locked");
    SceneObject& unlocked = lock.Object().CreateChild("Unlocked");
    engine::GroupVisibility& opponentFade = *object.CreateChild("Opponent").AddComponent<engine::GroupVisibility>();
    engine::LayoutSize& opponentLayout = *opponentFade.Object().AddComponent<engine::LayoutSize>();
    toolkit::gradient::GradientEffect& rewardBorder =
        *object.CreateChild("RewardBorder").AddComponent<toolkit::gradient::GradientEffect>();
    engine::GroupVisibility& rewardFade = *object.CreateChild("Reward").AddComponent<engine::GroupVisibility>();
    // Shares its object with the reward's visibility group, so the opacity of the reward is also
    // the opacity of the claim button.
    toolkit::buttons::PressReleasableAnimatedButton& claim =
        *rewardFade.Object().AddComponent<toolkit::buttons::PressReleasableAnimatedButton>();
    SceneObject& notification = object.CreateChild("Notification");
    SceneObject& claimed = object.CreateChild("Claimed");
    SceneObject& resultParent = object.CreateChild("Result");
    engine::TextLabel& result = Text(resultParent, "Text");
    engine::TextLabel& round = Text(object, "RoundText");
    // Four different colours, so that a swap of start and end, or of active and inactive, cannot
    // pass the comparison.
    const engine::Color activeStart = engine::Color::FromBytes(1, 1, 1);
    const engine::Color activeEnd = engine::Color::FromBytes(2, 2, 2);
    const engine::Color inactiveStart = engine::Color::FromBytes(3, 3, 3);
    const engine::Color inactiveEnd = engine::Color::FromBytes(4, 4, 4);

    QualificationObjectTest() {
        lock.lockedObject = locked;
        lock.unlockedObject = unlocked;
        view.lockObject = lock;
        view.opponentFadeGroup = opponentFade;
        view.opponentLayout = opponentLayout;
        view.rewardFadeGroup = rewardFade;
        view.rewardBorderGradient = rewardBorder;
        view.claimRewardButton = claim;
        view.claimNotification = notification;
        view.claimedObject = claimed;
        view.resultParent = resultParent;
        view.resultText = result;
        view.qualificationRoundText = round;
        view.activeMatchBorderGradientStartColor = activeStart;
        view.activeMatchBorderGradientEndColor = activeEnd;
        view.inactiveMatchBorderGradientStartColor = inactiveStart;
        view.inactiveMatchBorderGradientEndColor = inactiveEnd;
    }

    // The three flags decide the state that the record reports. The 3 and 1 at the end are the
    // score that appears as "Win 3-1" once a round is finished.
    static QualificationRoundDataContainer Round(bool current, bool achieved, bool claimedReward) {
        return QualificationRoundDataContainer(
            QualificationRoundDataContainer::LeagueConfigs(std::make_shared<::Config::LeagueConfig>()), {}, {},
            achieved, claimedReward, nullptr, nullptr, current, 3, 1);
    }
};

TEST_F(QualificationObjectTest, EachStateSetsModePartsClaimLockAndResult) {
    using UQ = UpcomingQualificationMatchObject;
    // A row lists the flags, the state they must lead to and what the view must show in it. An
    // achieved round is claimable even while it is still the current one, and the claimed flag is
    // enough for a finished and claimed round.
    const struct {
        bool current, achieved, claimedReward;
        QualificationRoundState state;
        float height;
        float opponentAlpha, rewardAlpha;
        bool claimEnabled, isLocked, notificationOn, claimedOn, resultOn;
    } cases[] = {
        {false, false, false, QualificationRoundState::FUTURE, UQ::HEIGHT_SMALL, UQ::LOW_OPACITY, UQ::LOW_OPACITY,
         false, true, false, false, false},
        {true, false, false, QualificationRoundState::CURRENT, UQ::HEIGHT_LARGE, UQ::HIGH_OPACITY, UQ::HIGH_OPACITY,
         false, true, false, false, false},
        {true, true, false, QualificationRoundState::FINISHED_AND_CLAIMABLE, UQ::HEIGHT_LARGE, UQ::LOW_OPACITY,
         UQ::HIGH_OPACITY, true, false, true, false, true},
        {false, false, true, QualificationRoundState::FINISHED_AND_CLAIMED, UQ::HEIGHT_SMALL, UQ::LOW_OPACITY,
         UQ::LOW_OPACITY, false, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        const QualificationRoundDataContainer made = Round(c.current, c.achieved, c.claimedReward);
        // Checks the record before the view: if the flags led to another state, the expectations
        // in the rest of the row would be meaningless.
        ASSERT_EQ(made.State(), c.state);
        // The same view takes the states one after the other, from small to large and back to
        // small, so each part must be set in both directions and cannot rely on how it was built.
        view.SetupQualificationObject(made, 2, 5);
        EXPECT_EQ(round.Text(), "Qualification match 2 of 5");
        EXPECT_EQ(opponentLayout.PreferredHeight(), c.height);
        EXPECT_FLOAT_EQ(opponentFade.Opacity(), c.opponentAlpha);
        EXPECT_FLOAT_EQ(rewardFade.Opacity(), c.rewardAlpha);
        // The border has no column of its own because it follows the reward: a reward at high
        // opacity goes with the active colours, one at low opacity with the inactive ones.
        const bool rewardActive = c.rewardAlpha == UQ::HIGH_OPACITY;
        // The start colour belongs in Color2 and the end colour in Color1, the reverse of what the
        // numbering suggests.
        EXPECT_EQ(rewardBorder.Color2(), rewardActive ? activeStart : inactiveStart);
        EXPECT_EQ(rewardBorder.Color1(), rewardActive ? activeEnd : inactiveEnd);
        EXPECT_EQ(claim.Active(), c.claimEnabled);
        // The lock opens when a round is achieved, not when it becomes current, so the current
        // round is still shown locked.
        EXPECT_EQ(locked.IsActiveSelf(), c.isLocked);
        EXPECT_EQ(unlocked.IsActiveSelf(), !c.isLocked);
        EXPECT_EQ(notification.IsActiveSelf(), c.notificationOn);
        EXPECT_EQ(claimed.IsActiveSelf(), c.claimedOn);
        EXPECT_EQ(resultParent.IsActiveSelf(), c.resultOn);
        if (c.resultOn) {
            EXPECT_EQ(result.Text(), "Win 3-1");
        }
    }
}

TEST_F(QualificationObjectTest, AClaimFadesTheRewardHidesTheNotificationAndRunsTheCallbackOnce) {
    view.SetupQualificationObject(Round(true, true, false), 1, 3);
    int claims = 0;
    view.SetupClaimCallback([&] { ++claims; });
    // Replaces the callback above. The amounts tell the outcomes apart: 1 would mean the first
    // callback ran, 11 both of them and 20 the second one twice; just 10 is right.
    view.SetupClaimCallback([&] { claims += 10; });
    // Raises the button's event directly, so no press or animation has to be played. The round was
    // set up as claimable, hence with a bright reward and its notification on, and the checks
    // below see both change.
    claim.buttonCallback.Raise();
    EXPECT_EQ(claims, 10) << "the latest callback, registered once";
    EXPECT_FLOAT_EQ(rewardFade.Opacity(), UpcomingQualificationMatchObject::LOW_OPACITY);
    EXPECT_FALSE(notification.IsActiveSelf());
}

// The caller's door: it holds each answer until the test gives it.
class HeldLeagueRequests final : public IQualificationRewardRequests {
public:
    void RequestHigherLeagueInMyTeam(LeagueCallback callback) override { held.push_back(std::move(callback)); }
    // The callbacks stay here in the order they were asked for and can be called more than once,
    // which the reward test uses to answer one request first with a failure and then with a
    // success.
    std::vector<LeagueCallback> held;
};

TEST_F(QualificationObjectTest, TheRewardTypeChoosesTheCardsAndAPromotionAsksForTheHigherLeague) {
    using Type = QualificationRoundRewardType;
    // The builder's result is cast to the concrete card type, which gives null if the template has
    // another type. The four pointers are checked together before one of them is used.
    auto* tinyEnergy = dynamic_cast<cards::BoosterInventoryCard*>(
        cards::BuildCardTemplate(object, "TinyEnergy", cards::InventoryCardType::ENERGY, cards::TemplateType::TINY));
    auto* smallEnergy = dynamic_cast<cards::BoosterInventoryCard*>(
        cards::BuildCardTemplate(object, "SmallEnergy", cards::InventoryCardType::ENERGY, cards::TemplateType::SMALL));
    auto* tinyCoin = dynamic_cast<cards::CurrencyInventoryCard*>(
        cards::BuildCardTemplate(object, "TinyCoin", cards::InventoryCardType::CASH, cards::TemplateType::TINY));
    auto* smallCoin = dynamic_cast<cards::CurrencyInventoryCard*>(
        cards::BuildCardTemplate(object, "SmallCoin", cards::InventoryCardType::CASH, cards::TemplateType::SMALL));
    ASSERT_TRUE(tinyEnergy && smallEnergy && tinyCoin && smallCoin);
    view.tinyEnergyCardReward = *tinyEnergy;
    view.smallEnergyCardReward = *smallEnergy;
    view.tinyCoinCardReward = *tinyCoin;
    view.smallCoinCardReward = *smallCoin;
    auto& badge = *object.CreateChild("Badge").AddComponent<league::LeagueEmblem>();
    badge.nameText = Text(badge.Object(), "Name");
    view.promotionRewardLeagueEmblem = badge;
    HeldLeagueRequests requests;
    // The view keeps a plain pointer to this local object, so the object must live as long as the
    // view may still ask. It does: the round is destroyed near the end of the test, while requests
    // is still in scope.
    view.rewardRequests = &requests;
    // The order of these five flags is the order of the shown column in the table: tiny energy,
    // small energy, tiny coin, small coin, badge.
    const auto shown = [&] {
        return std::vector<bool>{tinyEnergy->Object().IsActiveSelf(), smallEnergy->Object().IsActiveSelf(),
                                 tinyCoin->Object().IsActiveSelf(), smallCoin->Object().IsActiveSelf(),
                                 badge.Object().IsActiveSelf()};
    };
    // An active round shows the small card of its kind and an inactive one the tiny card. The
    // order of the rows matters: COINS changes nothing, so it still shows the small coin card left
    // by the CASH row before it, and DEFAULT then has to hide that card.
    const struct {
        Type type;
        bool active;
        std::vector<bool> shown;
    } cases[] = {
        {Type::ENERGY_CARDS, false, {true, false, false, false, false}},
        {Type::ENERGY_CARDS, true, {false, true, false, false, false}},
        {Type::CASH, false, {false, false, true, false, false}},
        {Type::CASH, true, {false, false, false, true, false}},
        {Type::COINS, true, {false, false, false, true, false}},  // as it was
        {Type::DEFAULT, true, {false, false, false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        view.SetReward(c.type, 4, c.active);
        EXPECT_EQ(shown(), c.shown);
    }
    // Both cards are hidden by now, but still hold the amount of 4 from their own rows.
    EXPECT_EQ(tinyEnergy->Amount, 4);
    EXPECT_EQ(smallCoin->ValueText()->Text(), "4");
    EXPECT_TRUE(log.AnyContains("Upcoming Qualification Match - reward is ENERGY_CARDS"));

    // Of the six calls just the DEFAULT one asks for a league, and the request is still unanswered
    // although the badge is already shown.
    ASSERT_EQ(requests.held.size(), 1U);
    // A marker text, because the league used in the answers has an empty name: without it, a
    // failure that wrongly filled the badge would look the same as one that was ignored.
    badge.nameText->SetText("before");
    requests.held[0](RequestStatus::FAIL, client_data::league::LeagueDataContainer());
    EXPECT_EQ(badge.nameText->Text(), "before") << "only a success fills the badge";
    requests.held[0](RequestStatus::SUCCESS, client_data::league::LeagueDataContainer());
    EXPECT_EQ(badge.nameText->Text(), "");

    // A promotion asks for the league for an inactive round too, and it asks again instead of
    // reusing the earlier answer.
    view.SetReward(Type::DEFAULT, 0, false);
    ASSERT_EQ(requests.held.size(), 2U);
    // The round goes while its second request is open, and the success that follows must find
    // nothing left to fill. There is no expectation after it: the test passes if the late answer
    // does no harm. From here on view, badge and the cards refer to destroyed objects and must not
    // be used.
    engine::DestroyNow(object);
    requests.held[1](RequestStatus::SUCCESS, client_data::league::LeagueDataContainer());
}

}  // namespace
}  // namespace game::views::home

namespace game::views::home {
namespace {

using FormationSlot = ::Enum::Services::Player::FormationSlot;
using team::draggable::DraggablePlayer;
using team::draggable::DraggablePlayerSlot;

class OpponentLineupTest : public HomeViewsTest {
public:
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    SceneObject& object = root.CreateChild("Lineup");
    team::formation::PlayerFormationRoot& board = test_kit::game::LineupBoard::AddBoard(object);
    // Lives under the canvas and not under the lineup, so the template itself is not among the
    // children that Tokens counts.
    SceneObject& tokenTemplate = test_kit::game::LineupBoard::AddTokenTemplate(root);
    // Null until the constructor adds the component, which has to wait until the board has its
    // formation and bench slots.
    UpcomingMatchOpponentLineup* lineup = nullptr;

    OpponentLineupTest() {
        // Slots the scene left on the pitch go when the view wakes.
        board.ApplyFormation(UpcomingMatchOpponentLineup::TeamFormation::FORMATION_442);
        board.BenchSlots = 2;
        // Adding the view to an object that is switched off puts off its waking until the board
        // and the token template are assigned. Switching the object on then wakes it with both in
        // place, which it needs to clear the slots and make its tokens.
        object.SetActive(false);
        lineup = object.AddComponent<UpcomingMatchOpponentLineup>();
        lineup->playerFormationRoot = board;
        lineup->draggablePlayerTemplate = tokenTemplate;
        object.SetActive(true);
        // Drops what the set-up logged, so that a message found by a test was written by the calls
        // of that test.
        log.Clear();
    }

    static client_data::player::containers::PlayerDataContainer Player(const std::string& id, FormationSlot slot) {
        auto record = test_kit::player_data::Player(id, "opponent", "Ann", id);
        test_kit::player_data::GiveSkills(*record, 50);
        // The slot must be set before the container is built from the record a few lines below.
        record->FormationSlot = slot;
        const client_data::player::containers::PlayerContainerConfigs configs(
            test_kit::player_data::TranslationMap({}), test_kit::player_data::ContainerPlayerConfig(),
            test_kit::player_data::FortnightLeague());
        return client_data::player::containers::PlayerDataContainer(configs, record, 1.0F, false, {});
    }
    std::size_t Tokens() const {
        std::size_t count = 0;
        // Looks at direct children and adds 1 for each that carries a token. Tokens placed in a
        // slot hang under that slot instead and are not counted, so this is the number waiting to
        // be used.
        for (const SceneObject* child : object.Children()) count += child->GetComponent<DraggablePlayer>() != nullptr;
        return count;
    }
};

TEST_F(OpponentLineupTest, WakingDropsTheScenesSlotsMakesElevenTokensAndHidesThePitch) {
    // The fixture applied a 4-4-2 before the view woke, so an empty list shows that waking removed
    // those slots.
    EXPECT_TRUE(board.GetAllSlots(true).empty());
    // One token for each player a team has on the pitch, made in advance on waking and not when a
    // line-up is set.
    EXPECT_EQ(Tokens(), 11U);
    EXPECT_FALSE(board.Object().IsActiveSelf());
    lineup->ShowLineup(true);
    EXPECT_TRUE(board.Object().IsActiveSelf());
    EXPECT_TRUE(log.AnyContains("Match Opponent Info - Showing lineup"));
}

TEST_F(OpponentLineupTest, PitchPlayersGetLockedTokensBenchPlayersNoneAndMissingSlotsAreLogged) {
    EXPECT_EQ(lineup->IsSetupFor, "");
    // Four players for three outcomes: the keeper and the striker have slots on the pitch, the sub
    // belongs to the bench, and the last one wants a centre forward's slot that this formation
    // lacks.
    lineup->SetupLineup("opp", UpcomingMatchOpponentLineup::TeamFormation::FORMATION_442,
                        {Player("keeper", FormationSlot::GOALKEEPER), Player("sub", FormationSlot::BENCH),
                         Player("striker", FormationSlot::CENTER_FORWARD_LEFT),
                         Player("lone", FormationSlot::CENTER_FORWARD_CENTER)},
                        {}, {});
    EXPECT_EQ(lineup->IsSetupFor, "opp");
    // Just two tokens are in use, in the order the players were given. The size is asserted
    // because the loop below indexes the list.
    ASSERT_EQ(lineup->draggablePlayers.size(), 2U);
    const std::vector<std::pair<std::string, FormationSlot>> expected{{"keeper", FormationSlot::GOALKEEPER},
                                                                     {"striker", FormationSlot::CENTER_FORWARD_LEFT}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        DraggablePlayer& token = *lineup->draggablePlayers[i];
        SCOPED_TRACE(expected[i].first);
        ASSERT_NE(token.PlayerData(), nullptr);
        EXPECT_EQ(token.PlayerData()->GUID(), expected[i].first);
        // The opponent's line-up is there to be looked at, so its tokens must not be movable.
        EXPECT_FALSE(token.IsDraggable);
        const DraggablePlayerSlot* slot = token.CurrentPlayerSlot();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->TeamFormationSlot(), expected[i].second);
        // The token has to hang under the slot's own root as well as name the slot, since its
        // place on the screen follows from its parent.
        EXPECT_EQ(token.Object().Parent(), &slot->DraggableRoot());
    }
    EXPECT_TRUE(log.AnyContains("Match Opponent Info - Opponent opp Formation FORMATION_442"));
    // A player without a matching slot is left out with a message, and the players around it are
    // still placed.
    EXPECT_TRUE(log.AnyContains("Match Opponent Info - No CENTER_FORWARD_CENTER slot in formation FORMATION_442"));
    EXPECT_FALSE(log.AnyContains("No BENCH slot")) << "the bench has slots";
}

}  // namespace
}  // namespace game::views::home
