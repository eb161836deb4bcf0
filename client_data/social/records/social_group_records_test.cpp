// The social-group records: the derived fields of the group, preview and
// pack records as tables, and the social-league record and trophy made
// against the team and player services on a server clock that runs ahead.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/social/records/social_group_records.h"
#include "network/core/status/request_status_code.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/social/social_fixture.h"
#include "testing/social/social_makers.h"

namespace client_data::social::records::test {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using namespace test_kit::social;
namespace player_data = test_kit::player_data;

std::vector<SocialGroupMemberDataContainer> Members(std::size_t count) {
    std::vector<SocialGroupMemberDataContainer> members;
    for (std::size_t i = 0; i < count; ++i) {
        members.emplace_back("m" + std::to_string(i), false, "", "Team", team::containers::TeamEmblemDataContainer(),
                             0, 0, SocialGroupMemberType::NORMAL);
    }
    return members;
}

TEST(SocialGroupRecordsTest, FullnessAndStateFollowTheMemberLimitThenPrivacy) {
    const SocialConfigs config(SocialValue(SocialDocument(10)));
    const struct {
        std::size_t members;
        bool isPrivate;
        bool full;
        SocialGroupState state;
    } cases[] = {
        {9, false, false, SocialGroupState::JOINABLE},       {9, true, false, SocialGroupState::NEED_INVITATION},
        {10, false, true, SocialGroupState::GROUP_FULL},     {10, true, true, SocialGroupState::GROUP_FULL},
        {11, true, true, SocialGroupState::GROUP_FULL},      {0, false, false, SocialGroupState::JOINABLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.members) + (c.isPrivate ? " private" : " public"));
        const SocialGroupDataContainer group(config, "g1", "Name", "About", Members(c.members), 7, c.isPrivate, "me");
        EXPECT_EQ(group.IsFull, c.full);
        EXPECT_EQ(group.State, c.state);
        EXPECT_EQ(group.IsPrivate, c.isPrivate);
        EXPECT_EQ(group.Points, 7);
        const SocialGroupPreviewDataContainer preview(config, "g1", "Name", static_cast<std::int32_t>(c.members), 7,
                                                      c.isPrivate);
        EXPECT_EQ(preview.State, c.state) << "the preview follows the group's rule";
        EXPECT_EQ(preview.MaxMembersCount, 10);
        EXPECT_EQ(preview.MembersCount, static_cast<std::int32_t>(c.members));
    }
}

TEST(SocialGroupRecordsTest, MyMemberTypeIsThatOfMyFirstEntryElseVisitor) {
    const SocialConfigs config(SocialValue(SocialDocument(10)));
    std::vector<SocialGroupMemberDataContainer> members = Members(3);
    members[1].GUID = "admin";
    members[1].MemberType = SocialGroupMemberType::ADMIN;
    members[2].GUID = "member";
    const struct {
        std::optional<std::string> me;
        SocialGroupMemberType type;
    } cases[] = {
        {"member", SocialGroupMemberType::NORMAL},
        {"admin", SocialGroupMemberType::ADMIN},
        {"stranger", SocialGroupMemberType::VISITOR},
        {std::nullopt, SocialGroupMemberType::VISITOR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.me.value_or("signed out"));
        EXPECT_EQ(SocialGroupDataContainer(config, "g1", "N", "D", members, 0, false, c.me).MyMemberType, c.type);
    }
}

TEST(SocialGroupRecordsTest, APackIsMaxedOnceItsProgressReachesTheMaximum) {
    const struct {
        std::int32_t progress;
        std::int32_t max;
        bool maxed;
    } cases[] = {{5, 20, false}, {19, 20, false}, {20, 20, true}, {21, 20, true}, {0, 0, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(SocialLeaguePackDataContainer("p", 1, c.progress, c.max).IsMaxed(), c.maxed)
            << c.progress << " of " << c.max;
    }
}

TEST(SocialGroupRecordsTest, TheEmptyRecordOfALabelHoldsNobody) {
    const SocialLeagueRecordDataContainer empty("Most goals");
    EXPECT_EQ(empty.Label, "Most goals");
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty.HasPlayer());
    EXPECT_EQ(empty.TeamName, "");
    EXPECT_EQ(empty.LastEarnDate, platform::time::DateTime());
    EXPECT_EQ(empty.Value, 0);
}

// ---------------------------------------------------------------------------
// Records and trophies against the team and player services.

class SocialLeagueRecordTest : public SocialTest {
protected:
    static std::shared_ptr<::Config::SocialLeagueRecord> Definition(std::optional<std::string> labelKey) {
        auto definition = std::make_shared<::Config::SocialLeagueRecord>();
        definition->Identifier = "goals";
        if (labelKey) {
            definition->Label = std::make_shared<::Config::Shared::TranslationLink>();
            definition->Label->Key = labelKey;
        } else {
            definition->Label = nullptr;
        }
        return definition;
    }
    SocialLeagueRecordDataContainer::Created Make(const std::shared_ptr<SocialLeague::SocialLeagueRecordData>& held,
                                                  std::optional<std::string> labelKey = "record/goals") {
        return Await(SocialLeagueRecordDataContainer::Create(texts, held, Definition(std::move(labelKey))));
    }
    void ServeTeam(const std::string& id, const std::string& name) {
        Serve(player_data::GetTeamPath({id}), std::vector{player_data::Team(id, name)});
    }
    void ServePlayer(const std::string& id, const std::string& first, const std::string& last) {
        Serve(player_data::GetPlayerPath({id}), std::vector{player_data::Player(id, "t1", first, last)});
    }

    const DateTime earned = DateTime::FromCivil(2024, 2, 20, 18, 30, 0, 0, platform::time::DateTimeKind::Utc);
    const TranslationConfigs texts{EnglishTexts({{"record/goals", "Most goals"}, {"trophy/wins", "Won {count} times"}})};
};

TEST_F(SocialLeagueRecordTest, ALabelWithoutTextIsInvalidDataWithAWarningAndNothingFetched) {
    const struct {
        const char* name;
        std::optional<std::string> key;
        std::string warned;
    } cases[] = {
        {"a key without text", "record/unknown", "record/unknown"},
        {"no label link", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture::Instance().Clear();
        const auto [status, record] = Make(HeldRecord("goals", "t1", "p1", 9, earned), c.key);
        EXPECT_EQ(status.Code(), RequestStatusCode::InvalidData);
        EXPECT_EQ(record, SocialLeagueRecordDataContainer());
        EXPECT_EQ(LogCapture::Instance().At(LogLevel::WARNING),
                  std::vector<std::string>{"SocialLeagueRecordDataContainer can't create: no label with key " +
                                           c.warned + " was found"});
    }
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(SocialLeagueRecordTest, ARecordNobodyHoldsIsTheEmptyRecordOfItsLabel) {
    const auto [status, record] = Make(nullptr);
    EXPECT_EQ(status, RequestStatus::SUCCESS);
    EXPECT_EQ(record, SocialLeagueRecordDataContainer("Most goals"));
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_FALSE(record.HasPlayer());
    EXPECT_EQ(record.LastEarnDate, platform::time::DateTime());
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(SocialLeagueRecordTest, ATeamRecordNamesTheTeamAndNoPlayer) {
    ServeTeam("t1", "Lions");
    const auto [status, record] = Make(HeldRecord("goals", "t1", std::nullopt, 9, earned));
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(record.Label, "Most goals");
    EXPECT_EQ(record.TeamName, "Lions");
    EXPECT_EQ(record.PlayerFirstName, std::nullopt);
    EXPECT_EQ(record.PlayerLastName, std::nullopt);
    EXPECT_FALSE(record.HasPlayer());
    EXPECT_FALSE(record.IsEmpty());
    EXPECT_EQ(record.Value, 9);
    EXPECT_EQ(record.LastEarnDate, earned - SERVER_OFFSET) << "the server's time on the device clock";
    EXPECT_EQ(Calls(player_data::GET_PLAYER_PATH + "p1"), 0u);
}

TEST_F(SocialLeagueRecordTest, APlayerRecordNamesThePlayerReadAfterTheTeam) {
    ServeTeam("t1", "Lions");
    ServePlayer("p1", "Ann", "Berg");
    const auto [status, record] = Make(HeldRecord("goals", "t1", "p1", 12, earned));
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(record, SocialLeagueRecordDataContainer("Most goals", "Lions", "Ann", "Berg", earned - SERVER_OFFSET, 12));
    EXPECT_TRUE(record.HasPlayer());
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].target.starts_with(player_data::GetTeamPath({"t1"}))) << requests[0].target;
    EXPECT_TRUE(requests[1].target.starts_with(player_data::GetPlayerPath({"p1"}))) << requests[1].target;
}

TEST_F(SocialLeagueRecordTest, AFailedTeamOrPlayerReadFailsTheRecord) {
    const struct {
        const char* name;
        bool teamFails;
        bool playerFails;
    } cases[] = {{"team", true, false}, {"player", false, true}, {"both: the team's status", true, true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string team = "t" + std::to_string(++n);
        const std::string player = "p" + std::to_string(n);
        if (c.teamFails) {
            Refuse(player_data::GetTeamPath({team}), 403);
        } else {
            ServeTeam(team, "Lions");
        }
        if (c.playerFails) {
            Refuse(player_data::GetPlayerPath({player}), 409);
        } else {
            ServePlayer(player, "Ann", "Berg");
        }
        const auto [status, record] = Make(HeldRecord("goals", team, player, 12, earned));
        EXPECT_EQ(status.Code(), c.teamFails ? RequestStatusCode::HttpForbidden : RequestStatusCode::HttpConflict);
        EXPECT_EQ(record, SocialLeagueRecordDataContainer()) << "no partial record";
    }
}

TEST_F(SocialLeagueRecordTest, ATrophyTranslatesItsLabelWithItsThresholdAndCopiesItsLook) {
    auto definition = std::make_shared<::Config::SocialLeagueTrophy>();
    definition->Identifier = "wins";
    definition->Label = std::make_shared<::Config::Shared::TranslationLink>();
    definition->Label->Key = "trophy/wins";
    definition->Icon = std::make_shared<::Config::AssetStorage::AssetLink>();
    definition->Icon->Path = "icons/wins.png";
    definition->ColorPrimary = "FFD700";
    definition->ColorSecondary = "202020";
    definition->SortValue = 4;
    definition->StatisticThreshold = 25;

    const SocialLeagueTrophyDataContainer trophy(texts, EarnedTrophy("wins", earned), definition);
    EXPECT_EQ(trophy.Label, "Won 25 times");
    EXPECT_EQ(trophy.Image, asset_links::AssetLinkDataContainer(std::optional<std::string>("icons/wins.png")));
    EXPECT_EQ(trophy.TrophyColorHex, "FFD700");
    EXPECT_EQ(trophy.BackgroundColorHex, "202020");
    EXPECT_EQ(trophy.LastEarnDate, earned - SERVER_OFFSET);
    EXPECT_EQ(trophy.Amount, 1);
    EXPECT_EQ(trophy.TrophyId, "wins");
    EXPECT_EQ(trophy.SortValue, 4u);

    const auto values = SocialLeagueTrophyDataContainer::GetDynamicValues(*definition);
    ASSERT_NE(values, nullptr);
    ASSERT_EQ(values->size(), 1u);
    EXPECT_EQ((*values)[0]->Key, "count");
    EXPECT_EQ((*values)[0]->Value, "25");
}

}  // namespace
}  // namespace client_data::social::records::test
