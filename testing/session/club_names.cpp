/*
 * Prepares a SignInServices double for code that names a club. ServeTeamNameRules puts one set of
 * rules into two configuration documents and routes the profanity check, while ServeTeam routes
 * both the read and the update of a team to replies built by TeamAnswer. The functions keep no
 * state of their own; what they set lives in the double they are given.
 */
#include "testing/session/club_names.h"

#include <memory>
#include <utility>

#include "network/config/platform/public_document.h"
#include "network/config/team/generation.h"
#include "network/config/team/team.h"
#include "network/config/team/team_document.h"
#include "network/core/time/server_time.h"
#include "network/messages/team/team.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"

namespace test_kit::session {

void ServeTeamNameRules(SignInServices& services, const TeamNameRules& rules) {
    auto team = std::make_shared<::Config::TeamConfigResponse>();
    // The limit goes into both documents, here and as NameStringMaxLength below, so code that
    // reads either one meets the same number: with the default rules both hold 12.
    team->Generation->TeamNameMaxCharacters = rules.maxLength;
    services.Config().Answer<::Config::TeamConfig>(team);
    auto values = std::make_shared<::Config::AccountValidationValues>();
    values->NameStringMaxLength = rules.maxLength;
    values->RegexValues->NameStringRegex = rules.forbidden;
    auto document = std::make_shared<::Config::PublicConfigResponse>();
    document->AccountValidation = values;
    document->AccountCreation = std::make_shared<::Config::UserAccountCreation>();
    // The document gets its own copy of the list. With no nationalities in the rules it is an
    // empty list, not a null pointer.
    document->AccountCreation->SelectableTeamNationalities =
        std::make_shared<std::vector<::Enum::Services::Player::Nationality>>(rules.nationalities);
    services.Config().Answer<::Config::PublicConfig>(document);
    AnswerProfanityCheck(services, http::Reply{.body = R"({"c":[{}],"v":null})"});
}

void AnswerProfanityCheck(SignInServices& services, http::Reply reply) {
    services.Cluster().Route(kProfanityCheckPath, std::move(reply));
}

http::Reply TeamAnswer(const std::string& id, const std::string& name, const std::string& uniqueName) {
    namespace T = ::Message::Services::Team;
    auto team = player_data::Team(id, name);
    team->UniqueName = uniqueName;
    // What the record needs to be valid.
    team->Tactics = player_data::Tactics({});
    team->Records = std::make_shared<T::TeamRecords>();
    // This list and the two below are made but left empty, so the fields are present with nothing
    // in them instead of null.
    team->DesiredMatchCards = std::make_shared<std::vector<std::shared_ptr<T::MatchCardDescription>>>();
    team->Trophies = std::make_shared<std::vector<std::shared_ptr<T::TrophyData>>>();
    team->MatchStreak = std::make_shared<std::vector<std::shared_ptr<T::TeamMatchSummary>>>();
    team->Jersey = std::make_shared<T::JerseyData>();
    team->Jersey->Pattern = ::Enum::Services::Team::JerseyPattern::PATTERN_2;
    team->Jersey->PrimaryColor = kTeamEmblemColor;
    team->Jersey->SecondaryColor = kTeamEmblemColor;
    team->Jersey->TertiaryColor = kTeamEmblemColor;
    team->Emblem = std::make_shared<T::EmblemData>();
    team->Emblem->Shape = ::Enum::Services::Team::EmblemShape::SHAPE_3;
    team->Emblem->MainColor = kTeamEmblemColor;
    team->Emblem->BorderColor = kTeamEmblemColor;
    // Read when the reply is built, so the server time a test wants must be in place before this
    // call.
    team->Timestamp = network::core::time::ServerTime::UtcNow();
    return player_data::Answer(std::vector{team});
}

void ServeTeam(SignInServices& services, const std::string& id, const std::string& name,
               const std::string& uniqueName) {
    services.Cluster().Route(player_data::GetTeamPath({id}), TeamAnswer(id, name, uniqueName));
    // The update path holds no id and the reply is fixed: after serving a team named "Foo", an
    // update that sends "Bar" is still answered with "Foo".
    services.Cluster().Route(kUpdateTeamPath, TeamAnswer(id, name, uniqueName));
}

}  // namespace test_kit::session
