// The scouts view of the transfer facility and the send-scout popup over a
// local world whose service sends, finishes and claims scouts: the slots and
// the available text, no scouts and a full house, a failed read, finishing
// early through the coin confirmation, the refreshes at a scout's and a
// reservation's end, the positions sent for each choice, a failed send and a
// region answer without a regional level.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/transfer/requests/transfer_requests.h"
#include "game/screens/facilities_transfers/transfer_scout_data_controller.h"
#include "game/screens/facilities_transfers/transfer_screens_fixture.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/tabs/tab_bar.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/views/transfer/filter_views.h"
#include "game/views/transfer/player_auction_item.h"
#include "game/views/transfer/scout_views.h"
#include "network/core/time/server_time.h"
#include "network/messages/player/scouting.h"
#include "network/rules/positions/player_utils.h"

namespace game::screens::facilities_transfers::test {
namespace {

using Scout = ::Message::Services::Player::PlayerScoutResponse;
using Scouted = ::Message::Services::Player::ScoutablePlayerResponse;
using Position = ::Enum::Services::Player::SidedPlayingPosition;
using Level = ::Enum::Services::Player::NationalityRegionLevel;
using platform::time::TimeSpan;

using platform::time::DateTime;
using views::transfer::PlayerAuctionItem;
using views::transfer::PlayerScoutItem;

// A path is the scene's name, a colon and the object's path. Both constants end in a slash so that
// a child's path can be appended.
inline constexpr const char* kScouts = "TRANSFER_FACILITY:Root/Panel/Pages/ScoutsPage/";
inline constexpr const char* kSend = "TRANSFER_SEND_SCOUT:Root/Panel/";

// Arranges scouts and players in the stored world and checks them through the screens. Tests
// usually change the store, call ReadAnew and then open the view, so that the first load sees the
// arranged records.
class TransferScoutsTest : public TransferScreensTest {
public:
    // Dereferences what it finds, so the facility scene has to be open before this is called.
    TransferScoutDataController& Scouts() {
        return *test_kit::engine::FindComponent<TransferScoutDataController>(
            engine.Engine(), "TRANSFER_FACILITY:Root");
    }
    // Needs the popup to be open. It is looked up anew on each call, so after closing and opening
    // again it finds the current controller.
    TransferSendScoutDataController& Send() {
        return *test_kit::engine::FindComponent<TransferSendScoutDataController>(
            engine.Engine(), "TRANSFER_SEND_SCOUT:Root");
    }
    // In the order the fill took them: busy slots first. front() is therefore a busy scout if
    // there is one, and back() a free slot if there is one.
    std::vector<PlayerScoutItem*> Slots() {
        return Scouts().SlotPool().UsedPooledObjectsAsComponents<PlayerScoutItem>();
    }
    // The rows belong to the pool and are reused by the next fill, so tests ask for them again
    // after a refresh.
    std::vector<PlayerAuctionItem*> ScoutedPlayers() {
        return Scouts().ScoutedPlayerPool().UsedPooledObjectsAsComponents<PlayerAuctionItem>();
    }
    // "A" for a busy slot, "F" for a free one, in row order.
    std::string SlotKinds() {
        std::string kinds;
        // Looks at which half of the slot is switched on, not at the data behind it; one busy
        // scout of three reads "AFF".
        for (PlayerScoutItem* slot : Slots())
            kinds += slot->activeContainer->IsActiveSelf() ? "A" : "F";
        return kinds;
    }
    std::string Available() { return TextAt(std::string(kScouts) + "AvailableScouts"); }
    // Built from the same term and the same "free/maximum" pattern as the view, so the expectation
    // holds in whatever language is loaded.
    std::string AvailableText(int free, int maximum) {
        return toolkit::basics::StringExtensions::InsertParameters(
            Term(TransferScoutDataController::AVAILABLE_SCOUTS_TERM),
            std::to_string(free) + "/" + std::to_string(maximum));
    }
    // Counts recorded policy calls whose status text contains the name. The send bypasses the
    // policy, so it cannot be counted this way; the refresh tests compare counts taken before and
    // after a step.
    std::size_t Calls(const std::string& request) {
        std::size_t calls = 0;
        for (const auto& call : policy.Calls())
            calls += call.status.ToString().find(request) != std::string::npos ? 1 : 0;
        return calls;
    }

    void ChangeStore(const std::function<void(tools::local_service::world::Transaction&)>& change) {
        test_kit::local_service::Change(world, change);
    }
    // Removes the scout records in the store without looking at their owner, the seed's included.
    void RemoveScouts() {
        ChangeStore([](tools::local_service::world::Transaction& store) {
            for (const auto& record : store.All(Scout::Desc()))
                store.Remove(Scout::Desc(), *dynamic_cast<Scout&>(*record).Identifier);
        });
    }
    // Leaves the scouts alone, so a test can empty the lower list and still have busy slots.
    void RemoveScoutedPlayers() {
        ChangeStore([](tools::local_service::world::Transaction& store) {
            for (const auto& record : store.All(Scouted::Desc()))
                store.Remove(Scouted::Desc(), *dynamic_cast<Scouted&>(*record).Identifier);
        });
    }
    // A scout of the account searching England, ending `endsIn` from now.
    void AddScout(const std::string& id, TimeSpan endsIn) {
        // Server time, because the controller compares end times with the server clock. One
        // reading serves both start and end, so the scout lasts exactly `endsIn`.
        const DateTime now = network::core::time::ServerTime::UtcNow();
        ChangeStore([&](tools::local_service::world::Transaction& store) {
            Scout scout;
            scout.Identifier = id;
            scout.Owner = world.Account();
            scout.Region =
                std::make_shared<::Message::Services::Player::NationalityRegionSettings>();
            scout.Region->Identifier = "england";
            scout.Region->Level = Level::SINGLE_NATIONALITY;
            // A single position is enough here: these tests check that the scout is busy and what
            // its claim adds, not what it searches for.
            scout.PlayingPositions = std::make_shared<std::vector<Position>>(
                std::vector<Position>{Position::CENTER_FORWARD});
            scout.ScoutedPlayers = 1;
            scout.StartTime = now;
            scout.Endtime = now + endsIn;
            store.Put(scout);
        });
    }
    // The account's stored scouts.
    std::vector<std::shared_ptr<Scout>> StoredScouts() {
        // Holds shared pointers to the records, so tests can read them after the transaction has
        // ended.
        std::vector<std::shared_ptr<Scout>> scouts;
        ChangeStore([&](tools::local_service::world::Transaction& store) {
            for (const auto& record : store.All(Scout::Desc()))
                scouts.push_back(std::dynamic_pointer_cast<Scout>(record));
        });
        return scouts;
    }
    // The account's scouts: `busy` running ones, the seed's removed.
    void Busy(int busy, TimeSpan endsIn = TimeSpan::FromHours(3)) {
        // The seed's scouts go first, so `busy` is the exact number afterwards. The ids "busy-0",
        // "busy-1" and so on differ, as a repeated id would name the same record.
        RemoveScouts();
        for (int i = 0; i < busy; ++i) AddScout("busy-" + std::to_string(i), endsIn);
    }
    void MaxActiveScouts(int maximum) {
        // Edits the served document as text, so it relies on the sample holding a maximum of 2.
        // That is also the maximum in tests that do not call this.
        world.ServeDocument("ClubConfig", "\"maxactivescouts\":2",
                            "\"maxactivescouts\":" + std::to_string(maximum));
    }
    // Through the market's scout button.
    void OpenScouts() {
        // Takes the player's way in: the market opens first, and its scout button moves the tab
        // bar to index 1, the scouts tab.
        OpenMarket();
        Market().scoutButton->buttonCallback.Raise();
        Settle();
        EXPECT_EQ(Market().menuTabBar->CurrentTab(), 1);
        EXPECT_TRUE(Shown(std::string(kScouts) + "Slots"));
    }
    void Advance(TimeSpan span) {
        // Moves the world's clock, which fires the timed actions that fall due; settling then lets
        // the requests they start finish.
        world.Loop().Advance(span);
        Settle();
    }
};

TEST_F(TransferScoutsTest, OneBusyScoutOfThreeShowsTwoFreeRowsAndTheAvailableText) {
    // Raised from 2 to 3 so that one busy scout leaves more than one free row.
    MaxActiveScouts(3);
    Busy(1);
    world.ReadAnew();
    OpenScouts();
    EXPECT_EQ(Refusals(), 0U);
    // 3 at most less 1 busy leaves 2 free.
    EXPECT_EQ(Available(), AvailableText(2, 3));
    // Stops the test on a mismatch, because the next lines use the first slot as the busy one.
    ASSERT_EQ(SlotKinds(), "AFF");
    PlayerScoutItem& busy = *Slots().front();
    EXPECT_EQ(busy.currentlyScoutingText->Text(), "Scouting England");
    // Checks the word before the price but not the amount; the finishing test compares the whole
    // text with the popup.
    EXPECT_NE(busy.costText->Text().find(Term("general/finish") + " "), std::string::npos);
    // The seed's three reserved players, each with its emblem.
    ASSERT_EQ(ScoutedPlayers().size(), 3U);
    for (PlayerAuctionItem* row : ScoutedPlayers()) {
        EXPECT_FALSE(row->nameText->Text().empty());
        // Drawn from the player's record: the positions are set, even empty.
        EXPECT_NE(row->playerEmblem->emblemData().playingPositions, nullptr) << row->playerGUID();
    }

    // A free row opens the send-scout popup; a scouted row the player.
    Slots()[1]->button->buttonCallback.Raise();
    // Index 1 of "AFF" is the first free row, whose handler opens the popup.
    Settle();
    EXPECT_EQ(screens.Stack().back(), "TRANSFER_SEND_SCOUT");
    Close();
    // Clicks the engine button on the row's object, the one a scouted row's press is bound to.
    ASSERT_TRUE(ScoutedPlayers()[0]->Object().GetComponent<engine::Button>()->Click());
    Settle();
    ASSERT_EQ(screens.Stack().back(), "PLAYER");
    // The player screen has to receive the pressed row's player and not merely open.
    EXPECT_EQ(screens.transitions.Stack().back().dataContext->ID(),
              ScoutedPlayers()[0]->playerGUID());
}

TEST_F(TransferScoutsTest, NoScoutsShowOnlyFreeRowsAndAFullHouseNone) {
    struct Case {
        const char* what;
        int busy;
        bool results;
        std::string kinds;
        int free;
    };
    // The maximum is 2 throughout, so the free count is 2 less the busy scouts. Three busy give
    // -1: the text shows the plain difference, while the free rows stop at none.
    const Case cases[] = {
        {"no busy scouts and no results: only free rows", 0, false, "FF", 2},
        {"busy at the maximum: no free rows", 2, true, "AA", 0},
        {"busy past the maximum: no free rows", 3, true, "AAA", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the previous case's scouts, so the cases do not add up.
        Busy(c.busy);
        if (!c.results)
            RemoveScoutedPlayers();
        world.ReadAnew();
        OpenScouts();
        EXPECT_EQ(Refusals(), 0U);
        EXPECT_EQ(SlotKinds(), c.kinds);
        EXPECT_EQ(Available(), AvailableText(c.free, 2));
        if (!c.results) {
            EXPECT_TRUE(ScoutedPlayers().empty());
        }
        // Leaves the screen so that the next case opens it and loads from the changed store.
        Close();
    }
}

TEST_F(TransferScoutsTest, AFailedScoutsReadGoesThroughThePolicyAndKeepsTheView) {
    Busy(1);
    world.ReadAnew();
    OpenScouts();
    // Establishes a good view first, since the test is about what remains of it after a failure.
    ASSERT_EQ(SlotKinds(), "AF");
    ASSERT_EQ(Refusals(), 0U);
    const std::string shown = Available();
    // Makes the stored state differ from the shown one. Had the view been redrawn from it, the
    // slots would read "AA" and not "AF".
    AddScout("busy-late", TimeSpan::FromHours(2));
    world.Service().Replace("GET", "/api/player/getscoutsbyowner/" + world.Account(),
                            [](const tools::local_service::Request&) { return Refusal(); });
    // Read from the service again.
    network::cache::registry::CacheManager::ClearAllCaches();
    // Called directly, without leaving the screen, so the rows already drawn are the ones under
    // test.
    Scouts().RefreshEverything();
    Settle();
    // The group's failure is reported through the policy and its callback is not run, so Show
    // changes neither the text nor the rows.
    EXPECT_GE(Refusals(), 1U);
    EXPECT_EQ(SlotKinds(), "AF");
    EXPECT_EQ(Available(), shown);
    EXPECT_EQ(ScoutedPlayers().size(), 3U);
}

TEST_F(TransferScoutsTest, FinishingEarlyAsksForTheCoinsThenClaimsTheScout) {
    Busy(1);
    world.ReadAnew();
    OpenScouts();
    ASSERT_EQ(SlotKinds(), "AF");
    ASSERT_EQ(ScoutedPlayers().size(), 3U);

    // Three hours left at the document's 10 coins an hour: asked for, at
    // the price the row shows.
    const std::string cost = Slots().front()->costText->Text();
    Slots().front()->button->buttonCallback.Raise();
    Settle();
    ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
    const auto buttons = shell::popups::PopupScreens::ButtonsOf(screens.TopSettings());
    // Two buttons, with the price on the second; index 1 is therefore both the text compared and
    // the button pressed.
    ASSERT_EQ(buttons.size(), 2U);
    EXPECT_EQ(Term("general/finish") + " " + buttons[1], cost);
    screens.Press(1);
    Settle();
    // Confirming leads back to the view, where the finish answer starts a full refresh.
    EXPECT_EQ(screens.Stack().back(), "TRANSFER_FACILITY");
    EXPECT_EQ(Refusals(), 0U);
    EXPECT_GE(Calls("RequestFinishScout"), 1U);
    // Of two slots none is busy any more: the refresh claimed the finished scout before it read
    // the list.
    EXPECT_EQ(SlotKinds(), "FF");
    // The data layer adds the claim's answer, the first of the scout's finds.
    EXPECT_EQ(ScoutedPlayers().size(), 4U) << "the claim reserved the scout's find";
}

TEST_F(TransferScoutsTest, AScoutsEndRefreshesTheViewAndClaimsItIntoScoutedPlayers) {
    // Ten minutes, so the two steps below fall on either side of the end: 5 minutes in, then 11.
    Busy(1, TimeSpan::FromMinutes(10));
    world.ReadAnew();
    OpenScouts();
    ASSERT_EQ(SlotKinds(), "AF");
    ASSERT_EQ(ScoutedPlayers().size(), 3U);

    Advance(TimeSpan::FromMinutes(5));
    EXPECT_EQ(SlotKinds(), "AF") << "not yet";
    Advance(TimeSpan::FromMinutes(6));
    // The refresh ran by itself: nothing was pressed or called between the two steps.
    EXPECT_EQ(Refusals(), 0U);
    EXPECT_EQ(SlotKinds(), "FF");
    // The seed's 3 players and the one the claim brought.
    EXPECT_EQ(ScoutedPlayers().size(), 4U);
}

TEST_F(TransferScoutsTest, AReservationsEndSchedulesARefreshAndATransitionDropsIt) {
    // No busy scouts, so no scout's end can cause a refresh and the counts below come from
    // reservations.
    Busy(0);
    ChangeStore([](tools::local_service::world::Transaction& store) {
        const auto records = store.All(Scouted::Desc());
        ASSERT_FALSE(records.empty());
        auto& first = dynamic_cast<Scouted&>(*records.front());
        // Set on the server clock, half an hour ahead, so the steps of 20 and 11 minutes stop
        // before and after it.
        first.Reservation->ReservationEndtime =
            network::core::time::ServerTime::UtcNow() + TimeSpan::FromMinutes(30);
        store.Put(first);
    });
    world.ReadAnew();
    OpenScouts();
    // Refreshes before the end schedule it once, not once each.
    Scouts().RefreshEverything();
    // Started before the first one's answers are in, so the counter lets just this refresh draw
    // and schedule.
    Scouts().RefreshEverything();
    Settle();
    // Taken once the refreshes have settled. Each refresh begins with one claim, so this count
    // stands for the number of refreshes.
    const std::size_t claims = Calls("RequestClaimAllFinishedScouts");
    Advance(TimeSpan::FromMinutes(20));
    EXPECT_EQ(Calls("RequestClaimAllFinishedScouts"), claims);
    // 31 minutes in total, one past the end.
    Advance(TimeSpan::FromMinutes(11));
    EXPECT_EQ(Calls("RequestClaimAllFinishedScouts"), claims + 1)
        << "one refresh at the reservation's end";
    // The end has passed by now, so the fill it caused did not schedule it again.
    Advance(TimeSpan::FromHours(1));
    EXPECT_EQ(Calls("RequestClaimAllFinishedScouts"), claims + 1) << "and no more";

    // A scout's end after the screen was left refreshes nothing.
    AddScout("busy-left", TimeSpan::FromMinutes(10));
    // Lets the view schedule the new scout's end while it is still open; without this there would
    // be nothing for the transition to drop.
    Scouts().RefreshEverything();
    Settle();
    Close();
    // Counted after closing, so whatever the transition itself requests is not taken for a late
    // refresh.
    const std::size_t before = Calls("RequestClaimAllFinishedScouts");
    Advance(TimeSpan::FromMinutes(11));
    EXPECT_EQ(Calls("RequestClaimAllFinishedScouts"), before);
}

// ---- the send-scout popup ----

class TransferSendScoutTest : public TransferScoutsTest {
public:
    void OpenSend() {
        OpenScouts();
        // The last slot is free as long as the house is not full, so tests that use this keep at
        // most one of the two slots busy.
        Slots().back()->button->buttonCallback.Raise();
        Settle();
        ASSERT_EQ(screens.Stack().back(), "TRANSFER_SEND_SCOUT");
    }
    // Presses a toggle as the user would.
    static void Press(const TransferSendScoutDataController::Toggle& toggle) {
        ASSERT_NE(toggle.Get(), nullptr);
        // Goes through the toggle's button and so reaches its handlers, unlike the quiet switching
        // the controller uses to set a toggle.
        toggle->Button()->buttonCallback.Raise();
    }
    void PressRole(std::size_t role) { Press(Send().roleToggles.at(role)->toggle); }
};

TEST_F(TransferSendScoutTest, EachChoiceSendsItsPositionsAndTheScoutsViewShowsTheScout) {
    using Role = TransferSendScoutDataController::Role;
    // In `roles`, 0xFF is no role but a marker: at that point the loop presses sub-role 4 and then
    // goes on with the next role.
    struct Case {
        const char* what;
        std::vector<std::size_t> roles;  // pressed in order; a sub-role after the last
        std::size_t subRole;             // 0: none pressed
        std::size_t area;                // 0 local, 1 regional, 2 global
        std::vector<Position> positions;
        Level level;
    };
    // Taken from the rules' own mapping, so the test follows the role's positions without
    // repeating them.
    const auto all = network::rules::PlayerUtils::ToSidedPlayingPositions(Role::DEFAULT);
    const auto defenders = network::rules::PlayerUtils::ToSidedPlayingPositions(Role::DEFENDER);
    // In the second case sub-role 5 is LEFT_MIDFIELDER in the controller's table, and area 0 is
    // the local one. The third presses midfielder, centre midfielder and then defender, to show
    // that the sub-role does not survive the change of role.
    const Case cases[] = {
        {"all roles worldwide as the popup opens",
         {},
         0,
         2,
         {all.begin(), all.end()},
         Level::ALL_NATIONALITIES},
        {"a midfield sub-role", {2}, 5, 0, {Position::LEFT_MIDFIELDER}, Level::SINGLE_NATIONALITY},
        {"defenders after a midfield sub-role",
         {2, 0xFF, 3},
         0,
         1,
         {defenders.begin(), defenders.end()},
         Level::MULTIPLE_NATIONALITIES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the stored scouts, so whatever is found after the send came from this case.
        Busy(0);
        world.ReadAnew();
        OpenSend();
        TransferSendScoutDataController& send = Send();
        // State on opening: the sub-roles are hidden because the role is "all", and the worldwide
        // toggle is on though nobody pressed it.
        EXPECT_FALSE(send.subRoleContainer->IsActiveSelf());
        EXPECT_TRUE(send.globalAreaToggle->IsToggled());
        for (std::size_t role : c.roles) {
            if (role == 0xFF) {
                Press(send.subRoleToggles.at(4));
                EXPECT_EQ(send.CurrentlySelectedScoutingSubRole(), Position::CENTER_MIDFIELDER);
                continue;
            }
            PressRole(role);
            // Role 2 is the midfielder, the one that shows the container.
            EXPECT_EQ(send.subRoleContainer->IsActiveSelf(), role == 2);
            EXPECT_EQ(send.CurrentlySelectedScoutingSubRole(), Position::DEFAULT);
            // The toggle has to agree with the field: the role change switches "all" on quietly
            // beside resetting the value.
            EXPECT_TRUE(send.subRoleToggles.at(0)->IsToggled());
        }
        // Pressed after the last role, because a role press would reset it.
        if (c.subRole != 0)
            Press(send.subRoleToggles.at(c.subRole));
        const TransferSendScoutDataController::Toggle areas[] = {
            send.localAreaToggle, send.regionalAreaToggle, send.globalAreaToggle};
        // The global area is on from the start, so it is not pressed.
        if (c.area != 2)
            Press(areas[c.area]);
        send.SendScoutClicked();
        // Follows at once, before the first send's answer is in, so the sending flag has to stop
        // it.
        send.SendScoutClicked();
        Settle();
        EXPECT_EQ(screens.Stack().back(), "TRANSFER_FACILITY") << "the popup closed";
        const auto scouts = StoredScouts();
        ASSERT_EQ(scouts.size(), 1U) << "one scout however often it is pressed";
        // Compared as sequences: the order of the positions counts as well.
        EXPECT_EQ(std::vector<Position>(scouts[0]->PlayingPositions->begin(),
                                        scouts[0]->PlayingPositions->end()),
                  c.positions);
        EXPECT_EQ(scouts[0]->Region->Level, c.level);
        // The new scout takes one of the two slots. No refresh is called here; the popup's closing
        // brings it about.
        EXPECT_EQ(SlotKinds(), "AF") << "the view beneath loaded again";
        Close();
    }
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(TransferSendScoutTest, TheAreasShowTheRegionsAndARoleToggleIsWideWhileOn) {
    Busy(0);
    world.ReadAnew();
    OpenSend();
    TransferSendScoutDataController& send = Send();
    EXPECT_EQ(TextAt(std::string(kSend) + "Areas/LocalArea/Toggle/Label"), "England");
    EXPECT_NE(TextAt(std::string(kSend) + "Areas/GlobalArea/Time"), "");
    // Index 0 is DEFAULT, "all". It was switched on quietly, yet it has to be wide as soon as the
    // popup is open.
    views::transfer::RoleSelectionToggle& allRoles = *send.roleToggles.at(0);
    views::transfer::RoleSelectionToggle& attackers = *send.roleToggles.at(1);
    EXPECT_EQ(allRoles.layoutElement->PreferredWidth(),
              views::transfer::RoleSelectionToggle::SELECTED_WIDTH);
    EXPECT_EQ(attackers.layoutElement->PreferredWidth(),
              views::transfer::RoleSelectionToggle::DESELECTED_WIDTH);
    PressRole(1);
    // One press has to reach two listeners: the controller's, which sets the role, and the
    // toggle's own, which sets the width checked next.
    EXPECT_EQ(send.CurrentlySelectedScoutingRole(),
              TransferSendScoutDataController::Role::ATTACKER);
    EXPECT_EQ(attackers.layoutElement->PreferredWidth(),
              views::transfer::RoleSelectionToggle::SELECTED_WIDTH);
    send.CancelClicked();
    Settle();
    EXPECT_EQ(screens.Stack().back(), "TRANSFER_FACILITY");

    // Open again: the choice starts over.
    OpenSend();
    // An attacker was chosen before cancelling; the second load has to put both the value and the
    // toggle back to "all".
    EXPECT_EQ(Send().CurrentlySelectedScoutingRole(),
              TransferSendScoutDataController::Role::DEFAULT);
    EXPECT_TRUE(Send().roleToggles.at(0)->toggle->IsToggled());
}

TEST_F(TransferSendScoutTest, AFailedSendStillClosesThePopupAndTheSlotsStay) {
    // One busy scout leaves the second slot free for OpenSend to press.
    Busy(1);
    world.ReadAnew();
    OpenSend();
    // Put in place after the popup has opened, so the failure can come from the send alone.
    world.Service().Replace("POST", "/api/player/sendscout",
                            [](const tools::local_service::Request&) { return Refusal(); });
    Send().SendScoutClicked();
    Settle();
    EXPECT_EQ(screens.Stack().back(), "TRANSFER_FACILITY");
    EXPECT_EQ(Refusals(), 0U) << "not through the policy";
    // The first scout is still busy and the second slot still free: the refused send left no trace
    // after the view loaded again.
    EXPECT_EQ(SlotKinds(), "AF");
}

TEST_F(TransferSendScoutTest, ARegionAnswerWithoutARegionalLevelLeavesThatAreaAsTheSceneSetIt) {
    // Works on the document's raw text; the asserts below stop the test if the sample no longer
    // has the expected shape.
    const std::string& envelope = world.SampleDocument("RegionConfig").envelope;
    // The comma before the entry is part of the match, so cutting it leaves no stray separator in
    // the list.
    const std::size_t from = envelope.find(",{\"level\":1,");
    ASSERT_NE(from, std::string::npos);
    // Searches backwards from the "abtags" key for the bracket that closes the list. The cut runs
    // from the entry up to that bracket, which stays: a list of a, b and the regional entry ends
    // as a and b, and anything after the entry goes with it.
    const std::size_t to = envelope.rfind(']', envelope.find("\"abtags\""));
    ASSERT_NE(to, std::string::npos);
    world.ServeDocument("RegionConfig", envelope.substr(from, to - from), "");
    Busy(0);
    world.ReadAnew();
    OpenSend();
    EXPECT_EQ(Refusals(), 0U);
    // The worldwide region is still in the answer, so its area is filled, which shows that the
    // shortened document was read.
    EXPECT_NE(TextAt(std::string(kSend) + "Areas/GlobalArea/Toggle/Label"), "");
    EXPECT_EQ(TextAt(std::string(kSend) + "Areas/RegionalArea/Toggle/Label"), "");
    EXPECT_EQ(TextAt(std::string(kSend) + "Areas/RegionalArea/Time"), "");
    // Its toggle got no reach handler.
    Press(Send().regionalAreaToggle);
    // The press changes nothing in the controller, so a send would still go out worldwide.
    EXPECT_EQ(Send().CurrentlySelectedScoutingScope(), Level::ALL_NATIONALITIES);
}

}  // namespace
}  // namespace game::screens::facilities_transfers::test
