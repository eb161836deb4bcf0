// The academy requests end to end: on the headless loop, through the request
// frame, against the loopback club, player, team, game-account and
// inventory-item services and the configuration double. Every answer is
// checked for its thread and its tag.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/club/club_manager.h"
#include "client_data/facilities/academy/academy_requests.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/player/data/player_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/card/card_document.h"
#include "network/config/club/academy_values.h"
#include "network/config/player/player_document.h"
#include "network/config/values/curves.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/player/academy.h"
#include "network/messages/player/contracts.h"
#include "network/messages/player/skill.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"
#include "testing/inventory/inventory_fixture.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/player_data/squad.h"
#include "testing/player_data/translation_map.h"

namespace client_data::facilities {
namespace {

using network::cache::registry::CacheManager;
using network::core::status::RequestStatus;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using test_kit::client_data::CallbackRecorder;
using test_kit::client_data::HeadlessLoop;
using test_kit::http::Reply;
using test_kit::player_data::Answer;
using test_kit::player_data::Member;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using R = AcademyRequests;
using Recruits = std::vector<AcademyRecruitDataContainer>;
using PlayerPtr = std::shared_ptr<PlayerResponse>;
using ContractType = ::Enum::Services::Player::PlayerContractType;
namespace P = ::Message::Services::Player;

const std::string SIGN_PATH = "/api/player/signacademyrecruitplayer";
const std::string DRAFT_CARD_PATH = "/api/inventoryitem/usedraftcard";
// Both list requests, by index and highest, are expected to answer under this one tag and not
// under their own names, so ByIndex and Highest share it.
const std::string RECRUIT_LIST = "RequestGetRecruitableAcademyPlayerList";

using test_kit::client_data::CallerOf;
using test_kit::client_data::Code;
// Works for recruit and academy entry records alike. Order and duplicates are kept, so an
// ElementsAre on the result also checks the order of the answer.
template <class T>
std::vector<std::string> Guids(const std::vector<T>& records) {
    std::vector<std::string> ids;
    for (const auto& record : records) ids.push_back(record.GUID());
    return ids;
}

// Each test starts from the same configuration documents and adds the service routes it needs. The
// documents are cached in statics that outlive a test, so they are cleared on the way in as well
// as on the way out.
class AcademyRequestsTest : public test_kit::inventory::InventoryTest {
public:
    void SetUp() override {
        InventoryTest::SetUp();
        // Clearing comes before serving, so that no document cached by an earlier test can stand
        // in for the ones set up below.
        ClearDocuments();
        test_kit::player_data::ServeEmptyTranslationMap(service, config);
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(playerConfig));
        config.Answer<::Config::CardConfig>(std::make_shared<::Config::CardConfigResponse>());
        // Built anew for every test, which lets a test edit the document in place and serve it
        // again without touching its neighbours.
        clubConfig = ClubConfig();
        ServeClubConfig();
    }
    void TearDown() override {
        // Leftover work runs first, while the documents it may still read are in place.
        loop.RunWorkers();
        ClearDocuments();
        InventoryTest::TearDown();
    }
    // The club document is not dropped here; ServeClubConfig drops it each time it serves one.
    static void ClearDocuments() {
        test_kit::player_data::ClearTranslationMap();
        ::Config::PlayerConfig::Clear();
        ::Config::CardConfig::Clear();
    }

    // The facility-value document with three recruit lists (drawn daily from
    // an hour ago, the list's index as its draft card kind), a flat coin
    // cost of 100 and contracts of 30 and 90 days.
    static std::shared_ptr<::Config::ClubConfigResponse> ClubConfig() {
        auto club = test_kit::player_data::ClubWithFacilityValues();
        auto& academy = *club->AcademyFacility;
        for (std::uint32_t i = 0; i < 3; ++i) {
            auto list = std::make_shared<::Config::AcademyFacilityRecruitList>();
            // With a start an hour ago and a refresh every 24 hours, the first draw is still
            // running and the next is due in 24 - 1 = 23 hours, the value the academy record test
            // expects.
            list->StartTime = ServerTime::UtcNow() - TimeSpan::FromHours(1);
            list->RefreshIntervalHours = 24;
            // Giving each list a different card kind lets a test see that a cost was read from its
            // own list and not from a neighbour's.
            list->AlternatePlayerCost = static_cast<DraftCardType>(i);
            academy.RecruitLists->push_back(std::move(list));
        }
        academy.CoinCostByAnalysedSkills = std::make_shared<::Config::ConfigSegmentedLinear>();
        // Only the start value is set, so the price does not move with the number of analysed
        // skills: a recruit with 3 of them costs 100, and so does one with 2.
        academy.CoinCostByAnalysedSkills->StartY = 100;
        academy.AcademyContractDurationDays = 30;
        academy.PostAcademyContractDurationDays = 90;
        return club;
    }
    // Serves clubConfig as it is now; the next request fetches it anew.
    void ServeClubConfig() {
        // The new answer is in place before the cached document is dropped, so a fetch that
        // follows the drop cannot pick up the old one.
        test_kit::player_data::AnswerClub(config, clubConfig);
        ::Config::ClubConfig::Clear();
    }
    // Serves the user's club with its academy at `level`, dropping the cached one.
    void ServeClub(std::uint32_t level) {
        // Only the academy level is set; the other facilities keep the defaults of FacilityLevels.
        test_kit::player_data::FacilityLevels levels;
        levels.academy = level;
        // The cached record is dropped after the route is changed. Without that drop, a second
        // call in one test, as in the loops over levels, could still be answered with the level
        // before.
        service.Route(ClubPath(), Answer(std::vector{test_kit::player_data::Club(Me(), levels, ServerTime::UtcNow())}));
        club::ClubManager::MyClub()->ClearCache();
    }
    std::string ClubPath() const { return test_kit::player_data::GetClubPath({Me()}); }

    // Runs `request` until it answers once; checks its thread and tag; the arguments.
    template <class... Values, class Request>
    std::tuple<RequestStatus, Values...> Ask(const std::string& tag, Request request) {
        // The tuple holds the status first and then the values, in the order the callback takes
        // them. An empty value list leaves just the status, which is how Status uses it.
        return test_kit::client_data::TaggedAnswerOf<Values...>(loop, tag, std::move(request));
    }
    RequestStatus Status(const std::string& tag, const std::function<void(R::StatusCallback)>& request) {
        return std::get<0>(Ask<>(tag, request));
    }

    // A recruit as the service sends him: every position at 50, `analysed`
    // of his skills analysed, then `shape`.
    PlayerPtr Recruit(const std::string& name, int analysed = 0, const std::function<void(PlayerResponse&)>& shape = {}) {
        auto player = Player(name, std::nullopt);
        test_kit::player_data::GiveSkills(*player, 50);
        // Marks the first `analysed` skills in list order. Nothing here bounds the index, so the
        // count must not exceed the number of skills GiveSkills made.
        for (int i = 0; i < analysed; ++i) (*player->Skills)[static_cast<std::size_t>(i)]->MaximumKnown = true;
        player->AcademyRecruitResponse = std::make_shared<P::AcademyRecruitDataResponse>();
        // Runs last, so a test can override whatever was set above, such as the owner or the
        // contract.
        if (shape) shape(*player);
        return player;
    }
    // Serves the user's recruit lists, in this order.
    void ServeLists(const std::vector<std::shared_ptr<P::RecruitableAcademyPlayerListResponse>>& lists) {
        // The read by owner and the read of the lists themselves give the same answer, so a
        // request sees the same lists whichever way it loads them. A test that wants the load to
        // fail replaces the owner route.
        service.Route(test_kit::player_data::GetRecruitListsByOwnerPath({Me()}), Answer(lists));
        service.Route(test_kit::player_data::GET_RECRUIT_LIST_PATH, Answer(lists));
    }
    // Hands back the recruits after a failure too, so callers can check that a failing request
    // comes with an empty list.
    Recruits ByIndex(std::int32_t index, int expectedCode) {
        const auto [status, recruits] = Ask<Recruits>(
            RECRUIT_LIST, [index](auto callback) { R::RequestGetRecruitableAvademyPlayersListByIndex(index, callback); });
        // An EXPECT and not an ASSERT, because a fatal assertion needs a function that returns
        // void. The index in the message tells apart the calls made in a loop.
        EXPECT_EQ(Code(status), expectedCode) << "index " << index;
        return recruits;
    }
    Recruits Highest(int expectedCode) {
        const auto [status, recruits] =
            Ask<Recruits>(RECRUIT_LIST, [](auto callback) { R::RequestGetHighestRecruitableAcademyPlayersList(callback); });
        EXPECT_EQ(Code(status), expectedCode) << "highest";
        return recruits;
    }

    void ServeCoins(std::int64_t coins) { test_kit::player_data::ServeCoins(service, Me(), coins); }
    // The recruit `name` served at his read, and his record as the sign answers it.
    void ServeSignable(const std::string& name, const std::string& path, bool hold = false) {
        // Two analysed skills still cost the flat 100, so the coin tests can set the balance
        // exactly at the price or one below it.
        ServePlayers({Recruit(name, 2)});
        auto signed_ = Player(name, Me());
        // Stamped a second ahead, so the record in the sign's answer is newer than the one served
        // for the read before it.
        signed_->Timestamp = ServerTime::UtcNow() + TimeSpan::FromSeconds(1);
        Reply reply = Answer(std::vector{signed_});
        // A held reply stays open until the test releases it, which leaves room to do something
        // while the sign is under way.
        reply.hold = hold;
        service.Route(path, reply);
    }
    // Caches the user's club (one read).
    void CacheClub() {
        // Sets the baseline for the refresh checks: after this the club path has one call, so a
        // second call means a refresh and a count still at one means none. Call it before anything
        // else reads the club, or the last assertion fails.
        ServeClub(1);
        auto reading = club::ClubManager::MyClub()->GetAcademyFacility();
        // A failed ASSERT leaves this helper but not the test that called it, so the test's own
        // checks still run after it.
        ASSERT_TRUE(loop.WaitUntil([&] { return reading.IsCompleted(); }));
        ASSERT_TRUE(reading.Get().first.IsSuccess());
        ASSERT_EQ(Calls(ClubPath()), 1u);
    }
    bool CardHeld(const std::string& id) const {
        std::shared_ptr<inventory::CardData> card;
        return InventoryManager::Cards()->TryGet(id, card);
    }

    // Kept as a member because the academy players test works out its expected positions from the
    // same document the requests are served.
    std::shared_ptr<::Config::PlayerConfig> playerConfig = test_kit::player_data::ContainerPlayerConfig();
    // Editing this has no effect on the requests by itself; ServeClubConfig has to be called
    // afterwards.
    std::shared_ptr<::Config::ClubConfigResponse> clubConfig;
    HeadlessLoop loop;
};

// ---------------------------------------------------------------------------
// Sign-in checks and documents

TEST_F(AcademyRequestsTest, SignedOutEachRequestChecksBeforeOrAfterItsDocuments) {
    callbacks::MyIdentifier::Clear();
    // The two codes show where a request checks the sign-in. 401 in both means before its
    // documents; 401 and then 503 means after them, as the failed fetch answers first. 800 and
    // then 503 means no check at all: the body runs and fails on the missing user.
    struct Row {
        std::string tag;
        std::function<int(AcademyRequestsTest&)> ask;
        int documentsServed;
        int documentsFailing;
    };
    // These rows are checked against the shared recruit list tag, so their own `tag` is just a
    // label in the failure message.
    const auto list = [](auto request) {
        return [request](AcademyRequestsTest& test) { return Code(std::get<0>(test.Ask<Recruits>(RECRUIT_LIST, request))); };
    };
    const auto status = [](std::string tag, std::function<void(R::StatusCallback)> request) {
        return [tag, request](AcademyRequestsTest& test) { return Code(test.Status(tag, request)); };
    };
    const std::vector<Row> rows = {
        {"RequestGetAcademySlotUnlockLevels",
         [](AcademyRequestsTest& t) {
             return Code(std::get<0>(t.Ask<std::vector<AcademySlotDataContainer>>(
                 "RequestGetAcademySlotUnlockLevels", [](auto c) { R::RequestGetAcademySlotUnlockLevels(c); })));
         },
         800, 503},
        {"RequestGetAcademyPlayers",
         [](AcademyRequestsTest& t) {
             return Code(std::get<0>(t.Ask<std::vector<AcademyEntryDataContainer>>(
                 "RequestGetAcademyPlayers", [](auto c) { R::RequestGetAcademyPlayers(c); })));
         },
         401, 401},
        {"RequestSignAcademyRecruit",
         status("RequestSignAcademyRecruit", [](auto c) { R::RequestSignAcademyRecruit("p", c); }), 401, 401},
        {"RequestSignDraftAcademyRecruit",
         status("RequestSignDraftAcademyRecruit", [](auto c) { R::RequestSignDraftAcademyRecruit("p", "card", c); }),
         401, 401},
        {"RequestGetAcademyInfo",
         [](AcademyRequestsTest& t) {
             return Code(std::get<0>(t.Ask<AcademyInfoDataContainer>("RequestGetAcademyInfo",
                                                                     [](auto c) { R::RequestGetAcademyInfo(c); })));
         },
         401, 401},
        {"by index", list([](auto c) { R::RequestGetRecruitableAvademyPlayersListByIndex(0, c); }), 401, 503},
        {"highest", list([](auto c) { R::RequestGetHighestRecruitableAcademyPlayersList(c); }), 401, 503},
        {"RequestGetAcademyPlayersContractPrePostDays",
         [](AcademyRequestsTest& t) {
             return Code(std::get<0>(t.Ask<R::ContractDays>("RequestGetAcademyPlayersContractPrePostDays", [](auto c) {
                 R::RequestGetAcademyPlayersContractPrePostDays(c);
             })));
         },
         401, 503},
    };
    // The first pass runs with the documents SetUp serves, so the codes here come from the sign-in
    // check or from the body.
    for (const Row& row : rows) EXPECT_EQ(row.ask(*this), row.documentsServed) << row.tag << ", documents served";

    // Both documents now fail and their cached copies are dropped, since a copy kept from the
    // first pass would hide the failure.
    config.Reply<::Config::ClubConfig>(Reply{.status = 503});
    config.Reply<::Config::PlayerConfig>(Reply{.status = 503});
    ::Config::ClubConfig::Clear();
    ::Config::PlayerConfig::Clear();
    // The documents are dropped again after each row, so every request makes its own failing fetch
    // and does not depend on what the row before it left behind.
    for (const Row& row : rows) {
        EXPECT_EQ(row.ask(*this), row.documentsFailing) << row.tag << ", documents failing";
        ::Config::ClubConfig::Clear();
        ::Config::PlayerConfig::Clear();
    }
    EXPECT_EQ(service.RequestCount(), 0u) << "no service is called signed out";
}

TEST_F(AcademyRequestsTest, TheContractDaysAreTheTwoConfiguredLengths) {
    const auto [status, days] = Ask<R::ContractDays>("RequestGetAcademyPlayersContractPrePostDays",
                                                     [](auto c) { R::RequestGetAcademyPlayersContractPrePostDays(c); });
    EXPECT_EQ(status, RequestStatus::SUCCESS);
    // The two lengths differ, so a swapped pair would fail here.
    EXPECT_EQ(days, R::ContractDays(30, 90));
}

// ---------------------------------------------------------------------------
// Slots and the academy record

TEST_F(AcademyRequestsTest, SlotsComeFromRisingTablePositionsAndUnlockWithTheAcademyLevel) {
    // Entry i of `positions` belongs to level i + 1 and points into `table`, whose value there is
    // the total number of places. `expected` lists the slots in order, each as its unlock level
    // with + for open and - for locked.
    struct Row {
        const char* name;
        std::vector<std::uint32_t> positions;
        std::vector<std::int32_t> table;
        std::uint32_t level;
        std::string expected;
    };
    // In the first row level 1 points at 2 and gives slots 0 and 1, level 2 repeats the position
    // and adds none, and level 3 points at 4 and gives two more. In the fifth row level 2 points
    // at 5, more than level 1's 3, yet its position falls from 1 to 0, so the count stays at 3. In
    // the last row level 2 points at -1, and level 3 brings the total from 2 to 3.
    const std::vector<Row> rows = {
        {"a repeated position adds none", {0, 0, 1}, {2, 4}, 1, "1+ 1+ 3- 3-"},
        {"level 0 locks every slot", {0, 0, 1}, {2, 4}, 0, "1- 1- 3- 3-"},
        {"the top level opens all", {0, 0, 1}, {2, 4}, 3, "1+ 1+ 3+ 3+"},
        {"a falling position adds none", {1, 0, 1}, {2, 3}, 2, "1+ 1+ 1+"},
        {"nor one whose value is higher", {1, 0}, {5, 3}, 2, "1+ 1+ 1+"},
        {"a negative value adds none", {0, 1, 2}, {2, -1, 3}, 2, "1+ 1+ 3-"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto& academy = *clubConfig->AcademyFacility;
        // A reference into the shared document, so the levels of the previous row must be cleared
        // before this row's are added.
        academy.FacilityLevels->clear();
        for (const std::uint32_t position : row.positions) {
            auto level = std::make_shared<::Config::AcademyFacilityLevels>();
            level->MaxAcademyPlayers = position;
            academy.FacilityLevels->push_back(std::move(level));
        }
        academy.MaxAcademyPlayers = std::make_shared<std::vector<std::int32_t>>(row.table);
        // Both are needed in each round: the first drops the cached table, the second the cached
        // club level.
        ServeClubConfig();
        ServeClub(row.level);
        const auto [status, slots] = Ask<std::vector<AcademySlotDataContainer>>(
            "RequestGetAcademySlotUnlockLevels", [](auto c) { R::RequestGetAcademySlotUnlockLevels(c); });
        EXPECT_EQ(status, RequestStatus::SUCCESS);
        std::string text;
        for (const auto& slot : slots) {
            text += (text.empty() ? "" : " ") + std::to_string(slot.UnlockLevel()) + (slot.Unlocked() ? "+" : "-");
        }
        EXPECT_EQ(text, row.expected);
    }
}

TEST_F(AcademyRequestsTest, TheAcademyRecordHasTheLevelsPlacesAndEveryConfiguredList) {
    ServeClub(2);
    const auto [status, info] =
        Ask<AcademyInfoDataContainer>("RequestGetAcademyInfo", [](auto c) { R::RequestGetAcademyInfo(c); });
    ASSERT_EQ(status, RequestStatus::SUCCESS);
    // The number is the table value at the position that the level's entry names, not the level or
    // the position itself.
    EXPECT_EQ(info.MaxPlayers(), 8) << "level 2's entry names position 1";
    const auto lists = info.GetRecruitLists();
    ASSERT_EQ(lists.size(), 3u);
    // The times are compared exactly, so this counts on server time reading the same here as when
    // SetUp built the lists.
    const auto refresh = ServerTime::UtcNow() + TimeSpan::FromHours(23);
    // Level 2 opens lists 0 and 1; list 2 opens at level 3.
    const std::vector<std::tuple<std::uint32_t, std::uint32_t, bool>> expected = {{0, 1, true}, {1, 2, true}, {2, 3, false}};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lists[i].ListIndex(), std::get<0>(expected[i]));
        EXPECT_EQ(lists[i].UnlockLevel(), std::get<1>(expected[i]));
        EXPECT_EQ(lists[i].IsUnlocked(), std::get<2>(expected[i]));
        EXPECT_EQ(lists[i].AlternateCost(), static_cast<DraftCardType>(i));
        EXPECT_EQ(lists[i].RefreshTime(), refresh);
    }
}

TEST_F(AcademyRequestsTest, AnAcademyLevelWithoutAConfiguredEntryFails) {
    // Levels count from 1, so 0 lies before the first entry and 4 has no entry either. Both must
    // end in FAIL and not in a read outside the list.
    for (const std::uint32_t level : {0u, 4u}) {
        SCOPED_TRACE(level);
        ServeClub(level);
        const auto [status, info] =
            Ask<AcademyInfoDataContainer>("RequestGetAcademyInfo", [](auto c) { R::RequestGetAcademyInfo(c); });
        EXPECT_EQ(Code(status), 800);
        // A failure hands over a default record, whose list pointer is null and not an empty list.
        EXPECT_EQ(info.RecruitLists(), nullptr);
    }
    // The club is still cached from the loop, so it is dropped to force a read. That read's own
    // 503 must come through, not the 800 that an error in the body gives.
    service.Route(ClubPath(), Reply{.status = 503});
    club::ClubManager::MyClub()->ClearCache();
    const auto [failed, info] =
        Ask<AcademyInfoDataContainer>("RequestGetAcademyInfo", [](auto c) { R::RequestGetAcademyInfo(c); });
    EXPECT_EQ(Code(failed), 503) << "the club read's failure";
}

// ---------------------------------------------------------------------------
// Recruit lists

TEST_F(AcademyRequestsTest, ARecruitListIsPickedByIndexOrAsTheLastAndKeepsItsOrder) {
    // The indexes 0 and 2 leave a gap at 1, so picking by list index and picking by place in the
    // vector give different results.
    ServeLists({test_kit::player_data::RecruitList(Me(), 0, std::vector{Recruit("a"), Recruit("b")}),
                test_kit::player_data::RecruitList(Me(), 2, std::vector{Recruit("e", 3), Recruit("c"), Recruit("d")})});
    // The recruit with three analysed skills stands first and the others have none, so the answer
    // keeps the list's order as it is served.
    EXPECT_THAT(Guids(ByIndex(2, 200)), ElementsAre(Id("e"), Id("c"), Id("d")));
    EXPECT_THAT(Guids(ByIndex(0, 200)), ElementsAre(Id("a"), Id("b")));
    const Recruits highest = Highest(200);
    EXPECT_THAT(Guids(highest), ElementsAre(Id("e"), Id("c"), Id("d")));
    ASSERT_FALSE(highest.empty());
    EXPECT_EQ(highest[0].Cost(), 100);
    EXPECT_TRUE(highest[0].CanBeRecruited());
    // 1 is the gap, 3 lies past the end, and the negatives must not wrap round to a real index.
    // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit in an
    // int literal before the minus is applied.
    for (const std::int32_t missing : {1, 3, -1, -2147483647 - 1}) EXPECT_TRUE(ByIndex(missing, 704).empty());
}

TEST_F(AcademyRequestsTest, ATeamWithoutListsHasNoHighestAndAFailingLoadGivesItsStatus) {
    // The load succeeds here with nothing in it, so both requests answer 704 (NotFound) and not a
    // load failure.
    ServeLists({});
    EXPECT_TRUE(Highest(704).empty());
    EXPECT_TRUE(ByIndex(0, 704).empty());

    // Without this the empty answer from above could still be used and the failing route would not
    // be reached.
    CacheManager::ClearAllCaches();
    service.Route(test_kit::player_data::GetRecruitListsByOwnerPath({Me()}), Reply{.status = 503});
    EXPECT_TRUE(Highest(503).empty());
}

TEST_F(AcademyRequestsTest, TheRecruitsAreBuiltAtOnceAndAFailingOneGivesItsStatus) {
    // Each recruit names the team of his one contract; both team reads are
    // held, so both must be asked before either answers.
    const auto contracted = [this](const std::string& team) {
        // The team is captured by value because the shape runs later, inside Recruit, after this
        // outer lambda has returned.
        return [this, team](PlayerResponse& p) {
            p.Owner = Id(team);
            p.Contract = std::make_shared<P::PlayerContract>(Id(team), ContractType::JUNIOR, ServerTime::UtcNow(),
                                                             TimeSpan::FromDays(30), 0);
        };
    };
    ServeLists({test_kit::player_data::RecruitList(
        Me(), 1, std::vector{Recruit("a", 0, contracted("t1")), Recruit("b", 0, contracted("t2"))})});
    Reply bears = Answer(std::vector{test_kit::player_data::Team(Id("t1"), "Bears")});
    bears.hold = true;
    service.Route(test_kit::player_data::GetTeamPath({Id("t1")}), bears);
    Reply failing{.status = 503};
    failing.hold = true;
    service.Route(test_kit::player_data::GetTeamPath({Id("t2")}), failing);

    // Ask cannot be used here, as it runs until the answer comes and the answer waits for the
    // replies released below. The recorder lets the test act in between.
    CallbackRecorder<RequestStatus, Recruits> recorder;
    R::RequestGetRecruitableAvademyPlayersListByIndex(1, recorder.Callback());
    // If the recruits were built one after another, just one team read would be open and the count
    // would not reach 2.
    ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 2; })) << "the second recruit waits for the first";
    service.Release(2);
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    const auto [status, recruits] = recorder.Calls().front().arguments;
    // The first recruit's team read succeeds, yet one failure is enough: the whole request takes
    // its status and no partial list is handed over.
    EXPECT_EQ(Code(status), 503);
    EXPECT_TRUE(recruits.empty());

    // Once the second team can be read, the same request succeeds, so the earlier failure has not
    // stuck. A recruit under contract with another team is listed with that team's name but cannot
    // be recruited.
    service.Route(test_kit::player_data::GetTeamPath({Id("t2")}),
                  Answer(std::vector{test_kit::player_data::Team(Id("t2"), "Wolves")}));
    const Recruits named = ByIndex(1, 200);
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].NewOwnerName(), "Bears");
    EXPECT_EQ(named[1].NewOwnerName(), "Wolves");
    EXPECT_FALSE(named[1].CanBeRecruited());
}

// ---------------------------------------------------------------------------
// Academy players

TEST_F(AcademyRequestsTest, TheAcademyPlayersAreTheJuniorsInTeamOrderWithWholeAverages) {
    // The fractions are chosen to tell cutting off from rounding: 57.9 must give 57, where
    // rounding would give 58.
    const auto shaped = [](bool academy, double skill) {
        return Member{.academy = academy,
                      .shape = [skill](PlayerResponse& p) { test_kit::player_data::GiveSkills(p, skill); }};
    };
    test_kit::player_data::ServeSquad(service, Me(),
                                      {shaped(true, 57.9), shaped(false, 70), shaped(true, 61.2),
                                       Member{.shape = [](PlayerResponse& p) {
                                           test_kit::player_data::GiveSkills(p, 40);
                                           // This player has a contract, but a paid one, so he
                                           // shows that the contract's type decides and not merely
                                           // having one.
                                           p.Contract = std::make_shared<P::PlayerContract>();
                                           p.Contract->ContractType = ContractType::PAID;
                                       }}});
    const auto [status, entries] = Ask<std::vector<AcademyEntryDataContainer>>(
        "RequestGetAcademyPlayers", [](auto c) { R::RequestGetAcademyPlayers(c); });
    ASSERT_EQ(status, RequestStatus::SUCCESS);
    // The names follow the places in the squad, p0 to p3. p1 is no academy player and p3 is paid,
    // which leaves p0 and p2.
    EXPECT_THAT(Guids(entries), ElementsAre(Me() + "-p0", Me() + "-p2"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].AverageSkill().AchievedSkill(), 57);
    EXPECT_EQ(entries[0].AverageSkill().ProgressToNextSkill(), 0) << "a whole number";
    EXPECT_EQ(entries[1].AverageSkill().AchievedSkill(), 61);

    std::shared_ptr<player::data::PlayerData> first;
    ASSERT_TRUE(player::data::PlayerManager::Players()->TryGet(Me() + "-p0", first));
    const P::PlayerResponseExtensions::PlayerConfigRecord document(playerConfig);
    // The positions are held by pointer, so this must stop the test before the next check
    // dereferences a null.
    ASSERT_TRUE(entries[0].PlayingPositions());
    EXPECT_EQ(*entries[0].PlayingPositions(),
              P::PlayerResponseExtensions::GetSidedPlayingPositions(first->Response(), document,
                                                                    ::Enum::Services::Player::ComfortLevel::GOOD));
}

TEST_F(AcademyRequestsTest, TheFirstFailingPlayerReadEndsTheAcademyPlayers) {
    // p1 arrives already stale (his analysis ends at once), so his own read
    // goes to the service again, and fails there.
    Member stale{.academy = true, .shape = [](PlayerResponse& p) {
                     p.Analysis = std::make_shared<P::AnalysisData>();
                     p.Analysis->Progress = std::make_shared<P::AnalysisProgressData>();
                     p.Analysis->Progress->End = p.Timestamp;
                 }};
    test_kit::player_data::ServeSquad(service, Me(), {Member{.academy = true}, stale, Member{.academy = true}});
    const std::string p1 = Me() + "-p1";
    // The replies are given in turn: the first carries the stale record and the second fails his
    // own later read. The players on either side of him are fine, so the failure can only be his.
    service.Route(test_kit::player_data::GetPlayerPath({p1}),
                  std::vector<Reply>{Answer(std::vector{test_kit::player_data::MemberRecord(p1, Me(), stale)}),
                                     Reply{.status = 503}});
    const auto [status, entries] = Ask<std::vector<AcademyEntryDataContainer>>(
        "RequestGetAcademyPlayers", [](auto c) { R::RequestGetAcademyPlayers(c); });
    EXPECT_EQ(Code(status), 503);
    EXPECT_TRUE(entries.empty());

    // A code other than the 503 above, so the status shows which read failed. The caches are
    // cleared to make the request load the squad again.
    service.Route(test_kit::player_data::GetPlayerByOwnerPath(Me()), Reply{.status = 502});
    CacheManager::ClearAllCaches();
    const auto [failed, none] = Ask<std::vector<AcademyEntryDataContainer>>(
        "RequestGetAcademyPlayers", [](auto c) { R::RequestGetAcademyPlayers(c); });
    EXPECT_EQ(Code(failed), 502) << "the squad load's failure";
}

// ---------------------------------------------------------------------------
// Signing

TEST_F(AcademyRequestsTest, TheCoinSignPaysAndRefreshesTheClub) {
    CacheClub();
    // The balance equals the price, so this also checks that exactly enough coins is enough.
    ServeCoins(100);
    ServeSignable("r", SIGN_PATH);
    const auto signing = [this](auto callback) { R::RequestSignAcademyRecruit(Id("r"), callback); };
    EXPECT_EQ(Status("RequestSignAcademyRecruit", signing), RequestStatus::SUCCESS);
    const auto bodies = Bodies(SIGN_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    // In this call `id` is the user's and the recruit goes under `player`; in the draft card call
    // below, `id` is the card.
    EXPECT_THAT(bodies[0], HasSubstr("\"id\":\"" + Me() + "\""));
    EXPECT_THAT(bodies[0], HasSubstr("\"player\":\"" + Id("r") + "\""));
    // The test waits for the refresh because the answer may arrive before it has been made. One of
    // the two calls is CacheClub's own.
    EXPECT_TRUE(loop.WaitUntil([&] { return Calls(ClubPath()) == 2u; })) << "the club is fetched anew";
}

TEST_F(AcademyRequestsTest, AShortBalanceAnswersTheMissingCoinsAndChangesNothing) {
    CacheClub();
    ServeCoins(99);
    ServeSignable("r", SIGN_PATH);
    const RequestStatus status =
        Status("RequestSignAcademyRecruit", [this](auto callback) { R::RequestSignAcademyRecruit(Id("r"), callback); });
    EXPECT_EQ(Code(status), 703);
    std::int64_t missing = 0;
    EXPECT_TRUE(status.TryGetValue("currency_amount", missing));
    // The amount is the shortfall and not the price: 100 - 99 = 1.
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(Calls(SIGN_PATH), 0u);
    // A refresh started by mistake could still be waiting in the pool, and without the drain the
    // count below would be taken too early to see it.
    test_kit::cache::DrainDefaultPool();
    EXPECT_EQ(Calls(ClubPath()), 1u);
}

TEST_F(AcademyRequestsTest, TheDraftSignUsesTheCardRemovesItAndRefreshesTheClub) {
    CacheClub();
    // The card is entered in the card map under its id before the sign, so that its removal can be
    // observed.
    const std::string card = Id("d1");
    (void)InventoryManager::Cards()->GetOrCreate(card);
    ServeSignable("r", DRAFT_CARD_PATH);
    const auto signing = [&](auto callback) { R::RequestSignDraftAcademyRecruit(Id("r"), card, callback); };
    EXPECT_EQ(Status("RequestSignDraftAcademyRecruit", signing), RequestStatus::SUCCESS);
    const auto bodies = Bodies(DRAFT_CARD_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_THAT(bodies[0], HasSubstr("\"id\":\"" + card + "\""));
    EXPECT_THAT(bodies[0], HasSubstr("\"userid\":\"" + Me() + "\""));
    EXPECT_EQ(Calls(test_kit::player_data::GET_GAME_ACCOUNT_PATH + Me()), 0u) << "no coin check";
    // Checked without waiting, so the card must already be gone when the caller gets the status.
    EXPECT_FALSE(CardHeld(card));
    EXPECT_TRUE(loop.WaitUntil([&] { return Calls(ClubPath()) == 2u; })) << "the club is fetched anew";
}

TEST_F(AcademyRequestsTest, AFailedDraftSignLeavesTheCardAndTheClub) {
    CacheClub();
    const std::string card = Id("d1");
    (void)InventoryManager::Cards()->GetOrCreate(card);
    ServePlayers({Recruit("r")});
    service.Route(DRAFT_CARD_PATH, Reply{.status = 503});
    const auto signing = [&](auto callback) { R::RequestSignDraftAcademyRecruit(Id("r"), card, callback); };
    EXPECT_EQ(Code(Status("RequestSignDraftAcademyRecruit", signing)), 503);
    EXPECT_TRUE(CardHeld(card));
    test_kit::cache::DrainDefaultPool();
    EXPECT_EQ(Calls(ClubPath()), 1u);
    // The call count alone would miss a record that was dropped but not yet read again, so the
    // cached record is checked as well.
    std::shared_ptr<::Message::Services::Club::ClubResponse> held;
    EXPECT_TRUE(club::ClubManager::MyClub()->TryGetCachedResponse(held)) << "the club record stays";
}

TEST_F(AcademyRequestsTest, ALogoutDuringTheSignLeavesTheCardAndTheClub) {
    CacheClub();
    const std::string card = Id("d1");
    (void)InventoryManager::Cards()->GetOrCreate(card);
    ServeSignable("r", DRAFT_CARD_PATH, true);
    CallbackRecorder<RequestStatus> recorder;
    R::RequestSignDraftAcademyRecruit(Id("r"), card, recorder.Callback());
    // The one open call is the sign itself, so the logout below falls after it was sent and before
    // it is answered.
    ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 1; }));
    // Clearing the caches plays the logout. It must come before the release, or the sign could
    // finish its follow-up work first.
    CacheManager::ClearAllCaches();
    service.Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    EXPECT_EQ(std::get<0>(recorder.Calls().front().arguments), RequestStatus::SUCCESS) << "the call's own status";
    // The card is still held after the clear above, so the card map is not emptied by it, and a
    // missing card here would mean that the sign had removed it.
    EXPECT_TRUE(CardHeld(card));
    // Both the pool and the loop's workers are run out, so a late refresh from either would show
    // in the count.
    test_kit::cache::DrainDefaultPool();
    loop.RunWorkers();
    EXPECT_EQ(Calls(ClubPath()), 1u) << "no refresh after the logout";
}

}  // namespace
}  // namespace client_data::facilities
