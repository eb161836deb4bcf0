#pragma once
// The committed samples of the local service, each read with the project's
// message or configuration class and validated.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "client_data/user/simulator_cluster/preferred_simulator_cluster_response.h"
#include "network/core/message/network_message_content.h"
#include "network/config/league/league_document.h"
#include "network/messages/config/config_service.h"
#include "network/messages/club/club_response.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/team/team_response.h"

namespace tools::local_service {

// "<file>: <what is wrong>".
class SampleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A configuration document as the config service answers it.
struct DocumentSample {
    std::string name;       // "PublicConfig"
    std::string path;       // "/api/config/getconfig/PublicConfig"
    std::string file;       // "config/PublicConfig.json"
    std::shared_ptr<const network::core::message::NetworkMessageContent> content;
    std::string envelope;   // the answer's body
};

struct SampleSet {
    std::shared_ptr<Message::Services::Config::SettingsEnvironmentResponse> environment;
    // A new account's records, each made with the account's id.
    std::shared_ptr<Message::Services::GameAccount::GameAccountResponse> account;
    std::shared_ptr<Message::Services::Team::TeamResponse> team;
    std::shared_ptr<Message::Services::Club::ClubResponse> club;
    // A new account's record; the id and tokens are made for each creation.
    std::shared_ptr<Message::Services::GameAccount::GameAccountTokensResponse> created;
    std::vector<std::shared_ptr<Message::Services::Config::TranslationEntryResponse>> translations;
    std::shared_ptr<Message::Services::Config::DiagnosticsEventResponse> diagnostics;
    std::shared_ptr<client_data::user::PreferredSimulatorClusterResponse> cluster;
    std::vector<DocumentSample> documents;
    // The league document's values, which the leaderboards count by.
    std::shared_ptr<const ::Config::LeagueConfig> leagueConfig;
};

// The files a sample set is read from, relative to its folder, in reading order.
std::vector<std::string> SampleFiles();

// Reads every sample file of `folder`; SampleError at the first that is
// missing, does not read as its class or, except for a configuration
// document (the client does not validate those), fails its validation.
SampleSet LoadSamples(const std::string& folder);

}  // namespace tools::local_service
