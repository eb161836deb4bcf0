/*
 * Builds the request groups that load or reload the configuration documents, and clears those
 * documents, from two compile-time type lists: one for the config service and one for the account
 * service. Each public function forwards to a list, which expands into one call per document in
 * list order. Loading and reloading only assemble a group; nothing is sent until the caller sends
 * it. Clearing takes effect at once. The ConfigServices functions nest the two groups in an outer
 * one, so the list order and the nesting order together decide which failure a caller sees.
 */
#include "network/config/loading/config_loading.h"

#include "network/config/card/card_document.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/club/club_document.h"
#include "network/config/economy/pack_document.h"
#include "network/config/economy/promo_code_document.h"
#include "network/config/economy/shop_document.h"
#include "network/config/economy/ticket_document.h"
#include "network/config/league/leaderboard_document.h"
#include "network/config/league/league_document.h"
#include "network/config/match/match_document.h"
#include "network/config/match/match_maker_document.h"
#include "network/config/match/match_statistics_document.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/client_document.h"
#include "network/config/platform/debug_document.h"
#include "network/config/platform/email_push_document.h"
#include "network/config/platform/inbox_document.h"
#include "network/config/platform/misc_document.h"
#include "network/config/platform/public_document.h"
#include "network/config/platform/service_document.h"
#include "network/config/platform/translation_document.h"
#include "network/config/player/player_document.h"
#include "network/config/region/region_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/simulator/simulator_document.h"
#include "network/config/social/social_document.h"
#include "network/config/team/team_document.h"
#include "network/config/transfer/transfer_document.h"

namespace Config {
namespace {

using network::core::requests::RequestGroup;
using Tags = std::optional<std::string>;

// Accessors in the order their groups hold them. Their operations are
// called through pointers: the accessors are instantiated once, in their own
// libraries, and inlining them all here would make this file slow to build.
template <class D>
struct Operations {
    using Make = std::shared_ptr<typename D::DocumentRequest> (*)(typename D::Tags);
    // The pointer itself is volatile, so its value must be read at run time. With const alone the
    // optimizer could see the target and inline the call again.
    static inline Make const volatile load = &D::Request;
    static inline Make const volatile reload = &D::ReloadRequest;
    static inline void (*const volatile clear)() = &D::Clear;
};

// The order of Ds is behaviour, not style: it becomes the member order of the groups, and so
// decides which of several failures is reported. A type listed twice would be requested twice.
template <class... Ds>
struct Documents {
    // The comma fold runs left to right, so the member at index i belongs to the i-th type of the
    // list.
    static std::shared_ptr<RequestGroup> Load(const Tags& tags) {
        auto group = std::make_shared<RequestGroup>();
        (group->Add(Operations<Ds>::load(tags)), ...);
        return group;
    }
    static std::shared_ptr<RequestGroup> Reload(const Tags& tags) {
        auto group = std::make_shared<RequestGroup>();
        (group->Add(Operations<Ds>::reload(tags)), ...);
        return group;
    }
    static void Clear() { (Operations<Ds>::clear(), ...); }
};

using ConfigDocuments =
    Documents<MiscConfig, PublicConfig, ServiceConfig, ClientConfig, DebugConfig, InboxConfig, AccountConfig, CardConfig,
              PackConfig, ShopConfig, ClubConfig, LeagueConfig, MatchConfig, MatchMakerConfig, PlayerConfig, TeamConfig,
              ChallengeConfig, RewardTrackConfig, SimulatorConfig, SimulatorSharedConfig, SocialConfig,
              TransferGeneratorConfig, MatchStatisticsConfig, PromoCodeConfig, TranslationConfig, RegionConfig,
              TicketConfig, LeaderboardConfig>;
using AccountDocuments = Documents<VKDAccount::EmailPush>;

// The result has two members, the groups themselves, rather than a flat list of documents. Config
// is added first, so its failure wins over one from the account group.
std::shared_ptr<RequestGroup> Both(std::shared_ptr<RequestGroup> config, std::shared_ptr<RequestGroup> account) {
    auto group = std::make_shared<RequestGroup>();
    group->Add(std::move(config));
    group->Add(std::move(account));
    return group;
}

}  // namespace

std::shared_ptr<RequestGroup> LoadAll(const Tags& tags) { return ConfigDocuments::Load(tags); }
std::shared_ptr<RequestGroup> ReloadAll(const Tags& tags) { return ConfigDocuments::Reload(tags); }
void ClearAll() { ConfigDocuments::Clear(); }

namespace VKDAccount {

std::shared_ptr<RequestGroup> LoadAll(const Tags& tags) { return AccountDocuments::Load(tags); }
std::shared_ptr<RequestGroup> ReloadAll(const Tags& tags) { return AccountDocuments::Reload(tags); }
void ClearAll() { AccountDocuments::Clear(); }

}  // namespace VKDAccount

namespace ConfigServices {

// The Config:: qualifier is needed: a plain LoadAll in this namespace would find this very
// function and recurse. The two arguments may be evaluated in either order, but Both fixes their
// places.
std::shared_ptr<RequestGroup> LoadAll(const Tags& tags) {
    return Both(Config::LoadAll(tags), VKDAccount::LoadAll(tags));
}
std::shared_ptr<RequestGroup> ReloadAll(const Tags& tags) {
    return Both(Config::ReloadAll(tags), VKDAccount::ReloadAll(tags));
}
void ClearAll() {
    Config::ClearAll();
    VKDAccount::ClearAll();
}

}  // namespace ConfigServices

}  // namespace Config
