// The live match's commentary, events feed and name plates on the live match
// fixture: the live teams seated by hand ("Home" at home, "Away"), events fed
// through MatchService's forwarders, time moved by frames, the overlay
// manager on the managers object over the test kit's pitch.

#include "game/screens/match/events/match_events_data_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/views/match/header/match_header.h"
#include "game/views/match/overlay/match_overlay_manager.h"
#include "game/views/match/pitch/pitch_fixture.h"
#include "game/views/match/plates/match_event_entry.h"
#include "game/views/match/plates/name_plates.h"
#include "live_match/match/live_match.h"
#include "live_match/service/match_service.h"
#include "live_match/team/live_team.h"
#include "testing/game_match/match_screen_fixture.h"

namespace game::screens::match::events {
namespace {

using client_data::match::live::LiveMatchCardDataContainer;
using client_data::match::live::LiveMatchCardPlayedDataContainer;
using client_data::match::live::LiveMatchEventDataContainer;
using client_data::match::live::LiveMatchStateDataContainer;
using client_data::match::live::LivePlayerDataContainer;
using client_data::team::containers::TeamJerseyDataContainer;
using engine::Color;
using engine::SceneObject;
using live_match::match::LiveMatch;
using live_match::service::MatchService;
using live_match::team::LiveTeam;
using platform::time::TimeSpan;
using views::match::MatchManager;
using views::match::plates::MatchEventEntry;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;

// The home jersey's "FF0000" as a colour: FF is 1 and 00 is 0. The tests compare the commentary
// bar with it.
const Color kHomeColor{1, 0, 0, 1};

// The GUID is built from the last name, so a player made here counts as present, and two with the
// same last name share a GUID.
LivePlayerDataContainer Named(const std::string& first, const std::string& last, int number) {
    LivePlayerDataContainer player =
        views::match::pitch::test::LivePlayer("guid-" + last, last, number);
    player.SetFirstName(first);
    return player;
}

// By default a live event at minute 10 with "anna lee" as first player and no second one. Passing
// {} as the first player gives an event without players.
LiveMatchEventDataContainer Event(MatchEvent kind, bool home, int minute = 10, bool catchUp = false,
                                  LivePlayerDataContainer first = Named("anna", "lee", 9),
                                  LivePlayerDataContainer second = {}) {
    return LiveMatchEventDataContainer(kind, minute, 0, std::move(first), std::move(second), "", "",
                                       home, catchUp);
}

// Builds the smallest screen the events controller can work on: two templates, a commentary label,
// a feed container and a header with its bar. Loading is left to the test, which must call Load
// before it sends events.
class MatchEventsTest : public test_kit::game::MatchScreenFixture {
public:
    void SetUp() override {
        MatchScreenFixture::SetUp();
        SceneObject& root = *matchScreen.root;
        // The root stays off while the parts are added and wired, and is switched on again once
        // the controller's fields are filled.
        root.SetActive(false);
        if (root.GetComponent<engine::Canvas>() == nullptr)
            root.AddComponent<engine::Canvas>();
        controller = root.AddComponent<MatchEventsDataController>();
        controller->homeEventEntryTemplate = Template(root, "Home Entry");
        controller->awayEventEntryTemplate = Template(root, "Away Entry");
        commentary = root.CreateChild("Commentary").AddComponent<engine::TextLabel>();
        controller->commentaryText = *commentary;
        feed = &root.CreateChild("Feed");
        engine::LayoutRect::On(*feed).FillParent();
        // The templates are children of the root and not of this container, so Feed() sees the
        // clones and not the templates.
        controller->eventEntriesContainer = *feed;
        SceneObject& headerObject = root.CreateChild("Header");
        header = headerObject.AddComponent<views::match::header::MatchHeader>();
        bar = headerObject.CreateChild("Bar").AddComponent<engine::Image>();
        // The bar is kept in the fixture too, because its colour is how the tests see which side
        // the header was told.
        header->commentaryBar = *bar;
        controller->matchHeader = *header;
        controller->goalIcon = "goal";
        controller->substitutionIcon = "sub";
        controller->injuryIcon = "injury";
        controller->yellowCardIcon = "yellow";
        controller->redCardIcon = "red";
        controller->kickoffIcon = "kickoff";
        root.SetActive(true);

        TeamJerseyDataContainer homeJersey;
        // Only the home side gets a colour, which lets a test tell a bar coloured for home from
        // the other cases.
        homeJersey.PrimaryColor = "FF0000";
        Seat(LiveMatch::UsersTeam(), "Home", homeJersey);
        Seat(LiveMatch::OpponentsTeam(), "Away", {});
        // The user's team is the home side here, so a card the user plays is expected as an "H"
        // row and an opponent's card as an "A" row.
        LiveMatch::SetIsUserHomeTeam(true);
    }

    // Makes an entry with the three parts that Feed() reads back: name, time and icon.
    static SceneObject& Template(SceneObject& root, const std::string& name) {
        SceneObject& object = root.CreateChild(name);
        auto* entry = object.AddComponent<MatchEventEntry>();
        entry->nameText = object.CreateChild("Name").AddComponent<engine::TextLabel>();
        entry->timeText = object.CreateChild("Time").AddComponent<engine::TextLabel>();
        entry->eventIcon = object.CreateChild("Icon").AddComponent<engine::Image>();
        // This text comes back in the rows as "(own goal)", after the player's name.
        entry->ownGoalTerm = "own goal";
        // The template is left off, so a row is visible only if the controller switches its clone
        // on.
        object.SetActive(false);
        return object;
    }
    // Seats a team with a name, a jersey and an empty squad. The events carry their own player
    // records, so no squad is needed.
    static void Seat(LiveTeam& team, const std::string& name,
                     const TeamJerseyDataContainer& jersey) {
        team.Setup(LiveTeam::SetupArgs(
            name, name, test_kit::player_data::StrengthTactics(),
            [] { return std::vector<LivePlayerDataContainer>{}; }, jersey, {}, nullptr));
    }

    // Loads the controller as the screen would and lets queued callbacks run, so that the test
    // starts from a settled state.
    void Load() {
        controller->TriggerLoadContent(nullptr);
        Settle();
    }
    // Service calls queue their callbacks, so nothing reaches the controller until the queue is
    // run. The frame after it lasts a millisecond, far too short to use up the delay on a live
    // batch.
    void Settle() {
        client_data::callbacks::CallbackQueue::RunQueuedCallbacks();
        Frames(1, TimeSpan::FromSeconds(0.001));
    }
    // A batch delivered and its delays run out.
    void Live(std::vector<LiveMatchEventDataContainer> events) {
        MatchService::OnMatchEvent(std::move(events));
        Settle();
        // Eight frames of 0.25 s make 2 s, which is more than the second a batch waits and the
        // quarter second more that a goal does.
        Frames(8, TimeSpan::FromSeconds(0.25));
    }
    // No frames are run beyond Settle: a catch-up state is not held back, so its rows must be
    // there at once. The time elapsed is in seconds, the default 600 being 10 minutes.
    void CatchUp(std::vector<LiveMatchEventDataContainer> events, float timeElapsed = 600) {
        MatchService::OnMatchState(LiveMatchStateDataContainer(
            nullptr, nullptr, timeElapsed,
            std::make_shared<const std::vector<LiveMatchEventDataContainer>>(std::move(events))));
        Settle();
    }
    // The feed as shown, top first: "<side> <time> <icon> <name>".
    std::vector<std::string> Feed() const {
        // Reads the container's children and not EventEntries(), so the tests check the order on
        // screen, which is the reverse of the order of adding.
        std::vector<std::string> rows;
        for (SceneObject* child : feed->Children()) {
            const auto* entry = child->GetComponent<MatchEventEntry>();
            if (entry == nullptr)
                continue;
            // A missing icon or name leaves its separating space in place, so a match card row
            // ends in two spaces.
            rows.push_back(std::string(entry->IsHomeTeam ? "H " : "A ") + entry->timeText->Text() +
                           " " + entry->eventIcon->SpriteName() + " " + entry->nameText->Text());
        }
        return rows;
    }

    MatchEventsDataController* controller = nullptr;
    engine::TextLabel* commentary = nullptr;
    SceneObject* feed = nullptr;
    views::match::header::MatchHeader* header = nullptr;
    engine::Image* bar = nullptr;
};

// One table covers the three effects of a live event together, including the kinds that must leave
// everything alone.
TEST_F(MatchEventsTest, EachLiveEventSetsItsCommentaryBarColourAndEntry) {
    // One event and what it should leave behind. neutralBar is true where the bar goes back to
    // neutral and also where the event does not touch it.
    struct Row {
        const char* name;
        LiveMatchEventDataContainer event;
        std::string commentary;  // "" when left as it was
        bool neutralBar;
        std::vector<std::string> feed;
    };
    // The substitution needs a second player. With anna lee first and bo roe second, the
    // commentary names Roe before Lee, while the row has a. lee above b. roe.
    const LivePlayerDataContainer bo = Named("bo", "roe", 4);
    // In the goal row the commentary says 0-0 and the feed says 1 - 0. The event does not move the
    // score LiveMatch holds, while the feed counts its own goals.
    const Row rows[] = {
        {"a goal",
         Event(MatchEvent::GOAL, true),
         "Lee match/commentary/goal 0-0",
         false,
         {"H 10\xC2\xB4 goal 1 - 0\na. lee"}},
        {"the opening kick-off",
         Event(MatchEvent::KICKOFF, true, 0),
         "match/commentary/kickoff",
         true,
         {"H 0\xC2\xB4 kickoff "}},
        {"the second half's kick-off",
         Event(MatchEvent::KICKOFF, false, 45),
         "match/commentary/kickoff",
         true,
         {}},
        {"a pause", Event(MatchEvent::PAUSE, true, 45), "match/commentary/pause", true, {}},
        {"a corner names the side",
         Event(MatchEvent::CORNER_KICK, true),
         "HOME match/commentary/corner",
         false,
         {}},
        {"a substitution, the second player coming on",
         Event(MatchEvent::SUBSTITUTION, false, 60, false, Named("anna", "lee", 9), bo),
         "Roe match/commentary/substitution Lee",
         false,
         {"A 60\xC2\xB4 sub a. lee\nb. roe"}},
        {"a heavy injury",
         Event(MatchEvent::HEAVY_INJURY, true),
         "Lee match/commentary/injury",
         false,
         {"H 10\xC2\xB4 injury a. lee"}},
        {"a red card",
         Event(MatchEvent::RED_CARD, false),
         "Lee match/commentary/red_card",
         false,
         {"A 10\xC2\xB4 red a. lee"}},
        {"a miss without a player",
         Event(MatchEvent::MISS, true, 10, false, {}),
         " match/commentary/miss",
         false,
         {}},
        {"a special ability", Event(MatchEvent::SPECIAL_ABILITY, true), "", true, {}},
        {"a match card event", Event(MatchEvent::MATCH_CARD, true), "", true, {}},
    };
    for (const Row& row : rows) {
        // A fresh load empties the feed, so a row's expected feed holds its own event alone and
        // its score starts from nothing.
        Load();
        commentary->SetText("");
        // Loading does not reset the bar. Without this, the colour of the previous row would
        // remain for events that leave the bar as it is.
        header->ResetCommentaryBarColor();
        Live({row.event});
        EXPECT_EQ(commentary->Text(), row.commentary) << row.name;
        // The two sides are equal when the bar has the home colour exactly for home events that
        // colour it. For an away event this shows that the bar is not in the home colour, not
        // which colour it has.
        EXPECT_EQ(bar->GetColor() == kHomeColor, !row.neutralBar && row.event.IsHomeTeam())
            << row.name;
        EXPECT_EQ(Feed(), row.feed) << row.name;
    }
}

// Steps through the delays in tenths of a second, to show that events of one batch can appear at
// different times and out of their batch order.
TEST_F(MatchEventsTest, BatchesWaitTheDrawnPlayAndGoalsAQuarterSecondMore) {
    Load();
    MatchService::OnMatchEvent(
        {Event(MatchEvent::GOAL, true), Event(MatchEvent::YELLOW_CARD, false, 11)});
    Settle();
    // Nine frames of 0.1 s and the one in Settle make 0.901 s, just short of the second.
    Frames(9, TimeSpan::FromSeconds(0.1));
    EXPECT_TRUE(Feed().empty()) << "nothing before the second";
    // Now 1.101 s have passed: the card's second is over, but the goal's 1.25 s are not.
    Frames(2, TimeSpan::FromSeconds(0.1));
    EXPECT_EQ(Feed(), (std::vector<std::string>{"A 11\xC2\xB4 yellow a. lee"}))
        << "the card at once, the goal later";
    // At 1.401 s the goal is due as well. It was first in the batch and has the earlier minute,
    // yet it lies on top because it was added last.
    Frames(3, TimeSpan::FromSeconds(0.1));
    EXPECT_EQ(Feed(), (std::vector<std::string>{"H 10\xC2\xB4 goal 1 - 0\na. lee",
                                                "A 11\xC2\xB4 yellow a. lee"}));
}

// Checks the rebuild after a live event, so that there is both an old row to remove and an old
// commentary to keep.
TEST_F(MatchEventsTest, ACatchUpStateRebuildsTheFeedWithRunningScoresAndLeavesTheCommentary) {
    Load();
    Live({Event(MatchEvent::YELLOW_CARD, true, 5)});
    ASSERT_EQ(Feed().size(), 1u);
    // Kept for comparison: the catch-up holds a kick-off, goals and a corner, which would each
    // replace this text if they were live.
    const std::string said = commentary->Text();

    // The events are listed oldest first, as the running scores need. The corner is there to show
    // that it adds no row.
    CatchUp({Event(MatchEvent::KICKOFF, true, 0, true), Event(MatchEvent::GOAL, false, 12, true),
             Event(MatchEvent::OWN_GOAL, true, 20, true),
             Event(MatchEvent::CORNER_KICK, true, 21, true),
             Event(MatchEvent::GOAL, true, 30, true)});
    EXPECT_EQ(commentary->Text(), said);
    // From the bottom up: the kick-off has no score, the away goal gives 0 - 1, the own goal named
    // for home 1 - 1, and the last goal 2 - 1. The yellow card from before is gone.
    EXPECT_EQ(Feed(),
              (std::vector<std::string>{"H 30\xC2\xB4 goal 2 - 1\na. lee",
                                        "H 20\xC2\xB4 goal 1 - 1\na. lee (own goal)",
                                        "A 12\xC2\xB4 goal 0 - 1\na. lee", "H 0\xC2\xB4 kickoff "}))
        << "an own goal counts for the side its event names";
}

TEST_F(MatchEventsTest, DuringTheShootOutEventsChangeNothing) {
    Load();
    // A goal before the shoot-out gives the feed and the commentary something that a later event
    // could change.
    Live({Event(MatchEvent::GOAL, true)});
    const std::vector<std::string> before = Feed();
    const std::string said = commentary->Text();
    matchManager->SetMatchState(MatchManager::State::PlayingShootOut);
    // Live waits the full 2 s, so an unchanged feed means the events were dropped and not merely
    // still waiting.
    Live({Event(MatchEvent::GOAL, false), Event(MatchEvent::YELLOW_CARD, true)});
    EXPECT_EQ(commentary->Text(), said);
    EXPECT_EQ(Feed(), before);
}

// Sends played cards through LiveMatch and not straight to the controller, so the team listeners
// and their choice of side are tested too.
TEST_F(MatchEventsTest, ACardPlayedByEitherSideAddsAnEntryAtTheCurrentMinute) {
    Load();
    // 25 minutes played.
    matchManager->HandleMatchState(LiveMatchStateDataContainer(nullptr, nullptr, 1500, nullptr));
    // Both sides get the same effect. Its card type is what the listeners pass on to the entry.
    const client_data::inventory::MatchCardEffectDataContainer effect(MatchCardType::BRICK_WALL, {},
                                                                      5, 1, 5, 0, 0, {}, {}, {});
    // The played message below names its card by GUID and gives no type, so both teams must hold
    // their card before it is played.
    LiveMatch::UsersTeam().SetSelectedCards(
        {LiveMatchCardDataContainer("mine", MatchCardType::BRICK_WALL, {}, effect)});
    LiveMatch::OpponentsTeam().SetSelectedCards(
        {LiveMatchCardDataContainer("theirs", MatchCardType::BRICK_WALL, {}, effect)});
    // Plays one card: the GUID picks the card, the flag the side, and the remaining duration how
    // much of its effect is left.
    const auto play = [](const std::string& guid, bool home, float remaining) {
        ::KLDMatchProtocol::SimulatorOutboundProtocol::CardPlayedMessage message;
        message.SetCardGuid(guid);
        message.SetIsHomeTeam(home);
        message.SetRemainingDuration(remaining);
        LiveMatch::OnCardPlayed(message);
    };
    play("mine", true, 1);
    // Already running at a rejoin.
    play("theirs", false, 0.5F);
    Settle();
    // Two plays give two entries, so a card that is already running still gets its row.
    ASSERT_EQ(controller->EventEntries().size(), 2u);
    // The opponent's card was played second and is on top. 1500 seconds played give minute 25 on
    // both rows, and there is no icon or name because a card row has neither.
    EXPECT_EQ(Feed(), (std::vector<std::string>{"A 25\xC2\xB4  ", "H 25\xC2\xB4  "}));
    for (const auto& entry : controller->EventEntries())
        EXPECT_EQ(entry->MatchEventType, MatchEvent::MATCH_CARD);
}

// ---------------------------------------------------------------------------
// Name plates.

class MatchNamePlatesTest : public test_kit::game::MatchScreenFixture {
public:
    // Builds the overlay manager, a pitch and the four plates, and one player dot that can be
    // selected.
    void SetUp() override {
        MatchScreenFixture::SetUp();
        // The overlay must exist before the load: the controller looks it up there and returns
        // without registering anything when there is none.
        overlay = managers->AddComponent<views::match::overlay::MatchOverlayManager>();
        SceneObject& root = *matchScreen.root;
        root.SetActive(false);
        if (root.GetComponent<engine::Canvas>() == nullptr)
            root.AddComponent<engine::Canvas>();
        SceneObject& pitchRoot = root.CreateChild("Pitch");
        engine::LayoutRect::On(pitchRoot).FillParent();
        // Made before the plates, since Plate() puts them under the pitch's root.
        pitch = std::make_unique<views::match::pitch::test::Pitch>(pitchRoot);
        controller = root.AddComponent<MatchNamePlateDataController>();
        controller->focusPlayerNamePlate =
            Plate<views::match::plates::MatchPlayerNamePlate>("Focus");
        controller->eventNamePlate =
            Plate<views::match::plates::MatchPlayerEventNamePlate>("Event");
        controller->goalNamePlate = Plate<views::match::plates::MatchPlayerGoalNamePlate>("Goal");
        controller->specialAbilityNamePlate =
            Plate<views::match::plates::MatchPlayerSpecialAbilityNamePlate>("Ability");
        controller->matchBall = pitch->Ball({0.5F, 0.5F}).Object();
        controller->selectedPlayerInfoParent = pitch->cards;
        overlay->Unlock();
        root.SetActive(true);
        dot = &pitch->Dot("Lee", {0.3F, 0.3F});
        // The same record is seated in the team and given to the dot, so both carry the GUID
        // "guid-Lee".
        const auto record = views::match::pitch::test::LivePlayer("guid-Lee", "Lee", 9);
        views::match::pitch::test::SeatTeams({record}, {});
        // A tap on the dot is passed to the overlay as a selection.
        dot->SetPlayer(record, [this](views::match::pitch::MatchPlayer& tapped) {
            overlay->SelectPlayer(tapped);
        });
        dot->SetTeam(true);
    }
    // Makes a plate of the wanted type at the middle of the pitch. What is hidden and shown is its
    // "Plate" child, so the object carrying the component can stay on.
    template <class P>
    P& Plate(const std::string& name) {
        SceneObject& object = pitch->root.CreateChild(name);
        views::match::pitch::test::Pitch::PlacePoint(object, {0.5F, 0.5F}, {60, 20});
        auto& made = *object.AddComponent<P>();
        made.plate = object.CreateChild("Plate");
        // made has a type that depends on P, so the word template is needed for the "<" after it
        // to be read as a template argument list.
        made.text = made.plate->CreateChild("Text").template AddComponent<engine::TextLabel>();
        return made;
    }

    views::match::overlay::MatchOverlayManager* overlay = nullptr;
    std::unique_ptr<views::match::pitch::test::Pitch> pitch;
    MatchNamePlateDataController* controller = nullptr;
    views::match::pitch::MatchPlayer* dot = nullptr;
};

// Follows the plates through a match: hidden at load, the focus plate shown for a player, and
// cleared at the end.
TEST_F(MatchNamePlatesTest, LoadHandsThePlatesOverHiddenAndTheMatchEndClearsThem) {
    // No frame or queue run is needed before the checks, as the handover happens within the load
    // itself.
    controller->TriggerLoadContent(nullptr);
    // The plates have four different types, and a braced list needs one, so they are cast to their
    // common base.
    for (views::match::plates::MatchPlayerNamePlate* plate :
         {static_cast<views::match::plates::MatchPlayerNamePlate*>(
              controller->focusPlayerNamePlate.Get()),
          static_cast<views::match::plates::MatchPlayerNamePlate*>(
              controller->eventNamePlate.Get()),
          static_cast<views::match::plates::MatchPlayerNamePlate*>(controller->goalNamePlate.Get()),
          static_cast<views::match::plates::MatchPlayerNamePlate*>(
              controller->specialAbilityNamePlate.Get())}) {
        // Tests the plate's own switch. Its state in the hierarchy would also be off if merely a
        // parent were off, which would prove nothing.
        EXPECT_FALSE(plate->PlateObject().IsActiveSelf()) << plate->Object().Name();
    }
    // The overlay shows the plate it was handed.
    overlay->SelectPlayer(*dot);
    overlay->SetFocusPlayer(*dot);
    // Gives the overlay frames in which to bring up the plate for its new focus player.
    Frames(2, TimeSpan::FromSeconds(0.02));
    EXPECT_EQ(overlay->FocusPlayer(), dot);
    // Here the hierarchy counts: the plate has to be on together with its parents to be seen.
    EXPECT_TRUE(controller->focusPlayerNamePlate->PlateObject().IsActiveInHierarchy());

    MatchService::OnMatchEnd(MatchOutcome::WIN);
    // The match end is queued like the other service callbacks, so the listener has not run before
    // this line.
    client_data::callbacks::CallbackQueue::RunQueuedCallbacks();
    Frames(1, TimeSpan::FromSeconds(0.02));
    // The selection and the focus are cleared by separate calls in the listener, so both are
    // checked, along with the plate itself.
    EXPECT_EQ(overlay->SelectedPlayer(), nullptr);
    EXPECT_EQ(overlay->FocusPlayer(), nullptr);
    EXPECT_FALSE(controller->focusPlayerNamePlate->PlateObject().IsActiveInHierarchy());
}

}  // namespace
}  // namespace game::screens::match::events
