#pragma once
// The team, player and club services as the loopback double serves them:
// the paths the routings reach (the auction calls included) and the envelopes of their answers.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/json/serializer.h"
#include "network/core/enums/player.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/player/marketplace.h"
#include "network/messages/team/team_requests.h"
#include "testing/http/service_double.h"
#include "testing/routing/routing_conformance.h"

namespace test_kit::player_data {

inline const std::string GET_TEAM_ALIAS_PATH = "/api/team/getteamalias/";
inline const std::string SET_TEAM_ALIAS_PATH = "/api/team/setteamalias";
inline const std::string GET_PLAYER_NAME_ALIAS_PATH = "/api/player/getplayernamealias";
inline const std::string GET_PLAYER_PATH = "/api/player/getplayer/";
inline const std::string GET_PLAYER_BY_OWNER_PATH = "/api/player/getplayerbyowner/";
inline const std::string CHANGE_FORMATION_PATH = "/api/player/changeformation";
inline const std::string GET_RECRUIT_LIST_PATH = "/api/player/getrecruitableacademyplayerlist";
inline const std::string GET_RECRUIT_LISTS_BY_OWNER_PATH = "/api/player/getrecruitableacademyplayerlistsbyowner/";
inline const std::string DEBUG_RESTORE_PLAYERS_PATH = "/api/player/debugrestoreplayerbyowner/";
inline const std::string GET_TEAM_PATH = "/api/team/getteam/";
inline const std::string GET_PLAYER_LOAN_PATH = "/api/club/getplayerloan/";
inline const std::string GET_PLAYER_LOAN_BY_OWNER_PATH = "/api/club/getplayerloanbyowner/";
inline const std::string GET_CLUB_PATH = "/api/club/getclub/";
inline const std::string GET_GAME_ACCOUNT_PATH = "/api/gameaccount/getgameaccount/";
inline const std::string START_FACILITY_UPGRADE_PATH = "/api/club/startfacilityupgrade";
inline const std::string FINISH_FACILITY_UPGRADE_PATH = "/api/club/finishfacilityupgrade/";
inline const std::string RESET_FACILITY_PATH = "/api/club/resetfacility";
inline const std::string RENAME_ARENA_PATH = "/api/club/renamearena";
inline const std::string PERFORM_TRAINING_PATH = "/api/club/performtraining";
inline const std::string GET_PLAYER_AUCTION_PATH = "/api/club/getplayerauction/";
inline const std::string GET_PLAYER_AUCTION_BY_OWNER_PATH = "/api/club/getplayerauctionbyowner/";
inline const std::string GET_PLAYER_AUCTION_BY_BIDDER_PATH = "/api/club/getplayerauctionbybidder/";
inline const std::string GET_PLAYER_AUCTION_BY_FILTER_PATH = "/api/club/getplayerauctionbyfilter";
inline const std::string PLACE_PLAYER_AUCTION_BID_PATH = "/api/club/placeplayerauctionbid";
inline const std::string BUY_PLAYER_AUCTION_NOW_PATH = "/api/club/buyplayerauctionnow";
inline const std::string GET_SCOUTS_PATH = "/api/player/getscouts/";
inline const std::string GET_SCOUTS_BY_OWNER_PATH = "/api/player/getscoutsbyowner/";
inline const std::string GET_SCOUT_RESULTS_PATH = "/api/player/getscoutresults/";
inline const std::string GET_SCOUT_RESULTS_BY_OWNER_PATH = "/api/player/getscoutresultsbyowner/";
inline const std::string GET_SIGNED_SCOUT_RESULTS_PATH = "/api/player/getsignedscoutresults/";
inline const std::string GET_SIGNED_SCOUT_RESULTS_BY_OWNER_PATH = "/api/player/getsignedscoutresultsbyowner/";
inline const std::string CLAIM_FINISHED_SCOUT_PATH = "/api/player/claimfinishedscout/";
inline const std::string SIGN_SCOUTED_PLAYER_PATH = "/api/player/signscoutedplayer/";

// The alias collection's path for user `id`.
std::string GetTeamAliasPath(const std::string& id);

// `base` followed by the ids joined by commas, as the routings put ids in paths.
std::string IdsPath(const std::string& base, const std::vector<std::string>& ids);
// The player reads of `ids` in one call / of the players of `owner`.
std::string GetPlayerPath(const std::vector<std::string>& ids);
std::string GetPlayerByOwnerPath(const std::string& owner);
// The team reads of `ids` in one call.
std::string GetTeamPath(const std::vector<std::string>& ids);
// The loan reads of `ids` in one call / of the loans of `owner`.
std::string GetPlayerLoanPath(const std::vector<std::string>& ids);
std::string GetPlayerLoanByOwnerPath(const std::string& owner);
// The auction reads of `ids` in one call.
std::string GetPlayerAuctionPath(const std::vector<std::string>& ids);
// The club reads of `ids` in one call; the finish of club `id`'s running upgrade.
std::string GetClubPath(const std::vector<std::string>& ids);
std::string FinishFacilityUpgradePath(const std::string& id);
std::string GetRecruitListsByOwnerPath(const std::vector<std::string>& owners);

// A 200 answer of `records` in order, each as the service writes it.
template <class T>
http::Reply Answer(const std::vector<std::shared_ptr<T>>& records) {
    std::string content = "[";
    for (const auto& record : records) {
        if (content.size() > 1) content += ",";
        content += record ? common::json::Serializer::Serialize(*record) : std::string("null");
    }
    return routing::Envelope(content + "]");
}

// The answer of the alias collection of `id`, its aliases in order (a repeated team id stays repeated).
http::Reply TeamAliasAnswer(std::optional<std::string> id,
                                   std::vector<std::shared_ptr<::Message::Services::Team::TeamAlias>> aliases);

// The answer of a name-alias request: `aliases` in order (absent ones as null).
http::Reply NameAliasAnswer(std::vector<std::optional<std::string>> aliases,
                                   ::Enum::Services::Player::Nationality nationality = {},
                                   ::Enum::Services::Player::PlayerNameType nameType = {});

// Serves the game account of user `id` holding `coins`, as the affordability
// checks read it.
void ServeCoins(http::ServiceDouble& service, const std::string& id, std::int64_t coins);

}  // namespace test_kit::player_data
