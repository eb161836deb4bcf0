// The bodies of the team request fixture, compiled once for the test
// program rather than in each of its test files.

#include "client_data/team/requests/team_requests_fixture.h"

namespace client_data::team::requests::test {

TeamRequestTest::TeamRequestTest() = default;
TeamRequestTest::~TeamRequestTest() = default;

void TeamRequestTest::SetUp() {
    TeamRecordTest::SetUp();
    ClearDocuments();
    callbacks::MyIdentifier::Set(Id("me"));
    loop.emplace();
}

void TeamRequestTest::TearDown() {
    loop.reset();
    callbacks::MyIdentifier::Clear();
    inventory::InventoryManager::MyInventory(nullptr);
    ClearDocuments();
    TeamRecordTest::TearDown();
}

void TeamRequestTest::ClearDocuments() {
    ::Config::TeamConfig::Clear();
    ::Config::PlayerConfig::Clear();
    ::Config::PublicConfig::Clear();
    test_kit::player_data::ClearTranslationMap();
}

void TeamRequestTest::AnswerTeamConfig() {
    auto team = std::make_shared<::Config::TeamConfigResponse>();
    team->PlayersPerTeam = std::make_shared<::Config::ConfigMinMaxUInt>();
    team->PlayersPerTeam->Min = 2;
    team->PlayersPerTeam->Max = 20;
    team->Generation->TeamNameMaxCharacters = 12;
    team->Trophy = std::make_shared<::Config::TrophyValues>();
    team->Trophy->PromotionTrophyPrefix = "promo";
    auto cup = std::make_shared<::Config::Trophy>();
    cup->Identifier = "cup";
    cup->ColorPrimary = "#aa0000";
    team->Trophy->Trophies = std::make_shared<std::vector<std::shared_ptr<::Config::Trophy>>>(1, cup);
    config.Answer<::Config::TeamConfig>(team);
    auto values = std::make_shared<::Config::AccountValidationValues>();
    values->NameStringMaxLength = 12;
    values->RegexValues->NameStringRegex = "bad";
    auto publicResponse = std::make_shared<::Config::PublicConfigResponse>();
    publicResponse->AccountValidation = values;
    config.Answer<::Config::PublicConfig>(publicResponse);
    service.Route(PROFANITY_PATH, Reply{.body = R"({"c":[{}],"v":null})"});
}

void TeamRequestTest::ServeMyTeam(const std::function<void(data::TeamResponse&)>& shape) {
    auto team = TeamRecord("me");
    if (shape) shape(*team);
    service.Route(test_kit::player_data::GetTeamPath({Id("me")}), Answer(std::vector{team}));
}

}  // namespace client_data::team::requests::test
