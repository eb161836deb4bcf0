#include "tools/local_service/local_service.h"

#include <system_error>

#include "common/json/serializer.h"
#include "network/core/message/network_message.h"
#include "network/core/message/network_response.h"
#include "network/core/transport/service_communication.h"
#include "network/routing/services/config_routing.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/economy/promo_code_document.h"
#include "network/config/economy/shop_document.h"
#include "network/config/match/match_document.h"
#include "network/config/match/match_maker_document.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/config/simulator/simulator_document.h"
#include "platform/time/clock.h"
#include "tools/local_service/calls/generic_rules.h"
#include "tools/local_service/calls/served_calls.h"
#include "tools/local_service/rules/club/club_rules.h"
#include "tools/local_service/rules/club/training_rules.h"
#include "tools/local_service/rules/economy/card_effect_rules.h"
#include "tools/local_service/rules/economy/economy_rules.h"
#include "tools/local_service/rules/economy/inventory_rules.h"
#include "tools/local_service/rules/challenge/challenge_queue_rules.h"
#include "tools/local_service/rules/challenge/cup_play.h"
#include "tools/local_service/rules/match/match_runner.h"
#include "tools/local_service/rules/match/match_start_rules.h"
#include "tools/local_service/rules/season/season_end.h"
#include "tools/local_service/rules/reads/read_rules.h"
#include "tools/local_service/rules/reads/season_records_rules.h"
#include "tools/local_service/rules/rewards/onboarding_rules.h"
#include "tools/local_service/rules/rewards/reward_rules.h"
#include "tools/local_service/rules/account/account_rules.h"
#include "tools/local_service/rules/account/device_rules.h"
#include "tools/local_service/rules/account/platform_rules.h"
#include "tools/local_service/rules/account/profanity_rules.h"
#include "tools/local_service/rules/social/chat_rules.h"
#include "tools/local_service/rules/social/friend_match_rules.h"
#include "tools/local_service/rules/social/friend_rules.h"
#include "tools/local_service/rules/social/group_rules.h"
#include "tools/local_service/rules/social/inbox_rules.h"
#include "tools/local_service/rules/social/social_league_rules.h"
#include "tools/local_service/rules/squad/ability_rules.h"
#include "tools/local_service/rules/squad/analysis_rules.h"
#include "tools/local_service/rules/squad/player_rules.h"
#include "tools/local_service/rules/squad/academy_rules.h"
#include "tools/local_service/rules/squad/contract_rules.h"
#include "tools/local_service/rules/squad/opponent_analysis_rules.h"
#include "tools/local_service/rules/squad/squad_rules.h"
#include "tools/local_service/rules/transfer/loan_rules.h"
#include "tools/local_service/rules/transfer/scout_rules.h"
#include "tools/local_service/rules/transfer/transfer_rules.h"
#include "tools/local_service/startup_rules.h"

namespace tools::local_service {

std::chrono::microseconds SimulatorTickPeriod(double speed) {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double, std::micro>(100'000.0 / speed));
}

namespace {

using common::json::Serializer;
using network::core::message::NetworkMessage;

constexpr std::chrono::seconds kIdle{60};
constexpr std::size_t kMaxConnections = 256;

Answer Ok(std::string body) { return Answer{200, {}, std::move(body)}; }

// A session document of the samples, read as its configuration class.
template <class Config, class Response>
std::shared_ptr<const Config> DocumentOf(const SampleSet& samples) {
    for (const DocumentSample& document : samples.documents) {
        if (document.name == Config::DOCUMENT_NAME) return Config::FromResponse(static_cast<const Response&>(*document.content));
    }
    throw SampleError(std::string(Config::DOCUMENT_NAME) + ": not among the samples");
}

std::unique_ptr<world::WorldStore> OpenStore(const Options& options, std::span<const calls::ServedCall> served) {
    if (options.dataDir && options.resetWorld) {
        std::error_code error;
        std::filesystem::remove_all(world::WorldStore::ServiceFolder(*options.dataDir), error);
        if (error) {
            throw world::WorldError(world::WorldStore::ServiceFolder(*options.dataDir),
                                    "cannot be removed: " + error.message());
        }
    }
    return std::make_unique<world::WorldStore>(options.dataDir, calls::RecordClasses(served), options.worldSeed);
}

std::optional<std::filesystem::path> KeyFileOf(const Options& options) {
    if (!options.dataDir) return std::nullopt;
    return calls::TokenKeeper::KeyFile(*options.dataDir);
}

}  // namespace

std::string DefaultSamplesFolder() { return KLD_LOCAL_SERVICE_SAMPLES; }
std::string DefaultSeedFolder() { return KLD_LOCAL_SERVICE_SEED; }

LocalService::LocalService(Options options) : options_(std::move(options)), samples_(LoadSamples(options_.samples)) {
    const std::span<const calls::ServedCall> served = options_.calls.value_or(calls::ServedCalls());
    store_ = OpenStore(options_, served);
    if (options_.pushPort) push_ = std::make_unique<push::PushServer>(*options_.pushPort);
    if (!options_.seed.empty()) seed_ = world::Seed::Load(options_.seed, *store_);
    tokens_ = std::make_unique<calls::TokenKeeper>(KeyFileOf(options_));
    calls::RuleSet rules = StartupRules(samples_, seed_, *tokens_);
    clock_ = std::make_unique<rules::ServiceClock>(*store_, options_.log);
    push::PushPublisher* const publisher = push_ ? &push_->Publisher() : nullptr;
    clock_->PublishPushesWith(publisher);
    reads::AddReadRules(rules, samples_.leagueConfig);
    reads::AddSeasonRecordsRules(rules);
    const rules::Activities activities(DocumentOf<Config::RewardTrackConfig, Config::RewardTrackConfigResponse>(samples_));
    const auto clubConfig = DocumentOf<Config::ClubConfig, Config::ClubConfigResponse>(samples_);
    rules::AddClubRules(rules, *clock_, clubConfig, activities);
    const auto cardConfig = DocumentOf<Config::CardConfig, Config::CardConfigResponse>(samples_);
    rules::AddInventoryRules(rules, cardConfig, clubConfig, activities);
    rules::AddCardEffectRules(rules);
    rules::AddTrainingRules(rules, clubConfig, cardConfig, activities);
    const auto playerConfig = DocumentOf<Config::PlayerConfig, Config::PlayerConfigResponse>(samples_);
    const auto accountConfig = DocumentOf<Config::AccountConfig, Config::AccountConfigResponse>(samples_);
    rules::AddEconomyRules(rules, *clock_,
                           {samples_.leagueConfig, playerConfig, accountConfig,
                            DocumentOf<Config::ShopConfig, Config::ShopConfigResponse>(samples_), cardConfig, clubConfig,
                            activities});
    const rules::RewardDocuments rewardDocuments{samples_.leagueConfig, playerConfig, accountConfig, cardConfig, clubConfig};
    rules::AddRewardRules(rules, rewardDocuments, activities);
    rules::AddOnboardingRules(rules, rewardDocuments,
                              DocumentOf<Config::PromoCodeConfig, Config::PromoCodeConfigResponse>(samples_),
                              DocumentOf<Config::ChallengeConfig, Config::ChallengeConfigResponse>(samples_));
    const auto teamConfig = DocumentOf<Config::TeamConfig, Config::TeamConfigResponse>(samples_);
    rules::AddSquadRules(rules, playerConfig, teamConfig, activities);
    rules::AddAcademyRules(rules, clubConfig, samples_.leagueConfig, activities);
    rules::AddAbilityRules(rules, playerConfig);
    rules::AddAnalysisRules(rules, playerConfig, activities);
    rules::AddOpponentAnalysisRules(rules, DocumentOf<Config::MatchConfig, Config::MatchConfigResponse>(samples_));
    rules::AddPlayerRules(rules, playerConfig);
    rules::AddContractRules(rules, playerConfig, teamConfig, samples_.leagueConfig, activities);
    rules::AddTransferRules(rules, *clock_, {clubConfig, teamConfig, playerConfig}, activities);
    rules::AddLoanRules(rules, *clock_, {clubConfig, samples_.leagueConfig, teamConfig});
    rules::AddScoutRules(rules, *clock_, {clubConfig, samples_.leagueConfig, playerConfig, teamConfig});
    rules::AddFriendRules(rules, *clock_);
    rules::AddFriendMatchRules(rules, *clock_, DocumentOf<Config::SocialConfig, Config::SocialConfigResponse>(samples_));
    rules::AddChatRules(rules, *clock_);
    rules::AddGroupRules(rules, *clock_,
                         {DocumentOf<Config::SocialConfig, Config::SocialConfigResponse>(samples_),
                          DocumentOf<Config::PublicConfig, Config::PublicConfigResponse>(samples_), teamConfig, cardConfig,
                          clubConfig});
    rules::AddInboxRules(rules);
    rules::AddSocialLeagueRules(rules);
    rules::AddAccountRules(rules, *store_,
                           {*tokens_, REFRESH_LIFETIME,
                            DocumentOf<Config::PublicConfig, Config::PublicConfigResponse>(samples_), options_.log});
    rules::AddDeviceRules(rules);
    rules::AddPlatformRules(rules);
    rules::AddProfanityRules(rules);
    const auto matchConfig = DocumentOf<Config::MatchConfig, Config::MatchConfigResponse>(samples_);
    rules::MatchRunnerDocuments matchDocuments;
    matchDocuments.result = {matchConfig, playerConfig, activities};
    matchDocuments.skill = {playerConfig, teamConfig,
                            DocumentOf<Config::SimulatorConfig, Config::SimulatorConfigResponse>(samples_)};
    // The season's end after its last round: placements, the ladder, the next season.
    const season::SeasonDocuments seasonDocuments{samples_.leagueConfig, playerConfig, accountConfig};
    matchDocuments.round = {samples_.leagueConfig, playerConfig,
                            [seasonDocuments](world::Transaction& world, const auto&, platform::time::DateTime now) {
                                season::FinishSeasonIfComplete(world, seasonDocuments, now);
                            }};
    matchDocuments.challengeEnd = [](world::Transaction& world, const auto& record, platform::time::DateTime) {
        rules::ReportCupMatch(world, record);
    };
    matches_ = std::make_unique<rules::MatchRunner>(*store_, std::move(matchDocuments), publisher, options_.log,
                                                    options_.simulatorTickPeriod);
    rules::AddMatchStartRules(rules, *matches_, {matchConfig, samples_.leagueConfig, clubConfig});
    rules::AddChallengeQueueRules(rules, *clock_, *matches_,
                                  {DocumentOf<Config::MatchMakerConfig, Config::MatchMakerConfigResponse>(samples_),
                                   playerConfig,
                                   {matchConfig, samples_.leagueConfig, clubConfig},
                                   DocumentOf<Config::ChallengeConfig, Config::ChallengeConfigResponse>(samples_),
                                   DocumentOf<Config::SimulatorSharedConfig, Config::SimulatorSharedConfigResponse>(samples_)});
    if (options_.rules) options_.rules(rules);
    dispatcher_ = std::make_unique<calls::Dispatcher>(served, std::move(rules), *store_, *tokens_, options_.log);
    dispatcher_->PublishPushesWith(publisher);
    dispatcher_->RunDueWorkWith([this](const std::string& account, platform::time::DateTime now) {
        clock_->RunDue(account, now);
    });
    // What fell due while the service was down runs now.
    const platform::time::DateTime now = platform::time::CurrentClock().UtcNow();
    for (const std::string& account : store_->Accounts()) clock_->RunDue(account, now);
    matches_->FinishCutMatches();
    if (options_.tick) clock_->StartTicking();
    AddRoutes();
    auto server = std::make_unique<http_serving::LoopbackServer>(
        "local service", [this] { return [this](http_serving::LoopbackConnection& c) { Serve(c); }; },
        kMaxConnections, options_.port);
    port_.store(server->Port());
    server_ = std::move(server);
}

LocalService::~LocalService() { server_.reset(); }

std::string LocalService::Url() const { return "http://127.0.0.1:" + std::to_string(Port()) + "/"; }

std::string LocalService::EmptyEnvelope() { return calls::Dispatcher::EmptyEnvelope(); }

std::string LocalService::TokenFor(std::string_view account, bool refresh) const {
    const auto now = platform::time::CurrentClock().UtcNow();
    return tokens_->Issue(account, refresh, now + (refresh ? REFRESH_LIFETIME : ACCESS_LIFETIME));
}

void LocalService::Replace(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[{method, path}] = std::move(handler);
}

void LocalService::ReplaceWhere(const std::string& method, std::function<bool(std::string_view path)> matches,
                                Handler handler) {
    std::lock_guard lock(mutex_);
    matchingRoutes_.insert(matchingRoutes_.begin(), MatchingRoute{method, std::move(matches), std::move(handler)});
}

void LocalService::AddRoutes() {
    // The configuration framework appends "/getconfig/<document>" to the config service's route itself.
    for (const DocumentSample& document : samples_.documents) {
        routes_[{"GET", document.path}] = [&document](const Request&) { return Ok(document.envelope); };
    }
    routes_[{"GET", std::string(kSimulatorClusterPath)}] =
        [this](const Request&) { return Ok(Serializer::Serialize(samples_.cluster)); };
}

bool LocalService::LocalHost(const Request& request) const {
    const std::vector<std::string> hosts = request.Values("Host");
    if (hosts.size() != 1) return false;
    const std::string port = ":" + std::to_string(Port());
    const std::string& host = hosts.front();
    return http_serving::SameName(host, "127.0.0.1" + port) || http_serving::SameName(host, "localhost" + port);
}

Answer LocalService::AnswerTo(const Request& request) {
    if (!LocalHost(request)) {
        if (options_.log) options_.log("Local service: refused a request for another host");
        return calls::Dispatcher::Status(calls::RequestStatusCode::HttpForbidden);
    }
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        const std::string path(request.Path());
        if (const auto found = routes_.find({request.method, path}); found != routes_.end()) {
            handler = found->second;
        } else {
            for (const MatchingRoute& route : matchingRoutes_) {
                if (route.method == request.method && route.matches(path)) {
                    handler = route.handler;
                    break;
                }
            }
        }
    }
    if (handler) return handler(request);
    return dispatcher_->Dispatch(request);
}

void LocalService::Serve(http_serving::LoopbackConnection& connection) {
    http_serving::RequestReader reader(connection, kIdle);
    const http_serving::Header version{std::string(network::core::transport::ServiceCommunication::HEADER_VERSION),
                                       network::core::message::NetworkMessageBase::LocalVersion().ToString()};
    for (;;) {
        Request request;
        const http_serving::RequestReader::Outcome outcome = reader.Next(request);
        if (outcome == http_serving::RequestReader::Outcome::Unsupported) connection.Write(http_serving::kNotImplemented);
        if (outcome != http_serving::RequestReader::Outcome::Request) return;
        // Held: reads on and never answers, until the client gives up or the service stops.
        if (options_.hold) continue;
        const Answer answer = AnswerTo(request);
        std::vector<http_serving::Header> headers = {version, {"Content-Type", "application/json; charset=utf-8"}};
        headers.insert(headers.end(), answer.headers.begin(), answer.headers.end());
        if (!connection.Write(http_serving::AnswerText(answer.status, headers, answer.body)) || request.CloseAfter())
            return;
    }
}

}  // namespace tools::local_service
