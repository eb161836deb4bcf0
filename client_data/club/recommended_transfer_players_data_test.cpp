// The recommended auctions of a team against the loopback services: the
// filter built from the squad's automatic line-up, the one filter search and
// its failures, the merge of answers, the validity of the list on the server
// clock, the running auctions it hands out and who may join or leave it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/club/recommended_transfer_players_data.h"
#include "client_data/club/transfer_manager.h"
#include "client_data/team/data/team_manager.h"
#include "common/json/serializer.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/core/time/server_time.h"
#include "network/rules/positions/player_utils.h"
#include "platform/errors/errors.h"
#include "testing/cache/pool_drain.h"
#include "testing/client_data/request_answers.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/club_config.h"
#include "testing/rules/rule_fixtures.h"

namespace client_data::club::test {
namespace {

using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using AuctionPtr = std::shared_ptr<PlayerTransferAuctionResponse>;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using TeamFormation = ::Enum::Services::Team::TeamFormation;
namespace kit = test_kit::player_data;
namespace PlayerUtils = network::rules::PlayerUtils;

using test_kit::client_data::Code;

std::size_t CountOf(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&part](const std::string& line) { return line.find(part) != std::string::npos; }));
}

class RecommendedTest : public kit::CachedDataTest {
protected:
    void SetUp() override {
        CachedDataTest::SetUp();
        ServeConfiguration(3.0);
        config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(test_kit::rules::OneSkillConfig()));
        config.Answer<::Config::TeamConfig>(std::make_shared<::Config::TeamConfigResponse>());
    }
    void TearDown() override {
        test_kit::cache::DrainDefaultPool();
        network::cache::registry::CacheManager::ClearAllCaches();
        kit::EmptyMap(TransferManager::RecommendedAuctions());
        CachedDataTest::TearDown();
    }

    // The club configuration: skill band -5..+5 around the weakest, ages 18-30.
    void ServeConfiguration(double maxDifference, std::uint32_t count = 5) {
        auto club = kit::ClubWithFacilityValues();
        auto values = std::make_shared<::Config::RecommendedAuctionValues>();
        values->NumberOfRecommendedAuctions = count;
        values->UpgradeOtherPlayerMaxSkillDiff = maxDifference;
        values->QueriedRelativeSkillRange = std::make_shared<::Config::Shared::RangeInt>();
        values->QueriedRelativeSkillRange->Min = -5;
        values->QueriedRelativeSkillRange->Max = 5;
        values->QueriedAgeRange = std::make_shared<::Config::Shared::RangeInt>();
        values->QueriedAgeRange->Min = 18;
        values->QueriedAgeRange->Max = 30;
        club->TransferFacility->RecommendedAuction = values;
        ::Config::ClubConfig::Clear();
        kit::AnswerClub(config, club);
    }

    // Team `owner` in 4-4-2 whose player i stands at slot i of the line-up
    // order with skill skills[i] there (and nothing anywhere else).
    void ServeSquad(const std::string& owner, const std::vector<double>& skills) {
        const auto slots = PlayerUtils::GetFormationSlots(TeamFormation::FORMATION_442);
        std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>> players;
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < skills.size(); ++i) {
            ids.push_back(owner + "-p" + std::to_string(i));
            auto player = kit::Player(ids.back(), owner, "John", "Smith");
            player->Timestamp = ServerTime::UtcNow();
            const auto position = PlayerUtils::ToPlayingPosition(slots.at(i));
            player->MainPlayingPosition = position;
            player->PreferredSide = ::Enum::Services::Player::SidePreference::BOTH;
            player->FormationSlot = FormationSlot::NONE;
            player->Skills = test_kit::rules::Skills({{test_kit::rules::ProfileSkill(position), skills[i]}});
            players.push_back(std::move(player));
        }
        service.Route(kit::GetPlayerByOwnerPath(owner), kit::Answer(players));
        if (!ids.empty()) service.Route(kit::GetPlayerPath(ids), kit::Answer(players));
        auto team = kit::Team(owner, "Team");
        team->Timestamp = ServerTime::UtcNow();
        team->Tactics = kit::Tactics({{::Enum::Services::Team::TacticsType::TEAM_FORMATION,
                                       static_cast<std::uint32_t>(TeamFormation::FORMATION_442)}});
        service.Route(kit::GetTeamPath({owner}), kit::Answer(std::vector{team}));
    }
    static std::vector<double> Strong(std::vector<double> first) {
        first.resize(11, 90);
        return first;
    }
    static SidedPlayingPosition PositionAt(std::size_t slotIndex) {
        return PlayerUtils::ToSidedPlayingPosition(PlayerUtils::GetFormationSlots(TeamFormation::FORMATION_442).at(slotIndex));
    }

    // Auction `name`, running, ending `endsIn` after now on the server clock.
    AuctionPtr Listed(std::string_view name, TimeSpan endsIn = TimeSpan::FromHours(1), bool finished = false) {
        auto auction = kit::Auction(Id(name), kit::Snapshot(Id("p-") + std::string(name), "seller"), 100);
        auction->Timestamp = ServerTime::UtcNow();
        auction->EndTime = ServerTime::UtcNow() + endsIn;
        auction->Finished = finished;
        return auction;
    }
    static Reply SearchAnswer(const std::vector<AuctionPtr>& auctions) {
        auto answer = std::make_shared<::Message::Services::Club::TransferFilterResponse>();
        answer->Auctions = std::make_shared<std::vector<AuctionPtr>>(auctions);
        return kit::Answer(std::vector{answer});
    }
    std::size_t Searches() const { return Calls(kit::GET_PLAYER_AUCTION_BY_FILTER_PATH); }
    static std::vector<std::string> Keys(const AuctionGroupBase::OwnedList& list) {
        std::vector<std::string> keys;
        if (list) {
            for (const auto& entry : *list) keys.push_back(entry->Key());
        }
        return keys;
    }
    std::shared_ptr<RecommendedTransferPlayersData> Recommended(const std::string& owner, std::uint32_t limit) {
        return TransferManager::RecommendedAuctions()->GetOrCreate(owner, limit);
    }
    // The list as held, after the validity of the last store is computed.
    std::vector<std::string> Held(const std::shared_ptr<RecommendedTransferPlayersData>& group) {
        test_kit::cache::DrainDefaultPool();
        const auto held = group->Response();
        return held ? Keys(held->owned) : std::vector<std::string>{};
    }
};

// ---------------------------------------------------------------------------
// The filter.

TEST_F(RecommendedTest, TheFilterSearchesTheWeakestLineUpPlacesInRisingOrderOfSkill) {
    struct Row {
        const char* name;
        std::vector<double> skills;                  // by line-up slot order
        std::vector<std::size_t> positionsOfSlots;   // the slots whose positions are searched, in order
        std::int32_t bandMin, bandMax;
    };
    const auto slots = PlayerUtils::GetFormationSlots(TeamFormation::FORMATION_442);
    // Two slots of one sided position.
    std::size_t twinA = 0, twinB = 0;
    for (std::size_t a = 0; a < slots.size() && twinB == 0; ++a) {
        for (std::size_t b = a + 1; b < slots.size(); ++b) {
            if (PlayerUtils::ToSidedPlayingPosition(slots[a]) == PlayerUtils::ToSidedPlayingPosition(slots[b])) {
                twinA = a;
                twinB = b;
                break;
            }
        }
    }
    ASSERT_NE(twinB, 0u) << "4-4-2 has two slots of one sided position";
    std::vector<double> twins(11, 90);
    twins[twinA] = 50;
    twins[twinB] = 51;
    const std::vector<Row> rows{
        {"60, 61, 65 and 70 with a difference of 3", Strong({70, 61, 65, 60}), {3, 1}, 55, 65},
        {"two weak players on one sided position", twins, {twinA}, 45, 55},
        {"a lowest skill of 59.9", Strong({59.9}), {0}, 54, 64},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string owner = Id("t" + std::to_string(index++));
        ServeSquad(owner, row.skills);
        const auto [status, filter] = RecommendedTransferPlayersData::CreateFilterAsync(owner).Get();
        ASSERT_TRUE(status.IsSuccess()) << Code(status);
        ASSERT_NE(filter, nullptr);
        std::vector<SidedPlayingPosition> expected;
        for (const std::size_t slot : row.positionsOfSlots) expected.push_back(PositionAt(slot));
        EXPECT_THAT(*filter->PlayingPositions, ElementsAreArray(expected));
        EXPECT_EQ(filter->AverageSkillRange->Min, row.bandMin);
        EXPECT_EQ(filter->AverageSkillRange->Max, row.bandMax);
        EXPECT_EQ(filter->AgeRange->Min, 18);
        EXPECT_EQ(filter->AgeRange->Max, 30);
        EXPECT_TRUE(filter->Ascending);
        EXPECT_EQ(filter->Sort, ::Enum::Services::Club::TransferSorting::LAST_BID_PRICE);
        EXPECT_EQ(filter->Type, ::Enum::Services::Club::TransferTypeFilter::ALL);
        EXPECT_EQ(filter->Page, nullptr);
    }
}

TEST_F(RecommendedTest, TheFilterLogsEveryPlacedPlayerAndLeavesTheCachedRecordsAsTheyWere) {
    const std::string owner = Id("t1");
    ServeSquad(owner, Strong({70, 61, 65, 60}));
    const auto team = team::data::TeamManager::Teams()->GetOrCreate(owner);
    ASSERT_TRUE(team->Players()->GetItemsAsync(false, true).Get().first.IsSuccess());
    std::vector<std::string> before;
    for (const auto& entry : *team->Players()->Response()->owned) {
        before.push_back(common::json::Serializer::Serialize(*entry->Response()));
    }
    LogCapture::Instance().Clear();
    ASSERT_TRUE(RecommendedTransferPlayersData::CreateFilterAsync(owner).Get().first.IsSuccess());
    const auto lines = LogCapture::Instance().At(LogLevel::INFORMATION);
    EXPECT_EQ(CountOf(lines, " has player "), 11u);
    const auto slot = PlayerUtils::GetFormationSlots(TeamFormation::FORMATION_442).at(1);
    const std::string slotText(::Enum::Services::Player::FormationSlotExtensions::ToStringFormatted(slot).ToString());
    EXPECT_EQ(CountOf(lines, slotText + " has player " + owner + "-p1 with skill 61 (dSkill: 1)"), 1u);
    std::vector<std::string> after;
    for (const auto& entry : *team->Players()->Response()->owned) {
        after.push_back(common::json::Serializer::Serialize(*entry->Response()));
    }
    EXPECT_EQ(after, before) << "the line-up ran on copies";
}

TEST_F(RecommendedTest, AFailedReadOrNobodyPlacedGivesNoFilterAndNoSearch) {
    struct Row {
        const char* name;
        std::function<void(const std::string&)> serve;
        int status;
    };
    // The squad served, with the team's tactics `tactics` in place of its own.
    const auto withTactics = [&](const std::string& owner, std::shared_ptr<::Message::Services::Team::TacticsData> tactics) {
        ServeSquad(owner, Strong({}));
        auto team = kit::Team(owner, "Team");
        team->Timestamp = ServerTime::UtcNow();
        team->Tactics = std::move(tactics);
        service.Route(kit::GetTeamPath({owner}), kit::Answer(std::vector{team}));
    };
    const std::vector<Row> rows{
        {"nobody placed", [&](const std::string& owner) { ServeSquad(owner, {}); }, 800},
        {"tactics without a formation", [&](const std::string& owner) { withTactics(owner, kit::Tactics({})); }, 800},
        {"no tactics", [&](const std::string& owner) { withTactics(owner, nullptr); }, 800},
        {"the tactics read fails",
         [&](const std::string& owner) {
             ServeSquad(owner, Strong({}));
             service.Route(kit::GetTeamPath({owner}), Reply{.status = 503});
         },
         503},
        {"the squad read fails",
         [&](const std::string& owner) {
             ServeSquad(owner, Strong({}));
             service.Route(kit::GetPlayerByOwnerPath(owner), Reply{.status = 502});
         },
         502},
        {"the configuration fetch fails",
         [&](const std::string& owner) {
             ServeSquad(owner, Strong({}));
             ::Config::ClubConfig::Clear();
             config.Service().Reset();
         },
         404},
    };
    service.Route(kit::GET_PLAYER_AUCTION_BY_FILTER_PATH, SearchAnswer({Listed("a1")}));
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string owner = Id("t" + std::to_string(index++));
        row.serve(owner);
        const auto [status, filter] = RecommendedTransferPlayersData::CreateFilterAsync(owner).Get();
        EXPECT_EQ(Code(status), row.status);
        EXPECT_EQ(filter, nullptr);
        const auto group = Recommended(owner, 1);
        const auto [listStatus, list] = group->GetItemsAsync(false, true).Get();
        EXPECT_EQ(Code(listStatus), row.status);
        EXPECT_EQ(Searches(), 0u) << "nothing sent";
        EXPECT_TRUE(Held(group).empty()) << "nothing stored";
    }
}

// ---------------------------------------------------------------------------
// The search and the list.

TEST_F(RecommendedTest, OneSearchWithTheBuiltFilterFillsTheListAndTheAuctionMap) {
    const std::string me = Id("me");
    UseAliases(me);
    const std::string owner = Id("t1");
    ServeSquad(owner, Strong({60}));
    auto first = Listed("a1");
    first->Player->Owner = "t1";
    first->Player->FirstName = "John";
    service.Route(kit::GET_PLAYER_AUCTION_BY_FILTER_PATH, SearchAnswer({first, Listed("a2")}));
    const auto group = Recommended(owner, 2);
    const auto [status, items] = group->GetItemsAsync(false, true).Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_THAT(Keys(items), ElementsAre(Id("a1"), Id("a2")));
    const auto requests = service.Requests();
    const auto search = std::find_if(requests.begin(), requests.end(), [](const auto& request) {
        return request.target == kit::GET_PLAYER_AUCTION_BY_FILTER_PATH;
    });
    ASSERT_NE(search, requests.end());
    EXPECT_EQ(search->method, "POST");
    EXPECT_EQ(Searches(), 1u);
    EXPECT_THAT(search->body, HasSubstr("\"ascending\":true"));
    EXPECT_THAT(search->body, HasSubstr("\"averageskillrange\":{\"min\":55,\"max\":65}"));
    EXPECT_THAT(search->body, HasSubstr("\"agerange\":{\"min\":18,\"max\":30}"));
    EXPECT_THAT(search->body, HasSubstr("\"playingpositions\":[" + std::to_string(static_cast<int>(PositionAt(0))) + "]"));
    EXPECT_THAT(search->body, ::testing::Not(HasSubstr("\"page\"")));
    std::shared_ptr<PlayerTransferAuctionData> stored;
    ASSERT_TRUE(TransferManager::Auctions()->TryGet(Id("a1"), stored));
    EXPECT_EQ(stored->Response()->Player->FirstName, "Jean") << "aliased";
}

TEST_F(RecommendedTest, ALimitOfZeroIsRefusedAndAnEntryKeepsTheLimitItWasMadeWith) {
    try {
        (void)Recommended(Id("t0"), 0);
        ADD_FAILURE() << "no error";
    } catch (const platform::errors::ArgumentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Limit cannot be zero!"));
    }
    EXPECT_EQ(Recommended(Id("t1"), 3)->Limit(), 3u);
    ServeConfiguration(3.0, 6);
    EXPECT_EQ(Recommended(Id("t1"), 6)->Limit(), 3u);
}

TEST_F(RecommendedTest, AnswersMergeNewFirstAndOldOnesStayUntilTheyFinish) {
    const std::string owner = Id("t1");
    ServeSquad(owner, Strong({60}));
    std::vector<AuctionPtr> old;
    for (int i = 1; i <= 5; ++i) old.push_back(Listed("o" + std::to_string(i), TimeSpan::FromHours(i)));
    const std::vector<AuctionPtr> fresh{Listed("n1"), Listed("o3"), Listed("n2")};
    service.Route(kit::GET_PLAYER_AUCTION_BY_FILTER_PATH, std::vector<Reply>{SearchAnswer(old), SearchAnswer(fresh)});
    const auto group = Recommended(owner, 5);
    ASSERT_TRUE(group->GetItemsAsync(false, true).Get().first.IsSuccess());
    EXPECT_THAT(Held(group), ElementsAre(Id("o1"), Id("o2"), Id("o3"), Id("o4"), Id("o5")));

    LogCapture::Instance().Clear();
    group->RefreshCache();
    ASSERT_TRUE(group->GetItemsAsync(false, true).Get().first.IsSuccess());
    EXPECT_THAT(Held(group), ElementsAre(Id("n1"), Id("o3"), Id("n2"), Id("o1"), Id("o2"), Id("o4"), Id("o5")));
    EXPECT_EQ(CountOf(LogCapture::Instance().At(LogLevel::INFORMATION),
                      "RecommendedTransferPlayersData cached new response, went from 5 to 7 owned items"),
              1u);

    // A listed auction stored finished leaves; one from another search never joins.
    auto ended = Listed("o2");
    ended->Finished = true;
    TransferManager::Auctions()->AddOrRefreshData(ended);
    TransferManager::Auctions()->AddOrRefreshData(Listed("x1"));
    EXPECT_THAT(Held(group), ElementsAre(Id("n1"), Id("o3"), Id("n2"), Id("o1"), Id("o4"), Id("o5")));
}

TEST_F(RecommendedTest, TheListHandsOutAtMostTheLimitOfRunningAuctions) {
    const std::string owner = Id("t1");
    ServeSquad(owner, Strong({60}));
    service.Route(kit::GET_PLAYER_AUCTION_BY_FILTER_PATH,
                  SearchAnswer({Listed("a1"), Listed("a2"), Listed("a3"), Listed("a4"), Listed("a5")}));
    const auto group = Recommended(owner, 3);
    ASSERT_TRUE(group->GetItemsAsync(false, true).Get().first.IsSuccess());
    // The second turns finished without the list hearing of it.
    std::shared_ptr<PlayerTransferAuctionData> second;
    ASSERT_TRUE(TransferManager::Auctions()->TryGet(Id("a2"), second));
    auto ended = Listed("a2");
    ended->Finished = true;
    second->SetCache(ended);
    const auto [status, items] = group->GetItemsAsync(false, true).Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_THAT(Keys(items), ElementsAre(Id("a1"), Id("a3"), Id("a4")));

    // A finished-check that fails answers its status and no list.
    std::shared_ptr<PlayerTransferAuctionData> first;
    ASSERT_TRUE(TransferManager::Auctions()->TryGet(Id("a1"), first));
    first->ClearCache();
    service.Route(kit::GetPlayerAuctionPath({Id("a1")}), Reply{.status = 503});
    const auto [failed, none] = group->GetItemsAsync(false, false).Get();
    EXPECT_EQ(Code(failed), 503);
    EXPECT_EQ(none, nullptr);
}

TEST_F(RecommendedTest, TheListIsValidUntilFewerThanTheLimitStillRunOnTheServerClock) {
    struct Row {
        const char* name;
        int listed;
        std::uint32_t limit;
        std::optional<int> validHours;  // none: never valid
    };
    const std::vector<Row> rows{
        {"12 listed, limit 5: the 8th earliest end", 12, 5, 8},
        {"5 listed, limit 5: the earliest end", 5, 5, 1},
        {"4 listed, limit 5: never valid", 4, 5, std::nullopt},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string owner = Id("t" + std::to_string(index++));
        ServeSquad(owner, Strong({60}));
        std::vector<AuctionPtr> listed;
        // Listed in an order other than their ends: end i + 1 hours for i = listed - 1 down to 0.
        for (int i = row.listed - 1; i >= 0; --i) {
            listed.push_back(Listed(owner + "-a" + std::to_string(i), TimeSpan::FromHours(i + 1)));
        }
        service.Route(kit::GET_PLAYER_AUCTION_BY_FILTER_PATH, SearchAnswer(listed));
        const std::size_t before = Searches();
        const DateTime start = clock.UtcNow();
        LogCapture::Instance().Clear();
        const auto group = Recommended(owner, row.limit);
        ASSERT_TRUE(group->GetItemsAsync(false, false).Get().first.IsSuccess());
        test_kit::cache::DrainDefaultPool();
        const auto searchesAt = [&](TimeSpan since) {
            clock.SetUtcNow(start + since);
            EXPECT_TRUE(group->GetItemsAsync(false, false).Get().first.IsSuccess());
            test_kit::cache::DrainDefaultPool();
            return Searches() - before;
        };
        if (row.validHours) {
            EXPECT_EQ(searchesAt(TimeSpan::FromHours(*row.validHours) - TimeSpan::FromMinutes(1)), 1u) << "still valid";
            EXPECT_EQ(searchesAt(TimeSpan::FromHours(*row.validHours) + TimeSpan::FromMinutes(1)), 2u) << "fetched again";
        } else {
            EXPECT_EQ(CountOf(LogCapture::Instance().At(LogLevel::WARNING),
                              "Unexpected low count " + std::to_string(row.listed) + ", cache invalid"),
                      1u);
            EXPECT_EQ(searchesAt(TimeSpan::Zero()), 2u) << "every read fetches again";
        }
        clock.SetUtcNow(start);
    }
}

TEST_F(RecommendedTest, AnAuctionThatCannotBeReadLogsItAndKeepsTheListTenSecondsOnly) {
    const std::string owner = Id("t1");
    ServeSquad(owner, Strong({60}));
    std::vector<AuctionPtr> old;
    for (int i = 1; i <= 5; ++i) old.push_back(Listed("o" + std::to_string(i), TimeSpan::FromHours(i)));
    service.Route(kit::GET_PLAYER_AUCTION_BY_FILTER_PATH, std::vector<Reply>{SearchAnswer(old), SearchAnswer({Listed("n1")})});
    const auto group = Recommended(owner, 5);
    ASSERT_TRUE(group->GetItemsAsync(false, false).Get().first.IsSuccess());
    test_kit::cache::DrainDefaultPool();

    // An old auction loses its record and cannot be loaded again; the merge
    // keeps it listed, so the new list's validity has to read it.
    std::shared_ptr<PlayerTransferAuctionData> lost;
    ASSERT_TRUE(TransferManager::Auctions()->TryGet(Id("o1"), lost));
    lost->ClearCache();
    service.Route(kit::GetPlayerAuctionPath({Id("o1")}), Reply{.status = 503});
    LogCapture::Instance().Clear();
    group->RefreshCache();
    EXPECT_EQ(Code(group->GetItemsAsync(false, false).Get().first), 503) << "the finished-check of o1";
    EXPECT_THAT(Held(group), ElementsAre(Id("n1"), Id("o1"), Id("o2"), Id("o3"), Id("o4"), Id("o5")));
    EXPECT_EQ(CountOf(LogCapture::Instance().At(LogLevel::ERROR), "Couldn't use auction " + Id("o1") + ": 503"), 1u);

    const std::size_t searches = Searches();
    const DateTime start = clock.UtcNow();
    const auto searchesAt = [&](TimeSpan since) {
        clock.SetUtcNow(start + since);
        (void)group->GetItemsAsync(false, false).Get();
        test_kit::cache::DrainDefaultPool();
        return Searches() - searches;
    };
    EXPECT_EQ(searchesAt(TimeSpan::FromSeconds(9)), 0u) << "still kept";
    EXPECT_EQ(searchesAt(TimeSpan::FromSeconds(11)), 1u) << "fetched again";
    clock.SetUtcNow(start);
}

}  // namespace
}  // namespace client_data::club::test
