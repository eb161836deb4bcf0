/*
 * Puts the process-wide state that social tests share into a known condition before a test and
 * takes it down again afterwards. The configuration documents are cleared on construction and
 * destruction, outside SetUp and TearDown. TearDown works in stages: it waits for open requests,
 * drains the workers, clears the caches, and then unhooks and empties the record maps. The base
 * fixture is set up first and torn down last, so its parts are there for all of these steps.
 */
#include "testing/social/social_fixture.h"

#include <optional>

#include "client_data/account/cache/account_manager.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/social/groups/social_league_manager.h"
#include "client_data/social/manager/social_manager.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/league/league_document.h"
#include "network/config/social/social_document.h"
#include "network/core/time/server_time.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/league_config.h"

namespace test_kit::social {

namespace {

using ::client_data::social::groups::SocialLeagueManager;

void ClearDocuments() {
    ::Config::SocialConfig::Clear();
    ::Config::ChallengeConfig::Clear();
    ::Config::LeagueConfig::Clear();
}

}  // namespace

SocialTest::SocialTest() { ClearDocuments(); }

SocialTest::~SocialTest() { ClearDocuments(); }

void SocialTest::SetUp() {
    ServiceTest::SetUp();
    // The loop starts at 10:00 UTC and the offset is three hours, so the server clock starts at
    // 13:00. Code that mixes up the two clocks is then visibly wrong.
    network::core::time::ServerTime::SetServerOffset(SERVER_OFFSET);
    ::client_data::translation::TranslationSettings::SetCurrentLanguage(::Enum::Shared::TranslationLanguage::ENGLISH);
    // Team records read the season's end for their validity.
    player_data::AnswerSeasons(config, {kStart});
}

void SocialTest::TearDown() {
    // What the test left on its way (validity reads of stored records) ends
    // before the loop and the configuration service go.
    EXPECT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 0 && config.Service().InFlight() == 0; }));
    // Replies that have just arrived may have left work for the workers, which has to run while
    // the maps are still filled.
    Settle();
    network::cache::registry::CacheManager::ClearAllCaches();
    auto& finishes = ::client_data::match::finish::MatchFinishManager::Instance();
    // The maps are walked to find the listeners, so this must come before they are emptied below.
    for (const auto& group : SocialLeagueManager::Groups()->GetAll()) finishes.RemoveListener(group);
    for (const auto& team : ::client_data::team::data::TeamManager::Teams()->GetAll()) finishes.RemoveListener(team);
    player_data::EmptyMap(SocialLeagueManager::Groups());
    player_data::EmptyMap(SocialLeagueManager::Users());
    player_data::EmptyMap(::client_data::social::manager::SocialManager::Friends());
    player_data::EmptyMap(::client_data::social::manager::SocialManager::Chats());
    player_data::EmptyMap(::client_data::team::data::TeamManager::Teams());
    player_data::EmptyMap(::client_data::player::data::PlayerManager::Players());
    player_data::EmptyMap(::client_data::account::AccountManager::Accounts());
    SocialLeagueManager::SetVisitedGroupId(std::nullopt);
    ::client_data::callbacks::MyIdentifier::Clear();
    ::client_data::translation::TranslationSettings::SetCurrentLanguage(::Enum::Shared::TranslationLanguage::NONE);
    network::core::time::ServerTime::SetServerOffset(platform::time::TimeSpan::Zero());
    ServiceTest::TearDown();
}

// With code 404, for example, the reply carries the header "KLD-Status: 404" and an envelope whose
// list "c" is empty.
void SocialTest::Refuse(const std::string& path, int code) {
    service.Route(path, http::Reply{.headers = {{"KLD-Status", std::to_string(code)}}, .body = R"({"c":[]})"});
}

}  // namespace test_kit::social
