/*
 * Builds the handlers for a client's first calls, each registered under a routing and a call name.
 * The config handlers answer with fresh copies of the samples, or with the current time for a
 * ping. Account creation reserves an id in the store, copies the seed into the new world, fills
 * gaps from the samples, commits, and only then puts the answer and its tokens together. The
 * handlers for existing accounts take the account, and where needed its open world, from the
 * call's context.
 */
#include "tools/local_service/startup_rules.h"

#include <random>
#include <string>

#include "network/core/message/network_response.h"
#include "network/core/messages/shared.h"
#include "network/messages/vkd_account/tokens.h"
#include "tools/local_service/local_service.h"
#include "tools/local_service/world/records.h"

namespace tools::local_service {
namespace {

using calls::CallContext;
using calls::RuleAnswer;
using platform::time::DateTime;
namespace account = Message::Services::GameAccount;
namespace vkd = Message::Services::VKDAccount;

// Bounds the search for a free id, so a store that keeps refusing ends in an exception and not in
// an endless loop.
constexpr int kIdAttempts = 8;

std::string NewAccountId() {
    // One generator per thread, so creations running at the same time share no generator state and
    // need no lock for it.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    // Gives 24 lower-case hexadecimal digits. 16 divides the generator's range of 2^64, so the
    // remainder favours no digit. Whether the id is free is decided by the store, not here.
    for (int i = 0; i < 24; ++i) id += kDigits[random() % 16];
    return id;
}

// A copy of a sample, as a new record of the answer.
template <class T>
std::shared_ptr<T> Fresh(const std::shared_ptr<T>& sample) {
    return std::static_pointer_cast<T>(world::Copy(*sample));
}

// The account's record of the seed's copy, else a copy of the sample under the account's id.
template <class T>
std::shared_ptr<T> SeededOr(const world::Transaction& world, const std::shared_ptr<T>& sample) {
    // The lookup uses the account's own id, so it finds a seeded record only after the seed has
    // been copied into this world. The result is not stored yet; the caller has to Put it.
    if (auto seeded = std::dynamic_pointer_cast<T>(world.Find(T::Desc(), world.Account()))) return seeded;
    auto fresh = Fresh(sample);
    fresh->Identifier = world.Account();
    return fresh;
}

template <class T>
RuleAnswer One(std::shared_ptr<T> record) {
    return RuleAnswer{calls::RequestStatusCode::HttpOK, {std::move(record)}};
}

std::shared_ptr<vkd::TokenAndTagsResponse> AccessToken(const calls::TokenKeeper& tokens, const std::string& account,
                                                       DateTime now) {
    auto token = std::make_shared<vkd::TokenAndTagsResponse>();
    // The flag is false for an access token and true for a refresh token, as the creation below
    // issues it.
    token->Token = tokens.Issue(account, false, now + LocalService::ACCESS_LIFETIME);
    return token;
}

}  // namespace

calls::RuleSet StartupRules(const SampleSet& samples, const world::Seed& seed, const calls::TokenKeeper& tokens) {
    calls::RuleSet rules;
    const auto ping = [](CallContext& context) {
        auto answer = std::make_shared<network::core::message::NetworkResponse>();
        answer->Timestamp = context.now;
        return One(std::move(answer));
    };
    rules.Add("ConfigRouting", "Ping", ping);
    rules.Add("ConfigRouting", "Status", ping);
    rules.Add("ConfigRouting", "GetSettingsEnvironment",
              [&samples](CallContext&) { return One(Fresh(samples.environment)); });
    rules.Add("ConfigRouting", "GetTranslation", [&samples](CallContext&) {
        RuleAnswer answer;
        for (const auto& entry : samples.translations) {
            auto fresh = Fresh(entry);
            // The client files a text under its content's key: an entry
            // without one is the text of its own id.
            if (fresh->Content && (!fresh->Content->Link || !fresh->Content->Link->Key)) {
                // An entry "greeting" without a link gets a new link with the key "greeting"; a
                // link that already has a key is left alone, and an entry without content goes out
                // as it is.
                if (!fresh->Content->Link) fresh->Content->Link = std::make_shared<::Message::Shared::TranslationLink>();
                fresh->Content->Link->Key = fresh->Identifier;
            }
            answer.records.push_back(std::move(fresh));
        }
        return answer;
    });
    rules.Add("ConfigRouting", "CreateDiagnosticsEvent",
              [&samples](CallContext&) { return One(Fresh(samples.diagnostics)); });

    rules.Add("GameAccountRouting", "CreateGameAccount", [&samples, &seed, &tokens](CallContext& context) {
        std::string id;
        for (int attempt = 0; attempt < kIdAttempts && id.empty(); ++attempt) {
            id = NewAccountId();
            // A refused id is cleared, which keeps the loop going. After it, a non-empty id means
            // that the store has created its world.
            if (!context.store.Create(id, context.now)) id.clear();
        }
        if (id.empty()) throw std::runtime_error("no free account id");
        std::optional<world::Transaction> world = context.store.Begin(id);
        // Must come before the SeededOr calls, which would otherwise find nothing and fall back to
        // the samples.
        seed.CopyInto(*world, context.now);
        auto record = SeededOr(*world, samples.account);
        record->CreationDate = context.now;
        record->LastActivity = context.now;
        world->Put(*record);
        // Asked before the team is put, since afterwards the lookup would succeed in either case.
        // A seeded team keeps its founding date from the copy; only a sample's is set to now.
        const bool seededTeam = world->Find(samples.team->GetClassDesc(), id) != nullptr;
        auto team = SeededOr(*world, samples.team);
        if (!seededTeam) team->FoundationDate = context.now;
        world->Put(*team);
        world->Put(*SeededOr(*world, samples.club));
        world->Commit(context.now);

        // The answer is the stored account with its tokens.
        auto created = std::make_shared<account::GameAccountTokensResponse>();
        // Assigns just the base part, so the answer gets all fields of the stored account while
        // Tokens, which the derived class adds, is filled in below.
        static_cast<account::GameAccountResponse&>(*created) = *record;
        // Read after the commit, so that the answer carries the stamp of the stored record.
        // Without a stamp, the timestamp copied from the record stays.
        if (auto stamp = world->Stamp(account::GameAccountResponse::Desc(), id)) created->Timestamp = *stamp;
        created->Tokens = std::make_shared<vkd::TokensResponse>();
        created->Tokens->AccessToken = AccessToken(tokens, id, context.now);
        created->Tokens->RefreshToken = std::make_shared<Message::Shared::TokenResponse>();
        created->Tokens->RefreshToken->Token = tokens.Issue(id, true, context.now + LocalService::REFRESH_LIFETIME);
        return One(std::move(created));
    });
    rules.Add("GameAccountRouting", "RequestClientAccessToken", [&tokens](CallContext& context) {
        auto answer = std::make_shared<vkd::TokensResponse>();
        answer->AccessToken = AccessToken(tokens, *context.account, context.now);
        return One(std::move(answer));
    });
    rules.Add("GameAccountRouting", "ReportPreferredSimulatorCluster", [](CallContext& context) {
        // The cast is unchecked: it relies on this call arriving with at least one request, the
        // first being of this class.
        const auto& report =
            static_cast<const account::GameAccountPreferredSimulatorClusterRequest&>(*context.requests.front());
        auto record = std::dynamic_pointer_cast<account::GameAccountResponse>(
            context.world->Find(account::GameAccountResponse::Desc(), *context.account));
        if (!record) return RuleAnswer::Fail(calls::RequestStatusCode::NotFound);
        record->PreferredSimulatorClusterId = report.PreferredSimulatorClusterId;
        // Put into the call's own transaction without a commit here, unlike the creation, which
        // opens and commits its own.
        context.world->Put(*record);
        return RuleAnswer{};
    });
    return rules;
}

}  // namespace tools::local_service
