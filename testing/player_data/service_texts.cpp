/*
 * Composes the request paths and the JSON replies that tests register on the service double. Paths
 * are a fixed prefix plus one id, or plus several ids through IdsPath. Replies start as message
 * objects that Answer turns into a JSON array inside the routing envelope, so even a single record
 * travels as a list of one.
 */
#include "testing/player_data/service_texts.h"

namespace test_kit::player_data {

std::string GetTeamAliasPath(const std::string& id) {
    return GET_TEAM_ALIAS_PATH + id;
}

std::string IdsPath(const std::string& base, const std::vector<std::string>& ids) {
    std::string path = base;
    // The comma goes before every id but the first: "a" and "b" give "<base>a,b". An empty list
    // gives the bare base.
    for (std::size_t i = 0; i < ids.size(); ++i) path += (i == 0 ? "" : ",") + ids[i];
    return path;
}

std::string GetPlayerPath(const std::vector<std::string>& ids) {
    return IdsPath(GET_PLAYER_PATH, ids);
}

std::string GetPlayerByOwnerPath(const std::string& owner) {
    return GET_PLAYER_BY_OWNER_PATH + owner;
}

std::string GetTeamPath(const std::vector<std::string>& ids) {
    return IdsPath(GET_TEAM_PATH, ids);
}

std::string GetPlayerLoanPath(const std::vector<std::string>& ids) {
    return IdsPath(GET_PLAYER_LOAN_PATH, ids);
}

std::string GetPlayerLoanByOwnerPath(const std::string& owner) {
    return GET_PLAYER_LOAN_BY_OWNER_PATH + owner;
}

std::string GetPlayerAuctionPath(const std::vector<std::string>& ids) {
    return IdsPath(GET_PLAYER_AUCTION_PATH, ids);
}

std::string GetClubPath(const std::vector<std::string>& ids) {
    return IdsPath(GET_CLUB_PATH, ids);
}

std::string FinishFacilityUpgradePath(const std::string& id) {
    return FINISH_FACILITY_UPGRADE_PATH + id;
}

std::string GetRecruitListsByOwnerPath(const std::vector<std::string>& owners) {
    return IdsPath(GET_RECRUIT_LISTS_BY_OWNER_PATH, owners);
}

http::Reply TeamAliasAnswer(
    std::optional<std::string> id,
    std::vector<std::shared_ptr<::Message::Services::Team::TeamAlias>> aliases) {
    auto answer = std::make_shared<::Message::Services::Team::TeamAliasCollectionResponse>();
    // An absent id stays absent in the record and does not turn into an empty string.
    answer->Identifier = std::move(id);
    answer->Aliases =
        std::make_shared<std::vector<std::shared_ptr<::Message::Services::Team::TeamAlias>>>(
            std::move(aliases));
    // The vector's element type is deduced from `answer`, which in turn picks the message type
    // Answer serializes.
    return Answer(std::vector{answer});
}

http::Reply NameAliasAnswer(std::vector<std::optional<std::string>> aliases,
                            ::Enum::Services::Player::Nationality nationality,
                            ::Enum::Services::Player::PlayerNameType nameType) {
    auto answer = std::make_shared<::Message::Services::Player::PlayerNameAliasResponse>();
    answer->Nationality = nationality;
    answer->NameType = nameType;
    // Absent aliases keep their place in the list, so positions still match those the caller
    // passed.
    answer->Aliases = std::make_shared<std::vector<std::optional<std::string>>>(std::move(aliases));
    return Answer(std::vector{answer});
}

// The reply is serialized at the time of the call, so a changed balance needs another call with
// the new `coins`. Only the path asking for this one id is routed.
void ServeCoins(http::ServiceDouble& service, const std::string& id, std::int64_t coins) {
    auto account = std::make_shared<::Message::Services::GameAccount::GameAccountResponse>();
    account->Identifier = id;
    account->Coins = coins;
    service.Route(GET_GAME_ACCOUNT_PATH + id, Answer(std::vector{account}));
}

}  // namespace test_kit::player_data
