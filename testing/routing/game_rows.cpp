// The conformance rows of the player, team, match and match-statistics services.

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/core/messages/shared.h"
#include "network/messages/player/creation.h"
#include "testing/routing/conformance_rows.h"
#include "testing/routing/row_vocabulary.h"

namespace test_kit::routing {
using namespace rows;

namespace {

namespace P = ::Message::Services::Player;

std::shared_ptr<P::RenewPlayerRequest> Renew(std::string player) {
    return Made<P::RenewPlayerRequest>([&](auto& m) {
        m.Identifier = std::move(player);
        m.DurationSeasons = 2;
    });
}

std::shared_ptr<P::PlayerScoutCreateRequest> Scout(std::string owner) {
    return Made<P::PlayerScoutCreateRequest>([&](auto& m) {
        m.Owner = std::move(owner);
        m.Region = Made<P::NationalityRegionSettings>([](auto& r) { r.Identifier = "north"; });
        m.PlayingPositions = std::make_shared<std::vector<::Enum::Services::Player::SidedPlayingPosition>>(
            1, ::Enum::Services::Player::SidedPlayingPosition::CENTER_FORWARD);
    });
}

}  // namespace

std::vector<ConformanceRow<services::PlayerRouting>> PlayerRoutingRows(const SampleIds& ids) {
    using R = services::PlayerRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto player = ClassOf<P::PlayerResponse>();
    const auto list = ClassOf<P::RecruitableAcademyPlayerListResponse>();
    const std::vector<Code> contract = {Code::InsufficientCash, Code::InsufficientCoins};
    return {
        // player records
        {"GetPlayer", call([ids](const R& r) { return r.GetPlayer(ids.List({"a", "b"}), true); }), "GET",
         "/api/player/getplayer/" + ids.Path({"a", "b"}) + "?includeseasonrecords=true", none, B, ResultKind::Many, {},
         true, true, true, nullptr, player},
        {"GetPlayerByOwner", call([ids](const R& r) { return r.GetPlayerByOwner(ids.One("o1"), true, true); }), "GET",
         "/api/player/getplayerbyowner/" + ids.Path("o1") + "?includeseasonrecords=true&nomodifications=true", none, B,
         ResultKind::Many, {}, true, true, true, nullptr, player},
        {"GetPlayerNameAlias", call([](const R& r) { return r.GetPlayerNameAlias(Made<P::PlayerNameAliasRequest>()); }),
         "POST", "/api/player/getplayernamealias", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<P::PlayerNameAliasRequest>(), ClassOf<P::PlayerNameAliasResponse>()},
        {"ConvertPlayerToExternal", call([ids](const R& r) { return r.ConvertPlayerToExternal(ids("p1")); }), "POST",
         "/api/player/convertplayertoexternal/" + ids.Path("p1"), none, B, ResultKind::One, {}, true, true, true,
         nullptr, player},
        {"GetMarketplacePlayers", call([](const R& r) { return r.GetMarketplacePlayers(); }), "GET",
         "/api/player/getmarketplaceplayers", none, TokenKind::None, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<P::PlayerMarketplace>()},
        {"ChangeFormation", call([](const R& r) { return r.ChangeFormation(Made<P::PlayerFormationChangeRequest>()); }),
         "PATCH", "/api/player/changeformation", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<P::PlayerFormationChangeRequest>(), player},
        {"RespecPlayingPosition", call([ids](const R& r) { return r.RespecPlayingPosition(ids("p1")); }), "POST",
         "/api/player/respecplayingposition/" + ids.Path("p1"), none, B, ResultKind::One, {}, true, true, true, nullptr,
         player},
        {"AddMatchesExternalPlayer", call([ids](const R& r) { return r.AddMatchesExternalPlayer(ids("p1")); }), "POST",
         "/api/player/addmatchesexternalplayer/" + ids.Path("p1"), none, B, ResultKind::One, contract, true, true, true,
         nullptr, player},
        {"GetSeasonRecordsLeaderboard",
         call([](const R& r) { return r.GetSeasonRecordsLeaderboard(Made<P::SeasonRecordsLeaderboardRequest>()); }),
         "POST", "/api/player/getseasonrecordsleaderboard", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<P::SeasonRecordsLeaderboardRequest>(), player},
        {"DebugRestorePlayerByOwner", call([ids](const R& r) { return r.DebugRestorePlayerByOwner(ids("o1")); }),
         "POST", "/api/player/debugrestoreplayerbyowner/" + ids.Path("o1"), none, B, ResultKind::Many, {}, true, true,
         true, nullptr, player},
        // contracts, academy and analysis
        {"ReleasePlayerContract", call([ids](const R& r) { return r.ReleasePlayerContract(ids("p1")); }), "POST",
         "/api/player/releaseplayercontract/" + ids.Path("p1"), none, B, ResultKind::Status, contract},
        {"ReleasePlayerContracts",
         call([ids](const R& r) {
             return r.ReleasePlayerContracts(std::make_shared<std::list<std::string>>(std::list<std::string>{ids("p1"), ids("p2")}));
         }),
         "POST", "/api/player/releaseplayercontracts/" + ids.Path({"p1", "p2"}), none, B, ResultKind::Status, contract},
        {"RenewPlayerContract", call([ids](const R& r) { return r.RenewPlayerContract(Renew(ids("p1"))); }), "POST",
         "/api/player/renewplayercontract", 1, B, ResultKind::One, contract, true, true, true,
         ClassOf<P::RenewPlayerRequest>(), player},
        {"RenewPlayerContracts",
         call([ids](const R& r) {
             auto requests = std::make_shared<std::vector<std::shared_ptr<P::RenewPlayerRequest>>>();
             requests->push_back(Renew(ids("p1")));
             requests->push_back(Renew(ids("p2")));
             return r.RenewPlayerContracts(requests);
         }),
         "POST", "/api/player/renewplayercontracts", 2, B, ResultKind::Many, contract, true, true, true,
         ClassOf<P::RenewPlayerRequest>(), player},
        {"GetRecruitableAcademyPlayerListsByOwner",
         call([ids](const R& r) { return r.GetRecruitableAcademyPlayerListsByOwner(ids.List({"o1", "o2"})); }), "POST",
         "/api/player/getrecruitableacademyplayerlistsbyowner/" + ids.Path({"o1", "o2"}), none, B, ResultKind::Many, {},
         true, true, true, nullptr, list},
        {"GetRecruitableAcademyPlayerList",
         call([ids](const R& r) {
             return r.GetRecruitableAcademyPlayerList(Made<P::RecruitableAcademyPlayerListRequest>([&](auto& m) {
                 m.Identifier = ids("o1");
                 m.ListIndex = 1;
             }));
         }),
         "POST", "/api/player/getrecruitableacademyplayerlist", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<P::RecruitableAcademyPlayerListRequest>(), list},
        {"SignAcademyRecruitPlayer",
         call([ids](const R& r) {
             return r.SignAcademyRecruitPlayer(Made<P::AcademyRecruitSignRequest>([&](auto& m) {
                 m.Identifier = ids("o1");
                 m.Player = ids("recruit");
             }));
         }),
         "POST", "/api/player/signacademyrecruitplayer", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<P::AcademyRecruitSignRequest>(), player},
        {"AnalysePlayer", call([ids](const R& r) { return r.AnalysePlayer(ids("p1")); }), "POST",
         "/api/player/analyseplayer/" + ids.Path("p1"), none, B, ResultKind::One, {}, true, true, true, nullptr, player},
        {"FinishAnalysePlayer", call([ids](const R& r) { return r.FinishAnalysePlayer(ids("p1")); }), "POST",
         "/api/player/finishanalyseplayer/" + ids.Path("p1"), none, B, ResultKind::One, {}, true, true, true, nullptr,
         player},
        {"CancelAnalysePlayer", call([ids](const R& r) { return r.CancelAnalysePlayer(ids("p1")); }), "POST",
         "/api/player/cancelanalyseplayer/" + ids.Path("p1"), none, B, ResultKind::One, {}, true, true, true, nullptr,
         player},
        {"ClaimAnalysisProgress", call([ids](const R& r) { return r.ClaimAnalysisProgress(ids("p1")); }), "POST",
         "/api/player/claimanalysisprogress/" + ids.Path("p1"), none, B, ResultKind::One, {}, true, true, true, nullptr,
         player},
        {"ClaimSpecialAbility",
         call([ids](const R& r) {
             return r.ClaimSpecialAbility(Made<P::SpecialAbilitySlotRequest>([&](auto& m) {
                 m.Identifier = ids("p1");
                 m.SlotIndex = 2;
             }));
         }),
         "POST", "/api/player/claimspecialability", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<P::SpecialAbilitySlotRequest>(), player},
        // scouting
        {"GetScouts", call([ids](const R& r) { return r.GetScouts(ids.List({"s1", "s2"})); }), "GET",
         "/api/player/getscouts/" + ids.Path({"s1", "s2"}), none, B, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<P::PlayerScoutResponse>()},
        {"GetScoutsByOwner", call([ids](const R& r) { return r.GetScoutsByOwner(ids("o1")); }), "GET",
         "/api/player/getscoutsbyowner/" + ids.Path("o1"), none, B, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<P::PlayerScoutResponse>()},
        {"GetScoutResults", call([ids](const R& r) { return r.GetScoutResults(ids.One("r1")); }), "GET",
         "/api/player/getscoutresults/" + ids.Path("r1"), none, B, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<P::ScoutablePlayerResponse>()},
        {"GetScoutResultsByOwner", call([ids](const R& r) { return r.GetScoutResultsByOwner(ids("o1")); }), "GET",
         "/api/player/getscoutresultsbyowner/" + ids.Path("o1"), none, B, ResultKind::Many, {}, true, true, true,
         nullptr, ClassOf<P::ScoutablePlayerResponse>()},
        {"GetSignedScoutResults", call([ids](const R& r) { return r.GetSignedScoutResults(ids.List({"g1"})); }), "GET",
         "/api/player/getsignedscoutresults/" + ids.Path("g1"), none, B, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<P::SignedScoutResultResponse>()},
        {"GetSignedScoutResultsByOwner", call([ids](const R& r) { return r.GetSignedScoutResultsByOwner(ids("o1")); }),
         "GET", "/api/player/getsignedscoutresultsbyowner/" + ids.Path("o1"), none, B, ResultKind::Many, {}, true, true,
         true, nullptr, ClassOf<P::SignedScoutResultResponse>()},
        {"SendScout", call([ids](const R& r) { return r.SendScout(Scout(ids("team"))); }), "POST",
         "/api/player/sendscout", 1, B, ResultKind::Many, {}, true, true, true, ClassOf<P::PlayerScoutCreateRequest>(),
         ClassOf<P::PlayerScoutResponse>()},
        // 604 is a success: it keeps the scout.
        {"FinishScout", call([ids](const R& r) { return r.FinishScout(ids("s1")); }), "POST",
         "/api/player/finishscout/" + ids.Path("s1"), none, B, ResultKind::One,
         {Code::NoChange, Code::InsufficientCoins}, true, true, true, nullptr, ClassOf<P::PlayerScoutResponse>()},
        {"ClaimFinishedScout", call([ids](const R& r) { return r.ClaimFinishedScout(ids("s1")); }), "POST",
         "/api/player/claimfinishedscout/" + ids.Path("s1"), none, B, ResultKind::One, {Code::NoEffect}, true, true,
         true, nullptr, ClassOf<P::ScoutablePlayerResponse>()},
        {"SignScoutedPlayer", call([ids](const R& r) { return r.SignScoutedPlayer(ids("r1")); }), "POST",
         "/api/player/signscoutedplayer/" + ids.Path("r1"), none, B, ResultKind::One, {}, true, true, true, nullptr,
         player},
    };
}

std::vector<ConformanceRow<services::TeamRouting>> TeamRoutingRows(const SampleIds& ids) {
    namespace T = ::Message::Services::Team;
    using R = services::TeamRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto team = ClassOf<T::TeamResponse>();
    const auto alias = ClassOf<T::TeamAliasCollectionResponse>();
    // Names and search texts are no ids.
    return {
        {"SetMatchCardSelection",
         call([](const R& r) { return r.SetMatchCardSelection(std::make_shared<T::MatchCardSelectionSetRequest>()); }),
         "POST", "/api/team/setmatchcardselection", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<T::MatchCardSelectionSetRequest>(), team},
        {"GetTeam", call([ids](const R& r) { return r.GetTeam(ids.List({"a", "b"}), true); }), "GET",
         "/api/team/getteam/" + ids.Path({"a", "b"}) + "?nomodifications=true", none, B, ResultKind::Many,
         {Code::NotFound}, true, true, true, nullptr, team},
        {"UpdateTeam",
         call([](const R& r) {
             auto requests = std::make_shared<std::list<std::shared_ptr<T::TeamUpdateRequest>>>();
             requests->push_back(std::make_shared<T::TeamUpdateRequest>());
             requests->push_back(std::make_shared<T::TeamUpdateRequest>());
             return r.UpdateTeam(requests);
         }),
         "PATCH", "/api/team/updateteam", 2, B, ResultKind::Many, {Code::Forbidden}, true, true, true,
         ClassOf<T::TeamUpdateRequest>(), team},
        {"SetCurrentTactics",
         call([](const R& r) { return r.SetCurrentTactics(std::make_shared<T::SetTeamTacticsRequest>()); }), "POST",
         "/api/team/setcurrenttactics", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<T::SetTeamTacticsRequest>(), team},
        {"GetTeamByName", call([](const R& r) { return r.GetTeamByName("FC Nord"); }), "GET",
         "/api/team/getteambyname/FC%20Nord", none, B, ResultKind::One, {Code::NotFound}, true, true, true, nullptr,
         team},
        {"UniqueNameVacant", call([](const R& r) { return r.UniqueNameVacant("fc-nord"); }), "GET",
         "/api/team/uniquenamevacant/fc-nord", none, B, ResultKind::Status, {Code::NotFound}},
        {"SearchTeamByName", call([](const R& r) { return r.SearchTeamByName("nord", 11); }), "GET",
         "/api/team/searchteambyname/nord?maxcount=11", none, B, ResultKind::Many, {}, true, true, true, nullptr, team},
        // 604 is a success code in the list.
        {"ClaimAverageSkillUp", call([ids](const R& r) { return r.ClaimAverageSkillUp(ids("t1"), 57); }), "POST",
         "/api/team/claimaverageskillup/" + ids.Path("t1") + "?averageskill=57", none, B, ResultKind::One,
         {Code::NoChange, Code::Forbidden}, true, true, true, nullptr, team},
        {"AutoPickTeamFormation", call([ids](const R& r) { return r.AutoPickTeamFormation(ids("t1")); }), "POST",
         "/api/team/autopickteamformation/" + ids.Path("t1"), none, B, ResultKind::Many, {}, true, true, true, nullptr,
         ClassOf<P::PlayerResponse>()},
        {"GetTeamAlias", call([ids](const R& r) { return r.GetTeamAlias(ids.One("u1")); }), "GET",
         "/api/team/getteamalias/" + ids.Path("u1"), none, B, ResultKind::Many, {Code::NotFound}, true, true, true,
         nullptr, alias},
        {"SetTeamAlias", call([](const R& r) { return r.SetTeamAlias(std::make_shared<T::TeamAliasSetRequest>()); }),
         "POST", "/api/team/setteamalias", 1, B, ResultKind::One, {}, true, true, true, ClassOf<T::TeamAliasSetRequest>(),
         alias},
        {"DebugLoginWithTeamName", call([](const R& r) { return r.DebugLoginWithTeamName("Dev Team"); }), "GET",
         "/api/team/debugloginwithteamname/Dev%20Team", none, TokenKind::None, ResultKind::One, {}, true, false, true,
         nullptr, ClassOf<::Message::Shared::TokenResponse>()},
    };
}

std::vector<ConformanceRow<services::MatchRouting>> MatchRoutingRows(const SampleIds& ids) {
    namespace M = ::Message::Services::Match;
    using R = services::MatchRouting;
    using Summaries = std::vector<std::shared_ptr<M::SeasonMatchesRequest>>;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto match = ClassOf<M::MatchResponse>();
    const auto summary = ClassOf<M::SeasonSummaryResponse>();
    const auto season = ClassOf<M::SeasonMatchesRequest>();
    return {
        {"GetMatch", call([ids](const R& r) { return r.GetMatch(ids.List({"m1", "m 2"})); }), "GET",
         "/api/match/getmatch/" + ids.Path({"m1", "m 2"}), none, B, ResultKind::Many, {}, true, true, true, nullptr,
         match},
        // A POST whose ids travel in the path only.
        {"ForceStartMatch", call([ids](const R& r) { return r.ForceStartMatch(ids.One("m1")); }), "POST",
         "/api/match/forcestartmatch/" + ids.Path("m1"), none, B, ResultKind::Many, {Code::Forbidden}, true, true,
         true, nullptr, match},
        {"GetMatchHistory", call([](const R& r) { return r.GetMatchHistory(std::make_shared<M::MatchHistoryRequest>()); }),
         "POST", "/api/match/getmatchhistory", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<M::MatchHistoryRequest>(), match},
        {"GetLatestFinishedLeagueMatch", call([ids](const R& r) { return r.GetLatestFinishedLeagueMatch(ids("u1")); }),
         "GET", "/api/match/getlatestfinishedleaguematch/" + ids.Path("u1"), none, B, ResultKind::One,
         {Code::NotFound}, true, true, true, nullptr, match},
        {"GetSeasonMatches",
         call([](const R& r) { return r.GetSeasonMatches(std::make_shared<M::SeasonMatchesRequest>()); }), "POST",
         "/api/match/getseasonmatches", 1, B, ResultKind::Many, {}, true, true, true, season, match},
        {"GetUnfinishedMatches", call([ids](const R& r) { return r.GetUnfinishedMatches(ids("o1")); }), "GET",
         "/api/match/getunfinishedmatches/" + ids.Path("o1"), none, B, ResultKind::Many, {Code::NotFound}, true, true,
         true, nullptr, match},
        {"StartOpponentAnalysis",
         call([](const R& r) { return r.StartOpponentAnalysis(std::make_shared<M::OpponentAnalysisStartRequest>()); }),
         "POST", "/api/match/startopponentanalysis", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<M::OpponentAnalysisStartRequest>(), match},
        {"FinishOpponentAnalysis",
         call([](const R& r) { return r.FinishOpponentAnalysis(std::make_shared<M::OpponentAnalysisFinishRequest>()); }),
         "POST", "/api/match/finishopponentanalysis", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<M::OpponentAnalysisFinishRequest>(), match},
        {"ClaimOpponentAnalysis",
         call([](const R& r) { return r.ClaimOpponentAnalysis(std::make_shared<M::OpponentAnalysisClaimRequest>()); }),
         "POST", "/api/match/claimopponentanalysis", 1, B, ResultKind::One, {}, true, true, true,
         ClassOf<M::OpponentAnalysisClaimRequest>(), match},
        {"GetSeasonSummary",
         call([](const R& r) {
             return r.GetSeasonSummary(std::make_shared<Summaries>(
                 Summaries{std::make_shared<M::SeasonMatchesRequest>(), std::make_shared<M::SeasonMatchesRequest>()}));
         }),
         "POST", "/api/match/getseasonsummary", 2, B, ResultKind::Many, {Code::NotFound}, true, true, true, season,
         summary},
        {"GetSeasonSummaryByUser", call([ids](const R& r) { return r.GetSeasonSummaryByUser(ids("u1")); }), "GET",
         "/api/match/getseasonsummarybyuser/" + ids.Path("u1"), none, B, ResultKind::Many, {}, true, true, true, nullptr,
         summary},
    };
}

std::vector<ConformanceRow<services::MatchStatisticsRouting>> MatchStatisticsRoutingRows(const SampleIds& ids) {
    using R = services::MatchStatisticsRouting;
    return {
        {"GetStatMatch", Invoke<R>([ids](const R& r) { return r.GetStatMatch(ids.List({"a", "b"})); }), "GET",
         "/api/matchstatistics/getstatmatch/" + ids.Path({"a", "b"}), none, B, ResultKind::Many, {}, true, true, true,
         nullptr, ClassOf<::Message::Services::MatchStatistics::StatMatchResponse>()},
    };
}

}  // namespace test_kit::routing
