/*
 * Loads the sample JSON files of a folder into one SampleSet and stops at the first file that
 * cannot be used, with an error that names it. Messages such as the account, team and club are
 * parsed and validated, while configuration documents are parsed and also wrapped in the network
 * envelope under which they are served. One type list, SessionDocuments, drives both the loading
 * of the documents and the list of expected files, so the two cannot drift apart.
 */
#include "tools/local_service/samples.h"

#include <exception>
#include <fstream>
#include <sstream>
#include <utility>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/config/card/card_document.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/club/club_document.h"
#include "network/config/economy/pack_document.h"
#include "network/config/economy/shop_document.h"
#include "network/config/economy/ticket_document.h"
#include "network/config/league/leaderboard_document.h"
#include "network/config/league/league_document.h"
#include "network/config/match/match_document.h"
#include "network/config/match/match_maker_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/client_document.h"
#include "network/config/platform/inbox_document.h"
#include "network/config/platform/public_document.h"
#include "network/config/platform/translation_document.h"
#include "network/config/match/match_statistics_document.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/config/platform/debug_document.h"
#include "network/config/platform/email_push_document.h"
#include "network/config/platform/misc_document.h"
#include "network/config/platform/service_document.h"
#include "network/config/economy/promo_code_document.h"
#include "network/config/player/player_document.h"
#include "network/config/simulator/simulator_document.h"
#include "network/config/transfer/transfer_document.h"
#include "network/config/region/region_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/social/social_document.h"
#include "network/config/team/team_document.h"
#include "network/core/message/network_message.h"
#include "network/routing/services/config_routing.h"
#include "network/routing/services/vkd_account_routing.h"

namespace tools::local_service {
namespace {

using common::json::Deserializer;
using common::json::Serializer;
using network::core::message::NetworkMessageContent;

constexpr const char* kEnvironment = "settings_environment.json";
constexpr const char* kAccount = "game_account.json";
constexpr const char* kCreated = "created_game_account.json";
constexpr const char* kTeam = "team.json";
constexpr const char* kClub = "club.json";
constexpr const char* kTranslations = "translation_entries.json";
constexpr const char* kDiagnostics = "diagnostics_event.json";
constexpr const char* kCluster = "simulator_cluster.json";

std::string ReadFile(const std::string& folder, const std::string& file) {
    // Binary mode keeps the bytes as they are, without newline conversion on platforms that do it.
    std::ifstream in(folder + "/" + file, std::ios::binary);
    if (!in) throw SampleError(file + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// `read` raises what makes the sample unusable; the error names the file.
template <class F>
auto Read(const std::string& folder, const std::string& file, F read) {
    // Read outside the try block, because ReadFile already puts the file name in its error and the
    // handlers below would add it a second time.
    const std::string text = ReadFile(folder, file);
    try {
        // The text lives only until this function returns, so what `read` hands back must not keep
        // a view into it.
        return read(text);
    } catch (const SampleError& error) {
        throw SampleError(file + ": " + error.what());
    } catch (const std::exception& error) {
        throw SampleError(file + ": " + error.what());
    }
}

// Turns a null or invalid message into a SampleError without a file name; Read adds the name when
// the error passes through it. The null test comes first because Validate is called through the
// pointer.
void Check(const NetworkMessageContent* content) {
    if (content == nullptr) throw SampleError("holds no object");
    std::string errors;
    if (!content->Validate(errors)) throw SampleError("does not validate: " + errors);
}

// Each instance is passed to Read as its callback, so plain messages need no lambda of their own.
template <class T>
std::shared_ptr<T> ReadContent(std::string_view text) {
    auto content = Deserializer::Deserialize<T>(text);
    Check(content.get());
    return content;
}

// A document named `club` is looked for at config/club.json inside the sample folder.
std::string FileOf(std::string_view document) { return "config/" + std::string(document) + ".json"; }

// Everything that differs between documents comes from the static members of D, so a new document
// needs an entry in the list below and a file, but no code here.
template <class D>
DocumentSample Document(const std::string& folder) {
    DocumentSample sample;
    sample.name = std::string(D::DOCUMENT_NAME);
    sample.file = FileOf(sample.name);
    // The framework appends the document's path to its service's route.
    const std::string_view route = D::SERVICE == network::config::framework::ConfigService::VKDAccount
                                       ? network::routing::VKDAccountRouting::kRoute
                                       : network::routing::ConfigRouting::kRoute;
    // The route gets its leading slash here, but nothing is put between it and D::PATH, so the
    // path has to bring its own separator.
    sample.path = "/" + std::string(route) + std::string(D::PATH);
    // Only parsing is required here: unlike the messages read through ReadContent, a document is
    // not passed to Check.
    auto content = Read(folder, sample.file, [](std::string_view text) {
        auto document = Deserializer::Deserialize<typename D::ResponseType>(text);
        if (!document) throw SampleError("holds no object");
        return document;
    });
    // The envelope is built before `content` is moved into the sample on the next line. In the
    // other order it would wrap an empty pointer.
    sample.envelope = Serializer::Serialize(network::core::message::NetworkMessage<typename D::ResponseType>(content));
    sample.content = std::move(content);
    return sample;
}

// Carries a list of types and no data; the functions below take it as an argument so that the
// compiler can deduce D.
template <class... D>
struct DocumentList {};

// The documents of a session start's configuration reload, in its order, then the others.
using SessionDocuments =
    DocumentList<Config::AccountConfig, Config::CardConfig, Config::ChallengeConfig, Config::ClientConfig,
                 Config::ClubConfig, Config::PublicConfig, Config::InboxConfig, Config::LeaderboardConfig,
                 Config::LeagueConfig, Config::MatchConfig, Config::MatchMakerConfig, Config::PackConfig,
                 Config::PlayerConfig, Config::RewardTrackConfig, Config::ShopConfig, Config::SocialConfig,
                 Config::TeamConfig, Config::TicketConfig, Config::TranslationConfig, Config::RegionConfig,
                 // and the framework's other documents, which services and tools fetch
                 Config::SimulatorConfig, Config::SimulatorSharedConfig, Config::MatchStatisticsConfig,
                 Config::MiscConfig, Config::DebugConfig, Config::PromoCodeConfig, Config::TransferGeneratorConfig,
                 Config::ServiceConfig, Config::VKDAccount::EmailPush>;

template <class... D>
std::vector<DocumentSample> LoadDocuments(DocumentList<D...>, const std::string& folder) {
    // Elements of a braced list are evaluated from left to right, so documents load in the order
    // of the list and the first bad one ends the loading.
    return {Document<D>(folder)...};
}

template <class... D>
std::vector<std::string> DocumentFiles(DocumentList<D...>) {
    return {FileOf(D::DOCUMENT_NAME)...};
}

}  // namespace

std::vector<std::string> SampleFiles() {
    std::vector<std::string> files = {kEnvironment, kAccount, kCreated, kTeam, kClub, kTranslations, kDiagnostics, kCluster};
    // The temporary vector lives until the loop ends, so its strings can be moved out instead of
    // copied.
    for (std::string& file : DocumentFiles(SessionDocuments{})) files.push_back(std::move(file));
    return files;
}

// Returns a complete set or throws. The result is a local until the end, so a caller never sees
// one that is partly filled.
SampleSet LoadSamples(const std::string& folder) {
    namespace account = Message::Services::GameAccount;
    namespace service = Message::Services::Config;
    SampleSet set;
    set.environment = Read(folder, kEnvironment, ReadContent<service::SettingsEnvironmentResponse>);
    set.account = Read(folder, kAccount, ReadContent<account::GameAccountResponse>);
    set.created = Read(folder, kCreated, ReadContent<account::GameAccountTokensResponse>);
    set.team = Read(folder, kTeam, ReadContent<Message::Services::Team::TeamResponse>);
    set.club = Read(folder, kClub, ReadContent<Message::Services::Club::ClubResponse>);
    set.translations = Read(folder, kTranslations, [](std::string_view text) {
        auto entries = Deserializer::Deserialize<common::reflection::ListOf<std::shared_ptr<service::TranslationEntryResponse>>>(text);
        if (!entries) throw SampleError("holds no list");
        // A null entry fails in Check as well as an invalid one, and one bad entry rejects the
        // whole file. An empty list passes, because only a missing list is refused above.
        for (const auto& entry : *entries) Check(entry.get());
        return *entries;
    });
    set.diagnostics = Read(folder, kDiagnostics, ReadContent<service::DiagnosticsEventResponse>);
    set.cluster = Read(folder, kCluster, [](std::string_view text) {
        auto cluster = Deserializer::Deserialize<client_data::user::PreferredSimulatorClusterResponse>(text);
        // The order matters: the object is tested before its field, and the field before its text.
        // This sample is checked for a non-empty cluster id instead of being passed to Check.
        if (!cluster || !cluster->SimulatorClusterId || cluster->SimulatorClusterId->empty())
            throw SampleError("names no simulator cluster");
        return cluster;
    });
    set.documents = LoadDocuments(SessionDocuments{}, folder);
    for (const DocumentSample& document : set.documents) {
        // The league document is also kept in its typed form. The cast back to
        // LeagueConfigResponse is not checked at run time, so it depends on the name belonging to
        // the one document that was parsed as that type.
        if (document.name == Config::LeagueConfig::DOCUMENT_NAME) {
            set.leagueConfig = Config::LeagueConfig::FromResponse(
                static_cast<const Config::LeagueConfigResponse&>(*document.content));
        }
    }
    return set;
}

}  // namespace tools::local_service
