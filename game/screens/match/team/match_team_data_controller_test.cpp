// The live line-up page over the real board, tokens and popup, on the live
// match fixture: the user's team (a 4-4-2, five on the bench) set up on the
// live teams by hand, drags through the test kit's pointer, the simulator
// double for what apply and the formation preview send.

#include "game/screens/match/team/match_team_data_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "client_data/team/containers/team_tactics_data_container.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/drag/drag_root.h"
#include "game/toolkit/dropdown/dropdown_button.h"
#include "game/toolkit/styling/styler.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "game/views/team/formation/player_formation_root.h"
#include "game/views/team/formation/player_switch_popup.h"
#include "live_match/match/live_match.h"
#include "network/rules/positions/player_utils.h"
#include "testing/engine/place.h"
#include "testing/engine/pointer.h"
#include "testing/game/lineup_board.h"
#include "testing/game/scripted_game_requests.h"
#include "testing/game_match/match_screen_fixture.h"
#include "testing/player_data/record_makers.h"
#include "testing/reward_data/reward_documents.h"

namespace game::screens::match::team {
namespace {

namespace Out = ::KLDMatchProtocol::SimulatorOutboundProtocol;
namespace In = ::KLDMatchProtocol::SimulatorInboundProtocol;
using client_data::match::live::LivePlayerDataContainer;
using client_data::team::containers::TeamTacticsDataContainer;
using engine::Color;
using engine::SceneObject;
using live_match::match::LiveMatch;
using live_match::team::LiveTeam;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::game::LineupBoard;
using views::team::draggable::DraggablePlayer;
using views::team::formation::PlayerFormationRoot;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using Position = ::Enum::Services::Player::SidedPlayingPosition;
using StatusEffect = ::Enum::Services::Player::PlayerStatusEffect;
using SwapType = DraggablePlayer::SwapType;
using TacticsType = ::Enum::Services::Team::TacticsType;
using TeamFormation = ::Enum::Services::Team::TeamFormation;
using Footer = MatchTeamDataController::FooterState;

// The two marker colours need only differ from each other: Markers() tells a previewed marker from
// a confirmed one by colour alone.
const Color kDefault{1, 1, 1, 1};
const Color kPreview{0, 1, 0, 1};

// Players 1 to 11 in the 4-4-2's slots, 12 to 16 on the bench.
struct Squad {
    // Both lists hold player numbers from 1 to 16, as Guid() takes them, not positions in a list.
    std::vector<int> redCards;
    std::vector<int> injured;
};

// Tactics with a selected value and a list of choices per entry. The formation entry selects the
// 4-4-2 and offers the 4-3-3 and the 4-4-2 in that order, which is the order the tests expect in
// the dropdown.
std::shared_ptr<::Message::Services::Team::TacticsData> Tactics() {
    std::vector<test_kit::player_data::TacticsEntry> entries;
    for (const TacticsType type : {TacticsType::PRESSURE, TacticsType::LONG_PASS, TacticsType::LONG_SHOOT,
                                   TacticsType::PASSING_TEMPO, TacticsType::PASS, TacticsType::TACKLE}) {
        entries.push_back({type, 1, {0, 1, 2}});
    }
    entries.push_back({TacticsType::MENTALITY, 2, {0, 1, 2, 3, 4}});
    entries.push_back({TacticsType::TEAM_FORMATION, static_cast<std::uint32_t>(TeamFormation::FORMATION_442),
                       {static_cast<std::uint32_t>(TeamFormation::FORMATION_433),
                        static_cast<std::uint32_t>(TeamFormation::FORMATION_442)}});
    return test_kit::player_data::Tactics(entries);
}

// Builds a whole page by hand under the match screen's root and offers helpers to set up teams,
// drag cards and read the result. A test usually calls Open(), or its steps one by one when the
// order matters, then acts and settles before it checks.
class MatchTeamTest : public test_kit::game::MatchScreenFixture {
protected:
    void SetUp() override {
        MatchScreenFixture::SetUp();
        document = test_kit::reward_data::RewardTrackDocument(
            test_kit::reward_data::ManagerLevelTrack({test_kit::reward_data::TrackLevel{.need = 10}}));
        SceneObject& root = *matchScreen.root;
        // The root stays inactive until the fields are bound. The controller's OnWake reads the
        // board and the buttons, so waking it earlier would find them empty.
        root.SetActive(false);
        if (root.GetComponent<engine::Canvas>() == nullptr) root.AddComponent<engine::Canvas>();
        board = &LineupBoard::AddBoard(root);
        SceneObject& tokenTemplate = LineupBoard::AddTokenTemplate(root);
        popup = &LineupBoard::AddSwitchPopup(root);
        SceneObject& pageObject = root.CreateChild("Page");
        test_kit::engine::PlaceAt(pageObject, {0, 600, 360, 40});
        page = pageObject.AddComponent<engine::GroupVisibility>();
        SceneObject& dropdownObject = root.CreateChild("Formation");
        test_kit::engine::PlaceAt(dropdownObject, {0, 560, 100, 30});
        dropdown = dropdownObject.AddComponent<toolkit::dropdown::DropdownButton<TeamFormation>>();

        controller = root.AddComponent<MatchTeamDataController>();
        controller->playerFormationRoot = engine::Handle<views::team::lineup::ILineupPitch>(*board);
        controller->playerSwitchPopup = engine::Handle<views::team::lineup::ISwapPreview>(*popup);
        controller->draggablePlayerTemplate = tokenTemplate;
        controller->playerFormationDropdown = *dropdown;
        controller->page = *page;
        // Three markers, one for each permitted substitution.
        for (int i = 0; i < 3; ++i) {
            controller->swapMarkers.emplace_back(
                test_kit::engine::AddImage(pageObject, "Marker" + std::to_string(i), Color{}, {float(i) * 20, 0, 10, 10}));
        }
        controller->swapMarkerEmptySprite = "empty";
        controller->swapMarkerFilledSprite = "filled";
        controller->swapMarkerDefaultColor = kDefault;
        controller->swapMarkerPreviewColor = kPreview;
        // Both buttons are created the same way; the pair binds each controller field to the name
        // of its object.
        for (auto [button, name] : {std::pair{&controller->leftButton, "Discard"}, std::pair{&controller->rightButton, "Done"}}) {
            *button = *pageObject.CreateChild(name).AddComponent<toolkit::buttons::PressReleasableAnimatedButton>();
        }
        controller->rightButtonStyler = *controller->rightButton->Object().AddComponent<toolkit::styling::ButtonStyler>();
        controller->rightButtonText = *controller->rightButton->Object().CreateChild("Text").AddComponent<engine::TextLabel>();
        // The three callbacks write into one list, so a test can check the order of the calls as
        // well as the calls themselves.
        controller->matchMenuOpenLineup = [this] { menu.push_back("open"); };
        controller->matchMenuCloseLineup = [this] { menu.push_back("close"); };
        controller->matchStatsForceHide = [this](bool hide) { menu.push_back(hide ? "stats hidden" : "stats shown"); };
        // The drag root spans the whole 360 by 640 area, so a drag can cross from the bench to any
        // field slot.
        SceneObject& drag = root.CreateChild("Drag");
        test_kit::engine::PlaceAt(drag, {0, 0, 360, 640});
        drag.AddComponent<toolkit::drag::DragRoot>();
        root.SetActive(true);
        // Enables the scene state, which makes the controller subscribe to swap events; the drags
        // below depend on it.
        controller->TriggerSceneStateChanged(true);
        // The default answer for the tactics request, given as soon as the request is made. A test
        // that wants another answer scripts it before it loads.
        requests.teamTactics.AnswerInsideCall(RequestStatus(RequestStatusCode::OK), TacticsOf(Tactics()));
    }

    TeamTacticsDataContainer TacticsOf(const std::shared_ptr<const ::Message::Services::Team::TacticsData>& tactics) const {
        return TeamTacticsDataContainer(document, tactics,
                                        client_data::rewards::progress::ManagerLevelProgressDataContainer(document, 5));
    }

    static std::string Guid(int n) { return PlayerGuid(n); }

    // Arguments for one team of sixteen. The player list and the tactics are handed over as
    // functions, so they capture what they need by value and do not depend on this call's locals.
    LiveTeam::SetupArgs Args(const Squad& squad, const std::string& guid) {
        const std::vector<FormationSlot> eleven = ::network::rules::PlayerUtils::GetFormationSlots(TeamFormation::FORMATION_442);
        const auto doc = document;
        return LiveTeam::SetupArgs(
            guid, guid, Tactics(),
            [eleven, squad] {
                std::vector<LivePlayerDataContainer> players;
                for (int n = 1; n <= 16; ++n) {
                    LivePlayerDataContainer player;
                    player.SetGUID(Guid(n));
                    player.SetLastName("P" + std::to_string(n));
                    // The same starting energy for the whole squad, so a test that changes one
                    // player can tell that another kept 80.
                    player.SetEnergy(80);
                    player.SetAverageSkillFromSidedPlayingPositionFunction([](Position) {
                        return client_data::player::containers::AverageSkillDataContainer(50.0);
                    });
                    player.SetPlayingPositions(std::make_shared<const std::vector<Position>>(
                        std::vector<Position>{Position::CENTER_MIDFIELDER}));
                    player.SetStatusEffects(std::make_shared<const std::vector<StatusEffect>>());
                    // Players 1 to 11 take the formation's slots in order, so player 1 gets
                    // eleven[0] and player 11 gets eleven[10]. Players 12 to 16 share the one
                    // BENCH value and are told apart by their GUIDs.
                    player.SetTeamFormationSlot(n <= 11 ? eleven[static_cast<std::size_t>(n - 1)] : FormationSlot::BENCH);
                    if (std::find(squad.redCards.begin(), squad.redCards.end(), n) != squad.redCards.end()) player.AddRedCard();
                    if (std::find(squad.injured.begin(), squad.injured.end(), n) != squad.injured.end()) player.AddInjury(false);
                    players.push_back(std::move(player));
                }
                return players;
            },
            {}, {},
            [doc](const std::shared_ptr<const ::Message::Services::Team::TacticsData>& tactics) {
                return TeamTacticsDataContainer(doc, tactics,
                                                client_data::rewards::progress::ManagerLevelProgressDataContainer(doc, 5));
            });
    }

    // The match id of the live state, with none of its teams set up.
    void JoinMatch() {
        ASSERT_TRUE(JoinLiveMatch());
        // Log lines written while joining are dropped, so later counts start from the load.
        log.Clear();
    }
    void SetUpUsersTeam(const Squad& squad = {}) {
        // The live team and the preview copy start from equal data, as they would with no change
        // pending.
        LiveMatch::UsersTeam().Setup(Args(squad, "home"));
        LiveMatch::UsersTeamWithLocalChanges().Setup(Args(squad, "home"));
    }
    // Kept apart from the user's team because the match set-up counts as finished only when the
    // opponents are there too, and the first test checks the page before and after that.
    void SetUpOpponent() { LiveMatch::OpponentsTeam().Setup(Args({}, "away")); }
    void Load() {
        controller->TriggerLoadContent(nullptr);
        Settle();
    }
    // The queued callbacks (the pump ticks every tenth of a second) and a few frames.
    void Settle() {
        Frames(3, TimeSpan::FromSeconds(0.1));
        WaitUntil([] { return true; });
        Frames(2);
    }
    // Joined, both teams set up, loaded and the page shown.
    void Open(const Squad& squad = {}, std::function<void()> beforeLoad = {}) {
        // The order matters: both teams exist before the load, so the page is built during it.
        // beforeLoad runs in between, for facts that the first build should already find, such as
        // confirmed substitutions.
        JoinMatch();
        SetUpUsersTeam(squad);
        SetUpOpponent();
        if (beforeLoad) beforeLoad();
        Load();
        controller->ShowPage(true);
        Settle();
    }

    // Searches the cards of the latest deal and returns null for a player without one. A rebuild
    // gives pooled cards to other players, so tests look a card up again after each step and do
    // not keep the pointer.
    DraggablePlayer* Card(int n) const {
        for (const auto& handle : controller->draggablePlayers) {
            auto* card = dynamic_cast<DraggablePlayer*>(handle.Get());
            if (card != nullptr && card->playerGUID == Guid(n)) return card;
        }
        return nullptr;
    }
    FormationSlot SlotOf(int n) const {
        DraggablePlayer* card = Card(n);
        // NONE stands for a player without a card as well, so a comparison with a real slot fails
        // cleanly and does not read through a null pointer.
        return card != nullptr ? card->GetFormationSlot() : FormationSlot::NONE;
    }
    engine::Vector2 Center(const DraggablePlayer& card) const {
        return engine::LayoutRect::On(card.Object()).WorldRect().Center();
    }
    // Drags one player's card onto another's with the pointer, so the drop goes through the real
    // drag code and ends in the controller's swap handling.
    void Drag(int from, int to) {
        DraggablePlayer* dragged = Card(from);
        DraggablePlayer* target = Card(to);
        ASSERT_NE(dragged, nullptr);
        ASSERT_NE(target, nullptr);
        // Both centres are read before the press, because the dragged card moves with the pointer
        // afterwards.
        const engine::Vector2 start = Center(*dragged);
        const engine::Vector2 end = Center(*target);
        pointer.PressAt(start);
        // Four equal steps instead of one jump, so the drag code sees a moving pointer. From x 0
        // to x 100 it passes 25, 50 and 75 and ends on 100.
        for (int step = 1; step <= 4; ++step) {
            pointer.MoveTo({start.x + (end.x - start.x) * float(step) / 4, start.y + (end.y - start.y) * float(step) / 4});
        }
        pointer.Release();
        // One second of frames gives a card that was put back time to reach its slot before
        // anything is checked.
        Frames(10, TimeSpan::FromSeconds(0.1));
        Settle();
    }
    // "filled/preview" style for each marker.
    std::vector<std::string> Markers() const {
        std::vector<std::string> shown;
        for (const auto& marker : controller->swapMarkers) {
            // The sprite tells filled from empty and the colour tells previewed from the rest; a
            // colour other than kPreview reads as default.
            shown.push_back(marker->SpriteName() + (marker->GetColor() == kPreview ? "/preview" : "/default"));
        }
        return shown;
    }
    // The requests the simulator double has received so far, oldest first, so a test can note the
    // size and later look at the message that came next.
    std::vector<std::shared_ptr<KLDMatchProtocol::MessageBase>> Sent(const std::shared_ptr<ScriptedSimulator>& simulated) {
        std::vector<std::shared_ptr<KLDMatchProtocol::MessageBase>> sent;
        for (const auto& call : simulated->Received()) sent.push_back(call.request);
        return sent;
    }
    // A message with one event of the home side, which is the user's team in these tests. The
    // second player is optional; a substitution names the player going off first and the one
    // coming on second.
    static std::shared_ptr<Out::MatchEventMessage> Event(MatchEvent kind, int first, int second = 0) {
        auto event = std::make_shared<Out::MatchEventData>();
        event->SetMatchEvent(kind);
        event->SetFirstEventPlayer(Guid(first));
        event->SetSecondEventPlayer(second > 0 ? Guid(second) : std::string());
        event->SetIsHomeTeam(true);
        auto message = std::make_shared<Out::MatchEventMessage>();
        message->AddMatchEvents(std::move(event));
        return message;
    }

    std::shared_ptr<const ::Config::RewardTrackConfig> document;
    test_kit::game::ScriptedGameRequests requests;
    test_kit::engine::Pointer pointer{engine};
    PlayerFormationRoot* board = nullptr;
    views::team::formation::PlayerSwitchPopup* popup = nullptr;
    engine::GroupVisibility* page = nullptr;
    toolkit::dropdown::DropdownButton<TeamFormation>* dropdown = nullptr;
    MatchTeamDataController* controller = nullptr;
    std::vector<std::string> menu;
};

// ---------------------------------------------------------------------------
// What the player sees.

TEST_F(MatchTeamTest, WithoutTheLiveMatchSetUpNoCardsUntilTheOpponentsSetUp) {
    JoinMatch();
    SetUpUsersTeam();
    Load();
    // The user's own team is ready here, yet the page stays empty and hidden: it waits for the
    // set-up of the whole match.
    EXPECT_TRUE(controller->draggablePlayers.empty());
    EXPECT_FALSE(page->Object().IsActiveSelf());
    EXPECT_EQ(InfoLines("Match Team Data Controller is Finished"), 0u);

    SetUpOpponent();
    Settle();
    // Eleven on the field and five on the bench, each with a card.
    EXPECT_EQ(controller->draggablePlayers.size(), 16u);
    EXPECT_EQ(SlotOf(1), ::network::rules::PlayerUtils::GetFormationSlots(TeamFormation::FORMATION_442)[0]);
    EXPECT_EQ(SlotOf(12), FormationSlot::BENCH);
    EXPECT_EQ(board->GetTeamFormation(), TeamFormation::FORMATION_442);
    // Exactly one line: the page reports itself finished once for this load, and had not done so
    // before the opponents were set up.
    EXPECT_EQ(InfoLines("Match Team Data Controller is Finished"), 1u);
    EXPECT_EQ(dropdown->Options(), (std::vector<TeamFormation>{TeamFormation::FORMATION_433, TeamFormation::FORMATION_442}));
}

TEST_F(MatchTeamTest, AFailedTacticsRequestGoesToThePolicyAndLeavesNoFormationsToOffer) {
    // Replaces the fixture's successful answer before the load makes the request.
    requests.teamTactics.AnswerInsideCall(RequestStatus(RequestStatusCode::Fail));
    Open();
    ASSERT_FALSE(policy->Calls().empty());
    EXPECT_EQ(policy->Calls().back().status.Code(), RequestStatusCode::Fail);
    EXPECT_TRUE(controller->AvailableFormations().empty());
    EXPECT_TRUE(dropdown->Options().empty());
    EXPECT_EQ(controller->draggablePlayers.size(), 16u) << "the line-up still shows";
}

TEST_F(MatchTeamTest, ASubstitutionPreviewedAppliedAndConfirmedByTheSimulator) {
    const auto simulated = ConnectMatch();
    ASSERT_NE(simulated, nullptr);
    JoinMatch();
    SetUpUsersTeam();
    SetUpOpponent();
    Load();
    // The fading form, so this test also covers the fade. The five frames below add up to 0.5 s,
    // longer than the 0.3 s the fade takes.
    controller->ShowPage(false);
    Frames(5, TimeSpan::FromSeconds(0.1));
    EXPECT_EQ(page->Opacity(), 1.0F);
    EXPECT_EQ(menu, (std::vector<std::string>{"open", "stats hidden"}));
    // Remembered before the drag, because player 12 should take over exactly this slot.
    const FormationSlot fielded = SlotOf(2);

    Drag(12, 2);
    EXPECT_EQ(Card(12)->CurrentSwapType(), SwapType::IN);
    EXPECT_EQ(Card(2)->CurrentSwapType(), SwapType::OUT);
    EXPECT_EQ(SlotOf(12), fielded);
    EXPECT_EQ(controller->Footer(), Footer::APPLY);
    EXPECT_TRUE(controller->leftButton->Object().IsActiveSelf());
    EXPECT_EQ(controller->rightButtonText->Text(), shell::localization::LocalizationManager::Term("general/accept"));
    // Nothing is confirmed yet, so the first marker is filled in the preview colour.
    EXPECT_EQ(Markers(), (std::vector<std::string>{"filled/preview", "empty/default", "empty/default"}));

    // Taken after the drag, so the message at this index is the one that ApplyChanges sends.
    const std::size_t before = simulated->Received().size();
    controller->ApplyChanges();
    ASSERT_TRUE(simulated->WaitForReceived(before + 1));
    auto change = std::dynamic_pointer_cast<In::PlayerChangeMessage>(Sent(simulated).at(before));
    ASSERT_NE(change, nullptr);
    // Lets the closing fade run out; the statistics menu is released at its end and not at its
    // start.
    Frames(5, TimeSpan::FromSeconds(0.1));
    EXPECT_FALSE(page->Object().IsActiveSelf());
    EXPECT_EQ(menu.back(), "stats shown");
    EXPECT_EQ(controller->Footer(), Footer::DEFAULT);

    // Reopened before the simulator's report: the old line-up.
    controller->ShowPage(true);
    Settle();
    // Applying has sent the change but confirmed nothing, so a reopened page deals the cards from
    // the unchanged line-up and the confirmed count stays 0.
    EXPECT_EQ(SlotOf(2), fielded);
    EXPECT_EQ(SlotOf(12), FormationSlot::BENCH);
    EXPECT_EQ(controller->SubstitutionsMade(), 0);

    // The simulator's report: player 2 goes off and player 12 comes on. From here the change is a
    // fact and no longer a preview.
    ASSERT_TRUE(Deliver(Event(MatchEvent::SUBSTITUTION, 2, 12)));
    Settle();
    EXPECT_EQ(controller->SubstitutionsMade(), 1);
    EXPECT_EQ(SlotOf(12), fielded);
    EXPECT_EQ(SlotOf(2), FormationSlot::BENCH);
    EXPECT_EQ(Card(2)->CurrentSwapType(), SwapType::LOCKED) << "substituted out stays on the bench";
    // The same marker as before the apply, now in the default colour, because the substitution
    // moved from previewed to made.
    EXPECT_EQ(Markers(), (std::vector<std::string>{"filled/default", "empty/default", "empty/default"}));

    // An injury reaches the card a second later, with the pitch.
    ASSERT_TRUE(Deliver(Event(MatchEvent::HEAVY_INJURY, 3)));
    // One and a half seconds in all, enough to pass the delay with which the controller hands
    // injuries to the cards.
    Frames(3, TimeSpan::FromSeconds(0.5));
    EXPECT_TRUE(Card(3)->IsCurrentlyInjured());
}

TEST_F(MatchTeamTest, AnotherFormationIsPreviewedAtTheSimulatorAndTheDropdownRestsForItsCooldown) {
    const auto simulated = ConnectMatch();
    ASSERT_NE(simulated, nullptr);
    JoinMatch();
    SetUpUsersTeam();
    SetUpOpponent();
    Load();
    controller->ShowPage(true);
    Settle();

    EXPECT_EQ(dropdown->Options(), (std::vector<TeamFormation>{TeamFormation::FORMATION_433, TeamFormation::FORMATION_442}))
        << "offered once the tactics answer, though the page was set up before";
    const std::size_t before = simulated->Received().size();
    // The formation already on the board: the call returns before it touches the dropdown, the
    // footer or the simulator.
    controller->ChangeTeamFormation(TeamFormation::FORMATION_442);
    EXPECT_TRUE(dropdown->IsInteractable()) << "the formation shown: nothing";
    EXPECT_EQ(controller->Footer(), Footer::DEFAULT);

    controller->ChangeTeamFormation(TeamFormation::FORMATION_433);
    EXPECT_FALSE(dropdown->IsInteractable());
    EXPECT_EQ(controller->Footer(), Footer::APPLY);
    // Unlike a previewed substitution, which waits for ApplyChanges, a formation preview is sent
    // at once, so a message is expected without an apply.
    ASSERT_TRUE(simulated->WaitForReceived(before + 1));
    EXPECT_NE(std::dynamic_pointer_cast<In::FormationChangeMessage>(Sent(simulated).at(before)), nullptr);
    // Two and a half seconds, past the cooldown of two.
    Frames(5, TimeSpan::FromSeconds(0.5));
    EXPECT_TRUE(dropdown->IsInteractable());
}

// ---------------------------------------------------------------------------
// Drops, a table: one fresh match per case.
struct Drop {
    // Player numbers: from is the card picked up and to is the card it is dropped on.
    int from;
    int to;
};
struct Case {
    const char* name;
    Squad squad;
    // Substitutions the simulator made; their out players are bench players 16, 15, 14.
    int confirmed;
    std::vector<Drop> drops;
    // The count of previewed substitutions expected after all drops; swaps between two field
    // players do not add to it.
    int previewed;
    // The swap mark expected on each listed player's card at the end, not after each drop.
    std::vector<std::pair<int, SwapType>> shows;
    std::vector<std::string> markers;
    // Players whose cards end where they began (put back, or never moved).
    std::vector<int> inPlace;
    Footer footer;
};
// GoogleTest finds this by its signature and prints the case's name in place of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
// Each row gives the squad's red cards and injuries, the confirmed count, the drops in order and
// then the expected state. In the second row 2 are confirmed and 12 onto 2 makes 3, so 13 onto 3
// is put back: the previewed count stays 1, while the footer stays at APPLY for the first drop.
const Case kDropCases[] = {
    {"two made, one more accepted: the third marker in the preview colour", {}, 2, {{12, 2}}, 1,
     {{12, SwapType::IN}, {2, SwapType::OUT}}, {"filled/default", "filled/default", "filled/preview"}, {}, Footer::APPLY},
    {"two made and one previewed: the next is put back", {}, 2, {{12, 2}, {13, 3}}, 1,
     {{13, SwapType::NONE}, {3, SwapType::NONE}}, {"filled/default", "filled/default", "filled/preview"}, {13, 3},
     Footer::APPLY},
    {"bench onto bench is put back", {}, 0, {{12, 13}}, 0, {{12, SwapType::NONE}, {13, SwapType::NONE}},
     {"empty/default", "empty/default", "empty/default"}, {12, 13}, Footer::DEFAULT},
    {"a field swap previews both as field", {}, 0, {{2, 3}}, 0, {{2, SwapType::FIELD}, {3, SwapType::FIELD}},
     {"empty/default", "empty/default", "empty/default"}, {}, Footer::APPLY},
    {"a sent-off player may swap places on the pitch", {{2}, {}}, 0, {{2, 3}}, 0,
     {{2, SwapType::FIELD}, {3, SwapType::FIELD}}, {"empty/default", "empty/default", "empty/default"}, {},
     Footer::APPLY},
    {"a sent-off player is not exchanged with the bench", {{2}, {}}, 0, {{2, 12}, {12, 2}}, 0,
     {{2, SwapType::LOCKED}, {12, SwapType::NONE}}, {"empty/default", "empty/default", "empty/default"}, {2, 12},
     Footer::DEFAULT},
    {"a card in a previewed swap is not dragged again", {}, 0, {{12, 2}, {12, 3}}, 1,
     {{12, SwapType::IN}, {3, SwapType::NONE}}, {"filled/preview", "empty/default", "empty/default"}, {3},
     Footer::APPLY},
    {"an injured bench player is locked", {{}, {13}}, 0, {{13, 2}}, 0, {{13, SwapType::LOCKED}, {2, SwapType::NONE}},
     {"empty/default", "empty/default", "empty/default"}, {13, 2}, Footer::DEFAULT},
    {"three made lock the bench", {}, 3, {{12, 2}}, 0, {{12, SwapType::LOCKED}, {13, SwapType::LOCKED}},
     {"filled/default", "filled/default", "filled/default"}, {12, 2}, Footer::DEFAULT},
};

class DropTest : public MatchTeamTest, public ::testing::WithParamInterface<Case> {};

TEST_P(DropTest, DropsPreviewWithinTheRulesAndPutIllegalOnesBack) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.name);
    Open(c.squad, [&] {
        // Saved before the load and on the live team alone, so the first build counts them as
        // made. For i of 0, 1 and 2 the outgoing players are 16, 15 and 14; the incoming ones, 20
        // to 22, are not in the squad, so the slots of players 1 to 16 stay as dealt.
        for (int i = 0; i < c.confirmed; ++i) LiveMatch::UsersTeam().SavePlayerSwap(Guid(16 - i), Guid(20 + i));
    });
    std::map<int, FormationSlot> before;
    // Every player's slot before the first drag, so that inPlace can be checked against where the
    // cards really stood.
    for (int n = 1; n <= 16; ++n) before[n] = SlotOf(n);
    // The drops run in order on one page, so a later one meets the counts and marks the earlier
    // ones left.
    for (const Drop& drop : c.drops) Drag(drop.from, drop.to);
    EXPECT_EQ(controller->SubstitutionsPreviewed(), c.previewed);
    for (const auto& [n, type] : c.shows) EXPECT_EQ(Card(n)->CurrentSwapType(), type) << "player " << n;
    EXPECT_EQ(Markers(), c.markers);
    for (const int n : c.inPlace) EXPECT_EQ(SlotOf(n), before[n]) << "player " << n;
    EXPECT_EQ(controller->Footer(), c.footer);
}

INSTANTIATE_TEST_SUITE_P(Table, DropTest, ::testing::ValuesIn(kDropCases));

TEST_F(MatchTeamTest, DiscardRestoresTheLineUpAndKeepsThePageOpen) {
    // Player 4 starts with a red card, so the test can tell a lock that must survive the discard
    // from marks that must go.
    Open({{4}, {}});
    const FormationSlot fielded = SlotOf(2);
    Drag(12, 2);
    // A swap on the field, allowed for a sent-off player. With the substitution before it, both
    // kinds of preview are pending when the discard comes.
    Drag(4, 5);
    ASSERT_EQ(controller->Footer(), Footer::APPLY);
    controller->DiscardChanges();
    Settle();
    // Discarding, unlike applying, does not close the page.
    EXPECT_TRUE(page->Object().IsActiveSelf());
    EXPECT_EQ(controller->Footer(), Footer::DEFAULT);
    EXPECT_FALSE(controller->leftButton->Object().IsActiveSelf());
    EXPECT_EQ(controller->rightButtonText->Text(), shell::localization::LocalizationManager::Term("general/done"));
    EXPECT_EQ(controller->SubstitutionsPreviewed(), 0);
    EXPECT_EQ(SlotOf(2), fielded);
    // The cards are back in their places and not just unmarked: the discard has rebuilt the
    // line-up.
    EXPECT_EQ(SlotOf(12), FormationSlot::BENCH);
    EXPECT_EQ(Card(4)->CurrentSwapType(), SwapType::LOCKED) << "still sent off";
    EXPECT_EQ(Card(2)->CurrentSwapType(), SwapType::NONE);
    EXPECT_EQ(Markers(), (std::vector<std::string>{"empty/default", "empty/default", "empty/default"}));
}

TEST_F(MatchTeamTest, EnergyChangesReachTheMatchingCards) {
    Open();
    using Levels = ::KLDMatchProtocol::SimulatorOutboundProtocol::MatchUpdateMessage::PlayerLevels;
    LiveTeam::PlayerLevels levels;
    auto entry = std::make_shared<Levels>();
    entry->SetPlayerGuid(::KLDMatchProtocol::Guid(Guid(5)));
    // The simulator sends energy as a fraction, while the card shows it out of a hundred: 0.4
    // becomes 40.
    entry->SetEnergy(0.4F);
    entry->SetRating(7);
    levels.push_back(entry);
    // Goes to the live team and not to the preview copy, since the controller listens for energy
    // on the live team.
    LiveMatch::UsersTeam().OnMatchUpdate(levels);
    Settle();
    EXPECT_EQ(Card(5)->Energy(), 40);
    // Player 6 was not in the update and keeps the starting value, so the new level reached the
    // matching card alone.
    EXPECT_EQ(Card(6)->Energy(), 80);
}

}  // namespace
}  // namespace game::screens::match::team
