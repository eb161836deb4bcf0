// The live match cards on the live match fixture: the hand, the drop area
// (a player slot), the timer places and the opponent's targets built by hand
// on a 360 x 640 screen with its drag root; the user's dots from the test
// kit's pitch; slot locks through the scripted game requests; card plays sent
// to the simulator double and card-played notices handed to the live match
// layer as its protocol handler does; drags through the test kit's pointer;
// the happy path with the events feed beside the hand.

#include "game/screens/match/cards/match_card_data_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/rewards/progress/manager_level_records.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/match/events/match_events_data_controller.h"
#include "game/shell/popups/generic_popup_settings.h"
#include "game/shell/sound/sound_manager.h"
#include "game/toolkit/buttons/button_activator.h"
#include "game/toolkit/drag/drag_root.h"
#include "game/views/cards/player_match_cards.h"
#include "game/views/match/cards/draggable_match_card.h"
#include "game/views/match/cards/match_card_timer.h"
#include "game/views/match/header/match_header.h"
#include "game/views/match/pitch/pitch_fixture.h"
#include "game/views/match/plates/match_event_entry.h"
#include "game/views/match/reactions/opponent_played_popup.h"
#include "game/views/match/statistics/match_statistics.h"
#include "game/views/team/draggable/draggable_booster.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "live_match/match/live_match.h"
#include "live_match/service/match_service.h"
#include "live_match/team/live_team.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/place.h"
#include "testing/engine/pointer.h"
#include "testing/game/scripted_game_requests.h"
#include "testing/game_match/match_screen_fixture.h"

namespace game::screens::match::cards {
namespace {

namespace In = ::KLDMatchProtocol::SimulatorInboundProtocol;
namespace Out = ::KLDMatchProtocol::SimulatorOutboundProtocol;
using client_data::inventory::MatchCardEffectDataContainer;
using client_data::match::live::LiveMatchCardDataContainer;
using client_data::rewards::progress::ManagerLevelUnlockDataContainer;
using engine::Color;
using engine::SceneObject;
using live_match::match::LiveMatch;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using test_kit::engine::PlaceAt;
using views::match::MatchManager;
using views::match::cards::DraggableMatchCard;
using views::match::cards::MatchCardPowerUpTimer;
using views::match::cards::MatchCardSlot;
using views::match::pitch::MatchPlayer;
using CardRarity = ::Enum::Services::InventoryItem::CardRarity;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
using ResponseCode = ::KLDMatchProtocol::SimulatorShared::ResponseCode;

// Later tests overrun both counts on purpose: five selected cards against three positions, and a
// third opponent card against two targets.
constexpr int kPositions = 3;
constexpr int kTargets = 2;

// The default value of 5 is the bonus a marked player's star later shows, and the duration is in
// minutes, which the timers count as 60 clock ticks each. A duration of 0 makes a card that never
// keeps a running timer.
MatchCardEffectDataContainer Effect(MatchCardType type, float minutes = 2, std::int32_t value = 5) {
    return MatchCardEffectDataContainer(type, CardRarity::RARE, value, 1, minutes, 0, 0, {}, {},
                                        {});
}

// The same type goes to the card and to its effect, so the two can't disagree. The guid is the
// only link between a selected card and a later card-played notice, so it must be unique within a
// team's hand.
LiveMatchCardDataContainer Card(const std::string& guid, MatchCardType type = MatchCardType::GOLAZO,
                                float minutes = 2) {
    return LiveMatchCardDataContainer(guid, type, CardRarity::RARE, Effect(type, minutes));
}

// Each test follows the same order: Load answers the slot request and loads the controller, Select
// hands over the user's cards, then either DragCard plays one as the user would or Played delivers
// the simulator's notice. Settle sits behind all three entry points except the drag, so a test
// that drags has to run frames or wait by itself.
class MatchCardsTest : public test_kit::game::MatchScreenFixture {
public:
    void SetUp() override {
        MatchScreenFixture::SetUp();
        sound = managers->AddComponent<shell::sound::SoundManager>();
        requests = std::make_unique<test_kit::game::ScriptedGameRequests>();
        SceneObject& root = *matchScreen.root;
        // The tree stays inactive while the controller's references are filled in, so no component
        // below the root is active with half of its fields set. It is switched on again once the
        // drag root exists.
        root.SetActive(false);
        if (root.GetComponent<engine::Canvas>() == nullptr)
            root.AddComponent<engine::Canvas>();
        PlaceAt(root, {0, 0, 360, 640});
        controller = root.AddComponent<MatchCardDataController>();

        SceneObject& pitchRoot = root.CreateChild("Pitch");
        engine::LayoutRect::On(pitchRoot).FillParent();
        pitch = std::make_unique<views::match::pitch::test::Pitch>(pitchRoot);
        // The x shares are 0.2, 0.4 and 0.6 for both sides; only y differs, 0.3 for home and 0.7
        // for away.
        for (int k = 0; k < 3; ++k) {
            home.push_back(&pitch->Dot("H" + std::to_string(k), {0.2F * float(k + 1), 0.3F}));
            // The guid is what ties a dot to a notice: Played sends H(k) or A(k) as an affected
            // player, and the mark is then expected on the dot that carries that id.
            home.back()->GUObject()->GUID = H(k);
            away.push_back(&pitch->Dot("A" + std::to_string(k), {0.2F * float(k + 1), 0.7F}));
            away.back()->GUObject()->GUID = A(k);
        }

        SceneObject& hand = root.CreateChild("Hand");
        PlaceAt(hand, {0, 0, 360, 100});
        controller->cardSlotParent = hand;
        // One index i links everything at a hand position: the empty slot with its lock, the
        // user's timer and, after Select, the hand slot at the same x of i * 100. Adding to one
        // list without the other would shift cards against their timers.
        for (int i = 0; i < kPositions; ++i) {
            SceneObject& position = hand.CreateChild("Position " + std::to_string(i));
            PlaceAt(position, {float(i) * 100, 0, 60, 80});
            auto* slot = position.AddComponent<MatchCardSlot>();
            slot->lockIcon = position.CreateChild("Lock");
            slot->unlockLevelText =
                *position.CreateChild("Level").AddComponent<engine::TextLabel>();
            controller->emptyCardSlots.emplace_back(*slot);
            SceneObject& timer = hand.CreateChild("Timer " + std::to_string(i));
            PlaceAt(timer, {float(i) * 100, 0, 40, 40});
            controller->usersTeamPowerUpTimers.emplace_back(
                *timer.AddComponent<MatchCardPowerUpTimer>());
            // Timers start hidden, so a test that finds one shown knows that a played card brought
            // it up.
            timer.SetActive(false);
        }
        // The home targets lie at y 150 and the away targets at y 550, far enough apart that a
        // timer sent to the wrong side would miss the position checks.
        for (int n = 0; n < kTargets; ++n) {
            controller->homeTeamCardTargets.emplace_back(
                Marker(root, "Home Target " + std::to_string(n), n, 150));
            controller->awayTeamCardTargets.emplace_back(
                Marker(root, "Away Target " + std::to_string(n), n, 550));
        }

        SceneObject& templates = root.CreateChild("Templates");
        // The inactive parent keeps the templates themselves out of sight and away from the
        // pointer, while each template's own active flag stays on.
        templates.SetActive(false);
        SceneObject& slotTemplate = templates.CreateChild("Hand Slot");
        PlaceAt(slotTemplate, {0, 0, 60, 80});
        slotTemplate.AddComponent<views::team::draggable::DraggableBoosterSlot>();
        controller->cardSlotTemplate = slotTemplate;
        SceneObject& cardTemplate = templates.CreateChild("Hand Card");
        test_kit::engine::AddImage(cardTemplate, "Picture", Color{}, {0, 0, 60, 80});
        PlaceAt(cardTemplate, {0, 0, 60, 80});
        cardTemplate.AddComponent<engine::Image>();
        cardTemplate.AddComponent<DraggableMatchCard>();
        controller->draggableCardTemplate = cardTemplate;
        SceneObject& faceTemplate = templates.CreateChild("Face");
        PlaceAt(faceTemplate, {0, 0, 60, 80});
        faceTemplate.AddComponent<views::cards::MatchInventoryCard>();
        controller->cardTemplate = faceTemplate;
        SceneObject& timerTemplate = templates.CreateChild("Opponent Timer");
        // The button is stored in the timer's field because ClickTimer reaches it through that
        // field, not by searching for the component.
        PlaceAt(timerTemplate, {0, 0, 20, 20});
        timerTemplate.AddComponent<MatchCardPowerUpTimer>()->button =
            *timerTemplate.AddComponent<engine::Button>();
        controller->timerTemplate = timerTemplate;

        SceneObject& played = root.CreateChild("Played");
        PlaceAt(played, {100, 300, 80, 100});
        controller->playedPowerUpParent = played;
        controller->playedPowerUp =
            *played.CreateChild("Card").AddComponent<views::cards::MatchInventoryCard>();
        // Both the played card's panel and the opponent's popup start hidden, so the tests can
        // read their active flag as proof that something opened them.
        played.SetActive(false);
        SceneObject& popupObject = root.CreateChild("Opponent Played");
        popup = popupObject.AddComponent<views::match::reactions::OpponentPlayedPopup>();
        popup->card =
            *popupObject.CreateChild("Card").AddComponent<views::cards::MatchInventoryCard>();
        controller->opponentPlayedPopup = *popup;
        popupObject.SetActive(false);
        controller->cardEffectParent = root.CreateChild("Effects");
        controller->starParent = root.CreateChild("Stars");

        SceneObject& menuObject = root.CreateChild("Menu");
        auto* menu = menuObject.AddComponent<views::match::header::MatchMenu>();
        closeTactics = &menuObject.CreateChild("Close Tactics");
        menu->closeTacticsButton = *closeTactics;
        controller->matchMenu = *menu;
        SceneObject& statsObject = root.CreateChild("Stats");
        stats = statsObject.AddComponent<views::match::statistics::MatchStatsMenu>();
        controller->matchStatsMenu = *stats;

        // Last, so that it covers the rest while shown.
        drop = &root.CreateChild("Drop");
        // The area starts at y 200 and the hand ends at y 100, so the two never overlap. Cards in
        // the hand can still be pressed while the drop area shows, which the hint test does. Its
        // height of 440 is used again there.
        PlaceAt(*drop, {0, 200, 360, 440});
        drop->AddComponent<engine::Image>();
        drop->AddComponent<views::team::draggable::DraggablePlayerSlot>();
        hint = &test_kit::engine::AddImage(*drop, "Hint", Color{}, {0, 0, 50, 50});
        controller->dropCardParent = *drop;
        controller->dropCardImage = *hint;
        SceneObject& dragObject = root.CreateChild("Drag");
        engine::LayoutRect::On(dragObject).FillParent();
        dragObject.AddComponent<toolkit::drag::DragRoot>();
        root.SetActive(true);
        // Laid out once before it hides, as a loaded scene's is: a drop
        // area never laid out takes no drop.
        Frames(1, TimeSpan::FromSeconds(0.001));
        drop->SetActive(false);

        // The dots are handed over only now, after they have their ids. With the user set as the
        // home team, a notice for the home side concerns the user's hand and one for the away side
        // the opponent's timers.
        matchManager->SetHomeTeamPlayers(Objects(home));
        matchManager->SetAwayTeamPlayers(Objects(away));
        LiveMatch::SetIsUserHomeTeam(true);
    }
    void TearDown() override {
        requests.reset();
        MatchScreenFixture::TearDown();
    }

    // The dots' player ids, in the protocol's form.
    static std::string H(int k) { return PlayerGuid(k + 1); }
    // Home ids come from 1 to 3 and away ids from 11 to 13, so no player id is shared between the
    // teams.
    static std::string A(int k) { return PlayerGuid(k + 11); }
    // With n of 0 and 1 the markers start at x 20 and 60 and are 20 wide, which leaves a gap of 20
    // between neighbours.
    static SceneObject& Marker(SceneObject& root, const std::string& name, int n, float y) {
        SceneObject& marker = root.CreateChild(name);
        PlaceAt(marker, {20 + float(n) * 40, y, 20, 20});
        return marker;
    }
    static MatchManager::Dots Objects(const std::vector<MatchPlayer*>& dots) {
        MatchManager::Dots objects;
        for (MatchPlayer* dot : dots) objects.emplace_back(dot->Object());
        return objects;
    }

    // Loaded, the slot request answered with `locks` (or left open).
    void Load(std::optional<std::vector<ManagerLevelUnlockDataContainer>> locks =
                  std::vector<ManagerLevelUnlockDataContainer>{},
              RequestStatus status = RequestStatus(RequestStatusCode::OK)) {
        // The answer has to be scripted before the load starts, because it is given inside the
        // request call itself. Passing nullopt scripts nothing, and the status is then ignored.
        // The default is an OK answer with an empty list, meaning no locks.
        if (locks) {
            requests->matchCardSlots.AnswerInsideCall(
                status, std::make_shared<std::vector<ManagerLevelUnlockDataContainer>>(*locks));
        }
        controller->TriggerLoadContent(nullptr);
        Settle();
    }
    // Callbacks run first, so that the one frame after them already works on their results. The
    // frame lasts only a millisecond: layout gets its pass, but an animation started by the
    // callback has hardly moved, which the fly-in test depends on.
    void Settle() {
        client_data::callbacks::CallbackQueue::RunQueuedCallbacks();
        Frames(1, TimeSpan::FromSeconds(0.001));
    }
    // The hand the live match layer reports: selected and announced.
    void Select(std::vector<LiveMatchCardDataContainer> cards) {
        // Storing the list and announcing it are two separate steps. The hand is rebuilt by the
        // announcement, while a played notice needs the stored list. Tests that prepare the
        // opponent's cards do only the storing.
        LiveMatch::UsersTeam().SetSelectedCards(cards);
        LiveMatch::UsersTeam().TryTriggerCallback(LiveMatch::UsersTeam().OnTeamSelectedCardsChange,
                                                  cards);
        Settle();
        // The scene's hand lays its slots out side by side.
        for (std::size_t i = 0; i < controller->Slots().size(); ++i) {
            // The fixture's hand has no layout component of its own, so the slots are placed here.
            // The step of 100 matches the positions made in SetUp, which keeps each card at its
            // own place for the pointer.
            controller->Slots()[i]->GetComponent<engine::LayoutRect>()->SetAnchoredPosition(
                {float(i) * 100, 0});
        }
        // A further frame brings the world rectangles up to date, since Center reads them and the
        // pointer presses where it says.
        Frames(1, TimeSpan::FromSeconds(0.001));
    }
    // What the protocol handler does with a card-played notice.
    void Played(const std::string& guid, bool home, float remaining,
                const std::vector<std::string>& affected) {
        // The remaining duration is a share of the card's full length, not a time: 1 is a fresh
        // play, and 0.25 of a two-minute card leaves 30 ticks. A value below 1 therefore stands
        // for a card that was already running when the user rejoined.
        Out::CardPlayedMessage message;
        message.SetCardGuid(guid);
        message.SetIsHomeTeam(home);
        message.SetRemainingDuration(remaining);
        for (const std::string& player : affected) message.AddAffectedPlayers(player);
        LiveMatch::OnCardPlayed(message);
        Settle();
    }
    // The timers count clock ticks and not frame time, so a minute passes here in 60 triggers
    // without a single frame being run.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) matchManager->OnMatchClockTick.Trigger();
    }
    static engine::Vector2 Center(const SceneObject& object) {
        return object.GetComponent<engine::LayoutRect>()->WorldRect().Center();
    }
    // Null means either that there is no such slot or that the slot holds no card, as after a
    // play. A test that expects null for a played card should check the number of slots as well to
    // tell the two apart.
    DraggableMatchCard* HandCard(std::size_t slot) const {
        if (slot >= controller->Slots().size())
            return nullptr;
        SceneObject* object = controller->Slots()[slot].Get();
        for (SceneObject* child : object->Children()) {
            if (auto* card = child->GetComponent<DraggableMatchCard>())
                return card;
        }
        return nullptr;
    }
    // Drags the hand card of `slot` to `to` in four steps, released there.
    void DragCard(std::size_t slot, engine::Vector2 to) {
        DraggableMatchCard* card = HandCard(slot);
        // This assertion leaves only the helper and not the calling test, so after a missing card
        // the test runs on without any drag having taken place.
        ASSERT_NE(card, nullptr);
        const engine::Vector2 from = Center(card->Object());
        pointer.PressAt(from);
        // The pointer covers a quarter of the way per step, ending exactly on the target at step
        // 4. The drop area is hidden until the card is being dragged, so it needs moves before the
        // release to appear under the pointer.
        for (int step = 1; step <= 4; ++step) {
            pointer.MoveTo({from.x + (to.x - from.x) * float(step) / 4,
                            from.y + (to.y - from.y) * float(step) / 4});
        }
        pointer.Release();
    }
    // The clips played since the `from`-th.
    std::vector<std::string> Sounds(std::size_t from = 0) const {
        // The audio record grows through the whole test. Passing the number of calls heard so far
        // as the start leaves just the clips of the step under test.
        std::vector<std::string> clips;
        for (std::size_t i = from; i < audio->Calls().size(); ++i)
            clips.push_back(audio->Calls()[i].clip);
        return clips;
    }
    // Only a whole line that equals the text counts, so a changed wording gives 0 and not a
    // partial match.
    std::size_t Warnings(const std::string& line) const {
        const auto lines = log.At(common::logging::LogLevel::WARNING);
        return std::size_t(std::count(lines.begin(), lines.end(), line));
    }
    // Entries without popup settings are passed over, and the first one that has them decides. An
    // empty result thus means that no popup is open, provided that popups have a title.
    std::string PopupTitle() const {
        for (const auto& entry : transitions->Stack()) {
            shell::popups::GenericPopupSettings settings;
            if (entry.dataContext != nullptr &&
                entry.dataContext->TryGet(
                    framework::core::identifiers::DataContextIdentifiers::GenericPopup::SETTINGS(),
                    settings)) {
                return settings.Top.Title;
            }
        }
        return "";
    }
    // Call this only during a drag: the current draggable is used directly and doesn't exist
    // otherwise.
    float HandCardPivotY() const {
        const auto* dragged = toolkit::drag::DragRoot::Of(*drop)->CurrentDraggable();
        return dragged->Object().GetComponent<engine::LayoutRect>()->PivotWorldPosition().y;
    }
    // The click is raised on the button itself and not sent through the pointer, so it arrives
    // even while the drop area covers the screen. That lets a test show that the controller
    // ignores it then.
    void ClickTimer(std::size_t n) const {
        SceneObject* timer = controller->OpponentsTeamPowerUpTimers()[n].Get();
        timer->GetComponent<MatchCardPowerUpTimer>()->button->OnClick().Raise();
    }
    MatchCardPowerUpTimer& UserTimer(int i) const {
        return *controller->usersTeamPowerUpTimers[std::size_t(i)];
    }
    // This reads the object's own flag and disregards its parents, so a child of a hidden panel
    // can still count as shown.
    bool Shown(const SceneObject& object) const { return object.IsActiveSelf(); }

    // Both helpers are built from the base fixture's engine, which exists before any member of
    // this class is constructed.
    test_kit::engine::ScopedAudio audio{engine.Loop()};
    test_kit::engine::Pointer pointer{engine};
    std::unique_ptr<test_kit::game::ScriptedGameRequests> requests;
    shell::sound::SoundManager* sound = nullptr;
    MatchCardDataController* controller = nullptr;
    // The home and away lists hold plain pointers to dots made by this pitch, with index k
    // matching H(k) and A(k). They are usable only as long as it lives.
    std::unique_ptr<views::match::pitch::test::Pitch> pitch;
    std::vector<MatchPlayer*> home;
    std::vector<MatchPlayer*> away;
    views::match::reactions::OpponentPlayedPopup* popup = nullptr;
    views::match::statistics::MatchStatsMenu* stats = nullptr;
    SceneObject* closeTactics = nullptr;
    SceneObject* drop = nullptr;
    engine::Image* hint = nullptr;
};

TEST_F(MatchCardsTest, WithoutSelectedCardsTheHandIsEmptyAndEachPositionShowsItsLock) {
    // The last flag of an entry tells whether the position is unlocked. Level 1 is unlocked and
    // gives no icon and an empty text, while 5 and 9 are locked and read ML 5 and ML 9.
    Load(std::vector<ManagerLevelUnlockDataContainer>{
        {1, {}, true}, {5, {}, false}, {9, {}, false}});
    Select({});
    EXPECT_TRUE(controller->Slots().empty());
    EXPECT_EQ(controller->GetFirstCardInHand(), nullptr);
    const char* levels[] = {"", "ML 5", "ML 9"};
    for (int i = 0; i < kPositions; ++i) {
        const MatchCardSlot& slot = *controller->emptyCardSlots[std::size_t(i)];
        EXPECT_TRUE(Shown(slot.Object())) << i;
        EXPECT_EQ(slot.lockIcon->IsActiveSelf(), i > 0) << i;
        EXPECT_EQ(slot.unlockLevelText->Text(), levels[i]) << i;
        EXPECT_FALSE(Shown(UserTimer(i).Object())) << i;
    }
    EXPECT_FALSE(Shown(*drop));
    // Announcing a hand must not ask for the slots again: the one request comes from the load.
    EXPECT_EQ(requests->matchCardSlots.Calls().size(), 1u);
}

TEST_F(MatchCardsTest, AFailedSlotRequestStillAppliesTheLocksItReturned) {
    // A single entry is returned for three positions, so only the first position is checked.
    Load(std::vector<ManagerLevelUnlockDataContainer>{{3, {}, false}},
         RequestStatus(RequestStatusCode::Fail));
    EXPECT_TRUE(controller->emptyCardSlots[0]->lockIcon->IsActiveSelf());
    EXPECT_EQ(controller->emptyCardSlots[0]->unlockLevelText->Text(), "ML 3");
}

TEST_F(MatchCardsTest, TheHandHoldsACardPerUnplayedSelectionAndATimerPerPlayedOne) {
    Load();
    // The menus are opened beforehand, because otherwise the checks that building the hand closes
    // them would pass without anything having happened.
    closeTactics->SetActive(true);
    stats->ToggleStatsMenu();
    ASSERT_TRUE(stats->IsOpen());
    auto played = Card("b", MatchCardType::BRICK_WALL);
    // The card is marked as played before the hand is announced, as after a rejoin, so the hand
    // gets it without any card-played notice.
    played.SetPlayed(true);
    Select({Card("a"), played, Card("c", MatchCardType::ENERGY_BOOST)});
    ASSERT_EQ(controller->Slots().size(), 3u);
    EXPECT_NE(HandCard(0), nullptr);
    EXPECT_EQ(HandCard(1), nullptr);
    EXPECT_EQ(HandCard(2)->MatchCardData().GUID(), "c");
    EXPECT_EQ(controller->GetFirstCardInHand(), HandCard(2)) << "the last slot's card";
    // An empty position stays visible behind a card in the hand, but gives way to the timer where
    // the card has been played.
    EXPECT_TRUE(Shown(controller->emptyCardSlots[0]->Object()));
    EXPECT_FALSE(Shown(controller->emptyCardSlots[1]->Object()));
    EXPECT_TRUE(Shown(UserTimer(1).Object()));
    EXPECT_FALSE(Shown(UserTimer(0).Object()));
    // Each new card ran the begin and end of a drag: menus closed, the drop area hidden.
    EXPECT_FALSE(closeTactics->IsActiveSelf());
    EXPECT_FALSE(stats->IsOpen());
    EXPECT_FALSE(Shown(*drop));
    EXPECT_FALSE(controller->DraggingCard());
    EXPECT_EQ(InfoLines("Match Card - 3 cards selected"), 1u);
    EXPECT_EQ(InfoLines("Match Card - 1 cards played"), 1u);
    EXPECT_EQ(InfoLines("Match Card - ENERGY_BOOST RARE with ID c is loaded"), 1u);
}

TEST_F(MatchCardsTest, MoreSelectedCardsThanPositionsBuildsTheRestAndWarnsOnce) {
    Load();
    // The positions have indices 0 to 2, so cards d and e at indices 3 and 4 find no place. Each
    // of them gets its own warning, and neither disturbs the three that fit.
    Select({Card("a"), Card("b"), Card("c"), Card("d"), Card("e")});
    EXPECT_EQ(controller->Slots().size(), std::size_t(kPositions));
    EXPECT_EQ(Warnings("Match Card - No hand position 3 for card d"), 1u);
    EXPECT_EQ(Warnings("Match Card - No hand position 4 for card e"), 1u);
}

TEST_F(MatchCardsTest, ACardDroppedOnTheDropAreaIsPlayedAtTheSimulatorAndReplacedByItsTimer) {
    // The match has to be connected before the drop, since the play is sent to this simulator
    // double and its record of received calls is read afterwards.
    const auto scripted = ConnectMatch();
    // The feed beside the hand.
    auto* feed = matchScreen.root->AddComponent<events::MatchEventsDataController>();
    SceneObject& entryTemplate = matchScreen.root->CreateChild("Entry");
    entryTemplate.AddComponent<views::match::plates::MatchEventEntry>();
    entryTemplate.SetActive(false);
    feed->homeEventEntryTemplate = entryTemplate;
    // Both sides use the same template, so an entry's side has to be read from its IsHomeTeam
    // field.
    feed->awayEventEntryTemplate = entryTemplate;
    feed->eventEntriesContainer = matchScreen.root->CreateChild("Feed");
    // The feed is loaded before the play, so that it is already listening when the notice arrives.
    feed->TriggerLoadContent(nullptr);
    Load();
    Select({Card("a", MatchCardType::GOLAZO, 1), Card("b")});
    DraggableMatchCard* card = HandCard(0);
    ASSERT_NE(card, nullptr);
    // The handle turns false once the object is destroyed, whereas the plain card pointer must not
    // be touched after the drop.
    const engine::Handle<SceneObject> cardObject(card->Object());

    DragCard(0, Center(*drop));
    Frames(1, TimeSpan::FromSeconds(0.01));
    EXPECT_FALSE(cardObject) << "destroyed at the drop";
    EXPECT_FALSE(Shown(*drop));
    EXPECT_EQ(InfoLines("Match Card - Playing card GOLAZO RARE with ID a"), 1u);
    // The play is answered asynchronously, and its analytics event is logged whether it was
    // accepted or refused. Waiting for it makes the following check for a missing popup
    // meaningful.
    ASSERT_TRUE(TickUntil([&] { return !analytics.Events().empty(); }));
    const auto calls = scripted->Received();
    // Calls are filtered by request id, because the connection may have sent other requests to the
    // double.
    ASSERT_EQ(std::count_if(
                  calls.begin(), calls.end(),
                  [](const auto& call) { return call.requestId == In::PlayCardRpc::REQUEST_ID; }),
              1);
    EXPECT_TRUE(PopupTitle().empty()) << "accepted: no popup";
    ASSERT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(analytics.Events()[0].name, "match_useCard");

    // The simulator's notice: a timer in place of the card, the players marked.
    Played("a", true, 1, {H(0), H(2)});
    // The played card's slot remains, just without its card, so the second card keeps its index
    // and its place.
    ASSERT_EQ(controller->Slots().size(), 2u);
    EXPECT_EQ(HandCard(0), nullptr);
    EXPECT_TRUE(Shown(UserTimer(0).Object()));
    EXPECT_TRUE(UserTimer(0).IsActive());
    EXPECT_EQ(home[0]->ActiveCardEffects(), 1);
    EXPECT_EQ(home[1]->ActiveCardEffects(), 0);
    EXPECT_EQ(home[2]->ActiveCardEffects(), 1);
    // The list covers the whole test, so this also shows that the drag and the drop made no sound:
    // the clip comes with the notice.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"FXGeneralApply"}));
    ASSERT_EQ(feed->EventEntries().size(), 1u);
    EXPECT_EQ(feed->EventEntries()[0]->MatchEventType,
              ::Enum::Services::Match::MatchEvent::MATCH_CARD);
    EXPECT_TRUE(feed->EventEntries()[0]->IsHomeTeam);
    // One minute gives 60 ticks. The timer is still running after the 60th and ends on the 61st.
    Ticks(61);
    EXPECT_FALSE(UserTimer(0).IsActive());
    EXPECT_EQ(home[0]->ActiveCardEffects(), 0);
    EXPECT_TRUE(Shown(UserTimer(0).Object())) << "an expired timer stays until the next refresh";
}

TEST_F(MatchCardsTest, ARefusedPlayOpensTheErrorPopupAndStillLogsThePlay) {
    const auto scripted = ConnectMatch();
    // The refusal has to be scripted before the drag, as the double answers the play as soon as it
    // receives it.
    scripted->Script().SetReply(In::PlayCardRpc::REQUEST_ID,
                                test_kit::live_match::Reply{.code = ResponseCode::FAIL});
    Load();
    Select({Card("a", MatchCardType::BRICK_WALL)});
    // The match time is set to 600 seconds, which the analytics event below reports as minute 10
    // (600 / 60).
    matchManager->HandleMatchState(
        client_data::match::live::LiveMatchStateDataContainer(nullptr, nullptr, 600, nullptr));
    DragCard(0, Center(*drop));
    ASSERT_TRUE(TickUntil([&] { return !analytics.Events().empty(); }));
    EXPECT_EQ(PopupTitle(), "error/header/card_failed");
    const auto& event = analytics.Events()[0];
    EXPECT_EQ(event.name, "match_useCard");
    EXPECT_EQ(event.parameters,
              (std::vector<std::pair<std::string, std::string>>{
                  {"cardId", std::to_string(static_cast<int>(MatchCardType::BRICK_WALL))},
                  {"cardRarity", std::to_string(static_cast<int>(CardRarity::RARE))},
                  {"matchTime", "10"},
                  {"currentScore", "0"}}));
    EXPECT_EQ(HandCard(0), nullptr) << "the card returns only with the next refresh";
}

TEST_F(MatchCardsTest, TimersMarkThePlayersAndSoundByTheirCase) {
    // The ticks left follow from minutes * 60 * remaining: the rejoin row has 2 * 60 * 0.25 = 30,
    // and the row without a duration has 0 whatever its share is.
    struct Row {
        const char* name;
        MatchCardType type;
        float minutes;
        float remaining;
        std::vector<std::string> affected;
        int marked;  // effects on H0 after the play
        float left;  // the timer's ticks left
        // The list is empty for the rejoin, since a card that was already running is shown again
        // without its clip.
        std::vector<std::string> sounds;
        // This is always one more than the ticks left: a timer with 30 left survives 30 ticks and
        // ends on the 31st, and one with 0 left is over after the first.
        int ticksToExpire;
    };
    const Row rows[] = {
        {"no duration", MatchCardType::GOLAZO, 0, 1, {H(0)}, 0, 0, {"FXGeneralApply"}, 1},
        {"no one affected", MatchCardType::GOLAZO, 1, 1, {}, 0, 60, {"FXGeneralApply"}, 61},
        {"a rejoin part-way", MatchCardType::GOLAZO, 2, 0.25F, {H(0)}, 1, 30, {}, 31},
        {"an energy boost",
         MatchCardType::ENERGY_BOOST,
         1,
         1,
         {H(0)},
         1,
         60,
         {"FXEnergyBoost"},
         61},
        {"a brick wall", MatchCardType::BRICK_WALL, 1, 1, {H(0)}, 1, 60, {"FXBrickWall"}, 61},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows share one audio record, so each remembers where its own part begins.
        const std::size_t heard = audio->Calls().size();
        Load();
        Select({Card("x", row.type, row.minutes)});
        Played("x", true, row.remaining, row.affected);
        EXPECT_EQ(home[0]->ActiveCardEffects(), row.marked);
        EXPECT_FLOAT_EQ(UserTimer(0).RemainingDuration(), row.left);
        EXPECT_EQ(Sounds(heard), row.sounds);
        // The log also collects over all rows, and the first and third rows look for the very same
        // line, GOLAZO with 1 player. Only the increase from this point on can be credited to the
        // current row.
        const std::size_t ended =
            InfoLines("Match Card - Ending match card " +
                      network::core::enums::EnumExtensions::MemberName(row.type) + " for " +
                      std::to_string(row.affected.size()) + " players on the home team");
        // Stopping one tick short pins down the exact moment of expiry. For the row without a
        // duration this runs no tick at all, and the next check accepts its timer in either state.
        Ticks(row.ticksToExpire - 1);
        EXPECT_TRUE(UserTimer(0).IsActive() || row.ticksToExpire == 1);
        Ticks(1);
        EXPECT_FALSE(UserTimer(0).IsActive());
        EXPECT_EQ(home[0]->ActiveCardEffects(), 0);
        // The live team is asked to end the effect unless it had no duration.
        EXPECT_EQ(InfoLines("Match Card - Ending match card " +
                            network::core::enums::EnumExtensions::MemberName(row.type) + " for " +
                            std::to_string(row.affected.size()) + " players on the home team"),
                  ended + (row.minutes > 0 ? 1u : 0u));
        // The stored hand is emptied so that the next row doesn't start with this row's used card.
        // Nothing is announced, because the next Select does that.
        LiveMatch::UsersTeam().SetSelectedCards({});
    }
}

TEST_F(MatchCardsTest, AnEnergyBoostMarksWithoutAValueAndOtherCardsWithTheirs) {
    Load();
    // Both cards carry the default value of 5, so the different star texts below can come only
    // from the card type.
    Select({Card("x", MatchCardType::ENERGY_BOOST, 1), Card("y", MatchCardType::GOLAZO, 1)});
    Played("x", true, 1, {H(1)});
    Played("y", true, 1, {H(2)});
    EXPECT_EQ(home[1]->ActiveCardEffects(), 1);
    EXPECT_EQ(home[2]->ActiveCardEffects(), 1);
    // The star shows the skill average (0 here) plus the card's bonus.
    EXPECT_EQ(home[1]->skillAverageText->Text(), "0");
    EXPECT_EQ(home[2]->skillAverageText->Text(), "5");
    EXPECT_EQ(InfoLines("Match Card - 1 players are affected by the card ENERGY_BOOST"), 1u);
}

TEST_F(MatchCardsTest, OpponentPlaysFlyInWithAPopupOrLandAtOnceAndSkipPastTheTargets) {
    Load();
    // The list must be stored before the notices arrive: a notice carries just the guid, and the
    // card's type and duration have to come from here.
    LiveMatch::OpponentsTeam().SetSelectedCards(
        {Card("o1"), Card("o2", MatchCardType::BRICK_WALL), Card("o3")});
    // A fresh play flies to the first away target and shows the popup.
    Played("o1", false, 1, {A(0)});
    ASSERT_EQ(controller->OpponentsTeamPowerUpTimers().size(), 1u);
    SceneObject& first = *controller->OpponentsTeamPowerUpTimers()[0].Get();
    SceneObject& target0 = *controller->awayTeamCardTargets[0].Get();
    // The timer becomes a child of its target at once, even though it is drawn elsewhere until the
    // flight ends. The parent alone therefore doesn't prove that it has arrived.
    EXPECT_EQ(first.Parent(), &target0);
    EXPECT_TRUE(Shown(popup->Object()));
    EXPECT_EQ(away[0]->ActiveCardEffects(), 1);
    EXPECT_GT(std::abs(Center(first).y - Center(target0).y), 1.0F) << "still on its way";
    // Forty frames of 0.05 seconds give the flight two seconds, enough to finish.
    Frames(40, TimeSpan::FromSeconds(0.05));
    EXPECT_NEAR(Center(first).x, Center(target0).x, 0.1F);
    EXPECT_NEAR(Center(first).y, Center(target0).y, 0.1F);

    // A rejoin's running card lands at once on the next target.
    Played("o2", false, 0.5F, {});
    ASSERT_EQ(controller->OpponentsTeamPowerUpTimers().size(), 2u);
    SceneObject& second = *controller->OpponentsTeamPowerUpTimers()[1].Get();
    SceneObject& target1 = *controller->awayTeamCardTargets[1].Get();
    // Only the single millisecond frame in Settle has passed since the notice, so being on the
    // target already shows that there was no flight.
    EXPECT_NEAR(Center(second).y, Center(target1).y, 0.1F);

    // No third target: skipped with a warning.
    Played("o3", false, 1, {A(2)});
    EXPECT_EQ(controller->OpponentsTeamPowerUpTimers().size(), 2u);
    EXPECT_EQ(away[2]->ActiveCardEffects(), 0) << "no timer would clear the mark";
    EXPECT_EQ(Warnings("Match Card - No target 2 for the opponent's card GOLAZO"), 1u);

    // The match end removes them.
    live_match::service::MatchService::OnMatchEnd(::Enum::Services::Match::MatchOutcome::WIN);
    // The match end reaches the controller through the callback queue, so the timers and the popup
    // are gone only after this.
    Settle();
    EXPECT_TRUE(controller->OpponentsTeamPowerUpTimers().empty());
    EXPECT_FALSE(Shown(popup->Object()));
}

TEST_F(MatchCardsTest, WhileTheDropAreaShowsAnOpponentPlayHasNoPopupAndATimerClickShowsNothing) {
    Load();
    Select({Card("a")});
    LiveMatch::OpponentsTeam().SetSelectedCards({Card("o1")});
    // A click shows the drop hint.
    pointer.PressAt(Center(HandCard(0)->Object()));
    // Pressing and releasing without a move is a click and not a drag, so the card stays in the
    // hand and only the hint appears.
    pointer.Release();
    ASSERT_TRUE(Shown(*drop));
    Played("o1", false, 1, {});
    // The timer is added as usual; what the visible drop area holds back is just the popup.
    EXPECT_EQ(controller->OpponentsTeamPowerUpTimers().size(), 1u);
    EXPECT_FALSE(Shown(popup->Object()));
    ClickTimer(0);
    EXPECT_FALSE(Shown(*controller->playedPowerUpParent.Get()));

    // Once it has gone, a timer's click shows the played card.
    Frames(12, TimeSpan::FromSeconds(0.1));
    ASSERT_FALSE(Shown(*drop));
    ClickTimer(0);
    EXPECT_TRUE(Shown(*controller->playedPowerUpParent.Get()));
    // The two views exclude each other: showing the opponent's card closes the panel that the
    // timer's click opened.
    controller->ShowOpponentPowerUp(Effect(MatchCardType::GOLAZO));
    EXPECT_FALSE(Shown(*controller->playedPowerUpParent.Get()));
    EXPECT_TRUE(Shown(popup->Object()));
}

TEST_F(MatchCardsTest, TheDropHintShowsAfterAClickAndFollowsADraggedCard) {
    Load();
    Select({Card("a")});
    stats->ToggleStatsMenu();
    pointer.PressAt(Center(HandCard(0)->Object()));
    pointer.Release();
    EXPECT_TRUE(controller->DisplayingDragMatchCardInfo());
    EXPECT_FALSE(stats->IsOpen()) << "the click closes the menus";
    Frames(1, TimeSpan::FromSeconds(0.01));
    EXPECT_FLOAT_EQ(hint->GetColor().a, 0.5F);

    // A drag begun while the hint shows keeps the drop area after it ends.
    const engine::Vector2 from = Center(HandCard(0)->Object());
    pointer.PressAt(from);
    // The 30 units are enough to turn the press into a drag while the hint from the click is still
    // showing.
    pointer.MoveTo({from.x, from.y + 30});
    ASSERT_TRUE(controller->DraggingCard());
    // These 1.2 seconds let the hint run out in the middle of the drag. Its end must not hide the
    // drop area, which the dragged card still needs.
    Frames(12, TimeSpan::FromSeconds(0.1));
    EXPECT_FALSE(controller->DisplayingDragMatchCardInfo());
    EXPECT_TRUE(Shown(*drop));

    // The alpha follows the card's height over the drop area (440 high).
    struct Row {
        float y;
        float alpha;
    };
    // The alpha depends on the card's pivot, but the test can move only the pointer. The distance
    // between them stays fixed during a drag, so adding it places the pivot exactly: for 0.2 the
    // pivot goes to 0.2 * 440 = 88.
    const float offset = pointer.Position().y - HandCardPivotY();
    for (const Row row : {Row{0.02F, 0}, Row{0.2F, 0.5F}, Row{0.5F, 1}}) {
        pointer.MoveTo({from.x, row.y * 440 + offset});
        Frames(1, TimeSpan::FromSeconds(0.01));
        EXPECT_NEAR(hint->GetColor().a, row.alpha, 0.02F) << row.y;
    }
    // The third position lies in the hand, outside the drop area, so this release ends the drag
    // without playing the card.
    pointer.MoveTo(Center(controller->emptyCardSlots[2]->Object()));
    pointer.Release();
    // The area doesn't vanish with the release itself, so the test runs the engine until it has
    // gone.
    EXPECT_TRUE(engine.RunUntil([&] { return !Shown(*drop); }));
    EXPECT_FALSE(controller->DraggingCard());
}

}  // namespace
}  // namespace game::screens::match::cards
