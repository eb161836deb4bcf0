// The reactions and the benches' tactic notices on the live match's
// managers (with the overlay manager and the client's translation tables;
// terms without a text read as their keys), the user at home; the
// simulator double receives what the client sends, and time moves by
// frames. The opponent's card popup counts match seconds by hand.

#include "game/views/match/reactions/reaction_controller.h"
#include "game/views/match/reactions/opponent_played_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/views/match/overlay/match_overlay_manager.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team.h"
#include "live_match/team/live_team_test_support.h"
#include "testing/game_match/match_screen_fixture.h"

namespace game::views::match::reactions {
namespace {

using engine::Color;
using engine::SceneObject;
using framework::core::identifiers::PreferenceIdentifiers;
using live_match::match::LiveMatch;
using overlay::CompetingOverlayElementType;
using overlay::MatchOverlayManager;
using platform::time::TimeSpan;
using services::preferences::PreferenceUtilities;
using ReactionType = ReactionController::ReactionType;
using TacticsType = ReactionController::TacticsType;
namespace In = ::KLDMatchProtocol::SimulatorInboundProtocol;
namespace Out = ::KLDMatchProtocol::SimulatorOutboundProtocol;

// The four colours all differ, so a colour check can tell enabled from disabled and light from
// dark text.
const Color kEnabled = Color::FromBytes(0x20, 0xC0, 0x20);
const Color kDisabled = Color::FromBytes(0x60, 0x60, 0x60);
const Color kLight = Color::FromBytes(0xFA, 0xFA, 0xFA);
const Color kDark = Color::FromBytes(0x10, 0x10, 0x10);
// Frames(n, kSecond) moves time by n whole seconds, which matches the one-second tactics step and
// the whole-second bubble and cooldown times.
const TimeSpan kSecond = TimeSpan::FromSeconds(1);

// Shared setup for the reaction tests. Build makes a controller with its scene parts, Connected
// puts it on a running match with both teams set up, and the remaining helpers drive the match or
// read back what was sent, logged to analytics or shown.
class ReactionsTest : public test_kit::game::MatchScreenFixture {
public:
    // The base SetUp must run first, because the managers object and the engine's base scene are
    // used straight after it. Both added managers exist before any test builds a controller.
    void SetUp() override {
        MatchScreenFixture::SetUp();
        overlayManager = managers->AddComponent<MatchOverlayManager>();
        managers->AddComponent<shell::references::TranslationReferenceManager>();
        canvas = &engine.BaseScene().CreateObject("Canvas");
    }

    // A controller with every part, woken now.
    ReactionController& Build() {
        // The root stays inactive while the component is added and its fields are filled, so
        // waking happens at the final SetActive(true) with the parts already in place. Activating
        // earlier would wake the controller on empty handles.
        SceneObject& root = canvas->CreateChild("Reactions");
        root.SetActive(false);
        auto& controller = *root.AddComponent<ReactionController>();
        // Both sides get the same structure and differ only in the name prefix. A part added to
        // SideParts needs a line here, or its handle stays empty in these tests.
        for (const bool isHome : {true, false}) {
            const std::string name = isHome ? "Home" : "Away";
            ReactionController::SideParts& side = isHome ? controller.home : controller.away;
            SceneObject& bubble = root.CreateChild(name + "Bubble");
            side.emoteBubble = bubble;
            side.emoteBubbleBackground = *bubble.AddComponent<engine::Image>();
            side.emoteBubbleText = *bubble.CreateChild("Text").AddComponent<engine::TextLabel>();
            SceneObject& box = root.CreateChild(name + "Tactics");
            side.tacticsBox = box;
            side.tacticsBoxBackground = *box.AddComponent<engine::Image>();
            side.tacticsBoxText = *box.CreateChild("Text").AddComponent<engine::TextLabel>();
            side.tacticsBoxIcon = *box.CreateChild("Icon").AddComponent<engine::Image>();
        }
        controller.emoteMenu = root.CreateChild("EmoteMenu");
        controller.emoteMenuButton = root.CreateChild("EmoteMenuButton");
        // The buttons are children of the emote menu, and their order in the list is the index
        // that ReactionButtonPressed and ReactionOfButton take.
        for (int i = 0; i < ReactionController::EMOTE_BUTTONS; ++i) {
            controller.emoteButtonBackgrounds.emplace_back(
                *controller.emoteMenu->CreateChild("Emote" + std::to_string(i))
                     .AddComponent<engine::Image>());
        }
        // The two icon lists have different lengths, two and one, so code that walked both with a
        // single count would go wrong here.
        controller.mutedIcons = {root.CreateChild("Muted0"), root.CreateChild("Muted1")};
        controller.unmutedIcons = {root.CreateChild("Unmuted0")};
        controller.muteButton = root.CreateChild("Mute");
        controller.unmuteButton = root.CreateChild("Unmute");
        controller.buttonColorEnabled = kEnabled;
        controller.buttonColorDisabled = kDisabled;
        controller.textColorLight = kLight;
        controller.textColorDark = kDark;
        root.SetActive(true);
        // The component belongs to the scene object, so the returned reference holds only until
        // that object is destroyed.
        return controller;
    }
    // A connected match with the controller reset on its teams, each team
    // with an entry for every tactic type.
    ReactionController& Connected() {
        // The match is connected before the teams are filled, and the controller is built and
        // reset last, because the reset picks the user's side from the teams.
        ConnectMatch();
        // A function rather than one shared value: it runs once per team, so the two teams never
        // hold the same tactics data.
        const auto tactics = [] {
            using ::Message::Services::Team::GenericTacticsData;
            auto all = std::make_shared<::Message::Services::Team::TacticsData>();
            all->GenericTactics =
                std::make_shared<std::vector<std::shared_ptr<GenericTacticsData>>>();
            // Runs from 0 through PRESSURE inclusive, so it relies on the enum being contiguous
            // and ending there. A type added after PRESSURE would get no entry.
            for (std::int32_t type = 0; type <= std::int32_t(TacticsType::PRESSURE); ++type) {
                auto entry = std::make_shared<GenericTacticsData>();
                entry->Type = TacticsType(type);
                all->GenericTactics->push_back(std::move(entry));
            }
            return all;
        };
        // One outfield player and one keeper per team; the same squad serves both sides, as these
        // tests look only at tactics and reactions.
        const std::vector<live_match::team::test::PlayerLine> squad = {{.id = 1},
                                                                       {.id = 2, .keeper = true}};
        LiveMatch::UsersTeam().Setup(live_match::team::test::Args(squad, tactics(), "me", "Reds"));
        LiveMatch::OpponentsTeam().Setup(
            live_match::team::test::Args(squad, tactics(), "them", "Blues"));
        ReactionController& controller = Build();
        controller.ResetController();
        return controller;
    }

    // Reads the part's own active flag, not that of its parents, so hiding a parent does not
    // change the answer for a child.
    static bool Shown(const engine::Handle<SceneObject>& part) { return part->IsActiveSelf(); }
    static std::string Text(const engine::Handle<engine::TextLabel>& label) {
        return label->Text();
    }
    // Gives the reactions the simulator received from this client, in order of arrival. Calls with
    // another request id are skipped, and so is a request that fails the cast, since the cast then
    // yields null.
    std::vector<ReactionType> SentReactions() {
        std::vector<ReactionType> sent;
        for (const auto& call : simulator.Received(Identity())) {
            if (call.requestId != In::ReactionRpc::REQUEST_ID)
                continue;
            if (auto message = std::dynamic_pointer_cast<In::ReactionMessage>(call.request)) {
                sent.push_back(message->GetReaction());
            }
        }
        return sent;
    }
    // Plays the opponent's part by delivering the message a simulator would send. The result is
    // handed back so that tests can assert delivery before checking what the controller did with
    // it.
    bool DeliverReaction(ReactionType reaction) {
        auto message = std::make_shared<Out::OpponentReactionMessage>();
        message->SetReaction(reaction);
        return Deliver(message);
    }
    // Counts chat events from both sides together; the comparison adds 1 for a match and 0
    // otherwise. Tests tell the sides apart by the isUserMessage parameter.
    std::size_t ChatEvents() const {
        std::size_t count = 0;
        for (const auto& event : analytics.Events()) count += event.name == "match_chatMessage";
        return count;
    }
    // A tactic change reported for the team, handed to its listeners.
    void TacticChange(bool user, TacticsType type, std::uint32_t value, bool live) {
        auto& team = user ? LiveMatch::UsersTeam() : LiveMatch::OpponentsTeam();
        bool heard = false;
        team.RegisterTeamTacticChangeCallback([&heard](auto&&...) { heard = true; });
        team.OnTacticChange({{type, value}}, live, std::nullopt);
        // Waits for the change to reach the listeners, so a caller can read the controller's
        // queues right after. A failed ASSERT here leaves only this helper, and the calling test
        // carries on.
        ASSERT_TRUE(WaitUntil([&heard] { return heard; }));
    }

    // Both pointers are set in SetUp and only borrowed; the scene objects own what they point to.
    MatchOverlayManager* overlayManager = nullptr;
    SceneObject* canvas = nullptr;
};

// ---------------------------------------------------------------------------
// Sending and receiving.

TEST_F(ReactionsTest, AReactionSendsShowsAndCoolsDown) {
    ReactionController& controller = Connected();
    EXPECT_FALSE(Shown(controller.emoteMenu));
    EXPECT_TRUE(Shown(controller.emoteMenuButton));

    controller.OpenReactionMenu();
    controller.ReactionButtonPressed(0);
    EXPECT_FALSE(Shown(controller.emoteMenu)) << "closed after the reaction";
    EXPECT_TRUE(Shown(controller.home.emoteBubble));
    // No translation is loaded for this term, so the label reads as the key: the type name, a
    // slash and the reaction in lower case.
    EXPECT_EQ(Text(controller.home.emoteBubbleText), "reactiontype/great_goal");
    EXPECT_TRUE(controller.EmotesOnCooldown());
    for (const auto& button : controller.emoteButtonBackgrounds)
        EXPECT_EQ(button->GetColor(), kDisabled);
    // Checks the whole event list, not just chat events, so connecting and resetting must have
    // recorded nothing either. It is an ASSERT because the next lines index the first element.
    ASSERT_EQ(analytics.Events().size(), 1U);
    EXPECT_EQ(analytics.Events()[0].name, "match_chatMessage");
    EXPECT_EQ(analytics.Events()[0].parameters,
              (std::vector<std::pair<std::string, std::string>>{{"messageContent", "GREAT_GOAL"},
                                                                {"isUserMessage", "True"}}));
    ASSERT_TRUE(simulator.WaitForReceived(Identity(), simulator.Received(Identity()).size()));

    // During the cooldown a press does nothing: no bubble change, no event,
    // the open menu stays open.
    Frames(2, kSecond);
    // Two seconds after the first reaction, both the three-second bubble and the four-second
    // cooldown are still running. The menu can be opened during the cooldown; only the press is
    // refused.
    controller.OpenReactionMenu();
    controller.ReactionButtonPressed(1);
    EXPECT_TRUE(Shown(controller.emoteMenu));
    EXPECT_EQ(Text(controller.home.emoteBubbleText), "reactiontype/great_goal");
    EXPECT_EQ(ChatEvents(), 1U);

    // The bubble goes after three seconds, the cooldown after four.
    Frames(1, kSecond);
    // At three seconds the bubble has gone while one second of cooldown is left, which shows that
    // the two timers are separate.
    EXPECT_FALSE(Shown(controller.home.emoteBubble));
    EXPECT_TRUE(controller.EmotesOnCooldown());
    Frames(1, kSecond);
    EXPECT_FALSE(controller.EmotesOnCooldown());
    for (const auto& button : controller.emoteButtonBackgrounds)
        EXPECT_EQ(button->GetColor(), kEnabled);

    controller.ReactionButtonPressed(2);
    EXPECT_EQ(Text(controller.home.emoteBubbleText), "reactiontype/boom");
    // The simulator got the first and the last reaction, nothing between.
    ASSERT_TRUE(WaitUntil([this] { return SentReactions().size() >= 2; }));
    // Exactly two entries prove that the press of button 1 during the cooldown sent nothing, as
    // GOT_YA would otherwise stand between them.
    EXPECT_EQ(SentReactions(),
              (std::vector<ReactionType>{ReactionType::GREAT_GOAL, ReactionType::BOOM}));
}

TEST_F(ReactionsTest, AnIndexOutsideTheButtonsDoesNothing) {
    ReactionController& controller = Connected();
    // With six buttons the valid indexes are 0 to 5, so -1 and 6 are the nearest values outside. A
    // rejected press must not start the cooldown either, or a stray index would block the next
    // real reaction.
    for (const int index : {-1, ReactionController::EMOTE_BUTTONS}) {
        controller.ReactionButtonPressed(index);
        EXPECT_FALSE(controller.EmotesOnCooldown()) << index;
        EXPECT_FALSE(Shown(controller.home.emoteBubble)) << index;
    }
    EXPECT_EQ(ChatEvents(), 0U);
    // Buttons in order map to their reactions.
    const std::vector<ReactionType> order = {ReactionType::GREAT_GOAL, ReactionType::GOT_YA,
                                             ReactionType::BOOM,       ReactionType::GREAT_GAME,
                                             ReactionType::VENDUTO,    ReactionType::WOW};
    // The order is written out by hand, so reordering the mapping fails here even if the number of
    // buttons stays the same.
    for (int i = 0; i < ReactionController::EMOTE_BUTTONS; ++i) {
        EXPECT_EQ(ReactionController::ReactionOfButton(i), order[std::size_t(i)]);
    }
}

TEST_F(ReactionsTest, OpponentReactionsShowUnlessMuted) {
    ReactionController& controller = Connected();
    ASSERT_TRUE(DeliverReaction(ReactionType::WOW));
    // The user plays at home, so the opponent's reactions appear in the away bubble.
    EXPECT_TRUE(Shown(controller.away.emoteBubble));
    EXPECT_EQ(Text(controller.away.emoteBubbleText), "reactiontype/wow");
    // Asserted before calling back() on the list, which would be undefined on an empty one.
    ASSERT_EQ(ChatEvents(), 1U);
    EXPECT_EQ(analytics.Events().back().parameters.back(),
              (std::pair<std::string, std::string>{"isUserMessage", "False"}));

    // Muting hides nothing already shown; later reactions are dropped.
    controller.Mute();
    EXPECT_TRUE(Shown(controller.away.emoteBubble));
    ASSERT_TRUE(DeliverReaction(ReactionType::BOOM));
    // The text still being the earlier reaction shows that BOOM was dropped, since the bubble was
    // already visible and its visibility alone would prove nothing.
    EXPECT_EQ(Text(controller.away.emoteBubbleText), "reactiontype/wow");
    EXPECT_EQ(ChatEvents(), 1U);
    EXPECT_TRUE(Shown(controller.unmuteButton));
    EXPECT_FALSE(Shown(controller.muteButton));
    for (const auto& icon : controller.mutedIcons) EXPECT_TRUE(Shown(icon));
    for (const auto& icon : controller.unmutedIcons) EXPECT_FALSE(Shown(icon));

    controller.Unmute();
    ASSERT_TRUE(DeliverReaction(ReactionType::BOOM));
    // The same reaction that was dropped while muted now gets through, so the mute was the only
    // thing stopping it.
    EXPECT_EQ(Text(controller.away.emoteBubbleText), "reactiontype/boom");
    EXPECT_EQ(ChatEvents(), 2U);
}

TEST_F(ReactionsTest, TheMuteSurvivesANewMatch) {
    ReactionController& first = Connected();
    first.Mute();
    // The mute is stored as the integer 1 in the preferences, which is how it outlives the
    // controller.
    EXPECT_EQ(PreferenceUtilities::GetPreference(
                  PreferenceIdentifiers::Match::MUTE_OPPONENT_DURING_MATCH()),
              1);
    // The first controller is destroyed before the second is built, so only one is there to hear
    // the later reaction. The reference named first must not be used after this.
    engine::DestroyNow(first.Object());

    ReactionController& second = Build();
    // Checked before ResetController, so the stored mute has to be read when the controller wakes.
    // The reset afterwards must keep it and bring the icons and buttons into line.
    EXPECT_TRUE(second.OpponentMuted());
    second.ResetController();
    for (const auto& icon : second.mutedIcons) EXPECT_TRUE(Shown(icon));
    EXPECT_TRUE(Shown(second.unmuteButton));
    ASSERT_TRUE(DeliverReaction(ReactionType::WOW));
    EXPECT_FALSE(Shown(second.away.emoteBubble));
    EXPECT_EQ(ChatEvents(), 0U);
}

TEST_F(ReactionsTest, TheMenuClosesOnConnectionProblemsAndCardDrags) {
    ReactionController& controller = Connected();
    controller.OpenReactionMenu();
    matchNetwork->OnConnectionProblemDetected.Trigger();
    EXPECT_FALSE(Shown(controller.emoteMenu));
    // Reopened so that the drag has something to close; otherwise the second check would pass on
    // the menu already shut by the connection problem.
    controller.OpenReactionMenu();
    matchManager->OnMatchCardDrag.Trigger();
    EXPECT_FALSE(Shown(controller.emoteMenu));
    EXPECT_TRUE(Shown(controller.emoteMenuButton));
}

TEST_F(ReactionsTest, ColoursFollowEachSideAndItsLuminance) {
    ReactionController& controller = Build();
    // Covers both accepted prefixes, "#" and "0x". By the common luminance weightings yellow comes
    // out near 0.9, above the 0.6 limit, so its text is dark; the away colour comes out near 0.12,
    // so its text is light.
    controller.SetColors("#FFFF00", "0x102030");
    EXPECT_EQ(controller.home.emoteBubbleBackground->GetColor(),
              Color::FromBytes(0xFF, 0xFF, 0x00));
    EXPECT_EQ(controller.away.tacticsBoxBackground->GetColor(), Color::FromBytes(0x10, 0x20, 0x30));
    // Loops over pointers to the handles, so that both labels of the bright side are checked in
    // place.
    for (const auto* text : {&controller.home.emoteBubbleText, &controller.home.tacticsBoxText}) {
        EXPECT_EQ((*text)->GetColor(), kDark);
    }
    EXPECT_EQ(controller.home.tacticsBoxIcon->GetColor(), kDark);
    EXPECT_EQ(controller.away.emoteBubbleText->GetColor(), kLight);
    EXPECT_EQ(controller.away.tacticsBoxIcon->GetColor(), kLight);
}

// ---------------------------------------------------------------------------
// The tactics boxes.

// The box's text after each second, starting half a second after the
// changes, until it hides ("" once hidden).
std::vector<std::string> BoxTimeline(ReactionsTest& test, const engine::Handle<SceneObject>& box,
                                     const engine::Handle<engine::TextLabel>& text) {
    std::vector<std::string> timeline;
    // The half-second offset puts every sample midway between two scroll steps, at 0.5, 1.5, 2.5
    // seconds and so on, so no reading depends on which side of a step it falls.
    test.Frames(1, TimeSpan::FromMilliseconds(500));
    // The limit of eight samples keeps a box that never hides from looping forever; the timeline
    // then lacks its final empty entry and the comparison fails.
    for (int i = 0; i < 8; ++i) {
        timeline.push_back(box->IsActiveSelf() ? text->Text() : "");
        if (!box->IsActiveSelf())
            break;
        test.Frames(1, kSecond);
    }
    return timeline;
}

TEST_F(ReactionsTest, TheUsersLiveChangesEnterAndLeaveOneSecondApart) {
    ReactionController& controller = Connected();
    TacticChange(true, TacticsType::MENTALITY, 0, true);
    TacticChange(true, TacticsType::PASS, 0, true);
    TacticChange(true, TacticsType::PRESSURE, 0, true);
    // Each of the user's messages starts one higher than the one before, beginning at
    // MESSAGE_DURATION. That stagger makes them enter and leave one by one.
    EXPECT_EQ(controller.UserTacticsMessageDurations(), (std::vector<int>{3, 4, 5}));

    const std::string a = "strategymentality/very_defensive/reaction\n";
    const std::string b = "strategypass/mixed/reaction\n";
    const std::string c = "strategypressure/low/reaction\n";
    // The counts 3, 4, 5 drop by one each second, and a message shows from 3 down to 1. At 1.5
    // seconds they are 2, 3, 4, so a and b show; at 3.5 seconds a has reached 0 and b and c
    // remain; after the fifth step the queue is empty and the box hides.
    EXPECT_EQ(BoxTimeline(*this, controller.home.tacticsBox, controller.home.tacticsBoxText),
              (std::vector<std::string>{a, a + b, a + b + c, b + c, c, ""}));
    EXPECT_TRUE(controller.UserTacticsMessages().empty());
}

TEST_F(ReactionsTest, TheOpponentsLiveChangesLeaveTogether) {
    ReactionController& controller = Connected();
    TacticChange(false, TacticsType::MENTALITY, 4, true);
    TacticChange(false, TacticsType::MENTALITY, 3, true);
    TacticChange(false, TacticsType::MENTALITY, 2, true);
    // The opponent's messages all start at 3 with no stagger, unlike the user's, so all three run
    // out on the same step.
    EXPECT_EQ(controller.OpponentTacticsMessageDurations(), (std::vector<int>{3, 3, 3}));
    const std::string first = "strategymentality/very_offensive/reaction\n";
    const std::string all =
        first + "strategymentality/offensive/reaction\nstrategymentality/balanced/reaction\n";
    // The box shows the first at once and the rest from the next step on.
    EXPECT_EQ(BoxTimeline(*this, controller.away.tacticsBox, controller.away.tacticsBoxText),
              (std::vector<std::string>{first, all, all, ""}));
    // The opponent's change is also logged with its message key, once for each change.
    EXPECT_EQ(InfoLines("Tactics Changed for Opponent - strategymentality/balanced/reaction"), 1U);
}

TEST_F(ReactionsTest, CatchUpAndFormationChangesShowNothing) {
    ReactionController& controller = Connected();
    // Each call rules out one cause: a mentality change that is not live, then formation changes
    // that are live, for either side.
    TacticChange(true, TacticsType::MENTALITY, 1, false);
    TacticChange(true, TacticsType::TEAM_FORMATION, 2, true);
    TacticChange(false, TacticsType::TEAM_FORMATION, 2, true);
    EXPECT_TRUE(controller.UserTacticsMessages().empty());
    EXPECT_TRUE(controller.OpponentTacticsMessages().empty());
    EXPECT_FALSE(Shown(controller.home.tacticsBox));
    EXPECT_FALSE(Shown(controller.away.tacticsBox));
    // The log lines show that the changes did reach the controller, so the empty queues come from
    // its filtering and not from a missed callback.
    EXPECT_EQ(InfoLines("Reaction Controller - User changed tactic MENTALITY to 1 NOT LIVE"), 1U);
    EXPECT_EQ(InfoLines("Reaction Controller - User changed tactic TEAM_FORMATION to 2 LIVE"), 1U);
    EXPECT_EQ(InfoLines("Reaction Controller - Opponent changed tactic TEAM_FORMATION to 2"), 1U);
}

TEST_F(ReactionsTest, TheUsersBoxTakesItsBenchsPlace) {
    ReactionController& controller = Connected();
    SceneObject& plate = canvas->CreateChild("BenchPlate");
    // The bench plate takes the home bench place first, so the box has an element to displace. The
    // assertion after it makes sure the later hidden state is a real change.
    overlayManager->ShowOverlayElement(CompetingOverlayElementType::HOME_TEAM_BENCH, plate);
    ASSERT_TRUE(plate.IsActiveSelf());

    controller.AddUserTacticsMessage("changed");
    EXPECT_FALSE(plate.IsActiveSelf());
    EXPECT_TRUE(Shown(controller.home.tacticsBox));
    // One remaining element means that the box replaced the plate instead of being added beside
    // it.
    ASSERT_EQ(overlayManager->CurrentOverlayElements().size(), 1U);
    EXPECT_EQ(overlayManager->CurrentOverlayElements()[0].ElementObject.Get(),
              controller.home.tacticsBox.Get());
    controller.AddUserTacticsMessage("");  // ignored
    // Still one message, so empty text is not queued and cannot scroll through the box as a blank
    // line.
    EXPECT_EQ(controller.UserTacticsMessages().size(), 1U);
}

// ---------------------------------------------------------------------------
// The opponent's played card.

TEST_F(ReactionsTest, TheOpponentsCardHidesAfterItsMatchSecondsAndExpiresOnce) {
    SceneObject& object = canvas->CreateChild("OpponentPlayed");
    object.SetActive(false);
    auto& popup = *object.AddComponent<OpponentPlayedPopup>();
    // The callback captures this counter by reference, so it can tell one expiry from several.
    int expired = 0;
    const OpponentPlayedPopup::MatchCardEffectDataContainer effect(
        client_data::inventory::MatchCardType::GOLAZO, client_data::inventory::CardRarity::RARE, 5,
        1, 1, 0, 0, {}, {}, {});
    popup.ShowOpponentPowerUp(effect, [&expired] { ++expired; });
    EXPECT_TRUE(object.IsActiveSelf());
    // Showing a card sets the full duration, which then counts down in match clock ticks, not
    // frame time.
    EXPECT_EQ(popup.Duration(), OpponentPlayedPopup::ONSCREEN_POWERUP_DURATION);

    for (int i = 0; i < OpponentPlayedPopup::ONSCREEN_POWERUP_DURATION; ++i)
        popup.OnMatchClockTick();
    EXPECT_TRUE(object.IsActiveSelf());
    EXPECT_EQ(expired, 0);
    // The card stays up through as many ticks as its duration and goes on the one after; a
    // duration of 5, say, would hide it on the sixth tick.
    popup.OnMatchClockTick();
    EXPECT_FALSE(object.IsActiveSelf());
    EXPECT_EQ(expired, 1);
    // A tick after expiry must not run the callback again, since the match clock keeps ticking
    // while the popup is hidden.
    popup.OnMatchClockTick();
    EXPECT_EQ(expired, 1);
}

}  // namespace
}  // namespace game::views::match::reactions
