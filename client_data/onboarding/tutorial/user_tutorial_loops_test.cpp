// The loop requirements on records stored straight into the signed-in
// user's caches (a read that has nothing stored meets the loopback
// services' 404 and fails), the resolution, the loop records, the state
// search and the home-ticket check.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/club/club_manager.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/onboarding/tutorial/tutorial_loop_lists.h"
#include "client_data/onboarding/tutorial/user_tutorial_loops.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/shop/cache/shop_data.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/user/data/user_data_test_fixture.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/platform/account_extensions.h"
#include "network/core/time/server_time.h"
#include "testing/cache/pool_drain.h"
#include "testing/client_data/game_account.h"
#include "testing/client_data/request_answers.h"
#include "testing/inventory/pack_records.h"
#include "testing/match_data/match_makers.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/squad.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/routing/routing_conformance.h"
#include "testing/rules/currency_documents.h"
#include "testing/shop/shop_records.h"

namespace client_data::onboarding::test {
namespace {

using Enum::Services::GameAccount::TutorialLoopTypeExtensions;
using Enum::Services::GameAccount::TutorialState;
using Message::Services::GameAccount::GameAccountResponse;
using Message::Services::GameAccount::TutorialLoop;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using test_kit::client_data::Code;
using test_kit::http::Reply;
using ::testing::ElementsAreArray;
using T = TutorialLoopType;
using S = TutorialLoopState;
using Record = TutorialLoopDataContainer;
using Pairs = LoopPairs;
using Matches = std::vector<client_data::user::test::LeagueMatch>;

// The tests append a user's identifier to this prefix to route that one user's account read.
const std::string kGetAccount = "/api/gameaccount/getgameaccount/";

// Built by LoopsOf from a one-pair list, the same helper that fills a stored account, so a loop
// handed straight to a check has the same shape as one read from an account.
std::shared_ptr<TutorialLoop> Loop(T type, S state) { return LoopsOf<TutorialLoop>({{type, state}})->front(); }

// Only the type and the override flag are set, the two values the flag lookup compares and
// returns. The other fields keep their defaults.
std::shared_ptr<Config::TutorialLoopValues> Configured(T type, bool canOverride) {
    auto loop = std::make_shared<Config::TutorialLoopValues>();
    loop->Type = type;
    loop->CanOverrideCurrentLoop = canOverride;
    return loop;
}

using ConfiguredList = std::vector<std::shared_ptr<Config::TutorialLoopValues>>;

// The tutorial section: always-inactive, always-active and dynamic loops, and one group.
std::shared_ptr<Config::TutorialValues> TutorialSection(ConfiguredList inactive, ConfiguredList dynamic = {},
                                                        ConfiguredList grouped = {}) {
    // Each list is created even when it has no loops, so a walk over the section meets empty lists
    // and not null ones. The always-active list stays empty for these tests.
    auto tutorial = std::make_shared<Config::TutorialValues>();
    tutorial->AlwaysInactiveLoops = std::make_shared<ConfiguredList>(std::move(inactive));
    tutorial->AlwaysActiveLoops = std::make_shared<ConfiguredList>();
    tutorial->DynamicLoops = std::make_shared<ConfiguredList>(std::move(dynamic));
    auto group = std::make_shared<Config::TutorialLoopGroupValues>();
    group->StaticLoops = std::make_shared<ConfiguredList>(std::move(grouped));
    // One group is present even when `grouped` is empty; its StaticLoops list is then empty too.
    tutorial->GroupLoops = std::make_shared<std::vector<std::shared_ptr<Config::TutorialLoopGroupValues>>>(1, group);
    return tutorial;
}

std::vector<Record> RecordsOf(const UserTutorialLoops::Records& records) { return test_kit::client_data::Listed(records); }

// Fixture for calls on the signed-in user's caches. A test signs in, stores the records it needs
// with the Store helpers and then calls the static operations. The helpers file records under
// `me`, so SignIn has to come before them; what is left unstored makes the read of it fail.
class UserTutorialLoopsTest : public test_kit::player_data::CachedDataTest {
protected:
    // The base set-up runs first because `config` is inherited from it. The configuration answers
    // are in place before anyone signs in.
    void SetUp() override {
        CachedDataTest::SetUp();
        config.Answer<Config::AccountConfig>(std::make_shared<Config::AccountConfigResponse>());
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        SignIn(Id("me"));
    }
    // The shop and inventory holders are static and would carry over into the next test, so they
    // are emptied before the pool is drained and the users are forgotten. The account
    // configuration answered in SetUp is static as well and is cleared at the end.
    void TearDown() override {
        shop::ShopData::MyShop(nullptr);
        inventory::InventoryManager::MyInventory(nullptr);
        test_kit::cache::DrainDefaultPool();
        test_kit::client_data::ForgetUsers();
        callbacks::MyIdentifier::Clear();
        CachedDataTest::TearDown();
        Config::AccountConfig::Clear();
    }

    // Keeps `me` and the signed-in identifier equal. SignIn itself does not replace the shop and
    // inventory holders, so a test that changes user has to empty or refill those.
    void SignIn(std::string id) {
        me = std::move(id);
        callbacks::MyIdentifier::Set(me);
    }
    // Looked up on each call and not kept in the fixture, so that after another SignIn a test
    // works with the new user's entry.
    std::shared_ptr<user::UserData> User() const { return user::UserManager::MyUser(); }

    // The settings of the tests: the configured loops (none: no tutorial
    // section), the squad's player document, a reward-track document without definitions
    // and "onboarding" as the onboarding league.
    TutorialSettings Settings(std::shared_ptr<Config::TutorialValues> tutorial = nullptr) const {
        // Without a tutorial the Onboarding section is not created at all, which is how a test
        // gets the case of a missing loop configuration.
        auto account = std::make_shared<Config::AccountConfig>();
        if (tutorial) {
            account->Onboarding = std::make_shared<Config::OnboardingValues>();
            account->Onboarding->Tutorial = std::move(tutorial);
        }
        auto league = std::make_shared<Config::LeagueConfig>();
        // SELECT_MATCH_CARD depends on this value: a team stored with StoreTeam("onboarding")
        // meets it, one with "bronze" does not.
        league->OnboardingLeague = "onboarding";
        auto tracks = std::make_shared<Config::RewardTrackConfig>();
        tracks->Definitions = std::make_shared<Config::RewardTrackDefinitions>();
        // The order is that of TutorialSettings: translations, account, player, reward tracks,
        // league. The translation map is null here; the missions test with a real track builds its
        // own settings and passes one.
        return TutorialSettings(nullptr, std::move(account), test_kit::player_data::SquadPlayerConfig(), std::move(tracks),
                                std::move(league));
    }

    // ---- the signed-in user's records, stored without a service call ----

    // The account with `pairs` stored (none: no loop list) and the given
    // onboarding; `withOnboarding` false stores no onboarding data.
    void StoreAccount(std::optional<Pairs> pairs, TutorialState tutorial = TutorialState::ACTIVE,
                      const Matches& matches = {{"bot1"}}, bool withOnboarding = true) {
        // No pairs and empty pairs are different inputs: std::nullopt leaves the loop list as the
        // onboarding builder made it, while Pairs{} stores a list without loops. With
        // `withOnboarding` false, the pairs, the tutorial state and the matches are all ignored.
        auto account = std::make_shared<GameAccountResponse>();
        account->Identifier = me;
        if (withOnboarding) {
            account->Onboarding = client_data::user::test::Onboarding(matches, tutorial);
            if (pairs) account->Onboarding->Tutorial->Loops = LoopsOf<TutorialLoop>(*pairs);
        }
        // A failed ASSERT_TRUE leaves only this helper, not the calling test, so after a refused
        // store the test goes on and its own expectations fail too. The same goes for the other
        // Store helpers.
        ASSERT_TRUE(User()->TrySetCache(account));
        // Work that the store may have put on the default pool is finished before the test reads,
        // so the outcome does not depend on timing.
        test_kit::cache::DrainDefaultPool();
    }
    void StoreShop(std::vector<std::shared_ptr<Message::Services::Shop::Offer>> offers) {
        // The holder gets a new entry first and the record is stored in that entry afterwards. The
        // entry's key and the record's Identifier are both `me`.
        auto shop = network::cache::entry::MakeEntry<shop::ShopData>(std::optional<std::string>(me));
        shop::ShopData::MyShop(shop);
        auto record = std::make_shared<shop::ShopResponse>();
        record->Identifier = me;
        record->Offers = std::make_shared<std::vector<std::shared_ptr<Message::Services::Shop::Offer>>>(std::move(offers));
        // The next change lies a day ahead, so the offers do not fall due while the test runs.
        record->NextChange = ServerTime::UtcNow() + TimeSpan::FromDays(1);
        ASSERT_TRUE(shop->TrySetCache(record));
        test_kit::cache::DrainDefaultPool();
    }
    // A shop holder with nothing stored: its read fails.
    void EmptyShop() { shop::ShopData::MyShop(network::cache::entry::MakeEntry<shop::ShopData>(std::optional<std::string>(me))); }
    // Storing takes two steps: the pack records go into the shared CardPacks collection, and the
    // entries that come back form the user's owned list. A count of 0 still stores a list, so the
    // read succeeds and finds no pack; EmptyInventory is the case where the read fails.
    void StorePacks(std::size_t count) {
        auto manager = std::make_shared<inventory::InventoryManager>(me);
        inventory::InventoryManager::MyInventory(manager);
        std::vector<std::shared_ptr<inventory::PackResponse>> packs;
        for (std::size_t i = 0; i < count; ++i) {
            // Pack identifiers carry the owner's, as in "<me>-pack0" and "<me>-pack1", so packs of
            // different users stay apart in the shared collection.
            auto pack = test_kit::inventory::Pack(me + "-pack" + std::to_string(i));
            pack->Owner = me;
            pack->Timestamp = ServerTime::UtcNow();
            packs.push_back(std::move(pack));
        }
        // The owned list is made of these cache entries, not of the raw records, so the packs have
        // to be added here before the list can be stored.
        const auto entries = inventory::InventoryManager::CardPacks()->AddOrRefreshData(packs);
        ASSERT_TRUE(manager->OwnedPacks()->TrySetCache(inventory::InventoryManager::OwnedPackData::OwnerResponse::CreateFromList(
            std::make_shared<const inventory::InventoryManager::PackList>(entries), me)));
        test_kit::cache::DrainDefaultPool();
    }
    // The manager exists but has no owned list, so the pack read goes to the service and fails.
    // This differs from having no manager, where there is no holder to read from.
    void EmptyInventory() { inventory::InventoryManager::MyInventory(std::make_shared<inventory::InventoryManager>(me)); }
    // `shape` changes the built club before it is stored, so a test states only what matters to
    // it. An empty function stores the builder's club, which has no upgrade running.
    void StoreClub(const std::function<void(Message::Services::Club::ClubResponse&)>& shape) {
        auto club = test_kit::player_data::Club(me, {}, ServerTime::UtcNow());
        shape(*club);
        ASSERT_TRUE(club::ClubManager::MyClub()->TrySetCache(club));
        test_kit::cache::DrainDefaultPool();
    }
    // Follows the same two steps as StorePacks: match records into the shared collection, then
    // their entries into the user's unfinished league list. A count of 0 stores an empty list,
    // which is a successful read without a match.
    void StoreLeagueMatches(std::size_t count) {
        using test_kit::match_data::MatchRecord;
        std::vector<std::shared_ptr<match::cache::MatchData>> entries;
        for (std::size_t i = 0; i < count; ++i) {
            // Planned for two hours ahead, so the match is still to come for the whole test.
            auto record = MatchRecord(me + "-m" + std::to_string(i), test_kit::match_data::MatchState::PLANNED,
                                      ServerTime::UtcNow() + TimeSpan::FromHours(2));
            // The user is one of the two sides, which makes the match one of their own.
            test_kit::match_data::SetSides(*record, me, "bot");
            entries.push_back(match::cache::MatchManager::Matches()->AddOrRefreshData(record));
        }
        using List = match::cache::UnfinishedLeagueMatchesData;
        ASSERT_TRUE(match::cache::MatchManager::MyUnfinishedLeagueMatches()->TrySetCache(
            List::OwnerResponse::CreateFromList(std::make_shared<const List::EntryList>(entries), me)));
        test_kit::cache::DrainDefaultPool();
    }
    // Only the current league identifier varies; the requirement compares it with the
    // OnboardingLeague of the settings.
    void StoreTeam(std::optional<std::string> currentLeague) {
        auto team = test_kit::player_data::Team(me, "Team");
        team->Timestamp = ServerTime::UtcNow();
        team->League = std::make_shared<Message::Services::Team::TeamLeagueData>();
        team->League->CurrentId = std::move(currentLeague);
        ASSERT_TRUE(team::data::TeamManager::MyTeam()->TrySetCache(team));
        test_kit::cache::DrainDefaultPool();
    }
    // The team's players, each shaped by one function.
    void StoreSquad(const std::vector<std::function<void(Message::Services::Player::PlayerResponse&)>>& shapes) {
        // One player is built per function, with identifiers "<me>-p0", "<me>-p1" and so on. The
        // function is handed over in the member description and shapes the record, so `[](Player&)
        // {}` gives a player with the builder's defaults.
        std::vector<std::shared_ptr<Message::Services::Player::PlayerResponse>> players;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            test_kit::player_data::Member member;
            member.shape = shapes[i];
            players.push_back(test_kit::player_data::MemberRecord(me + "-p" + std::to_string(i), me, member));
        }
        const auto entries = player::data::PlayerManager::Players()->AddOrRefreshData(players);
        using Group = player::data::OwnedPlayerData;
        // The list is stored at the team's entry, not at a manager of its own, yet the team record
        // itself is not stored here. The squad requirements are met without it.
        ASSERT_TRUE(team::data::TeamManager::MyTeam()->Players()->TrySetCache(
            Group::OwnerResponse::CreateFromList(std::make_shared<const Group::EntryList>(entries), me)));
        test_kit::cache::DrainDefaultPool();
    }
    // An empty list is a successful read. EXPLAIN_MISSIONS then fails for want of a track and not
    // because of a failed read, which is a separate row of the table.
    void StoreNoTracks() {
        using Group = rewards::cache::OwnedRewardTrackData;
        ASSERT_TRUE(rewards::cache::RewardManager::MyRewardTracks()->TrySetCache(
            Group::OwnerResponse::CreateFromList(std::make_shared<const Group::EntryList>(), me)));
        test_kit::cache::DrainDefaultPool();
    }

    // Asks for the requirement itself and not for the resolved state, so the ACTIVE given to the
    // loop has no part in the expected value. Get() waits for the task to end.
    bool Holds(T type, const TutorialSettings& settings) {
        return UserTutorialLoops::CheckTutorialRequirements(User(), settings, Loop(type, S::ACTIVE)).Get();
    }

    // The identifier of the user signed in last. The Store helpers use it as owner, as key and as
    // the start of record identifiers.
    std::string me;
};

// ---------------------------------------------------------------------------
// The requirements.

void Academy(Message::Services::Club::ClubResponse& club, std::uint32_t level) { club.AcademyFacility->FacilityLevel = level; }
// A level of 0 is a locked facility and a level from 1 up an unlocked one; the rows below use 0
// and 2.
void Transfer(Message::Services::Club::ClubResponse& club, std::uint32_t level) { club.TransferFacility->FacilityLevel = level; }

// Each row signs in a user of its own, arranges that user's records and asks for one requirement.
// Types with a read have a row for a failed one beside the rows that succeed, so "does not
// qualify" and "could not be read" are both shown to give false. UPGRADE_ARENA is the one that
// turns on an absence: it holds while no upgrade runs, but still fails when the club cannot be
// read.
TEST_F(UserTutorialLoopsTest, EachRequirementHoldsOnlyWhileItsReadSucceedsAndQualifies) {
    using Club = Message::Services::Club::ClubResponse;
    using Player = Message::Services::Player::PlayerResponse;
    using test_kit::shop::Item;
    namespace Shop = Message::Services::Shop;
    // The flag sits two levels down, so both the analysis and its special part have to be created
    // before it can be set.
    const auto freeAnalysis = [](Player& player) {
        player.Analysis = std::make_shared<Message::Services::Player::AnalysisData>();
        player.Analysis->Special = std::make_shared<Message::Services::Player::AnalysisSpecialData>();
        player.Analysis->Special->FreeAnalysis = true;
    };
    // Returns a shaping function that gives a player one unclaimed ability slot. The rows show
    // where the line falls for a default player: slots of 60 and 40 together are claimable, 60
    // alone is not, so it is the 40 that qualifies. `required` is captured by value because the
    // returned function outlives this call.
    const auto slot = [](std::uint32_t required) {
        return [required](Player& player) {
            player.SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<Message::Services::Player::SpecialAbilityData>>>(
                1, test_kit::player_data::UnclaimedSlot(required));
        };
    };
    // An empty `arrange` leaves a new user with nothing stored. For a type with a read that means
    // false; for EXPLAIN_INVENTORY, which reads nothing, it means true.
    const struct {
        const char* name;
        T type;
        std::function<void()> arrange;  // nothing stored: the read fails
        bool holds;
    } rows[] = {
        {"a free game-currency offer", T::CLAIM_PACK,
         [this] { StoreShop({Item<Shop::Offer>("a", test_kit::shop::Coins(5)), Item<Shop::Offer>("b", test_kit::shop::Cash(0))}); }, true},
        {"offers paid, by ad, without price or purchase", T::CLAIM_PACK,
         [this] {
             // One free offer is enough to hold, as Cash(0) beside Coins(5) shows in the row
             // above. So each of these four must fail to qualify: a price of 1, an ad, a purchase
             // without a price and no purchase at all.
             StoreShop({Item<Shop::Offer>("a", test_kit::shop::Coins(1)), Item<Shop::Offer>("b", test_kit::shop::Ad()),
                          Item<Shop::Offer>("c", test_kit::shop::NoPrice()), Item<Shop::Offer>("d", nullptr)});
         },
         false},
        {"the shop read fails", T::CLAIM_PACK, [this] { EmptyShop(); }, false},
        {"a pack owned", T::OPEN_PACK, [this] { StorePacks(1); }, true},
        {"no pack owned", T::OPEN_PACK, [this] { StorePacks(0); }, false},
        {"the pack read fails", T::OPEN_PACK, [this] { EmptyInventory(); }, false},
        {"the academy unlocked", T::SIGN_ACADEMY_PLAYER, [this] { StoreClub([](Club& c) { Academy(c, 1); }); }, true},
        {"the academy locked", T::SIGN_ACADEMY_PLAYER, [this] { StoreClub([](Club& c) { Academy(c, 0); }); }, false},
        {"the club read fails for the academy", T::SIGN_ACADEMY_PLAYER, [] {}, false},
        {"nothing upgrading, with SUCCESS", T::UPGRADE_ARENA, [this] { StoreClub([](Club&) {}); }, true},
        {"an upgrade running", T::UPGRADE_ARENA,
         [this] {
             // The upgrade began an hour ago and ends in an hour, so it is running now. It is the
             // training facility that upgrades: the requirement is not limited to the facility in
             // the type's name.
             StoreClub([](Club& c) {
                 test_kit::player_data::StartUpgrade(*c.TrainingFacility, ServerTime::UtcNow() - TimeSpan::FromHours(1),
                                                     ServerTime::UtcNow() + TimeSpan::FromHours(1));
             });
         },
         false},
        {"no club, NotFound", T::UPGRADE_ARENA,
         [this] {
             // Here the service answers that there is no club, and without a club nothing can be
             // upgrading, so the requirement holds. The next row routes nothing and gets a plain
             // failure, which does not count as that answer. The path is built when the row runs,
             // so it has the identifier of the row's own user.
             service.Route(test_kit::player_data::GetClubPath({me}), test_kit::routing::StatusEnvelope(704));
         },
         true},
        {"the club read fails for the upgrade", T::UPGRADE_ARENA, [] {}, false},
        {"a league match waiting", T::EXPLAIN_HOME, [this] { StoreLeagueMatches(1); }, true},
        {"no league match", T::EXPLAIN_HOME, [this] { StoreLeagueMatches(0); }, false},
        {"the match read fails", T::EXPLAIN_HOME, [] {}, false},
        {"in the onboarding league", T::SELECT_MATCH_CARD, [this] { StoreTeam("onboarding"); }, true},
        {"in another league", T::SELECT_MATCH_CARD, [this] { StoreTeam("bronze"); }, false},
        {"the team read fails for the league", T::SELECT_MATCH_CARD, [] {}, false},
        {"a free analysis", T::ANALYZE_PLAYER, [this, freeAnalysis] { StoreSquad({[](Player&) {}, freeAnalysis}); }, true},
        {"no free analysis", T::ANALYZE_PLAYER, [this] { StoreSquad({[](Player&) {}}); }, false},
        {"the squad read fails for the analysis", T::ANALYZE_PLAYER, [] {}, false},
        {"no mission set with tracks", T::EXPLAIN_MISSIONS, [this] { StoreNoTracks(); }, false},
        {"the track read fails", T::EXPLAIN_MISSIONS, [] {}, false},
        {"the transfer facility unlocked", T::EXPLAIN_TRANSFER_FACILITY,
         [this] { StoreClub([](Club& c) { Transfer(c, 2); }); }, true},
        {"the transfer facility locked", T::EXPLAIN_TRANSFER_FACILITY,
         [this] { StoreClub([](Club& c) { Transfer(c, 0); }); }, false},
        {"the club read fails for the transfer facility", T::EXPLAIN_TRANSFER_FACILITY, [] {}, false},
        {"one onboarding reward left to claim", T::EXPLAIN_PROMOTION,
         [this] { StoreAccount(std::nullopt, TutorialState::ACTIVE, {{"b1", true, true}, {"b2", true, false}}); }, true},
        {"every onboarding reward claimed", T::EXPLAIN_PROMOTION,
         [this] { StoreAccount(std::nullopt, TutorialState::ACTIVE, {{"b1", true, true}}); }, false},
        {"the account read fails", T::EXPLAIN_PROMOTION, [] {}, false},
        {"an ability claimable", T::CLAIM_SPECIAL_ABILITY, [this, slot] { StoreSquad({slot(60), slot(40)}); }, true},
        {"no ability claimable", T::CLAIM_SPECIAL_ABILITY, [this, slot] { StoreSquad({slot(60)}); }, false},
        {"the squad read fails for the abilities", T::CLAIM_SPECIAL_ABILITY, [] {}, false},
        {"a type without a read", T::EXPLAIN_INVENTORY, [] {}, true},
    };
    // Numbers the users "r0", "r1" and so on. With a new user per row, records stored by one row
    // cannot answer the reads of the next, and the rows meant to fail really find nothing.
    int index = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Has to come before `arrange`, which files its records under the new identifier.
        SignIn(Id("r" + std::to_string(index++)));
        row.arrange();
        EXPECT_EQ(Holds(row.type, Settings()), row.holds);
        // The two holders are emptied after each row because SignIn does not do it; otherwise the
        // next user would start with the shop or packs of this one.
        shop::ShopData::MyShop(nullptr);
        inventory::InventoryManager::MyInventory(nullptr);
        test_kit::cache::DrainDefaultPool();
    }
}

// Runs through the whole enum with nobody signed in. A type with a read must fail for lack of a
// holder, a type without one must hold.
TEST_F(UserTutorialLoopsTest, SignedOutEveryRequirementWithAReadFailsAndTheOthersHold) {
    callbacks::MyIdentifier::Clear();
    // Made by hand because there is no signed-in user to look up. The entry has an identifier and
    // nothing stored, so fetching through it would send a request; the count of 0 at the end shows
    // that no requirement does so, EXPLAIN_PROMOTION included.
    const auto user = network::cache::entry::MakeEntry<user::UserData>(std::optional<std::string>(Id("gone")));
    std::vector<T> holding;
    for (const T type : TutorialLoopTypeExtensions::Values) {
        if (UserTutorialLoops::CheckTutorialRequirements(user, Settings(), Loop(type, S::ACTIVE)).Get()) holding.push_back(type);
    }
    std::vector<T> expected;
    // The switch names the 11 types that have a read, which leaves 17 of the 28 to hold. A type
    // that gains a requirement read has to be added to these cases, since `default` expects it to
    // hold.
    for (const T type : TutorialLoopTypeExtensions::Values) {
        switch (type) {
            case T::CLAIM_PACK: case T::OPEN_PACK: case T::SIGN_ACADEMY_PLAYER: case T::UPGRADE_ARENA:
            case T::EXPLAIN_HOME: case T::SELECT_MATCH_CARD: case T::ANALYZE_PLAYER: case T::EXPLAIN_MISSIONS:
            case T::EXPLAIN_TRANSFER_FACILITY: case T::EXPLAIN_PROMOTION: case T::CLAIM_SPECIAL_ABILITY: break;
            default: expected.push_back(type);
        }
    }
    // Both lists are filled in the order of Values, so this comparison, which respects order,
    // fits.
    EXPECT_THAT(holding, ElementsAreArray(expected));
    EXPECT_EQ(service.RequestCount(), 0u) << "no holder, no read";
}

// The positive case for EXPLAIN_MISSIONS, which the table above leaves out because Settings() has
// no track definitions.
TEST_F(UserTutorialLoopsTest, TheMissionsRequirementHoldsWithATrackListedInASet) {
    namespace kit = test_kit::reward_data;
    const std::vector<kit::LevelValues> levels = {{.need = 1, .rewards = {{.amount = 10}}}};
    // Document and stored record are joined by two identifiers: the definition "m1" and the set
    // "daily". Both must be spelled the same in the record below, or the track no longer belongs
    // to the set.
    const auto document = kit::RewardTrackDocument(kit::ManagerLevelTrack({{.need = 10}}), {kit::TrackDefinition("m1", levels)},
                                                   {}, {kit::ActivationSet("daily")});
    const test_kit::rules::SalaryDocuments salary;
    // Settings() will not do here, as its reward-track document is empty. The account, player and
    // league documents come from the salary set, and the translation map is present but has no
    // entries.
    const TutorialSettings settings(test_kit::player_data::TranslationMap({}), salary.account, salary.player, document,
                                    salary.league);
    // Stored so that a read of the team is answered from the cache; a request for it would break
    // the count of 0 at the end.
    StoreTeam("gold");
    // The record is still running, with a day to go, and has one tracked level for the one level
    // of the definition "m1".
    auto record = kit::TrackRecord({.identifier = me + "-m1",
                                    .definitionId = "m1",
                                    .expirationTime = ServerTime::UtcNow() + TimeSpan::FromDays(1),
                                    .levels = std::vector<kit::TrackedLevelValues>(1),
                                    .owner = me,
                                    .activationSetId = "daily"});
    record->Timestamp = ServerTime::UtcNow();
    const auto entry = rewards::cache::RewardManager::RewardTracks()->AddOrRefreshData(record);
    using Group = rewards::cache::OwnedRewardTrackData;
    // As with the packs, the user's list holds the entry returned by the shared collection. The 1
    // makes it a list with that single entry.
    ASSERT_TRUE(rewards::cache::RewardManager::MyRewardTracks()->TrySetCache(
        Group::OwnerResponse::CreateFromList(std::make_shared<const Group::EntryList>(1, entry), me)));
    test_kit::cache::DrainDefaultPool();

    EXPECT_TRUE(Holds(T::EXPLAIN_MISSIONS, settings));
    EXPECT_EQ(service.RequestCount(), 0u) << "read from the stored records";
}

// ---------------------------------------------------------------------------
// Resolution and the override flag.

TEST_F(UserTutorialLoopsTest, AStoredLoopCountsOnlyWhileItsRequirementHolds) {
    // A level of 0 locks the academy, so the requirement of the loop stored in the next line fails
    // through a successful club read.
    StoreClub([](Message::Services::Club::ClubResponse& c) { Academy(c, 0); });
    StoreAccount(Pairs{{T::SIGN_ACADEMY_PLAYER, S::ACTIVE}});
    // This call and the next differ only in `checkRequirements`. The same stored ACTIVE comes back
    // as INACTIVE with the check and as ACTIVE without it. The failed requirement leaves the
    // status a success, so a caller cannot learn of it from there.
    const auto checked = UserTutorialLoops::GetTutorialLoop(User(), Settings(), T::SIGN_ACADEMY_PLAYER, true).Get();
    const auto stored = UserTutorialLoops::GetTutorialLoop(User(), Settings(), T::SIGN_ACADEMY_PLAYER, false).Get();
    EXPECT_TRUE(checked.first.IsSuccess());
    EXPECT_EQ(checked.second, Record(T::SIGN_ACADEMY_PLAYER, S::INACTIVE, false));
    EXPECT_EQ(stored.second, Record(T::SIGN_ACADEMY_PLAYER, S::ACTIVE, false));
    // The requirement is applied to FINISHED as well: a loop already done reads INACTIVE again
    // once its requirement stops holding.
    EXPECT_EQ(UserTutorialLoops::ResolveTutorialLoopState(User(), Settings(), Loop(T::SIGN_ACADEMY_PLAYER, S::FINISHED)).Get(),
              S::INACTIVE)
        << "a finished loop whose requirement fails";
}

TEST_F(UserTutorialLoopsTest, TheOverrideFlagComesFromTheFirstConfiguredLoopOfTheType) {
    // Flattens the section with AllLoops, so "first" in the cases below means first in the
    // configuration's own order and not in an order written by the test.
    const auto configured = [](const std::shared_ptr<Config::TutorialValues>& tutorial) {
        return UserTutorialLoops::LoopConfigs(Config::AccountExtensions::AllLoops(*tutorial));
    };
    EXPECT_FALSE(UserTutorialLoops::GetCanOverrideCurrentLoop(std::nullopt, T::OPEN_PACK)) << "no configuration";
    // A loop configured only inside a group is found too.
    const auto once = configured(TutorialSection({}, {}, {Configured(T::OPEN_PACK, true)}));
    EXPECT_TRUE(UserTutorialLoops::GetCanOverrideCurrentLoop(once, T::OPEN_PACK));
    EXPECT_FALSE(UserTutorialLoops::GetCanOverrideCurrentLoop(once, T::CLAIM_PACK)) << "a type not configured";
    // OPEN_PACK is configured twice, as false in the always-inactive list and as true in the
    // dynamic one. The always-inactive list comes first and its false decides, so neither the last
    // entry nor a later true wins.
    const auto inactiveFirst = configured(TutorialSection({Configured(T::OPEN_PACK, false)}, {Configured(T::OPEN_PACK, true)}));
    EXPECT_FALSE(UserTutorialLoops::GetCanOverrideCurrentLoop(inactiveFirst, T::OPEN_PACK));
    // The same pair with the flags swapped gives true, so a later false does not take the flag
    // away either.
    const auto inactiveTrue = configured(TutorialSection({Configured(T::OPEN_PACK, true)}, {Configured(T::OPEN_PACK, false)}));
    EXPECT_TRUE(UserTutorialLoops::GetCanOverrideCurrentLoop(inactiveTrue, T::OPEN_PACK));

    // The records read the settings' account document, and none without its tutorial section.
    StoreAccount(Pairs{});
    // No loop is stored, yet the record has the flag: it comes from the configuration alone and
    // does not depend on the account having the loop.
    EXPECT_TRUE(UserTutorialLoops::GetTutorialLoop(User(), Settings(TutorialSection({}, {}, {Configured(T::OPEN_PACK, true)})),
                                                   T::OPEN_PACK, false)
                    .Get()
                    .second.CanOverrideCurrentLoop());
    EXPECT_FALSE(UserTutorialLoops::GetTutorialLoop(User(), Settings(), T::OPEN_PACK, false).Get().second.CanOverrideCurrentLoop());
}

// ---------------------------------------------------------------------------
// Lists and records.

std::vector<Record> EveryTypeInactiveBut(const std::vector<T>& listed) {
    // Walks Values in order, as the list operation does for the types it adds. The flag is false
    // throughout, so a type configured to override must be among `listed` and be expected
    // separately.
    std::vector<Record> records;
    for (const T type : TutorialLoopTypeExtensions::Values) {
        if (std::find(listed.begin(), listed.end(), type) == listed.end()) records.emplace_back(type, S::INACTIVE, false);
    }
    return records;
}

TEST_F(UserTutorialLoopsTest, AnAccountWithoutStoredLoopsListsEveryTypeOnceInactive) {
    // Stores onboarding data without a loop list, not with an empty one.
    StoreAccount(std::nullopt);
    const auto [status, records] = UserTutorialLoops::GetTutorialLoopsAsync(User(), Settings(), true).Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(RecordsOf(records), EveryTypeInactiveBut({}));
    // Pins the number of types. Adding a type to the enum changes this count, while the comparison
    // above follows the enum by itself.
    EXPECT_EQ(RecordsOf(records).size(), 28u);
}

TEST_F(UserTutorialLoopsTest, StoredLoopsComeFirstInStoredOrderThenEveryOtherTypeAscending) {
    // Locks the academy for the checked half of the test; the unchecked half must not take notice
    // of it.
    StoreClub([](Message::Services::Club::ClubResponse& c) { Academy(c, 0); });
    // EXPLAIN_HOME is stored twice with different states, and both records must come back, each in
    // its own place.
    StoreAccount(Pairs{{T::EXPLAIN_HOME, S::ACTIVE}, {T::SIGN_ACADEMY_PLAYER, S::FINISHED}, {T::EXPLAIN_HOME, S::FINISHED},
                       {T::EXPLAIN_INVENTORY, S::FORCED_ACTIVE}});
    const auto settings = Settings(TutorialSection({Configured(T::EXPLAIN_HOME, true)}));
    // Four stored records come first. They cover three types, so 28 - 3 = 25 others follow and the
    // list has 29 records. The flag is looked up per type, which makes it true for both
    // EXPLAIN_HOME records.
    std::vector<Record> expected = {{T::EXPLAIN_HOME, S::ACTIVE, true},
                                    {T::SIGN_ACADEMY_PLAYER, S::FINISHED, false},
                                    {T::EXPLAIN_HOME, S::FINISHED, true},
                                    {T::EXPLAIN_INVENTORY, S::FORCED_ACTIVE, false}};
    const auto rest = EveryTypeInactiveBut({T::EXPLAIN_HOME, T::SIGN_ACADEMY_PLAYER, T::EXPLAIN_INVENTORY});
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(RecordsOf(UserTutorialLoops::GetTutorialLoopsAsync(User(), settings, false).Get().second), expected);

    // Checked: no league match and a locked academy leave only the loop without a read.
    expected[0] = {T::EXPLAIN_HOME, S::INACTIVE, true};
    // A failed requirement changes the state only: place, type and flag stay as they were. The
    // fourth record keeps FORCED_ACTIVE, as EXPLAIN_INVENTORY has nothing to read.
    expected[1] = {T::SIGN_ACADEMY_PLAYER, S::INACTIVE, false};
    expected[2] = {T::EXPLAIN_HOME, S::INACTIVE, true};
    EXPECT_EQ(RecordsOf(UserTutorialLoops::GetTutorialLoopsAsync(User(), settings, true).Get().second), expected);
}

TEST_F(UserTutorialLoopsTest, TheRecordsOfTheTypesAskedKeepTheirOrder) {
    // CLAIM_PACK is stored as FINISHED and then as ACTIVE. Asking by type gives one record from
    // the first of them, unlike the full list, which would give both. EXPLAIN_HOME is asked for
    // twice and answered twice.
    StoreAccount(Pairs{{T::CLAIM_PACK, S::FINISHED}, {T::CLAIM_PACK, S::ACTIVE}});
    const auto [status, records] =
        UserTutorialLoops::GetTutorialLoops(User(), Settings(), {T::EXPLAIN_HOME, T::CLAIM_PACK, T::EXPLAIN_HOME}, false).Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(RecordsOf(records), (std::vector<Record>{{T::EXPLAIN_HOME, S::INACTIVE, false},
                                                       {T::CLAIM_PACK, S::FINISHED, false},
                                                       {T::EXPLAIN_HOME, S::INACTIVE, false}}));

    // From an account already read: its stored loops, none for no account.
    auto account = std::make_shared<GameAccountResponse>();
    // This account is only passed in and never stored, so its loops, and not those of the cached
    // account above, must decide the record.
    account->Onboarding = client_data::user::test::Onboarding({});
    account->Onboarding->Tutorial->Loops = LoopsOf<TutorialLoop>({{T::OPEN_PACK, S::FINISHED}, {T::OPEN_PACK, S::ACTIVE}});
    EXPECT_EQ(UserTutorialLoops::GetTutorialLoop(User(), Settings(), account, T::OPEN_PACK, false).Get(),
              Record(T::OPEN_PACK, S::FINISHED, false));
    // A null account is allowed and counts as one without stored loops, so the type asked for
    // comes back INACTIVE.
    EXPECT_EQ(UserTutorialLoops::GetTutorialLoop(User(), Settings(), nullptr, T::OPEN_PACK, false).Get(),
              Record(T::OPEN_PACK, S::INACTIVE, false));
}

TEST_F(UserTutorialLoopsTest, AFailedAccountReadGivesItsStatusAndNothingElse) {
    // Nothing is stored for this user, so each operation below has to ask the service and gets
    // this 503.
    service.Route(kGetAccount + me, Reply{.status = 503});
    // ShouldShowTickets is given a ticket section with no requirement set by the test. The failed
    // account read still decides its answer.
    auto client = std::make_shared<Config::ClientConfig>();
    client->Tickets = std::make_shared<Config::ClientTicketValues>();
    const auto list = UserTutorialLoops::GetTutorialLoopsAsync(User(), Settings(), true).Get();
    EXPECT_EQ(Code(list.first), 503);
    EXPECT_EQ(list.second, nullptr);
    const auto array = UserTutorialLoops::GetTutorialLoops(User(), Settings(), {T::CLAIM_PACK}, true).Get();
    EXPECT_EQ(Code(array.first), 503);
    EXPECT_EQ(array.second, nullptr);
    const auto one = UserTutorialLoops::GetTutorialLoop(User(), Settings(), T::OPEN_PACK, true).Get();
    EXPECT_EQ(Code(one.first), 503);
    // The single form returns a value and not a pointer, so it gives a default record where the
    // list forms give null.
    EXPECT_EQ(one.second, Record());
    // A successful read without stored loops would give true for INACTIVE, as the first row of the
    // search test shows. The false here comes from the failure, so the status has to be looked at
    // before the answer.
    const auto has = UserTutorialLoops::HasTutorialLoopWithState(User(), Settings(), S::INACTIVE, false).Get();
    EXPECT_EQ(Code(has.first), 503);
    EXPECT_FALSE(has.second);
    const auto tickets = UserTutorialLoops::ShouldShowTickets(User(), Settings(), ClientSettings(client)).Get();
    EXPECT_EQ(Code(tickets.first), 503);
    EXPECT_FALSE(tickets.second);
}

// ---------------------------------------------------------------------------
// The state search.

TEST_F(UserTutorialLoopsTest, TheSearchLooksOnlyAtLoopsStoredWithTheState) {
    // One loop per type: the academy loop is ACTIVE and the others FINISHED. As no type is
    // missing, a search for INACTIVE cannot succeed on account of a type without a stored loop.
    Pairs everyTypeFinished;
    for (const T type : TutorialLoopTypeExtensions::Values) {
        everyTypeFinished.emplace_back(type, type == T::SIGN_ACADEMY_PLAYER ? S::ACTIVE : S::FINISHED);
    }
    // The search picks stored loops by state first and checks requirements only for those. With
    // each type stored and the academy at level 0, the ACTIVE loop would resolve to INACTIVE, but
    // a search for INACTIVE passes it over and gives false. The last row finds FINISHED through
    // loops whose types need no read.
    const struct {
        const char* name;
        std::optional<Pairs> stored;
        std::uint32_t academy;
        S state;
        bool check;
        bool expected;
    } rows[] = {
        {"no stored loops: inactive", std::nullopt, 1, S::INACTIVE, true, true},
        {"no stored loops: active", std::nullopt, 1, S::ACTIVE, true, false},
        {"no stored loops: finished", std::nullopt, 1, S::FINISHED, false, false},
        {"an active loop whose requirement fails", Pairs{{T::SIGN_ACADEMY_PLAYER, S::ACTIVE}}, 0, S::ACTIVE, true, false},
        {"the same without the check", Pairs{{T::SIGN_ACADEMY_PLAYER, S::ACTIVE}}, 0, S::ACTIVE, false, true},
        {"an active loop whose requirement holds", Pairs{{T::SIGN_ACADEMY_PLAYER, S::ACTIVE}}, 1, S::ACTIVE, true, true},
        {"every type stored: the failing active loop is no inactive one", everyTypeFinished, 0, S::INACTIVE, true, false},
        {"every type stored: a finished loop without a read", everyTypeFinished, 0, S::FINISHED, true, true},
    };
    int index = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SignIn(Id("h" + std::to_string(index++)));
        const std::uint32_t academy = row.academy;
        // The club is stored for each row, so the academy requirement is decided by the level, 0
        // or 1, and not by a failed read.
        StoreClub([academy](Message::Services::Club::ClubResponse& c) { Academy(c, academy); });
        StoreAccount(row.stored);
        const auto [status, found] = UserTutorialLoops::HasTutorialLoopWithState(User(), Settings(), row.state, row.check).Get();
        EXPECT_TRUE(status.IsSuccess());
        EXPECT_EQ(found, row.expected);
    }
}

// ---------------------------------------------------------------------------
// The home tickets.

TEST_F(UserTutorialLoopsTest, TheTicketsWaitForTheConfiguredLoopAndTheOnboardingMatches) {
    // Describes the stored EXPLAIN_HOME loop. NONE means that this loop is missing, not that the
    // account has no loops.
    enum class Stored { FINISHED, ACTIVE, NONE };
    // The two requirements are independent, and each one that is switched on must be met. With
    // both on, a finished loop does not help while the onboarding matches are open. An account
    // without onboarding data has neither to wait for, so the tickets show.
    const struct {
        const char* name;
        bool loopRequired;
        bool matchesRequired;
        TutorialState tutorial;
        Stored loop;
        bool onboardingCompleted;
        bool withOnboarding;
        bool shown;
    } rows[] = {
        {"nothing required", false, false, TutorialState::ACTIVE, Stored::NONE, false, true, true},
        {"the loop finished", true, false, TutorialState::ACTIVE, Stored::FINISHED, false, true, true},
        {"the loop active", true, false, TutorialState::ACTIVE, Stored::ACTIVE, false, true, false},
        {"the loop not stored", true, false, TutorialState::ACTIVE, Stored::NONE, false, true, false},
        {"the tutorial not running: the loop is not looked at", true, false, TutorialState::COMPLETED_ALL, Stored::NONE,
         false, true, true},
        {"the onboarding matches not played", false, true, TutorialState::ACTIVE, Stored::NONE, false, true, false},
        {"the onboarding completed", false, true, TutorialState::ACTIVE, Stored::NONE, true, true, true},
        {"both required, the loop finished, the onboarding not completed", true, true, TutorialState::ACTIVE,
         Stored::FINISHED, false, true, false},
        {"both required, no onboarding data", true, true, TutorialState::ACTIVE, Stored::NONE, false, false, true},
    };
    int index = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SignIn(Id("t" + std::to_string(index++)));
        // A finished loop of another type is stored in the rows with onboarding data. It must not
        // count for EXPLAIN_HOME, which the row "the loop not stored" shows by expecting false.
        Pairs pairs = {{T::CLAIM_PACK, S::FINISHED}};
        // EXPLAIN_HOME: no league match is stored, so only the stored state lets it count.
        if (row.loop != Stored::NONE) pairs.emplace_back(T::EXPLAIN_HOME, row.loop == Stored::FINISHED ? S::FINISHED : S::ACTIVE);
        // The onboarding has a single match. With both of its flags set the onboarding counts as
        // completed; with the flags left at their defaults it does not.
        const Matches matches = row.onboardingCompleted ? Matches{{"b1", true, true}} : Matches{{"b1"}};
        // When the row has no onboarding data, the pairs and matches prepared above are dropped by
        // StoreAccount.
        StoreAccount(pairs, row.tutorial, matches, row.withOnboarding);
        auto client = std::make_shared<Config::ClientConfig>();
        client->Tickets = std::make_shared<Config::ClientTicketValues>();
        client->Tickets->TutorialLoopCompletedRequired = row.loopRequired;
        // Set in each row, also where the loop is not required, so only the flag in the line above
        // decides whether the loop matters.
        client->Tickets->TutorialLoopCompleted = T::EXPLAIN_HOME;
        client->Tickets->OnboardingMatchesPlayedRequired = row.matchesRequired;
        const auto [status, shown] = UserTutorialLoops::ShouldShowTickets(User(), Settings(), ClientSettings(client)).Get();
        // A hidden ticket is still a successful answer. False with a failed status is the other
        // case, covered by the test of the failed account read.
        EXPECT_TRUE(status.IsSuccess());
        EXPECT_EQ(shown, row.shown);
    }
}

}  // namespace
}  // namespace client_data::onboarding::test
