// The analysis, the energy and the readings over several fields of the
// player requests end to end, on the headless loop against the loopback
// player service and the configuration double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/player/requests/player_requests_fixture.h"

namespace client_data::player::requests::test {
namespace {

// ---------------------------------------------------------------------------
// The analysis and the readings over more than one field

// A squad member whose analysis runs (progress toward stage 1 ending in two
// hours on the server clock), named `firstName`.
test_kit::player_data::Member Analysing(std::string firstName) {
    // The name is captured by value because the shape runs after this function has returned. The
    // end time is worked out when the shape runs, so it lies two hours ahead of the moment a
    // record is made, not of the moment the member is described.
    return test_kit::player_data::Member{.shape = [firstName](PlayerResponse& p) {
        namespace P = ::Message::Services::Player;
        p.FirstName = firstName;
        p.Analysis = std::make_shared<P::AnalysisData>();
        p.Analysis->Progress = std::make_shared<P::AnalysisProgressData>();
        p.Analysis->Progress->TargetStage = 1;
        p.Analysis->Progress->End = network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromHours(2);
    }};
}

TEST_F(PlayerRequestsTest, ThePlayerUnderAnalysisIsTheFirstAnalysingMemberInTheTeamsOrder) {
    const auto firstName = [this] {
        const auto [status, name] = Ask<R::Id>("RequestGetCurrentlyAnalysingPlayerFirstName",
                                               [](auto c) { R::RequestGetCurrentlyAnalysingPlayerFirstName(c); });
        return std::to_string(Code(status)) + " " + name.value_or("<none>");
    };
    // The capture is one shared instance, so it is emptied first; the message found below must
    // then come from this request.
    test_kit::logging::LogCapture::Instance().Clear();
    EXPECT_EQ(firstName(), "800 <none>") << "without the user's team";
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains(
        "Can't get currently analysing player: MyTeam is null"));

    const std::string me = Id("me");
    SignIn(me, 0);
    // The first member is not under analysis and the two after him are. The answer Ann shows that
    // he is passed over and that the order in the squad decides between Ann and Bea.
    test_kit::player_data::ServeSquad(service, me, {Full(), Analysing("Ann"), Analysing("Bea")});
    EXPECT_EQ(firstName(), "200 Ann");
    const auto [last, lastName] = Ask<R::Id>("RequestGetCurrentlyAnalysingPlayerLastName",
                                             [](auto c) { R::RequestGetCurrentlyAnalysingPlayerLastName(c); });
    EXPECT_EQ(lastName, "Smith");
    const auto [development, record] = Ask<R::PlayerAnalysisDataContainer>(
        "RequestGetCurrentlyAnalysingPlayerDevelopment", [](auto c) { R::RequestGetCurrentlyAnalysingPlayerDevelopment(c); });
    EXPECT_EQ(Code(development), 200);

    // The same team id gets a different squad next, so the cached records of the first one are
    // dropped and the user signs in again before the new squad is served.
    network::cache::registry::CacheManager::ClearAllCaches();
    SignIn(me, 0);
    test_kit::player_data::ServeSquad(service, me, {Full(), Full()});
    // 704 stands for a team without an analysed member, unlike the 800 above, where there was no
    // team to search.
    EXPECT_EQ(firstName(), "704 <none>") << "nobody is analysed";
    // Counted after firstName() has just read the squad, so an unchanged count shows that
    // RequestFinishAnalysis sent neither its finish call nor another read.
    const std::size_t sent = service.Requests().size();
    const auto [finish] = Ask<>("RequestFinishAnalysis", [](auto c) { R::RequestFinishAnalysis(c); });
    EXPECT_EQ(Code(finish), 704);
    EXPECT_EQ(service.Requests().size(), sent) << "nothing is sent without a player under analysis";
}

TEST_F(PlayerRequestsTest, AMemberWhoseRecordCannotBeReadIsPassedOver) {
    // Analysing, but out of date as soon as stored: the list's bulk read
    // fetches him once more, then his own read fetches again and fails.
    const auto unreadable = [](std::string firstName) {
        test_kit::player_data::Member member = Analysing(std::move(firstName));
        // The original shape is copied out first, since member.shape is about to be replaced by a
        // function that calls it.
        const auto analysing = member.shape;
        member.shape = [analysing](PlayerResponse& p) {
            // Has to run first: it creates the Analysis and Progress objects that the new End is
            // written into, and would otherwise overwrite that End with its own.
            analysing(p);
            p.Timestamp = network::core::time::ServerTime::UtcNow() - platform::time::TimeSpan::FromHours(2);
            p.Analysis->Progress->End = network::core::time::ServerTime::UtcNow() - platform::time::TimeSpan::FromHours(1);
        };
        return member;
    };
    const struct {
        const char* name;
        std::vector<test_kit::player_data::Member> squad;
        // Place of the unreadable member in `squad`. It selects both his record and his served id:
        // index 1 is the id ending in "-p1".
        std::size_t unreadableIndex;
        std::string answer;
    } cases[] = {
        {"another member is under analysis", {unreadable("Ann"), Analysing("Bea")}, 0, "200 Bea"},
        {"nobody else", {Full(), unreadable("Ann")}, 1, "704 <none>"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        network::cache::registry::CacheManager::ClearAllCaches();
        // The loop variable is a reference into the array, so the pointer difference is the row
        // number: the first row uses "me0" and the second "me1", which keeps their ids apart.
        const std::string me = Id("me" + std::to_string(&row - cases));
        SignIn(me, 0);
        test_kit::player_data::ServeSquad(service, me, row.squad);
        const std::string id = me + "-p" + std::to_string(row.unreadableIndex);
        const std::string path = test_kit::player_data::GetPlayerPath({id});
        const auto stale = test_kit::player_data::MemberRecord(id, me, row.squad[row.unreadableIndex]);
        // The replies are given in order: the outdated record to the first call, 503 to the
        // second. Both calls reach the path of his single id, because the rest of the squad needs
        // no second fetch.
        service.Route(path, std::vector<Reply>{test_kit::player_data::Answer(std::vector{stale}), Reply{.status = 503}});
        const auto [status, name] = Ask<R::Id>("RequestGetCurrentlyAnalysingPlayerFirstName",
                                               [](auto c) { R::RequestGetCurrentlyAnalysingPlayerFirstName(c); });
        EXPECT_EQ(std::to_string(Code(status)) + " " + name.value_or("<none>"), row.answer);
        EXPECT_EQ(Calls(path), 2u) << "the bulk read and his own";
    }
}

TEST_F(PlayerRequestsTest, EachActionSendsItsCallAndStoresTheAnsweredPlayer) {
    const std::string me = Id("me");
    SignIn(me, 0);
    test_kit::player_data::ServeSquad(service, me, {Analysing("Ann")});
    const std::string id = me + "-p0";
    // One action: `tag` names the request and the trace, `path` is where its call must arrive, and
    // `inBody` lists fragments the body must contain. Where `inBody` is empty, the path carries
    // the player's id and is the whole check.
    struct Row {
        const char* tag;
        std::string path;
        std::function<void(R::StatusCallback)> request;
        std::vector<std::string> inBody;
    };
    // RequestFinishAnalysis takes no id, so its row holds only if the request finds the analysing
    // member by itself.
    const std::vector<Row> rows{
        {"RequestStartAnalysis", "/api/player/analyseplayer/" + id, [id](auto c) { R::RequestStartAnalysis(id, c); }, {}},
        {"RequestClaimAnalysisProgress", "/api/player/claimanalysisprogress/" + id,
         [id](auto c) { R::RequestClaimAnalysisProgress(id, c); }, {}},
        {"RequestFinishAnalysis", "/api/player/finishanalyseplayer/" + id, [](auto c) { R::RequestFinishAnalysis(c); }, {}},
        {"RequestClaimSpecialAbility", "/api/player/claimspecialability",
         [id](auto c) { R::RequestClaimSpecialAbility(id, 2, c); }, {"\"id\":\"" + id + "\"", "\"slotindex\":2"}},
        {"RequestFinishPlayingPositionRespec", "/api/player/respecplayingposition/" + id,
         [id](auto c) { R::RequestFinishPlayingPositionRespec(id, c); }, {}},
    };
    int jersey = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        // A refusal leaves the cached record as it was.
        service.Route(row.path, Reply{.status = 503});
        // Kept as a pointer, so the comparison after the refusal asks for the very same record
        // object and not merely an equal one.
        const std::shared_ptr<PlayerResponse> before = Cached(id);
        const auto [refused] = Ask<>(row.tag, row.request);
        EXPECT_EQ(Code(refused), 503);
        EXPECT_EQ(Cached(id), before);

        // Still built as analysing: this answer replaces the cached record, and the
        // RequestFinishAnalysis row looks for its player by that state.
        auto answer = test_kit::player_data::MemberRecord(id, me, Analysing("Ann"));
        // Runs from 1 to 5 over the rows, and the timestamp moves ahead with it. Each answer is
        // therefore newer than the one before, and a record left over from an earlier row would
        // show the wrong number.
        answer->JerseyNumber = ++jersey;
        answer->Timestamp = network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromMinutes(jersey);
        service.Route(row.path, test_kit::player_data::Answer(std::vector{answer}));
        const auto [done] = Ask<>(row.tag, row.request);
        EXPECT_EQ(Code(done), 200);
        ASSERT_NE(Cached(id), nullptr);
        EXPECT_EQ(Cached(id)->JerseyNumber, jersey) << "the answered record is stored";
        const std::vector<std::string> bodies = Bodies(row.path);
        ASSERT_FALSE(bodies.empty());
        for (const std::string& part : row.inBody) EXPECT_NE(bodies.back().find(part), std::string::npos) << bodies.back();
    }

    // An answer arriving after a logout's clear is not stored.
    const std::string other = Id("other");
    auto answer = test_kit::player_data::MemberRecord(other, me, Full());
    Reply held = test_kit::player_data::Answer(std::vector{answer});
    // Holding the reply keeps the call open, so the cache clear can be placed between sending and
    // answering.
    held.hold = true;
    service.Route("/api/player/analyseplayer/" + other, held);
    CallbackRecorder<RequestStatus> recorder;
    R::RequestStartAnalysis(other, recorder.Callback());
    // Waits until the service has the call; a clear before that point would not show what happens
    // to an answer that arrives late.
    EXPECT_TRUE(test_kit::client_data::TickUntil(loop.Pump(), [&] { return service.InFlight() == 1; },
                                                 [&] { loop.RunWorkers(); }));
    network::cache::registry::CacheManager::ClearAllCaches();
    service.Release();
    // The callback still gets its answer; the clear stops only the storing.
    EXPECT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    EXPECT_EQ(Cached(other), nullptr);
}

TEST_F(PlayerRequestsTest, TheFreeAnalysisIsRefusedSignedOutAndOtherwiseTheTeamsSearch) {
    const auto [signedOut, none] = Ask<R::Id>("RequestGetPlayerGUIDWithAvailableFreeAnalysis",
                                              [](auto c) { R::RequestGetPlayerGUIDWithAvailableFreeAnalysis(c); });
    EXPECT_EQ(Code(signedOut), 401);
    EXPECT_EQ(none, std::nullopt);

    const std::string me = Id("me");
    SignIn(me, 0);
    test_kit::player_data::Member free = Full(50, [](PlayerResponse& p) {
        namespace P = ::Message::Services::Player;
        p.Analysis = std::make_shared<P::AnalysisData>();
        p.Analysis->Special = std::make_shared<P::AnalysisSpecialData>();
        p.Analysis->Special->FreeAnalysis = true;
    });
    // The member with the free analysis stands second, so the id ending in "-p1" shows that the
    // search goes on past one without the flag.
    test_kit::player_data::ServeSquad(service, me, {Full(), free});
    const auto [status, id] = Ask<R::Id>("RequestGetPlayerGUIDWithAvailableFreeAnalysis",
                                         [](auto c) { R::RequestGetPlayerGUIDWithAvailableFreeAnalysis(c); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(id, me + "-p1");
}

TEST_F(PlayerRequestsTest, TheEnergyInWholePercentRoundedHalfToEven) {
    struct Row {
        double energy;
        int percent;
    };
    // 0.125 is 12.5 percent and goes to the even 12, where rounding half up would give 13; 0.135
    // is 13.5 percent and goes to the even 14. The other two are whole already.
    for (const Row& row : {Row{1.0, 100}, Row{0.125, 12}, Row{0.135, 14}, Row{0.5, 50}}) {
        SCOPED_TRACE(row.energy);
        // Built from the expected percent, which differs in each row, so no row reads a record
        // cached by another.
        const std::string id = Id("p" + std::to_string(row.percent));
        Served(id, [&row](PlayerResponse& p) { p.Energy = row.energy; });
        const auto [status, percent] = Ask<std::int32_t>("RequestGetPlayerEnergy", [&](auto c) { R::RequestGetPlayerEnergy(id, c); });
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(percent, row.percent);
    }
    const std::string missing = Id("missing");
    service.Route(test_kit::player_data::GetPlayerPath({missing}), Reply{.status = 503});
    const auto [failed, zero] =
        Ask<std::int32_t>("RequestGetPlayerEnergy", [&](auto c) { R::RequestGetPlayerEnergy(missing, c); });
    EXPECT_EQ(Code(failed), 503);
    // A failed read answers zero beside its status, so the value alone does not tell an exhausted
    // player from an unread one.
    EXPECT_EQ(zero, 0);
}

TEST_F(PlayerRequestsTest, ReadingsOverSeveralFieldsPassTheirReadsOn) {
    namespace P = ::Message::Services::Player;
    const std::string id = Id("p");
    Served(id, [](PlayerResponse& p) {
        auto effect = std::make_shared<P::StatusEffectData>();
        effect->Type = ::Enum::Services::Player::PlayerStatusEffect::INJURED;
        p.StatusEffects = std::make_shared<std::vector<std::shared_ptr<P::StatusEffectData>>>(1, effect);
        p.Contract = std::make_shared<P::PlayerContract>();
        p.Contract->ContractType = ::Enum::Services::Player::PlayerContractType::JUNIOR;
    });
    const auto [effects, list] = Ask<std::vector<R::StatusEffectDataContainer>>(
        "RequestGetPlayerStatusEffects", [&](auto c) { R::RequestGetPlayerStatusEffects(id, c); });
    EXPECT_EQ(Code(effects), 200);
    ASSERT_EQ(list.size(), 1u);
    const auto [academy, isAcademy] =
        Ask<bool>("RequestGetIsAcademyPlayer", [&](auto c) { R::RequestGetIsAcademyPlayer(id, c); });
    EXPECT_EQ(Code(academy), 200);
    EXPECT_TRUE(isAcademy) << "a junior contract";
    const auto [skills, map] = Ask<R::SkillMap>("RequestGetPlayerSkills", [&](auto c) { R::RequestGetPlayerSkills(id, c); });
    EXPECT_EQ(Code(skills), 200);
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->empty());
    const auto [development, record] = Ask<R::PlayerAnalysisDataContainer>(
        "RequestGetPlayerDevelopment", [&](auto c) { R::RequestGetPlayerDevelopment(id, c); });
    EXPECT_EQ(Code(development), 200);

    // A player without effects and a player who cannot be read both yield an empty list; only the
    // status, 200 or 503, tells them apart.
    const std::string plain = Id("plain");
    Served(plain);
    const auto [none, empty] = Ask<std::vector<R::StatusEffectDataContainer>>(
        "RequestGetPlayerStatusEffects", [&](auto c) { R::RequestGetPlayerStatusEffects(plain, c); });
    EXPECT_EQ(Code(none), 200);
    EXPECT_TRUE(empty.empty());
    const std::string missing = Id("missing");
    service.Route(test_kit::player_data::GetPlayerPath({missing}), Reply{.status = 503});
    const auto [failed, nothing] = Ask<std::vector<R::StatusEffectDataContainer>>(
        "RequestGetPlayerStatusEffects", [&](auto c) { R::RequestGetPlayerStatusEffects(missing, c); });
    EXPECT_EQ(Code(failed), 503);
    EXPECT_TRUE(nothing.empty());
}

TEST_F(PlayerRequestsTest, AJerseyOfTheOwnersTeamAndOfTheSignedInTeamForAPlayerWithoutOwner) {
    namespace T = ::Message::Services::Team;
    const std::string me = Id("me");
    const std::string owner = Id("owner");
    const auto serveTeam = [this](const std::string& teamId, const std::string& color) {
        auto team = test_kit::player_data::Team(teamId, "Team");
        team->Timestamp = network::core::time::ServerTime::UtcNow();
        team->Jersey = std::make_shared<T::JerseyData>();
        team->Jersey->PrimaryColor = color;
        service.Route(test_kit::player_data::GetTeamPath({teamId}), test_kit::player_data::Answer(std::vector{team}));
    };
    serveTeam(me, "#111111");
    serveTeam(owner, "#222222");
    const std::string owned = Id("owned");
    const std::string free = Id("free");
    Served(owned, [&owner](PlayerResponse& p) { p.Owner = owner; });
    // An empty owner stands for a player without a team; he is answered with the jersey of the
    // signed-in user's team.
    Served(free, [](PlayerResponse& p) { p.Owner = ""; });
    SignIn(me, 0);
    struct Row {
        std::string player;
        int code;
        // Absent when the player himself cannot be read: no team is known then, and the container
        // comes back without a colour.
        std::optional<std::string> color;
    };
    const std::string missing = Id("missing");
    service.Route(test_kit::player_data::GetPlayerPath({missing}), Reply{.status = 503});
    for (const Row& row : {Row{owned, 200, "#222222"}, Row{free, 200, "#111111"}, Row{missing, 503, std::nullopt}}) {
        SCOPED_TRACE(row.player);
        const auto [status, jersey] = Ask<team::containers::TeamJerseyDataContainer>(
            "RequestGetTeamJerseyOfPlayer", [&](auto c) { R::RequestGetTeamJerseyOfPlayer(row.player, c); });
        EXPECT_EQ(Code(status), row.code);
        EXPECT_EQ(jersey.PrimaryColor, row.color);
    }
    service.Route(test_kit::player_data::GetTeamPath({owner}), Reply{.status = 502});
    // The loop has already read the owner's team, so its cached record has to go before the 502
    // can be met. The player is served again and readable this time, so the 502 can come only from
    // the team's read, not from his own.
    network::cache::registry::CacheManager::ClearAllCaches();
    SignIn(me, 0);
    Served(owned, [&owner](PlayerResponse& p) { p.Owner = owner; });
    const auto [failed, empty] = Ask<team::containers::TeamJerseyDataContainer>(
        "RequestGetTeamJerseyOfPlayer", [&](auto c) { R::RequestGetTeamJerseyOfPlayer(owned, c); });
    EXPECT_EQ(Code(failed), 502);
    EXPECT_EQ(empty, team::containers::TeamJerseyDataContainer());
}

}  // namespace
}  // namespace client_data::player::requests::test
