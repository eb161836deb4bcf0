// The match-card selection end to end: on the headless loop, through the
// request frame, against the loopback team service.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/match/requests/match_selection_requests.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/team/data/team_record_fixture.h"
#include "common/json/json_reader.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/message/network_message.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/team/generation.h"
#include "network/config/team/team_document.h"
#include "network/messages/team/tactics.h"
#include "testing/client_data/headless_loop.h"
#include "testing/inventory/card_records.h"
#include "testing/logging/log_capture.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/reward_data/reward_service.h"

namespace client_data::match::requests::test {
namespace {

using network::cache::registry::CacheManager;
using test_kit::client_data::AnswerOf;
using test_kit::client_data::HeadlessLoop;
using test_kit::http::Reply;
using test_kit::player_data::Answer;
using ::testing::HasSubstr;
using Kind = ::Enum::Services::InventoryItem::MatchCardType;
using Rarity = ::Enum::Services::InventoryItem::CardRarity;
using CardResponse = ::Message::Services::InventoryItem::CardResponse;
namespace Team = ::Message::Services::Team;

// The tests count the calls to this path and read the bodies sent to it to see what a request
// really stored.
const std::string SET_PATH = "/api/team/setmatchcardselection";
// A prefix: the owner's identifier is appended to it when the route is set.
const std::string OWNED_CARDS_PATH = "/api/inventoryitem/getcardbyowner/";

// Gives each test a signed-in user, a running loop and helpers that serve the team and cards, run
// a request to its answer and read back what was sent or stored. A test has to set its routes
// before it starts the request.
class MatchSelectionRequestsTest : public team::data::test::TeamRecordTest {
protected:
    // The loop takes the pool over, so it starts after the fixture's blocking
    // read of the league document and ends before the fixture drains the pool.
    void SetUp() override {
        TeamRecordTest::SetUp();
        // Signs the user in for every test; those that need a signed-out user clear the identifier
        // themselves.
        callbacks::MyIdentifier::Set(Id("me"));
        loop.emplace();
    }
    void TearDown() override {
        loop.reset();
        inventory::InventoryManager::MyInventory(nullptr);
        callbacks::MyIdentifier::Clear();
        TeamRecordTest::TearDown();
        // These maps and the two documents below are reached through static functions and outlive
        // the fixture. Left filled, they could answer the next test's reads with this test's
        // records.
        test_kit::player_data::EmptyMap(inventory::InventoryManager::Cards());
        test_kit::player_data::EmptyMap(rewards::cache::RewardManager::OwnedRewardTracks());
        test_kit::player_data::EmptyMap(rewards::cache::RewardManager::RewardTracks());
        ::Config::RewardTrackConfig::Clear();
        ::Config::TeamConfig::Clear();
    }
    // The user's team with `slots` unlocked, all of them empty.
    std::shared_ptr<team::data::TeamResponse> MyRecord(std::size_t slots) {
        auto team = TeamRecord("me");
        // The requests take the slot count from the length of this list, so the number of default
        // descriptions is all that makes a slot unlocked here.
        team->DesiredMatchCards = std::make_shared<std::vector<std::shared_ptr<Team::MatchCardDescription>>>();
        for (std::size_t i = 0; i < slots; ++i) {
            team->DesiredMatchCards->push_back(std::make_shared<Team::MatchCardDescription>());
        }
        return team;
    }
    void ServeMyTeam(std::size_t slots) {
        service.Route(test_kit::player_data::GetTeamPath({Id("me")}), Answer(std::vector{MyRecord(slots)}));
    }
    // The user's owned cards and their records, served.
    void ServeOwnedCards(const std::vector<std::shared_ptr<CardResponse>>& cards) {
        // Filling throws when no inventory is loaded, so one is set even for an empty card list.
        inventory::InventoryManager::MyInventory(std::make_shared<inventory::InventoryManager>(Id("me")));
        std::vector<std::string> ids;
        for (const auto& card : cards) {
            // Stamps the shared records in place, just before they are served, so rows built
            // earlier carry the present server time. Each card needs an identifier, as it is
            // dereferenced below.
            card->Owner = Id("me");
            card->Timestamp = network::core::time::ServerTime::UtcNow();
            ids.push_back(*card->Identifier);
        }
        service.Route(OWNED_CARDS_PATH + Id("me"), Answer(cards));
        // Without cards there are no identifiers to build the card path from, so only the owner
        // route is served.
        if (!ids.empty()) service.Route(test_kit::inventory::GetCardPath(ids), Answer(cards));
    }
    // Runs the request on the loop until its callback arrives and reduces the status to its
    // number, so that rows can compare plain codes. Set does the same for a given selection.
    int Fill() {
        const auto [status] = AnswerOf<RequestStatus>(
            *loop, [](MatchSelectionRequests::StatusCallback callback) { MatchSelectionRequests::RequestFillMatchCardSelections(callback); });
        return static_cast<int>(status.Code());
    }
    int Set(const std::vector<MatchSelectionRequests::MatchCard>& cards) {
        const auto [status] = AnswerOf<RequestStatus>(
            *loop, [&cards](MatchSelectionRequests::StatusCallback callback) { MatchSelectionRequests::RequestSetMatchCardSelections(cards, callback); });
        return static_cast<int>(status.Code());
    }
    // "<type>/<rarity>" of each description in the one body sent.
    std::vector<std::string> SentSlots() {
        const auto bodies = Bodies(SET_PATH);
        // The ASSERT macros work only in functions returning void, so each expectation here is
        // followed by a plain return that guards the dereferences after it.
        EXPECT_EQ(bodies.size(), 1u);
        if (bodies.size() != 1) return {};
        const auto envelope = common::json::Deserializer::Deserialize<
            network::core::message::NetworkMessage<Team::MatchCardSelectionSetRequest>>(bodies[0]);
        std::shared_ptr<Team::MatchCardSelectionSetRequest> sent;
        if (envelope) envelope->TryGetContent(sent);
        std::vector<std::string> slots;
        EXPECT_TRUE(sent && sent->CardData) << bodies[0];
        if (!sent || !sent->CardData) return slots;
        // The request has to name the user's own team, whichever cards it carries.
        EXPECT_EQ(sent->Identifier, Id("me"));
        for (const auto& card : *sent->CardData) {
            // The enums are compared as numbers: a rare ENERGY_BOOST reads "101/2" and an empty
            // slot "0/0".
            slots.push_back(std::to_string(static_cast<int>(card->CardType)) + "/" +
                            std::to_string(static_cast<int>(card->CardRarity)));
        }
        return slots;
    }
    std::shared_ptr<team::data::TeamResponse> Held() {
        std::shared_ptr<team::data::TeamData> team;
        std::shared_ptr<team::data::TeamResponse> held;
        // The result stays null when the manager has no entry for the user or the entry has no
        // cached response, so callers check it before they read a field.
        if (team::data::TeamManager::Teams()->TryGet(Id("me"), team)) team->TryGetCachedResponse(held);
        return held;
    }

    // The user's manager-level track at `count`, valid for a day.
    std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse> ManagerLevelRecord(std::uint32_t count) {
        // The by-identifier route in the failed-step test uses this same identifier; changing one
        // without the other would leave that route unused.
        auto track = test_kit::reward_data::TrackRecord({.identifier = Id("level-track"),
                                                         .definitionId = "manager_level",
                                                         .count = count,
                                                         .expirationTime = network::core::time::ServerTime::UtcNow() +
                                                                           platform::time::TimeSpan::FromDays(1),
                                                         .owner = Id("me")});
        track->Timestamp = network::core::time::ServerTime::UtcNow();
        return track;
    }

    // Optional so that SetUp can start the loop after the base fixture is ready and TearDown can
    // end it before the rest is taken apart.
    std::optional<HeadlessLoop> loop;
};

// 2 slots for every team; level indexes 4 (two slots) and 9 add slots.
std::shared_ptr<::Config::RewardTrackConfig> SlotDocuments(test_kit::config::ConfigServiceDouble& config) {
    auto team = std::make_shared<::Config::TeamConfigResponse>();
    team->Generation->InitialUnlockedMatchCards = std::make_shared<::Config::Team::MatchCardFeatureUnlockData>();
    team->Generation->InitialUnlockedMatchCards->AdditionalMatchCardSlots = 2;
    config.Answer<::Config::TeamConfig>(team);
    // Ten levels, so index 9 is the last one and the search for slots has to reach the very end of
    // the track.
    std::vector<test_kit::reward_data::TrackLevel> levels(10, test_kit::reward_data::TrackLevel{.need = 10});
    // Two slots in one unlock still make a single entry, because the listing moves on to the next
    // level after each hit.
    levels[4].unlocks.push_back({.matchCardSlots = 2});
    levels[9].unlocks.push_back({.matchCardSlots = 1});
    auto document = test_kit::reward_data::RewardTrackDocument(test_kit::reward_data::ManagerLevelTrack(levels));
    auto answer = std::make_shared<::Config::RewardTrackConfigResponse>();
    // The served answer shares its definitions with the returned document, so a test can work out
    // the expected progress from the data the request saw.
    answer->Definitions = document->Definitions;
    config.Answer<::Config::RewardTrackConfig>(answer);
    return document;
}

// Two starting slots give level 1 twice, and indexes 4 and 9 give levels 5 and 10. The team holds
// 3 slots, so the first three entries are unlocked and the one for level 10 is locked, whatever
// progress the user has made.
TEST_F(MatchSelectionRequestsTest, TheSlotsComeWithEveryTeamAndWithTheManagerLevel) {
    const auto document = SlotDocuments(config);
    ServeMyTeam(3);
    service.Route(test_kit::reward_data::GetRewardTrackByOwnerPath(Id("me")), Answer(std::vector{ManagerLevelRecord(25)}));

    const auto [status, slots] = AnswerOf<RequestStatus, MatchSelectionRequests::Slots>(*loop, &MatchSelectionRequests::RequestGetUnlockedMatchCardSlots);
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_NE(slots, nullptr);
    std::vector<std::string> listed;
    // Built from the same document and the same count of 25 as the served track, so equality shows
    // that the request combined the two.
    const rewards::progress::ManagerLevelProgressDataContainer progress(
        std::shared_ptr<const ::Config::RewardTrackConfig>(document), 25u);
    for (const auto& slot : *slots) {
        listed.push_back(std::to_string(slot.UnlockManagerLevel()) + (slot.Unlocked() ? " unlocked" : " locked"));
        EXPECT_EQ(slot.ManagerLevelProgress(), progress) << "the user's progress in every entry";
    }
    EXPECT_THAT(listed, ::testing::ElementsAre("1 unlocked", "1 unlocked", "5 unlocked", "10 locked"))
        << "one entry for a level adding two slots; as many unlocked as the team holds";
}

// The rows break one step each, in the order the request takes them: the team record, the list of
// tracks, the search for the manager-level track and its progress. Every failure has to give the
// code of its own step and no list.
TEST_F(MatchSelectionRequestsTest, AFailedStepOfTheSlotListAnswersItsCode) {
    struct Row {
        const char* name;
        Reply team;
        std::optional<Reply> tracks;  // none: the manager-level track
        int code;
        // Replies for the reads of the track by its identifier. The length is also the expected
        // number of those calls, so a row that leaves it empty expects none.
        std::vector<Reply> trackReads = {};
    };
    const Reply myTeam = Answer(std::vector{MyRecord(2)});
    // Expired as it arrives, so every read fetches it again: found, then
    // refused when its progress is read.
    auto expired = ManagerLevelRecord(25);
    expired->ExpirationTime = network::core::time::ServerTime::UtcNow() - platform::time::TimeSpan::FromDays(1);
    const std::vector<Row> rows{
        {"the team record", Reply{.status = 503}, std::nullopt, 503},
        {"the track list", myTeam, Reply{.status = 502}, 502},
        {"no manager-level track", myTeam,
         Answer(std::vector<std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse>>{}), 704},
        {"the track's progress", myTeam, Answer(std::vector{expired}), 504,
         {Answer(std::vector{expired}), Reply{.status = 504}}},
    };
    SlotDocuments(config);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        service.Reset();
        // The team and track of an earlier row would otherwise still be cached, and a row's
        // failing reply would never be asked for.
        CacheManager::ClearAllCaches();
        service.Route(test_kit::player_data::GetTeamPath({Id("me")}), row.team);
        service.Route(test_kit::reward_data::GetRewardTrackByOwnerPath(Id("me")),
                      row.tracks ? *row.tracks : Answer(std::vector{ManagerLevelRecord(25)}));
        if (!row.trackReads.empty()) {
            // The replies differ because the two reads must end differently: the first delivers
            // the track, the second answers 504.
            service.Route(test_kit::reward_data::GetRewardTrackPath({Id("level-track")}), row.trackReads);
        }
        const auto [status, slots] = AnswerOf<RequestStatus, MatchSelectionRequests::Slots>(*loop, &MatchSelectionRequests::RequestGetUnlockedMatchCardSlots);
        EXPECT_EQ(static_cast<int>(status.Code()), row.code);
        EXPECT_EQ(slots, nullptr);
        EXPECT_EQ(Calls(test_kit::reward_data::GetRewardTrackPath({Id("level-track")})), row.trackReads.size())
            << "the track found, then its progress read";
    }

    // Signed out there is no team record: the frame answers.
    callbacks::MyIdentifier::Clear();
    const auto [signedOut, none] = AnswerOf<RequestStatus, MatchSelectionRequests::Slots>(*loop, &MatchSelectionRequests::RequestGetUnlockedMatchCardSlots);
    // The slot list does not call IsLoggedIn, so a signed-out user gets the frame's code for a
    // failed body and not the 401 that the storing requests give.
    EXPECT_EQ(static_cast<int>(signedOut.Code()), 800);
}

// Checks both ends of a selection: the body that goes to the service and the record that is held
// afterwards.
TEST_F(MatchSelectionRequestsTest, ASelectionFillsTheUnlockedSlotsInOrderAndEmptiesTheRest) {
    struct Row {
        const char* name;
        std::vector<MatchSelectionRequests::MatchCard> cards;
        std::vector<std::string> sent;
    };
    // The caller's order is kept, not sorted: 101/2 goes out before 100/3. The same card may be
    // given twice, and an empty selection still sends one empty description per slot.
    const std::vector<Row> rows{
        {"fewer cards than slots", {{Kind::ENERGY_BOOST, Rarity::RARE}, {Kind::BRICK_WALL, Rarity::EPIC}},
         {"101/2", "100/3", "0/0"}},
        {"as many cards as slots",
         {{Kind::GOLAZO, Rarity::COMMON}, {Kind::GOLAZO, Rarity::COMMON}, {Kind::TIKI_TAKA, Rarity::EPIC}},
         {"105/1", "105/1", "104/3"}},
        {"no cards clears every slot", {}, {"0/0", "0/0", "0/0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        service.Reset();
        CacheManager::ClearAllCaches();
        ServeMyTeam(3);
        auto answer = MyRecord(3);
        // The new name tells the answered record from the one served for the first read; the two
        // are otherwise built alike.
        answer->TeamName = "Answered";
        answer->Timestamp = network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromSeconds(1);
        service.Route(SET_PATH, Answer(std::vector{answer}));

        EXPECT_EQ(Set(row.cards), 200);
        EXPECT_EQ(SentSlots(), row.sent);
        const auto held = Held();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->TeamName, "Answered") << "the answer is stored";
    }
}

// The first three rows stop before the selection is sent, at the sign-in, the slot count and the
// team read. The last one is sent and refused by the service. In each case a team record that is
// held has to keep its old name.
TEST_F(MatchSelectionRequestsTest, RefusedSelectionsSendNothingAndChangeNothing) {
    struct Row {
        const char* name;
        bool signedIn;
        std::vector<MatchSelectionRequests::MatchCard> cards;
        Reply team;
        Reply set;
        int code;
        // Expected calls to the selection path: 1 only where the service itself refuses.
        std::size_t sent;
    };
    const Reply myTeam = Answer(std::vector{MyRecord(3)});
    // One card more than the three slots of the served team, the smallest selection that is too
    // large.
    const std::vector<MatchSelectionRequests::MatchCard> four(4, {Kind::GOLAZO, Rarity::RARE});
    const std::vector<Row> rows{
        {"signed out", false, {}, myTeam, Reply{}, 401, 0},
        {"more cards than slots", true, four, myTeam, Reply{}, 400, 0},
        {"the team cannot be read", true, {}, Reply{.status = 503}, Reply{}, 503, 0},
        {"the call fails", true, {}, myTeam, Reply{.status = 502}, 502, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        service.Reset();
        CacheManager::ClearAllCaches();
        if (row.signedIn) {
            // Set again for each row, because the signed-out row before it cleared the identifier.
            callbacks::MyIdentifier::Set(Id("me"));
        } else {
            callbacks::MyIdentifier::Clear();
        }
        const std::string teamPath = test_kit::player_data::GetTeamPath({Id("me")});
        service.Route(teamPath, row.team);
        service.Route(SET_PATH, row.set);
        auto& log = test_kit::logging::LogCapture::Instance();
        // Emptied so that a message from an earlier row cannot satisfy this row's check.
        log.Clear();

        EXPECT_EQ(Set(row.cards), row.code);
        EXPECT_EQ(Calls(SET_PATH), row.sent);
        if (!row.signedIn) {
            // The sign-in is checked before anything else, so not even the team is asked for.
            EXPECT_EQ(Calls(teamPath), 0u) << "nothing is fetched";
        }
        if (row.code == 400) {
            // The card count comes first in the message and the slot count second.
            EXPECT_TRUE(log.AnyContains("Can't set more cards (4) than currently unlocked (3)"));
        }
        const auto held = Held();
        // Rows that never got a team record may hold none, and then there is nothing to compare.
        if (held) {
            EXPECT_EQ(held->TeamName, MyRecord(3)->TeamName) << "the record is unchanged";
        }
    }
}

// Clears the caches while the selection is on its way, then lets the answer in. The caller still
// has to get its status, but the record must not bring the cleared team back.
TEST_F(MatchSelectionRequestsTest, AnAnswerAfterALogoutIsNotStored) {
    ServeMyTeam(2);
    auto answer = MyRecord(2);
    answer->TeamName = "Answered";
    answer->Timestamp = network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromSeconds(1);
    Reply held = Answer(std::vector{answer});
    // The service keeps this reply back until Release, which leaves time to clear the caches in
    // between.
    held.hold = true;
    service.Route(SET_PATH, held);
    test_kit::client_data::CallbackRecorder<RequestStatus> recorder;

    // Started directly rather than through Set, which would wait for an answer that is being held.
    MatchSelectionRequests::RequestSetMatchCardSelections({}, recorder.Callback());
    // The request has to be under way before the clear. Cleared any earlier, the caches would have
    // a generation that the request then takes as its own, and storing the answer would be right.
    ASSERT_TRUE(loop->WaitUntil([this] { return Calls(SET_PATH) == 1 && service.InFlight() == 1; }));
    CacheManager::ClearAllCaches();
    // Read after the clear, so it is the state that the late answer must leave alone. The later
    // comparison is of pointers, so even an equal record put in its place would show.
    const auto afterLogout = Held();
    service.Release();
    ASSERT_TRUE(loop->WaitUntil([&] { return recorder.Count() > 0; }));
    EXPECT_TRUE(std::get<0>(recorder.Calls().front().arguments).IsSuccess()) << "the call's status still arrives";
    EXPECT_EQ(Held(), afterLogout) << "the old user's answer was stored";
    if (const auto now = Held()) {
        EXPECT_NE(now->TeamName, "Answered");
    }
}

// The rows cover more cards than slots, fewer cards than slots and no cards at all.
TEST_F(MatchSelectionRequestsTest, FillingTakesTheOwnedMatchCardsByKindThenRarity) {
    using test_kit::inventory::MatchCard;
    struct Row {
        const char* name;
        std::size_t slots;
        std::vector<std::shared_ptr<CardResponse>> owned;
        std::vector<std::string> sent;
    };
    // Three cards compete for two slots in the first row. The energy boost is listed first but
    // left out, as its kind 101 sorts after both cards of kind 100.
    const std::vector<Row> rows{
        {"ordered by kind, then rarity",
         2,
         {MatchCard(Id("c1"), Rarity::RARE, Kind::ENERGY_BOOST), MatchCard(Id("c2"), Rarity::EPIC, Kind::BRICK_WALL),
          MatchCard(Id("c3"), Rarity::COMMON, Kind::BRICK_WALL)},
         {"100/1", "100/3"}},
        {"fewer cards than slots", 3, {MatchCard(Id("c4"), Rarity::RARE, Kind::GOLAZO)}, {"105/2", "0/0", "0/0"}},
        {"no cards", 2, {}, {"0/0", "0/0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        service.Reset();
        CacheManager::ClearAllCaches();
        // Each row serves its own cards, so the records of the row before are dropped.
        test_kit::player_data::EmptyMap(inventory::InventoryManager::Cards());
        ServeMyTeam(row.slots);
        ServeOwnedCards(row.owned);
        // The answer matters only for its success here; the checks are on the body that was sent.
        service.Route(SET_PATH, Answer(std::vector{MyRecord(row.slots)}));

        EXPECT_EQ(Fill(), 200);
        EXPECT_EQ(SentSlots(), row.sent);
    }
}

// A fill that cannot learn the slots or the owned cards must not send a partial or empty
// selection, which would clear the slots the user has.
TEST_F(MatchSelectionRequestsTest, FillingEndsAtAFailedStep) {
    struct Row {
        const char* name;
        bool signedIn;
        Reply owned;
        int code;
    };
    const std::vector<Row> rows{
        {"signed out", false, Answer(std::vector<std::shared_ptr<CardResponse>>{}), 401},
        {"the owned cards cannot be read", true, Reply{.status = 503}, 503},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        service.Reset();
        CacheManager::ClearAllCaches();
        ServeMyTeam(2);
        // Set without ServeOwnedCards, because the card list has to fail. With no inventory at
        // all, the signed-in row would end in a thrown error and not in the served 503.
        inventory::InventoryManager::MyInventory(std::make_shared<inventory::InventoryManager>(Id("me")));
        service.Route(OWNED_CARDS_PATH + Id("me"), row.owned);
        if (row.signedIn) {
            callbacks::MyIdentifier::Set(Id("me"));
        } else {
            callbacks::MyIdentifier::Clear();
        }

        EXPECT_EQ(Fill(), row.code);
        EXPECT_EQ(Calls(SET_PATH), 0u);
    }
}

}  // namespace
}  // namespace client_data::match::requests::test
