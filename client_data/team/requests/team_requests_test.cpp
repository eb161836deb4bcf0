// The team requests end to end: on the headless loop, through the request
// frame, against the loopback team, player, inventory and account services
// and the configuration double.
// The sign-in and id checks, renames, releases, claims and refreshes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/team/requests/team_requests_fixture.h"

namespace client_data::team::requests::test {
namespace {

// ---------------------------------------------------------------------------
// The checks.

TEST_F(TeamRequestTest, SignedOutTheCheckedRequestsAnswer401BeforeAnyTask) {
    using Run = std::function<std::tuple<RequestStatus>(test_kit::client_data::HeadlessLoop&)>;
    // The status of a request with any results.
    auto status = []<class... Results>(auto request) -> Run {
        return [request](test_kit::client_data::HeadlessLoop& loop) {
            return std::tuple<RequestStatus>(std::get<0>(AnswerOf<RequestStatus, Results...>(loop, request)));
        };
    };
    struct Row {
        const char* caller;
        Run run;
    };
    const std::vector<Row> rows{
        {"RequestChangeName",
         status.operator()<>([](R::StatusCallback c) { R::RequestChangeName("Reds", c); })},
        {"RequestReleasePlayer", status.operator()<>([](R::StatusCallback c) { R::RequestReleasePlayer("p1", c); })},
        {"RequestCanTerminatePlayer", status.operator()<bool>(&R::RequestCanTerminatePlayer)},
        {"RequestTryClaimTeamAverageSkillUp",
         status.operator()<bool>([](R::BoolCallback c) { R::RequestTryClaimTeamAverageSkillUp(c); })},
        {"RequestTryClaimTeamAverageSkillUpAsync", status.operator()<bool>(&R::RequestTryClaimTeamAverageSkillUpAsync)},
        {"RequestIsRenameRequired", status.operator()<bool>([](R::BoolCallback c) { R::RequestIsRenameRequired(c); })},
        {"RequestIsRenameRequiredAsync", status.operator()<bool>(&R::RequestIsRenameRequiredAsync)},
        {"My", status.operator()<records::TeamDataContainer>(&R::RequestGetMyTeam)},
        {"My", status.operator()<R::Trophies>(&R::RequestGetMyTrophies)},
        {"My", status.operator()<std::int32_t>([](R::IntCallback c) { R::RequestGetMyTrophyAmount(true, c); })},
        {"My", status.operator()<EstimatedTeamStrengthDataContainer>(&R::RequestMyEstimatedTeamStrength)},
        {"My", status.operator()<EstimatedTeamStrengthDataContainer>([](R::StrengthCallback c) {
             R::RequestMyEstimatedTeamStrengthOnSwap("p1", "p2", c);
         })},
    };
    callbacks::MyIdentifier::Clear();
    const std::size_t documentReads = config.Service().RequestCount();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caller);
        const auto [answer] = row.run(*loop);
        EXPECT_EQ(CodeOf(answer), 401);
        EXPECT_EQ(CallerOf(answer), row.caller);
    }
    EXPECT_TRUE(service.Requests().empty()) << "nothing is fetched";
    EXPECT_EQ(config.Service().RequestCount(), documentReads) << "no document is fetched";
}

TEST_F(TeamRequestTest, TheTeamIdIsCheckedInsideTheTaskWhereTheRequestChecksIt) {
    AnswerTeamConfig();
    config.Answer<::Config::PlayerConfig>(test_kit::player_data::SquadPlayerConfig()->ToResponse());
    test_kit::player_data::ServeEmptyTranslationMap(service, config);
    struct Row {
        const char* name;
        std::function<int(R::TeamId)> run;
        bool checked;
    };
    test_kit::client_data::HeadlessLoop& l = *loop;
    const std::vector<Row> rows{
        {"RequestGetTeam",
         [&l](R::TeamId id) {
             return CodeOf(std::get<0>(AnswerOf<RequestStatus, records::TeamDataContainer>(
                 l, [&id](R::TeamCallback c) { R::RequestGetTeam(id, c); })));
         },
         true},
        {"RequestGetTrophiesInTeam",
         [&l](R::TeamId id) {
             return CodeOf(std::get<0>(AnswerOf<RequestStatus, R::Trophies>(
                 l, [&id](R::TrophiesCallback c) { R::RequestGetTrophiesInTeam(id, c); })));
         },
         true},
        {"RequestGetTrophyAmountInTeam",
         [&l](R::TeamId id) {
             return CodeOf(std::get<0>(AnswerOf<RequestStatus, std::int32_t>(
                 l, [&id](R::IntCallback c) { R::RequestGetTrophyAmountInTeam(id, false, c); })));
         },
         true},
        {"RequestEstimatedTeamStrengthInTeam",
         [&l](R::TeamId id) {
             return CodeOf(std::get<0>(AnswerOf<RequestStatus, EstimatedTeamStrengthDataContainer>(
                 l, [&id](R::StrengthCallback c) { R::RequestEstimatedTeamStrengthInTeam(id.value_or(""), c); })));
         },
         false},
        {"RequestEstimatedTeamStrengthOnSwap",
         [&l](R::TeamId id) {
             return CodeOf(std::get<0>(AnswerOf<RequestStatus, EstimatedTeamStrengthDataContainer>(
                 l, [&id](R::StrengthCallback c) {
                     R::RequestEstimatedTeamStrengthOnSwap(id.value_or(""), "p1", "p2", c);
                 })));
         },
         false},
    };
    const auto teamReads = [this] {
        std::size_t reads = 0;
        for (const auto& request : service.Requests()) reads += request.target.starts_with(test_kit::player_data::GET_TEAM_PATH);
        return reads;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const R::TeamId& id : {R::TeamId(), R::TeamId("")}) {
            const std::size_t before = teamReads();
            const int code = row.run(id);
            if (row.checked) {
                EXPECT_EQ(code, 400);
                EXPECT_EQ(teamReads(), before) << "no team is read";
            } else {
                EXPECT_EQ(code, 800) << "no id check: the map refuses the key and the frame answers";
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The user's team.

TEST_F(TeamRequestTest, ARenameSetsTheUniqueNameThenTheDisplayName) {
    struct Row {
        const char* name;
        std::vector<Reply> updates;
        int code;
        std::vector<std::string> sent;
    };
    const auto renamed = [this] {
        auto team = TeamRecord("me");
        team->Timestamp = network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromSeconds(5);
        return Answer(std::vector{team});
    };
    const std::vector<Row> rows{
        {"both succeed", {renamed(), renamed()}, 200, {"uniquename", "teamname"}},
        {"the unique name is refused", {Reply{.status = 409}}, 409, {"uniquename"}},
        {"the display name is refused", {renamed(), Reply{.status = 503}}, 503, {"uniquename", "teamname"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        service.Reset();
        CacheManager::ClearAllCaches();
        ServeMyTeam();
        service.Route(UPDATE_TEAM_PATH, row.updates);
        const auto [status] = AnswerOf<RequestStatus>(*loop, [](R::StatusCallback c) { R::RequestChangeName("Reds", c); });
        EXPECT_EQ(CodeOf(status), row.code);
        const auto bodies = Bodies(UPDATE_TEAM_PATH);
        ASSERT_EQ(bodies.size(), row.sent.size());
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            EXPECT_THAT(bodies[i], HasSubstr("\"" + row.sent[i] + "\":\"Reds\""));
        }
    }
}

TEST_F(TeamRequestTest, TheReleaseAndTheSkillUpClaimAnswerWhatTheirCallsGive) {
    ServeMyTeam();
    service.Route(RELEASE_PATH + Id("p1"), Reply{.status = 409});
    const auto [released] = AnswerOf<RequestStatus>(*loop, [this](R::StatusCallback c) { R::RequestReleasePlayer(Id("p1"), c); });
    EXPECT_EQ(CodeOf(released), 409);
    EXPECT_EQ(Calls(RELEASE_PATH + Id("p1")), 1u);

    AnswerTeamConfig();
    config.Answer<::Config::PlayerConfig>(test_kit::player_data::SquadPlayerConfig()->ToResponse());
    const auto [claimed, rose] = AnswerOf<RequestStatus, bool>(*loop, &R::RequestTryClaimTeamAverageSkillUpAsync);
    EXPECT_TRUE(claimed.IsSuccess()) << "SUCCESS whatever the claim gave";
    EXPECT_FALSE(rose);
}

// A bench player with a contract of `type` (listed in an auction when
// `auctioned`), or without a contract.
Member Under(std::optional<ContractType> type, bool auctioned = false) {
    Member member;
    member.slot = Slot::BENCH;
    member.shape = [type, auctioned](::Message::Services::Player::PlayerResponse& player) {
        if (!type) {
            player.Contract = nullptr;
            return;
        }
        player.Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
        player.Contract->ContractType = *type;
        if (auctioned) player.Contract->TransferAuction = "auction-1";
    };
    return member;
}

TEST_F(TeamRequestTest, APlayerMayBeTerminatedOnlyAboveTheMinimumOfCountablePlayers) {
    AnswerTeamConfig();  // at least 2
    struct Row {
        const char* name;
        std::vector<Member> squad;
        bool answer;
    };
    const Member paid = Under(ContractType::PAID);
    const std::vector<Member> uncounted{Under(ContractType::PERPETUAL), Under(ContractType::PAID, true),
                                        Under(std::nullopt)};
    std::vector<Member> twoAndUncounted{paid, paid};
    twoAndUncounted.insert(twoAndUncounted.end(), uncounted.begin(), uncounted.end());
    const std::vector<Row> rows{
        {"three countable", {paid, Under(ContractType::JUNIOR), paid}, true},
        {"exactly the minimum", {paid, paid}, false},
        {"perpetual, auctioned and without contract do not count", twoAndUncounted, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        service.Reset();
        CacheManager::ClearAllCaches();
        test_kit::player_data::EmptyMap(player::data::PlayerManager::Players());
        test_kit::player_data::ServeSquad(service, Id("me"), row.squad);
        const auto [status, may] = AnswerOf<RequestStatus, bool>(*loop, &R::RequestCanTerminatePlayer);
        EXPECT_TRUE(status.IsSuccess());
        EXPECT_EQ(may, row.answer);
    }

    // p1's record is stale as it arrives (an analysis that ends at once), so
    // the one-call read fetches it again and his own read then fails: he is
    // passed over and two countable players remain, the minimum.
    service.Reset();
    CacheManager::ClearAllCaches();
    test_kit::player_data::EmptyMap(player::data::PlayerManager::Players());
    Member stale = paid;
    stale.shape = [&paid](::Message::Services::Player::PlayerResponse& player) {
        paid.shape(player);
        player.Analysis = std::make_shared<::Message::Services::Player::AnalysisData>();
        player.Analysis->Progress = std::make_shared<::Message::Services::Player::AnalysisProgressData>();
        player.Analysis->Progress->End = player.Timestamp;
    };
    const std::string me = Id("me");
    test_kit::player_data::ServeSquad(service, me, {paid, stale, paid});
    auto p1 = test_kit::player_data::MemberRecord(me + "-p1", me, stale);
    service.Route(test_kit::player_data::GetPlayerPath({me + "-p1"}),
                  std::vector<Reply>{Answer(std::vector{p1}), Reply{.status = 503}});
    const auto [skipped, mayWithout] = AnswerOf<RequestStatus, bool>(*loop, &R::RequestCanTerminatePlayer);
    EXPECT_TRUE(skipped.IsSuccess());
    EXPECT_FALSE(mayWithout);
    EXPECT_EQ(Calls(test_kit::player_data::GetPlayerPath({me + "-p1"})), 2u) << "fetched again, then read alone";

    service.Reset();
    CacheManager::ClearAllCaches();
    service.Route(test_kit::player_data::GetPlayerByOwnerPath(Id("me")), Reply{.status = 503});
    const auto [failed, may] = AnswerOf<RequestStatus, bool>(*loop, &R::RequestCanTerminatePlayer);
    EXPECT_EQ(CodeOf(failed), 503) << "a failed squad read";
    EXPECT_FALSE(may);
}

TEST_F(TeamRequestTest, TheCacheRefreshClearsTheUsersTeamAndItsPlayers) {
    test_kit::player_data::ServeSquad(service, Id("me"), {Under(ContractType::PAID), Under(ContractType::PAID)});
    const auto team = data::TeamManager::MyTeam();
    ASSERT_TRUE(Await(team->HasResponseAsync()).IsSuccess());
    const auto players = Await(team->Players()->GetItemsAsync(true, true));
    ASSERT_TRUE(players.first.IsSuccess());
    ASSERT_EQ(players.second->size(), 2u);
    service.Route(test_kit::player_data::GetRecruitListsByOwnerPath({Id("me")}),
                  Answer(std::vector<std::shared_ptr<player::data::RecruitableAcademyPlayerListStringResponse>>{}));
    ASSERT_TRUE(Await(team->RecruitablePlayer()->GetItemsAsync(true, false)).first.IsSuccess());
    const auto cached = [&] {
        std::vector<bool> held{Cached(team)};
        std::shared_ptr<::Message::Services::Player::PlayerResponse> response;
        for (const auto& player : *players.second) held.push_back(player->TryGetCachedResponse(response));
        std::shared_ptr<player::data::OwnedPlayerData::OwnerResponse> group;
        held.push_back(team->Players()->TryGetCachedResponse(group));
        std::shared_ptr<player::data::OwnedRecruitableAcademyPlayerListData::OwnerResponse> lists;
        held.push_back(team->RecruitablePlayer()->TryGetCachedResponse(lists));
        return held;
    };
    ASSERT_THAT(cached(), ElementsAre(true, true, true, true, true));

    callbacks::MyIdentifier::Clear();
    R::RequestRefreshTeamCache();
    loop->RunWorkers();
    EXPECT_THAT(cached(), ElementsAre(true, true, true, true, true)) << "signed out, nothing is cleared";

    callbacks::MyIdentifier::Set(Id("me"));
    R::RequestRefreshTeamCache();
    loop->RunWorkers();
    EXPECT_THAT(cached(), ElementsAre(false, false, false, false, false));
}

TEST_F(TeamRequestTest, TheAliasRefreshAnswersAtOnceWithoutWaitingForTheReload) {
    Reply held{.status = 503};
    held.hold = true;
    service.Route(test_kit::player_data::GetTeamAliasPath(Id("me")), held);
    data::TeamManager::SetAliases(std::make_shared<aliases::TeamAliasCollectionData>(Id("me")));
    const auto [status] = AnswerOf<RequestStatus>(*loop, &R::RequestEnsureTeamAliasesUpToDate);
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_TRUE(service.WaitForInFlight(1)) << "the reload runs on";
    service.Release();

    data::TeamManager::SetAliases(nullptr);
    const auto [none] = AnswerOf<RequestStatus>(*loop, &R::RequestEnsureTeamAliasesUpToDate);
    EXPECT_EQ(CodeOf(none), 800) << "no collection to reload";
}

TEST_F(TeamRequestTest, ARenameIsRequiredExactlyWhenTheNamesDiffer) {
    struct Row {
        const char* name;
        std::optional<Reply> team;  // none: the record with these names
        std::optional<std::string> teamName;
        std::optional<std::string> uniqueName;
        int code;
        bool required;
    };
    const std::vector<Row> rows{
        {"equal names", std::nullopt, "Reds", "Reds", 200, false},
        {"names differing in case", std::nullopt, "Reds", "reds", 200, true},
        {"no unique name yet", std::nullopt, "Reds", std::nullopt, 200, true},
        {"the record cannot be read", Reply{.status = 503}, std::nullopt, std::nullopt, 503, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        service.Reset();
        CacheManager::ClearAllCaches();
        if (row.team) {
            service.Route(test_kit::player_data::GetTeamPath({Id("me")}), *row.team);
        } else {
            ServeMyTeam([&row](data::TeamResponse& team) {
                team.TeamName = row.teamName;
                team.UniqueName = row.uniqueName;
            });
        }
        const auto [status, required] =
            AnswerOf<RequestStatus, bool>(*loop, [](R::BoolCallback c) { R::RequestIsRenameRequired(c); });
        EXPECT_EQ(CodeOf(status), row.code);
        EXPECT_EQ(required, row.required);
    }
}

TEST_F(TeamRequestTest, TheAsyncFormsAreDiscrete) {
    test_kit::client_data::FrameEventRecorder events;
    Reply held = Answer(std::vector{TeamRecord("me")});
    held.hold = true;
    service.Route(test_kit::player_data::GetTeamPath({Id("me")}), held);
    test_kit::client_data::CallbackRecorder<RequestStatus, bool> recorder;

    R::RequestIsRenameRequiredAsync(recorder.Callback());
    loop->RunWorkers();
    ASSERT_TRUE(service.WaitForInFlight(1));
    EXPECT_THAT(events.Deliver(), ElementsAre("triggered RequestIsRenameRequiredAsync true"));
    service.Release();
    ASSERT_TRUE(loop->WaitUntil([&] { return recorder.Count() > 0; }));
    EXPECT_THAT(events.Deliver(), ElementsAre("finished true"));

    CacheManager::ClearAllCaches();
    R::RequestIsRenameRequired(recorder.Callback());
    loop->RunWorkers();
    ASSERT_TRUE(service.WaitForInFlight(1));
    EXPECT_THAT(events.Deliver(), ElementsAre("triggered RequestIsRenameRequired false"));
    service.Release();
    ASSERT_TRUE(loop->WaitUntil([&] { return recorder.Count() > 1; }));
}

}  // namespace
}  // namespace client_data::team::requests::test
