#pragma once
// What the alias tests share: the collection of user "u1" over the loopback
// team and player services, and short texts of names and nationalities.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/team/aliases/team_alias_collection_data.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_fixture.h"
#include "testing/player_data/service_texts.h"

namespace client_data::team::aliases::test {

using Nationality = PlayerNationality;
using Names = TeamAliasCollectionData::PlayerNames;
using test_kit::player_data::Alias;
using test_kit::player_data::GET_PLAYER_NAME_ALIAS_PATH;
using test_kit::player_data::GetTeamAliasPath;
using test_kit::player_data::NameAliasAnswer;
using test_kit::player_data::TeamAliasAnswer;
using Aliases = std::vector<std::shared_ptr<TeamAliasCollectionData::TeamAlias>>;

inline const std::string ALIAS_PATH = GetTeamAliasPath("u1");

inline std::string Text(const std::optional<std::string>& text) { return text ? *text : "-"; }
inline std::string Text(Nationality nationality) {
    switch (nationality) {
        case Nationality::ENGLAND: return "ENGLAND";
        case Nationality::SCOTLAND: return "SCOTLAND";
        case Nationality::FRANCE: return "FRANCE";
        case Nationality::GERMANY: return "GERMANY";
        default: return std::to_string(static_cast<int>(nationality));
    }
}
// "<first> <last> <nationality>", "-" for an absent name.
inline std::string Text(const Names& names) {
    return Text(names.firstName) + " " + Text(names.lastName) + " " + Text(names.nationality);
}
template <class T>
std::string PlayerText(const T& player) {
    return Text(player.FirstName) + " " + Text(player.LastName) + " " + Text(player.Nationality);
}
inline std::vector<std::string> Texts(const std::vector<Names>& players) {
    std::vector<std::string> texts;
    for (const Names& names : players) texts.push_back(Text(names));
    return texts;
}

class AliasTest : public test_kit::player_data::ServiceTest {
protected:
    // The collection of "u1", whose fetch answers `aliases`.
    std::shared_ptr<TeamAliasCollectionData> Collection(Aliases aliases) {
        service.Route(ALIAS_PATH, TeamAliasAnswer("u1", std::move(aliases)));
        return std::make_shared<TeamAliasCollectionData>("u1");
    }
};

}  // namespace client_data::team::aliases::test
