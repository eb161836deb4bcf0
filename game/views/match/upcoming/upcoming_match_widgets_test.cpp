// The pre-match widgets over the local world (a signed-in user with a team
// and the documents), built by hand: the rank band, the values widget, the
// card slots and the panel with and without the slot unlock list, the chat
// menu's buttons, bubbles, muting, message-index keys and the opponent's
// latest message from a stored chat, and the team block (both set-ups, the
// opponent's manager, the search and reveal, the analysis marks).

#include "game/views/match/upcoming/upcoming_match_widgets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client_data/account/requests/account_requests.h"
#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/inventory/records/match_card_records.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/league/requests/league_requests.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/match/requests/match_selection_requests.h"
#include "client_data/rewards/progress/manager_level_records.h"
#include "client_data/rewards/requests/reward_requests.h"
#include "client_data/team/containers/estimated_team_strength_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_trophy_data_container.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/custom_identifier.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/progress/image_fill.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/cards/player_match_cards.h"
#include "game/views/home/upcoming_match_views.h"
#include "game/views/match/team_value/match_team_value_indicator.h"
#include "game/views/match/upcoming/pre_match_overlay.h"
#include "game/views/match/upcoming/upcoming_match_team_info.h"
#include "game/views/profile/profile_views.h"
#include "game/views/team/jersey/team_emblem.h"
#include "network/messages/match/match_response.h"
#include "network/messages/social/chat.h"
#include "network/messages/vkd_account/account.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/headless_engine.h"
#include "testing/local_service/local_world.h"
#include "testing/logging/log_capture.h"
#include "testing/match_data/match_makers.h"
#include "tools/local_service/world/message_class.h"

namespace game::views::match::upcoming {
namespace {

using engine::SceneObject;
using framework::core::identifiers::CustomIdentifier;
using services::preferences::PreferenceUtilities;
using Selection = client_data::inventory::MatchCardSelectionDataContainer;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
using CardRarity = ::Enum::Services::InventoryItem::CardRarity;

// The three colours differ from one another, so an equal colour tells which branch the lookup
// took. TeamInfoTest gives the same three to the team block.
constexpr engine::Color UP{0, 1, 0, 1};
constexpr engine::Color STAY{1, 1, 1, 1};
constexpr engine::Color DOWN{1, 0, 0, 1};

// Ranks count from 1. With three promoted, ranks 1 to 3 go up; with two of ten relegated, the last
// place that stays is 10 - 2 = 8, so 9 and 10 go down. The cases sit on both sides of the two
// edges, where an off-by-one would show.
TEST(RankBandTest, PromotionUpToItsAmountDemotionBelowTheRelegationLine) {
    const RankBand band{UP, STAY, DOWN};
    struct Case {
        std::int32_t rank;
        engine::Color color;
    };
    // Ten teams, three go up, two go down.
    for (const Case& c : {Case{1, UP}, Case{3, UP}, Case{4, STAY}, Case{8, STAY}, Case{9, DOWN}, Case{10, DOWN}}) {
        // The arguments are promotion amount, relegation amount, group size and rank. All four are
        // std::int32_t, so a swapped pair would still compile and just pick another colour.
        EXPECT_EQ(band.ColorOf(3, 2, 10, c.rank), c.color) << c.rank;
    }
}

TEST(TeamValuesTextTest, ValuesShowTwoDigitsAndOneDecimal) {
    EXPECT_EQ(UpcomingMatchTeamValuesWidget::ValueText(5.0F), "05.0");
    EXPECT_EQ(UpcomingMatchTeamValuesWidget::ValueText(48.125F), "48.1");
    EXPECT_EQ(UpcomingMatchTeamValuesWidget::ValueText(100.0F), "100.0");
}

// The limit is tested with greys, whose three channels are equal, so the weights given to red,
// green and blue do not matter there. E5 is 229 / 255 = 0.898 and E6 is 230 / 255 = 0.902, one
// step on either side of 0.9.
TEST(PreMatchOverlayTextTest, DarkTextOnlyAboveTheBrightnessLimit) {
    // The overlay is built without a scene object: the text colour is picked from the two colour
    // fields and the background passed in.
    PreMatchOverlay overlay;
    overlay.brightTextColor = {1, 1, 1, 1};
    overlay.darkTextColor = {0, 0, 0, 1};
    struct Case {
        const char* jersey;
        bool dark;
    };
    // E5E5E5 is just below 0.9, E6E6E6 just above.
    for (const Case& c : {Case{"FFFFFF", true}, Case{"E6E6E6", true}, Case{"E5E5E5", false}, Case{"CC2222", false}}) {
        const engine::Color text = overlay.TextColorOn(toolkit::color::ColorUtilities::HexToColor(c.jersey));
        EXPECT_EQ(text, c.dark ? overlay.darkTextColor : overlay.brightTextColor) << c.jersey;
    }
}

// Base of the widget fixtures. The members are built in the order they are declared, and that
// order matters: the engine takes the world's loop, the scene comes from the engine, and the event
// manager sits on an object of that scene. Destruction runs the other way round.
class UpcomingWidgetsTest : public ::testing::Test {
public:
    test_kit::local_service::LocalWorld world;
    test_kit::engine::HeadlessEngine engine{world.Loop()};
    engine::Scene& scene = engine.BaseScene();
    SceneObject& managers = scene.CreateObject("Managers");
    // This exists before a derived fixture's constructor adds its widget. The tests reach it
    // directly, to trigger a logout for the chat menu and to cancel the team block's delayed
    // action.
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();

    // The capture is one shared instance, so lines logged by an earlier test would still be there.
    // Clearing it here lets a test's log checks see its own lines.
    UpcomingWidgetsTest() { log.Clear(); }

    // Creates a child that starts switched off. A part found active later was therefore switched
    // on by the code under test and not by the set-up.
    static SceneObject& Part(SceneObject& parent, const std::string& name) {
        SceneObject& part = parent.CreateChild(name);
        part.SetActive(false);
        return part;
    }
    // Builds a slot whose five marks are all off. The level label is an ordinary child and is not
    // switched off, since the tests read its text and not its visibility.
    SelectedMatchCardSlot& Slot(SceneObject& parent, const std::string& name) {
        SceneObject& object = parent.CreateChild(name);
        auto& slot = *object.AddComponent<SelectedMatchCardSlot>();
        slot.lockedSlot = Part(object, "Locked");
        slot.emptySlot = Part(object, "Empty");
        slot.hiddenSlot = Part(object, "Hidden");
        slot.currentlyAnalyzingHiddenSlot = Part(object, "Analysing");
        slot.finishedAnalyzingHiddenSlot = Part(object, "Analysed");
        slot.unlockLevelText = object.CreateChild("Level").AddComponent<engine::TextLabel>();
        return slot;
    }
    // Brings pending requests to their end and runs their callbacks. Widget calls that ask the
    // service for something return before the answer is there, so tests call this between such a
    // call and their checks.
    void Settle() {
        // A callback may itself start another request, so several rounds of service work, frame
        // and loop are run: what one round starts gets its turn in a later one.
        for (int i = 0; i < 5; ++i) {
            world.Settle();
            engine.Frame();
            world.Loop().Pump().Tick();
        }
        // An EXPECT and not an ASSERT, so a timeout is reported as a failure while the callbacks
        // queued so far still run below.
        EXPECT_TRUE(world.Loop().WaitUntil(&test_kit::local_service::LocalWorld::Idle));
        // No frame follows the wait, so callbacks queued while waiting are run by hand. Without
        // this the last answers could still be undelivered when the test makes its checks.
        client_data::callbacks::CallbackQueue::RunQueuedCallbacks();
    }
};

// First the five modes, which set the background colour and the header, then the values, which set
// the texts and the bars. One widget is used throughout, so whatever a step sets has to replace
// what the step before it left.
TEST_F(UpcomingWidgetsTest, TheValuesWidgetsModesColourTheBackgroundAndNameTheHeader) {
    SceneObject& root = scene.CreateObject("Values");
    auto& values = *root.AddComponent<UpcomingMatchTeamValuesWidget>();
    values.background = root.AddComponent<engine::Image>();
    values.headerText = root.CreateChild("Header").AddComponent<engine::TextLabel>();
    values.attackValueText = root.CreateChild("Attack").AddComponent<engine::TextLabel>();
    values.defenceValueText = root.CreateChild("Defence").AddComponent<engine::TextLabel>();
    for (auto* bar : {&values.attBar, &values.defBar}) {
        auto* slider = root.CreateChild("Bar").AddComponent<engine::Slider>();
        // With a range of 0 to 100 the numbers used below, 48.7, 7.3 and the preset 80, all lie
        // inside it and can be compared with the bar's value as they are.
        slider->SetMinValue(0.0F);
        slider->SetMaxValue(100.0F);
        *bar = slider;
    }
    // The five colours are all different, so a mode that took another mode's field would fail the
    // comparison.
    values.muchHigherColor = {0, 1, 0, 1};
    values.higherColor = {0, 0.5F, 0, 1};
    values.equalColor = {0.5F, 0.5F, 0.5F, 1};
    values.lowerColor = {1, 0, 0, 1};
    values.defaultColor = {0, 0, 1, 1};
    struct Case {
        const char* name;
        // The mode is a pointer to a member function, which lets one loop body call all five
        // setters on the same widget.
        void (UpcomingMatchTeamValuesWidget::*mode)();
        engine::Color color;
        const char* term;
    };
    // The default mode comes last on purpose: the header still holds the underdog text by then, so
    // an empty header proves that a null term clears the text and does not just leave it alone.
    for (const Case& c : {Case{"much higher", &UpcomingMatchTeamValuesWidget::SetMuchHigherMode,
                               values.muchHigherColor, "match/big_favorite"},
                          Case{"higher", &UpcomingMatchTeamValuesWidget::SetHigherMode, values.higherColor,
                               "match/favorite"},
                          Case{"equal", &UpcomingMatchTeamValuesWidget::SetEqualMode, values.equalColor,
                               "match/equals"},
                          Case{"lower", &UpcomingMatchTeamValuesWidget::SetLowerMode, values.lowerColor,
                               "match/underdog"},
                          Case{"default", &UpcomingMatchTeamValuesWidget::SetDefaultMode, values.defaultColor,
                               nullptr}}) {
        SCOPED_TRACE(c.name);
        (values.*c.mode)();
        EXPECT_EQ(values.background->GetColor(), c.color);
        // The expected text is looked up by the same term and not written out, so the check does
        // not depend on the wording or the language in use.
        EXPECT_EQ(values.headerText->Text(),
                  c.term != nullptr ? shell::localization::LocalizationManager::Term(c.term) : std::string());
    }

    // Attack comes first and defence second. The two differ in their number of digits as well, so
    // the texts 48.7 and 07.3 would reveal a swap and a missing leading zero.
    client_data::team::containers::EstimatedTeamStrengthDataContainer strength(48.7F, 7.3F);
    values.SetValues(strength, false);
    EXPECT_EQ(values.attackValueText->Text(), "48.7");
    EXPECT_EQ(values.defenceValueText->Text(), "07.3");
    // Without animation the bar has the full value at once, fraction included. The animated run
    // below ends at the whole number instead.
    EXPECT_FLOAT_EQ(values.attBar->Value(), 48.7F);
    // Unknown values put a question mark in both texts and take both bars back to 0, so no earlier
    // strength stays readable from the bars.
    values.SetUnknownValuesMode();
    EXPECT_EQ(values.attackValueText->Text(), "?");
    EXPECT_EQ(values.defenceValueText->Text(), "?");
    EXPECT_EQ(values.background->GetColor(), values.defaultColor);
    EXPECT_FLOAT_EQ(values.attBar->Value(), 0.0F);
    EXPECT_FLOAT_EQ(values.defBar->Value(), 0.0F);
    // Animated, each bar runs from 0 to the value cut to a whole number.
    values.attBar->SetValue(80.0F);
    // The attack bar was just put at 80, above its target. Finding it below 48 straight after the
    // call shows that the run starts again from 0 and not from the bar's current value.
    values.SetValues(strength, true);
    EXPECT_LT(values.attBar->Value(), 48.0F);
    // Ten frames of 0.1 seconds make one second, by which time the run has to be over. The ends
    // are 48 for 48.7 and 7 for 7.3.
    engine.RunFrames(10, platform::time::TimeSpan::FromSeconds(0.1));
    EXPECT_FLOAT_EQ(values.attBar->Value(), 48.0F);
    EXPECT_FLOAT_EQ(values.defBar->Value(), 7.0F);
}

// The three marks exclude one another: not started shows the plain hidden mark, in progress the
// analysing one, claimable the analysed one. A claimed analysis shows none of them even when
// hiding is enabled, and with hiding disabled the state no longer matters.
TEST_F(UpcomingWidgetsTest, ASlotShowsOneHiddenMarkForItsAnalysisState) {
    SceneObject& root = scene.CreateObject("Slots");
    SelectedMatchCardSlot& slot = Slot(root, "Slot");
    using State = AnalysisState;
    struct Case {
        bool enable;
        State state;
        bool hidden, analysing, analysed;
    };
    // The same slot goes through all the cases in turn, so a state also has to switch off the mark
    // of the state before it. A setter that only switched marks on would fail at the second case.
    for (const Case& c : {Case{true, State::NOT_STARTED, true, false, false},
                          Case{true, State::IN_PROGRESS, false, true, false},
                          Case{true, State::CLAIMABLE, false, false, true}, Case{true, State::CLAIMED, false, false, false},
                          Case{false, State::IN_PROGRESS, false, false, false}}) {
        slot.SetModeHidden(c.enable, c.state);
        EXPECT_EQ(slot.hiddenSlot->IsActiveSelf(), c.hidden);
        EXPECT_EQ(slot.currentlyAnalyzingHiddenSlot->IsActiveSelf(), c.analysing);
        EXPECT_EQ(slot.finishedAnalyzingHiddenSlot->IsActiveSelf(), c.analysed);
    }
    // The level text is LEVEL_PREFIX followed by the number, so 7 reads as "ML 7".
    slot.SetModeLocked(7);
    EXPECT_TRUE(slot.lockedSlot->IsActiveSelf());
    EXPECT_FALSE(slot.emptySlot->IsActiveSelf());
    EXPECT_EQ(slot.unlockLevelText->Text(), "ML 7");
    // The slot is still locked from the call above. Locked and empty exclude each other, so each
    // of the two calls has to switch off the other's mark as well as switch on its own.
    slot.SetModeEmpty();
    EXPECT_FALSE(slot.lockedSlot->IsActiveSelf());
    EXPECT_TRUE(slot.emptySlot->IsActiveSelf());
}

// A panel of three slots and three cards, paired by index as the panel requires. The cards stay as
// created and are not switched off here, so a card expected to be hidden has to be hidden by the
// panel.
class CardsPanelTest : public UpcomingWidgetsTest {
public:
    CardsPanelTest() {
        SceneObject& root = scene.CreateObject("Panel");
        panel = root.AddComponent<SelectedMatchCardsPanel>();
        for (int i = 0; i < 3; ++i) {
            panel->slots.emplace_back(Slot(root, "Slot" + std::to_string(i)));
            SceneObject& card = root.CreateChild("Card" + std::to_string(i));
            panel->cards.emplace_back(*card.AddComponent<cards::MatchInventoryCard>());
        }
    }
    bool CardShown(int i) const { return panel->cards[std::size_t(i)]->Object().IsActiveSelf(); }
    SelectedMatchCardSlot& SlotAt(int i) const { return *panel->slots[std::size_t(i)]; }

    SelectedMatchCardsPanel* panel = nullptr;
};

// How a slot is decided: an entry with a card shows the card and no mark, an entry without one
// shows the empty mark, and a slot beyond the selection that the unlock list still covers shows as
// locked. A slot beyond both shows neither mark.
TEST_F(CardsPanelTest, ASelectionShorterThanTheUnlockListLocksTheRestWithTheirLevels) {
    struct Case {
        const char* name;
        std::vector<Selection> selection;
        std::vector<bool> cards;
        std::vector<bool> empty;
        std::vector<bool> locked;
    };
    using Requests = client_data::match::requests::MatchSelectionRequests;
    // The list is asked for directly, so that the expected marks follow from the world's own data
    // and not from a number of slots written into the test.
    auto [status, unlocks] = world.Answer<network::core::status::RequestStatus, Requests::Slots>(
        [](auto callback) { Requests::RequestGetUnlockedMatchCardSlots(callback); });
    ASSERT_TRUE(status.IsSuccess());
    // This has to stop the test, as the list is dereferenced right below.
    ASSERT_TRUE(unlocks);
    // Slot i is covered when the list has more than i entries. If the list had two, slot 1 would
    // be expected locked and slot 2 without a mark.
    const bool listed1 = unlocks->size() > 1;
    const bool listed2 = unlocks->size() > 2;
    const Selection card(MatchCardType::BRICK_WALL, CardRarity::COMMON);
    // The type DEFAULT stands for a selection entry that holds no card; its rarity plays no part
    // in these checks.
    const Selection none(MatchCardType::DEFAULT, CardRarity::COMMON);
    const Case cases[] = {
        {"three slots, one card", {card, none, none}, {true, false, false}, {false, true, true}, {false, false, false}},
        {"one slot, one card", {card}, {true, false, false}, {false, false, false}, {false, listed1, listed2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel is reused, and the first case leaves slots 1 and 2 marked empty. The marks are
        // cleared so that the second case is judged by its own refresh.
        for (int i = 0; i < 3; ++i) {
            SlotAt(i).lockedSlot->SetActive(false);
            SlotAt(i).emptySlot->SetActive(false);
        }
        // The refresh asks for the unlock list and returns. The locked and empty marks depend on
        // the answer, so the requests have to be settled before anything is checked.
        panel->Refresh(c.selection);
        Settle();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(CardShown(i), c.cards[std::size_t(i)]);
            EXPECT_EQ(SlotAt(i).emptySlot->IsActiveSelf(), c.empty[std::size_t(i)]);
            EXPECT_EQ(SlotAt(i).lockedSlot->IsActiveSelf(), c.locked[std::size_t(i)]);
            // The level number comes from the unlock list, so just the prefix is checked.
            // Searching backwards from position 0 can match at the very start alone, which makes
            // the result 0 exactly when the text begins with the prefix.
            if (c.locked[std::size_t(i)]) {
                EXPECT_EQ(SlotAt(i).unlockLevelText->Text().rfind("ML ", 0), 0U);
            }
        }
    }
}

TEST_F(CardsPanelTest, WithoutTheUnlockListTheSlotsKeepTheCardsAndTheRestShowEmpty) {
    // Signed out, the slot list cannot be read.
    client_data::callbacks::MyIdentifier::Clear();
    // The same one-card selection as in the test above, where slots covered by the list are
    // locked. Here no unlock level is known, so the slots behind the card fall back to empty, and
    // the card itself is shown all the same.
    panel->Refresh({Selection(MatchCardType::BRICK_WALL, CardRarity::COMMON)});
    Settle();
    EXPECT_TRUE(CardShown(0));
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(SlotAt(i).emptySlot->IsActiveSelf());
        EXPECT_FALSE(SlotAt(i).lockedSlot->IsActiveSelf());
    }
    // The lines are counted and not just searched for: the failed request has to be warned about
    // once, not once for each slot that falls back.
    std::size_t warned = 0;
    for (const auto& line : log.At(common::logging::LogLevel::WARNING)) {
        warned += line.find("Card Selection - No slot unlock list") != std::string::npos;
    }
    EXPECT_EQ(warned, 1U);
}

// A chat menu with its panel and both bubbles switched off. The button labels are left out, since
// the tests press buttons by calling the handler with an index.
class ChatMenuTest : public UpcomingWidgetsTest {
public:
    ChatMenuTest() {
        SceneObject& root = scene.CreateObject("Chat");
        menu = root.AddComponent<UpcomingMatchChatMenu>();
        menu->menuParent = Part(root, "Menu");
        menu->userMessage = Part(root, "User");
        menu->userMessageText = menu->userMessage->AddComponent<engine::TextLabel>();
        menu->opponentMessage = Part(root, "Opponent");
        menu->opponentMessageText = menu->opponentMessage->AddComponent<engine::TextLabel>();
    }
    // Two of these values matter to the chat tests: the id, which names the match in the send log
    // and leads to its stored chat, and the opponent, which ends the preference key. The others
    // are filler and have to keep the constructor's order.
    static client_data::match::records::UpcomingMatchDataContainer MatchWith(const std::string& id,
                                                                             const std::string& opponent) {
        return client_data::match::records::UpcomingMatchDataContainer(
            id, {}, true, {}, false, false, 3, 10, opponent, {}, {}, 64, {}, 2, {}, 0, 5, "Lions", "Ann", {}, {}, {}, {});
    }
    // For tests that need no stored chat: the id is derived from the opponent, so "rival" gives
    // "match-rival", which the send log is later searched for.
    static client_data::match::records::UpcomingMatchDataContainer Match(const std::string& opponent) {
        return MatchWith("match-" + opponent, opponent);
    }

    using ChatMessageType = ::Enum::Services::Social::ChatMessageType;

    // Match `id` of the user against `opponent` (no bot) in the world, with
    // a pre-match chat of two messages from the opponent, the latest of
    // `type` (an emote's number `emote`), so that the latest index is 1.
    void StoreChatMatch(const std::string& id, const std::string& opponent, ChatMessageType type, std::int32_t emote) {
        namespace Social = ::Message::Services::Social;
        // The replaced send route in the last chat test builds the same chat id by hand, so the
        // two have to change together.
        const std::string chat = id + "-chat";
        auto changes = world.Service().Store().Begin(world.Account());
        // An ASSERT in a helper leaves the helper and not the test, and works in functions
        // returning void. After a failure here the calling test goes on without the stored chat.
        ASSERT_TRUE(changes);
        // One moment is used for the match, the messages and the commit, so their distances are
        // exact: the match lies an hour ahead and the messages nine and ten minutes back.
        const platform::time::DateTime now = platform::time::DateTime::UtcNow();
        auto match = test_kit::match_data::MatchRecord(id, ::Enum::Services::Match::MatchState::PLANNED,
                                                      now + platform::time::TimeSpan::FromHours(1));
        test_kit::match_data::SetSides(*match, world.Account(), opponent);
        match->PreChatId = chat;
        changes->Put(*match);
        for (int i = 0; i < 2; ++i) {
            const bool latest = i == 1;
            Social::ChatMessageResponse message;
            message.Identifier = chat + "-" + std::to_string(i);
            message.ChatId = chat;
            message.SenderId = opponent;
            // The first message is dated ten minutes ago and the second nine, so the one with
            // index 1 is the newer by date as well as by its number.
            message.Date = now - platform::time::TimeSpan::FromMinutes(10 - i);
            // The older message is always text emote 0. If the menu took the wrong end of the
            // history, the bubble would show message 0 and not the emote the case asks for.
            message.Type = latest ? type : ChatMessageType::EMOTE_TEXT;
            // The content that belongs to the type is filled in and the other is left unset. For a
            // plain text the emote number passed in is ignored.
            if (message.Type == ChatMessageType::TEXT) {
                message.DataText = std::make_shared<Social::ChatMessageTextData>();
                message.DataText->Text = "hello";
            } else {
                message.DataTextEmote = std::make_shared<Social::ChatMessageTextEmoteData>();
                message.DataTextEmote->textEmote = latest ? emote : 0;
            }
            changes->Put(message);
        }
        changes->Commit(now);
    }

    // The store is a member, so it is in place before the constructor's body adds the menu, and
    // the message-index keys written by these tests go through it.
    test_kit::engine::ScopedPreferenceStore preferences;
    UpcomingMatchChatMenu* menu = nullptr;
};

// There are six messages, so 0 to 5 are valid, and -1 and 6 are the nearest indices outside. The
// press itself is still logged; the check against sending comes before any request is made.
TEST_F(ChatMenuTest, ButtonsOutsideTheMessagesAreLoggedAndSendNothing) {
    menu->Refresh(Match("rival"));
    Settle();
    for (const int index : {-1, 6}) {
        // Cleared after the refresh and again for the second index, so the lines found below
        // belong to this one press.
        log.Clear();
        menu->ButtonPressed(index);
        Settle();
        EXPECT_TRUE(log.AnyContains("Pre Match Chat - Button " + std::to_string(index) + " pressed"));
        EXPECT_FALSE(log.AnyContains("Pre Match Chat - Sending"));
        EXPECT_FALSE(menu->MenuOpen());
    }
}

TEST_F(ChatMenuTest, MutingHidesTheOpponentsBubbleAndUnmutingDoesNotBringItBack) {
    // The refresh is settled first, so a late history answer cannot change the bubble while the
    // muting is being checked.
    menu->Refresh(Match("rival"));
    Settle();
    menu->OpponentMessage(1);
    EXPECT_TRUE(menu->opponentMessage->IsActiveSelf());
    EXPECT_EQ(menu->opponentMessageText->Text(), menu->Messages()[1]);
    // Muting takes down a bubble that is already up and does not just hold back later ones. The
    // second toggle lifts the mute but shows nothing again: the message that was hidden is gone
    // from view.
    menu->ToggleMuteOpponent();
    EXPECT_FALSE(menu->opponentMessage->IsActiveSelf());
    menu->ToggleMuteOpponent();
    EXPECT_FALSE(menu->opponentMessage->IsActiveSelf());
}

TEST_F(ChatMenuTest, TheEarlierOpponentsKeyGoesAndALogoutResetsTheKeyInUse) {
    // Put there by hand so that the first opponent has a key which the refresh for the second can
    // delete. Values are written with a typed identifier; the checks for a key's existence use an
    // untyped one of the same name.
    PreferenceUtilities::SetPreference(CustomIdentifier<std::int32_t>("GHOST_MESSAGES_RECEIVED_first"), 4);
    menu->Refresh(Match("first"));
    Settle();
    EXPECT_EQ(menu->PreferenceKey(), "GHOST_MESSAGES_RECEIVED_first");
    // Moving on to another opponent is what deletes the first key, so at most the key of the
    // opponent in use is kept between these two.
    menu->Refresh(Match("second"));
    Settle();
    EXPECT_FALSE(PreferenceUtilities::IsPreferenceInitiated(CustomIdentifier<>("GHOST_MESSAGES_RECEIVED_first")));
    // Gives the key in use a value, so that its absence after the logout is the logout's doing.
    // The saved index the menu holds in memory has to return to 0 along with it.
    PreferenceUtilities::SetPreference(CustomIdentifier<std::int32_t>("GHOST_MESSAGES_RECEIVED_second"), 3);
    events.OnLogOut.Trigger();
    EXPECT_EQ(menu->SavedGhostMessageGroupIndex(), 0);
    EXPECT_FALSE(PreferenceUtilities::IsPreferenceInitiated(CustomIdentifier<>("GHOST_MESSAGES_RECEIVED_second")));
}

// Covers both requests of the menu, the history on refresh and the send on a press. Neither
// failure may leave a bubble, and a failed history may not leave a saved index either.
TEST_F(ChatMenuTest, FailedChatRequestsOnlyLog) {
    // Signed out, neither the history nor a send gets through.
    client_data::callbacks::MyIdentifier::Clear();
    menu->Refresh(Match("rival"));
    Settle();
    // The response is logged with its status on failure too, so the pair of checks reads as: an
    // answer came, and it was not a 200.
    EXPECT_TRUE(log.AnyContains("Pre Match Chat - Chat history response recieved: "));
    EXPECT_FALSE(log.AnyContains("Pre Match Chat - Chat history response recieved: 200"));
    EXPECT_FALSE(PreferenceUtilities::IsPreferenceInitiated(CustomIdentifier<>("GHOST_MESSAGES_RECEIVED_rival")));
    EXPECT_FALSE(menu->opponentMessage->IsActiveSelf());
    menu->ToggleMenu();
    // The menu closes at once, before the requests are settled. Closing therefore does not depend
    // on whether the message gets through.
    menu->ButtonPressed(3);
    EXPECT_FALSE(menu->MenuOpen()) << "a press closes the menu";
    Settle();
    EXPECT_TRUE(log.AnyContains("Pre Match Chat - Sending MatchGUID: match-rival Enum: 3"));
    EXPECT_TRUE(log.AnyContains("Pre Match Chat - Message response recieved: "));
    EXPECT_FALSE(log.AnyContains("Pre Match Chat - Message sent successfully"));
    // The user's bubble belongs to a successful send. After a failed one it stays hidden, so a
    // bubble never claims a message that was not delivered here.
    EXPECT_FALSE(menu->userMessage->IsActiveSelf());
}

// The opponent's latest pre-match message, from a chat history in the
// account's world: a text emote of the menu shows its bubble, other
// messages show none.
TEST_F(ChatMenuTest, OnlyATextEmoteOfTheMenuShowsTheOpponentsBubble) {
    const std::string opponent = "bot-team-07";
    struct Case {
        const char* name;
        ChatMessageType type;
        std::int32_t emote;
        bool muted;
        bool bubble;
        bool warned;
    };
    // The four cases separate three things: the bubble needs an emote of the menu and no mute, the
    // warning comes for another message type alone, and the index is saved every time. Emote 9
    // lies beyond the last index 5 and gives neither bubble nor warning.
    const Case cases[] = {
        {"a text emote", ChatMessageType::EMOTE_TEXT, 2, false, true, false},
        {"a text emote while muted", ChatMessageType::EMOTE_TEXT, 2, true, false, false},
        {"a text message", ChatMessageType::TEXT, 0, false, false, true},
        {"an emote outside the menu", ChatMessageType::EMOTE_TEXT, 9, false, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh id for each case gives it a match and a chat of its own. With a shared id the
        // messages of earlier cases would be part of the same chat.
        const std::string id = "pre-match-" + std::to_string(++n);
        StoreChatMatch(id, opponent, c.type, c.emote);
        // The key belongs to the opponent, who is the same in all cases. Without the removal, the
        // check for 1 below could pass on the value saved by the case before.
        PreferenceUtilities::RemovePreference(CustomIdentifier<>(std::string("GHOST_MESSAGES_RECEIVED_") + opponent));
        // There is a toggle but no setter, so it is used just when the state differs. Muting for
        // the second case also takes down the bubble left by the first, and unmuting for the third
        // does not bring it back.
        if (menu->MuteOpponent() != c.muted) menu->ToggleMuteOpponent();
        log.Clear();
        menu->Refresh(MatchWith(id, opponent));
        Settle();
        EXPECT_TRUE(log.AnyContains("Pre Match Chat - Chat history response recieved: 200"));
        // The chat holds two messages counted from 0, so the latest has index 1. It is expected
        // even when the message was muted or could not be shown.
        EXPECT_EQ(menu->SavedGhostMessageGroupIndex(), 1);
        EXPECT_EQ(PreferenceUtilities::GetPreference(
                      CustomIdentifier<std::int32_t>(std::string("GHOST_MESSAGES_RECEIVED_") + opponent)),
                  1);
        EXPECT_EQ(menu->opponentMessage->IsActiveSelf(), c.bubble);
        if (c.bubble) {
            EXPECT_EQ(menu->opponentMessageText->Text(), menu->Messages()[std::size_t(c.emote)]);
        }
        EXPECT_EQ(log.AnyContains("Pre Match Chat - The latest message is not a text emote"), c.warned);
    }
}

TEST_F(ChatMenuTest, APressedButtonSendsItsEmoteAndShowsTheUsersBubbleForFiveSeconds) {
    namespace Social = ::Message::Services::Social;
    const std::string id = "pre-match-sent";
    // The opponent's stored emote is 1 and the user's below is 4, so the texts of the two bubbles
    // cannot be mistaken for each other.
    StoreChatMatch(id, "bot-team-07", ChatMessageType::EMOTE_TEXT, 1);
    // The local world keeps no sent messages: the send answers as the service would.
    std::atomic<int> sent{0};
    // The counter is atomic, so the count holds even if the route is answered on another thread
    // than the test's. The id is captured by value.
    world.Service().Replace("POST", "/api/social/sendchatmessage", [&sent, id](const tools::local_service::Request&) {
        ++sent;
        auto message = std::make_shared<Social::ChatMessageResponse>();
        message->Identifier = id + "-sent";
        message->ChatId = id + "-chat";
        message->Type = ChatMessageType::EMOTE_TEXT;
        message->DataTextEmote = std::make_shared<Social::ChatMessageTextEmoteData>();
        // The same number as the button pressed below, as a service that accepted the message
        // would return it.
        message->DataTextEmote->textEmote = 4;
        const tools::local_service::world::RecordPtr records[] = {message};
        return tools::local_service::Answer{
            .status = 200,
            .headers = {},
            .body = tools::local_service::world::WriteEnvelopeOf<Social::ChatMessageResponse>(records)};
    });
    menu->Refresh(MatchWith(id, "bot-team-07"));
    Settle();
    menu->ToggleMenu();
    EXPECT_TRUE(menu->menuParent->IsActiveSelf());
    menu->ButtonPressed(4);
    // Closed before the request is settled, as in the failing case; the bubble in turn appears
    // after the answer.
    EXPECT_FALSE(menu->menuParent->IsActiveSelf());
    Settle();
    EXPECT_EQ(sent.load(), 1);
    EXPECT_TRUE(log.AnyContains("Pre Match Chat - Message sent successfully"));
    // The timing checks below mean nothing without a visible bubble, so the test stops here if
    // there is none.
    ASSERT_TRUE(menu->userMessage->IsActiveSelf());
    EXPECT_EQ(menu->userMessageText->Text(), menu->Messages()[4]);
    // 45 frames of 0.1 seconds are 4.5 seconds, still short of MESSAGE_DURATION; ten more make
    // 5.5. The half second on either side leaves room for the frames already run while settling.
    engine.RunFrames(45, platform::time::TimeSpan::FromSeconds(0.1));
    EXPECT_TRUE(menu->userMessage->IsActiveSelf());
    engine.RunFrames(10, platform::time::TimeSpan::FromSeconds(0.1));
    EXPECT_FALSE(menu->userMessage->IsActiveSelf()) << "hidden after five seconds";
}

// ---- the team block ----

using ManagerLevelProgress = UpcomingMatchTeamInfo::ManagerLevelProgress;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using RequestStatus = network::core::status::RequestStatus;

// Colours for the recent results. They differ from one another and from the band colours, so a
// result background cannot pass with a colour from the rank band.
constexpr engine::Color WIN{0, 0.5F, 0, 1};
constexpr engine::Color LOSS{0.5F, 0, 0, 1};
constexpr engine::Color EMPTY{0.2F, 0.2F, 0.2F, 1};

// The list that the trigger check goes through. A new reveal trigger has to be added here, or a
// block that sets it beside another one would go unnoticed.
const char* const REVEAL_TRIGGERS[] = {UpcomingMatchTeamInfo::SEARCH_OPPONENT_ANIMATION_TRIGGER,
                                       UpcomingMatchTeamInfo::FOUND_OPPONENT_ANIMATION_TRIGGER,
                                       UpcomingMatchTeamInfo::FOUND_OPPONENT_LEAGUE_ANIMATION_TRIGGER,
                                       UpcomingMatchTeamInfo::SHOW_ALREADY_REVEALED_OPPONENT_ANIMATION_TRIGGER};

// A complete team block built by hand, with its own small values widget and a panel of one slot
// and one card. The parts of the button, the analysis marks and the slot start switched off.
class TeamInfoTest : public UpcomingWidgetsTest {
public:
    static constexpr int SEARCH_EMBLEMS = 3;

    TeamInfoTest() {
        SceneObject& root = scene.CreateObject("Block");
        info = root.AddComponent<UpcomingMatchTeamInfo>();
        info->rankValueText = root.CreateChild("Rank").AddComponent<engine::TextLabel>();
        info->rankBackground = root.CreateChild("RankBackground").AddComponent<engine::Image>();
        info->managerNameText = root.CreateChild("Manager").AddComponent<engine::TextLabel>();
        info->managerLevelText = root.CreateChild("Level").AddComponent<engine::TextLabel>();
        info->experienceProgressFillImage =
            root.CreateChild("Experience").CreateChild("Fill").AddComponent<engine::Image>();
        info->teamNameText = root.CreateChild("Team").AddComponent<engine::TextLabel>();
        info->teamEmblem = team::BuildTeamEmblem(root, "Emblem");
        for (int i = 0; i < SEARCH_EMBLEMS; ++i) {
            info->searchEmblems.emplace_back(*team::BuildTeamEmblem(root, "Search" + std::to_string(i)));
        }
        SceneObject& recentObject = root.CreateChild("Recent");
        auto* recent = recentObject.AddComponent<profile::RecentMatchesWidget>();
        recent->winColor = WIN;
        recent->lossColor = LOSS;
        recent->emptyColor = EMPTY;
        // Three result slots against the two or fewer outcomes the tests pass, so at least one
        // slot is left to show the colour for no result.
        for (int i = 0; i < 3; ++i) {
            SceneObject& slot = recentObject.CreateChild("Result" + std::to_string(i));
            recent->backgrounds.emplace_back(*slot.AddComponent<engine::Image>());
            recent->textMeshes.emplace_back(*slot.CreateChild("Text").AddComponent<engine::TextLabel>());
        }
        info->recentMatchesWidget = recent;
        info->trophyDisplayer = root.CreateChild("Trophies").AddComponent<home::TrophyDisplayer>();
        info->button = Part(root, "Button");
        info->currentlyAnalysingButtonContent = Part(root, "Analysing");
        info->finishedAnalysingButtonContent = Part(root, "Analysed");
        info->promotionColor = UP;
        info->defaultColor = STAY;
        info->demotionColor = DOWN;
        info->animator = root.AddComponent<engine::Animator>();
        SceneObject& valuesObject = root.CreateChild("Values");
        // This widget gets just the two analysis backgrounds; its texts, bars and image stay
        // unset. Modes and values are checked in the widget's own test above.
        auto* values = valuesObject.AddComponent<UpcomingMatchTeamValuesWidget>();
        values->currentlyAnalysingBackground = Part(valuesObject, "Analysing");
        values->finishedAnalysingBackground = Part(valuesObject, "Analysed");
        info->teamValuesWidget = values;
        SceneObject& panelObject = root.CreateChild("Cards");
        auto* panel = panelObject.AddComponent<SelectedMatchCardsPanel>();
        panel->slots.emplace_back(Slot(panelObject, "Slot0"));
        panel->cards.emplace_back(*panelObject.CreateChild("Card0").AddComponent<cards::MatchInventoryCard>());
        info->selectedMatchCardsPanel = panel;
    }

    bool Shown(const engine::Handle<team::TeamEmblem>& emblem) const { return emblem->Object().IsActiveSelf(); }
    // Returns the state of all search emblems together, so one comparison also catches two of them
    // being shown at the same time.
    std::vector<bool> SearchShown() const {
        std::vector<bool> shown;
        for (const auto& emblem : info->searchEmblems) shown.push_back(Shown(emblem));
        return shown;
    }
    // The one reveal trigger set, or none.
    std::string TriggerSet() const {
        std::string set;
        for (const char* trigger : REVEAL_TRIGGERS) {
            // Names of several set triggers are joined with a plus sign. A test that compares the
            // result with a single name therefore also fails when a second trigger is set, not
            // just when the expected one is missing.
            if (info->animator->IsTriggerSet(trigger)) set += (set.empty() ? "" : "+") + std::string(trigger);
        }
        return set;
    }
    // Asks for the signed-in user's progress and waits for it. The check is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value.
    ManagerLevelProgress MyProgress() {
        auto [status, progress] = world.Answer<RequestStatus, ManagerLevelProgress>(
            [](auto callback) { client_data::rewards::requests::RewardRequests::RequestGetMyManagerLevelProgress(callback); });
        EXPECT_TRUE(status.IsSuccess());
        return progress;
    }

    UpcomingMatchTeamInfo* info = nullptr;
};

TEST_F(TeamInfoTest, BothBlocksShowTheRankInTheBandOfTheLeaguesGrouping) {
    // The samples' league relegates none of its 14; the band's edges at
    // other amounts are RankBandTest's.
    using client_data::league::LeagueRequests;
    auto [status, leagues] = world.Answer<RequestStatus, LeagueRequests::Leagues>(
        [](auto callback) { LeagueRequests::RequestGetAllMyLeagues(callback); });
    ASSERT_TRUE(status.IsSuccess());
    // Both conditions are needed before the first league is taken: there has to be a list, and it
    // has to have an entry.
    ASSERT_TRUE(leagues && !leagues->empty());
    const client_data::league::LeagueDataContainer& league = leagues->front();
    const auto& grouped = league.LeagueGrouped();
    ASSERT_GT(grouped.GroupSize(), 1);
    // The last rank that stays. With 14 teams and none relegated it is 14 - 0 = 14, so the rank
    // after it is 15, past the last place, and still gets the demotion colour.
    const std::int32_t line = grouped.GroupSize() - grouped.RelegationAmount();
    struct Case {
        std::int32_t rank;
        engine::Color color;
    };
    const Case cases[] = {{grouped.PromotionAmount() + 1, STAY}, {line, STAY}, {line + 1, DOWN}};
    // The user's and the opponent's set-up take the same ranks, so the two blocks cannot drift
    // apart in how they colour a rank.
    for (const bool user : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(user ? "user " : "opponent ") + std::to_string(c.rank));
            // Both set-ups write the same log lines, so without clearing, the lines of an earlier
            // round could satisfy the checks of this one.
            log.Clear();
            if (user) {
                info->SetupForUsersTeam(league, c.rank, {}, "Lions", {}, "A. Smith", {}, {});
            } else {
                info->SetupForOpponentsTeam(world.Account(), league, c.rank, {}, "Tigers", {}, true, false, {});
            }
            EXPECT_EQ(info->rankBackground->GetColor(), c.color);
            EXPECT_EQ(info->rankValueText->Text(),
                      std::to_string(c.rank) + shell::text::StringUtilities::GetRankSuffix(c.rank));
            EXPECT_TRUE(log.AnyContains("Upcoming Match - Promotion amount " + std::to_string(grouped.PromotionAmount())));
            EXPECT_TRUE(log.AnyContains("Upcoming Match - Demotion amount " + std::to_string(grouped.RelegationAmount())));
            EXPECT_TRUE(log.AnyContains("Upcoming Match - League Rank " + std::to_string(c.rank)));
        }
    }
    // The opponent's set-ups have asked for the manager's data. Those answers are taken in here,
    // while the block still exists.
    Settle();
}

TEST_F(TeamInfoTest, TheUsersBlockShowsItsManagerTeamResultsAndButton) {
    const ManagerLevelProgress progress = MyProgress();
    // The emblem and the button are switched off first, so finding them shown below proves that
    // the set-up switched them on.
    info->teamEmblem->Object().SetActive(false);
    info->button->SetActive(false);
    // Two outcomes for three result slots: they are shown in the order given, and the third slot
    // takes the colour for no result.
    info->SetupForUsersTeam({}, 2, {}, "Lions", {MatchOutcome::WIN, MatchOutcome::LOSS}, "A. Smith", progress, {});
    EXPECT_EQ(info->managerNameText->Text(), "A. Smith");
    EXPECT_EQ(info->managerLevelText->Text(), std::to_string(progress.AchievedLevel()));
    EXPECT_FLOAT_EQ(toolkit::progress::ImageFill::Get(info->experienceProgressFillImage.Get()),
                    progress.ProgressToNextLevel());
    EXPECT_EQ(info->teamNameText->Text(), "Lions");
    EXPECT_TRUE(Shown(info->teamEmblem));
    EXPECT_TRUE(info->Button()->IsActiveSelf());
    const auto& recent = *info->recentMatchesWidget;
    EXPECT_EQ(recent.backgrounds[0]->GetColor(), WIN);
    EXPECT_EQ(recent.backgrounds[1]->GetColor(), LOSS);
    EXPECT_EQ(recent.backgrounds[2]->GetColor(), EMPTY);
    EXPECT_EQ(TriggerSet(), "") << "the user's block plays no reveal";
    info->EnableButton(false);
    EXPECT_FALSE(info->Button()->IsActiveSelf());
}

// An opponent already revealed gets the instant reveal whether or not it is a league match.
// Otherwise the league decides between the quick reveal and the full one.
TEST_F(TeamInfoTest, TheOpponentsBlockFiresOneRevealTriggerAndLeavesTheEmblemToIt) {
    struct Case {
        bool league;
        bool revealed;
        const char* trigger;
    };
    for (const Case& c : {Case{false, false, "FoundOpponent"}, Case{true, false, "QuickReveal"},
                          Case{true, true, "InstantReveal"}, Case{false, true, "InstantReveal"}}) {
        SCOPED_TRACE(c.trigger);
        // The block is reused. The reset clears the trigger of the case before, which would
        // otherwise be joined to the new one, and the search set-up hides the team emblem that the
        // last case ended up showing.
        info->ResetState();
        info->SetupSearchState();
        info->SetupForOpponentsTeam(world.Account(), {}, 1, {}, "Tigers", {MatchOutcome::TIE}, c.league, c.revealed,
                                    {});
        EXPECT_EQ(TriggerSet(), c.trigger);
        EXPECT_EQ(info->teamNameText->Text(), "Tigers");
        EXPECT_FALSE(Shown(info->teamEmblem)) << "shown by the reveal's animation event";
        // Stands in for the animation event, called by hand. Until it comes the emblem stays
        // hidden, so that the name is set but the reveal is not given away early.
        info->OnTriggerSwitchToCorrectOpponentEmblem();
        EXPECT_TRUE(Shown(info->teamEmblem));
        EXPECT_TRUE(info->trophyDisplayer->Object().IsActiveSelf());
    }
    Settle();
}

// With a manager's name found, the level is that manager's own, or 1 with an empty bar if it
// cannot be read. Without a name the text is empty and the level shown is the signed-in user's,
// with the bar at 0.
TEST_F(TeamInfoTest, TheOpponentsManagerComesFromItsAccountElseTheUsersLevelStandsIn) {
    using client_data::account::AccountRequests;
    using client_data::rewards::requests::RewardRequests;
    const ManagerLevelProgress mine = MyProgress();
    // The local world links no maker account; a seeded bot's team gets one here.
    const std::string managed = "bot-team-07";
    // The path holds the team's id, so just this team gets an account. The user's own id, the
    // second in the loop, is still answered by the world itself.
    world.Service().Replace(
        "GET", "/api/vkdaccount/getvkdaccountbygameaccount/" + managed, [](const tools::local_service::Request&) {
            auto account = std::make_shared<::Message::Services::VKDAccount::VKDAccountResponse>();
            account->Identifier = "maker-of-bot-team-07";
            account->FirstName = "ann";
            account->LastName = "lee";
            const tools::local_service::world::RecordPtr records[] = {account};
            return tools::local_service::Answer{
                .status = 200,
                .headers = {},
                .body = tools::local_service::world::WriteEnvelopeOf<::Message::Services::VKDAccount::VKDAccountResponse>(
                    records)};
        });
    bool named = false;
    bool unnamed = false;
    for (const std::string& guid : {managed, world.Account()}) {
        SCOPED_TRACE(guid);
        // The same questions are asked directly first, so the expected texts follow from the real
        // answers, including how the name is shortened.
        auto [nameStatus, name] = world.Answer<RequestStatus, std::string>(
            [&guid](auto callback) { AccountRequests::RequestGetShortenedFullNameInTeam(guid, callback); });
        auto [levelStatus, theirs] = world.Answer<RequestStatus, ManagerLevelProgress>(
            [&guid](auto callback) { RewardRequests::RequestGetManagerLevelProgress(guid, callback); });
        // Marker values that no outcome below expects. A field that the set-up failed to write
        // would still hold them.
        info->managerNameText->SetText("stale");
        info->managerLevelText->SetText("stale");
        toolkit::progress::ImageFill::Set(info->experienceProgressFillImage.Get(), 0.5F);
        info->SetupForOpponentsTeam(guid, {}, 1, {}, "Tigers", {}, true, false, {});
        Settle();
        const float fill = toolkit::progress::ImageFill::Get(info->experienceProgressFillImage.Get());
        if (nameStatus.IsSuccess()) {
            named = true;
            EXPECT_EQ(info->managerNameText->Text(), name);
            EXPECT_EQ(info->managerLevelText->Text(),
                      levelStatus.IsSuccess() ? std::to_string(theirs.AchievedLevel()) : std::string("1"));
            EXPECT_FLOAT_EQ(fill, levelStatus.IsSuccess() ? theirs.ProgressToNextLevel() : 0.0F);
        } else {
            unnamed = true;
            EXPECT_EQ(info->managerNameText->Text(), "");
            EXPECT_EQ(info->managerLevelText->Text(), std::to_string(mine.AchievedLevel()));
            EXPECT_FLOAT_EQ(fill, 0.0F);
        }
    }
    // The loop picks its checks by the answer it gets, so it could pass while one branch never
    // ran. This makes sure both did.
    EXPECT_TRUE(named && unnamed) << "both a team with a manager account and one without";
}

TEST_F(TeamInfoTest, AnAnswerAfterAResetChangesNothing) {
    info->managerNameText->SetText("before");
    info->managerLevelText->SetText("before");
    info->SetupForOpponentsTeam(world.Account(), {}, 1, {}, "Tigers", {}, true, false, {});
    // The reset comes while the manager requests are still open. Their answers arrive during the
    // settling below and must be dropped, otherwise the old opponent's manager would appear on a
    // block that has been reset.
    info->ResetState();
    EXPECT_EQ(TriggerSet(), "") << "the animation is back at its start";
    Settle();
    EXPECT_EQ(info->managerNameText->Text(), "before");
    EXPECT_EQ(info->managerLevelText->Text(), "before");
}

TEST_F(TeamInfoTest, TheSearchCyclesItsEmblemsAndAssumesAnOpponentAfterEightSeconds) {
    // All emblems are switched on first, so that the search set-up has something to hide.
    info->teamEmblem->Object().SetActive(true);
    for (const auto& emblem : info->searchEmblems) emblem->Object().SetActive(true);
    info->SetupSearchState();
    EXPECT_FALSE(Shown(info->teamEmblem));
    EXPECT_EQ(SearchShown(), std::vector<bool>(SEARCH_EMBLEMS, false));

    info->StartSearchAnimation();
    EXPECT_EQ(TriggerSet(), "StartSearch");
    EXPECT_FALSE(info->trophyDisplayer->Object().IsActiveSelf());
    // The index starts at 0 and wraps.
    const std::vector<std::vector<bool>> cycle = {{false, true, false}, {false, false, true}, {true, false, false}};
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        info->OnTriggerSwitchPreviewEmblem();
        // The index moves on before the emblem is shown: from 0 the first event shows emblem 1,
        // the second emblem 2, and the third wraps, as 3 % 3 = 0.
        EXPECT_EQ(info->CurrentSearchEmblemIndex(), int((i + 1) % SEARCH_EMBLEMS));
        EXPECT_EQ(SearchShown(), cycle[i]) << i;
    }
    // 75 frames of 0.1 seconds are 7.5 seconds, just short of the eight; the ten after them reach
    // 8.5. The one trigger is asked for by name, as the search trigger was set before.
    engine.RunFrames(75, platform::time::TimeSpan::FromSeconds(0.1));
    EXPECT_FALSE(info->animator->IsTriggerSet("FoundOpponent")) << "not before eight seconds";
    engine.RunFrames(10, platform::time::TimeSpan::FromSeconds(0.1));
    EXPECT_TRUE(info->animator->IsTriggerSet("FoundOpponent"));

    // Ends the search: the preview emblems go, and the real emblem and the trophies, hidden when
    // the search began, come back.
    info->OnTriggerSwitchToCorrectOpponentEmblem();
    EXPECT_EQ(SearchShown(), std::vector<bool>(SEARCH_EMBLEMS, false));
    EXPECT_TRUE(Shown(info->teamEmblem));
    EXPECT_TRUE(info->trophyDisplayer->Object().IsActiveSelf());
}

TEST_F(TeamInfoTest, TheScreenCancelsTheAssumedOpponentWhenItShowsAMatch) {
    info->StartSearchAnimation();
    // The pending action is found by the component together with its method, so the key has to be
    // made from the same two as the one it was scheduled with. A true result means that it was
    // still waiting.
    EXPECT_TRUE(events.TryCancelInvokeLocalAction(
        engine::ActionKey::Of(*info, &UpcomingMatchTeamInfo::AssumeFoundOpponent)));
    // Nine seconds, a full second past the moment at which the opponent would have been assumed.
    engine.RunFrames(90, platform::time::TimeSpan::FromSeconds(0.1));
    EXPECT_FALSE(info->animator->IsTriggerSet("FoundOpponent"));
}

TEST_F(TeamInfoTest, SearchEmblemsTakeDifferentPrimaryColoursFromACopyOfTheList) {
    // As many colours as there are search emblems, so giving all of them different colours uses up
    // the whole list.
    const std::vector<std::string> colors = {"FF0000", "00FF00", "0000FF"};
    std::vector<std::string> passed = colors;
    info->RandomizeSearchEmblems(passed);
    EXPECT_EQ(passed, colors) << "the caller's list stays";
    // A set drops duplicates, so its size equals the number of emblems exactly when no two share a
    // primary colour. The channels are stored as a vector, which has the ordering a set needs;
    // alpha is left out.
    std::set<std::vector<float>> primaries;
    for (const auto& emblem : info->searchEmblems) {
        const engine::Color color = emblem->PrimaryColor();
        primaries.insert({color.r, color.g, color.b});
    }
    EXPECT_EQ(primaries.size(), std::size_t(SEARCH_EMBLEMS));
}

TEST_F(TeamInfoTest, TheAnalysisStateShowsOneMarkAndOnlyAClaimedAnalysisShowsTheCards) {
    using State = AnalysisState;
    struct Case {
        State state;
        bool analysing, analysed, hiddenMark;
    };
    SelectedMatchCardSlot& slot = *info->selectedMatchCardsPanel->slots.front();
    // The button, the values widget and the card slot have to change together. The block goes
    // through the states in order, so each state also has to clear the marks of the one before it,
    // and the claimed state ends with none.
    for (const Case& c : {Case{State::NOT_STARTED, false, false, true}, Case{State::IN_PROGRESS, true, false, false},
                          Case{State::CLAIMABLE, false, true, false}, Case{State::CLAIMED, false, false, false}}) {
        SCOPED_TRACE(int(c.state));
        info->SetAnalysisState(c.state);
        EXPECT_EQ(info->currentlyAnalysingButtonContent->IsActiveSelf(), c.analysing);
        EXPECT_EQ(info->finishedAnalysingButtonContent->IsActiveSelf(), c.analysed);
        EXPECT_EQ(info->TeamValuesWidget()->currentlyAnalysingBackground->IsActiveSelf(), c.analysing);
        EXPECT_EQ(info->TeamValuesWidget()->finishedAnalysingBackground->IsActiveSelf(), c.analysed);
        EXPECT_EQ(slot.hiddenSlot->IsActiveSelf(), c.hiddenMark);
        EXPECT_EQ(slot.currentlyAnalyzingHiddenSlot->IsActiveSelf(), c.analysing);
        EXPECT_EQ(slot.finishedAnalyzingHiddenSlot->IsActiveSelf(), c.analysed);
    }
}

TEST_F(TeamInfoTest, RefreshingTheCardsFillsThePanelFromTheSelection) {
    // One card for the fixture's one slot. The block passes the selection on to its panel, whose
    // log line gives the number of cards it received.
    info->RefreshMatchCards({Selection(MatchCardType::BRICK_WALL, CardRarity::COMMON)});
    Settle();
    EXPECT_TRUE(info->selectedMatchCardsPanel->cards.front()->Object().IsActiveSelf());
    EXPECT_TRUE(log.AnyContains("Card Selection Panel - 1 cards selected"));
}

}  // namespace
}  // namespace game::views::match::upcoming
