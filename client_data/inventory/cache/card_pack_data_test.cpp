// The card pack record against the loopback inventory-item, team, player and
// configuration services: the display record end to end with its failure
// order, the currency sums, the card counts, the texts' dynamic values, and
// the smaller reads.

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
#include "client_data/inventory/cache/card_pack_data.h"
#include "client_data/translation/translation_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/platform/account_document.h"
#include "network/config/team/team.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/asset_storage/asset_storage.h"
#include "testing/config/translation_samples.h"
#include "testing/inventory/pack_definitions.h"
#include "testing/inventory/pack_records.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/squad.h"
#include "testing/rules/currency_documents.h"

namespace client_data::inventory {
namespace {

using ::Enum::Services::GameAccount::PaymentCurrencyType;
using ::Enum::Services::InventoryItem::PackPlayerBaseSkillValueSource;
using ::Enum::Services::InventoryItem::PackPlayerNationality;
using ::Enum::Shared::TranslationLanguage;
using network::cache::entry::MakeEntry;
using network::core::status::RequestStatusCode;
using test_kit::http::Reply;
using test_kit::inventory::AddResource;
using test_kit::inventory::GetPackPath;
using test_kit::inventory::Resource;
using test_kit::player_data::Answer;
using ::testing::ElementsAre;
using values::VKDRange;
namespace kit = test_kit::inventory;
namespace I = ::Message::Services::InventoryItem;
namespace T = ::Message::Services::Team;

constexpr auto COINS = PaymentCurrencyType::COIN_ABSOLUTE;
constexpr auto CASH = PaymentCurrencyType::CASH_ABSOLUE;
// Of the three kinds used here, this is the one whose amount depends on the user's league, so a
// resource of this kind makes the currency step read the team record. Tests choose it or COINS to
// decide whether that read happens.
constexpr auto SALARIES = PaymentCurrencyType::CASH_DAILY_SALARIES;

std::shared_ptr<::Message::Shared::StringKeyValue> KeyValue(std::string key, std::string value) {
    auto pair = std::make_shared<::Message::Shared::StringKeyValue>();
    pair->Key = std::move(key);
    pair->Value = std::move(value);
    return pair;
}

// Flattens the shared pairs into plain strings so that whole lists compare by content. An absent
// key or value becomes "-", which keeps it apart from an empty string. The array itself must not
// be null, since it is dereferenced unchecked.
std::vector<std::pair<std::string, std::string>> PairsOf(const DynamicValues& values) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& value : *values)
        pairs.emplace_back(value->Key.value_or("-"), value->Value.value_or("-"));
    return pairs;
}

// Signs a user in, answers the configurations and holds the documents the tests pass to the
// record. The signed-in id, the language and the account configuration are static state, so SetUp
// and TearDown reset them around the tests; the documents are members and belong to one test's
// fixture object.
class CardPackDataTest : public test_kit::player_data::CachedDataTest {
protected:
    void SetUp() override {
        CachedDataTest::SetUp();
        ::Config::AccountConfig::Clear();
        // Held from now on: the validity of every team store reads it at once.
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        // Reads the league configuration once up front and ends the set-up if that fails, because
        // without it later team reads would fail for a reason unrelated to the test.
        ASSERT_TRUE(::Config::LeagueConfig::Get().Get().first.IsSuccess());
        // The display record fetches this document itself, while the direct currency tests receive
        // theirs through Conversion(). Rounding shows in the salary amounts: 3 x 1024 = 3072 comes
        // out as 3100.
        config.Answer<::Config::AccountConfig>(
            test_kit::rules::AccountRounding(2, 1)->ToResponse());
        callbacks::MyIdentifier::Set(Id("me"));
    }
    // The identifier and language are set through static calls and outlive the fixture object, so
    // both are cleared here. A language left at GERMAN would make the later tests that serve only
    // English texts miss their names.
    void TearDown() override {
        callbacks::MyIdentifier::Clear();
        translation::TranslationSettings::SetCurrentLanguage(TranslationLanguage::NONE);
        CachedDataTest::TearDown();
    }

    // The signed-in team `id` (the user's by default) in league `league`,
    // one player of skill 50; nothing served for `id` without league data.
    void ServeTeam(std::optional<std::string> league = "gold", std::string id = {}) {
        if (id.empty())
            id = Id("me");
        // Switches the signed-in user to this team, so whatever is read afterwards is for `id`.
        // Tests that walk through several teams rely on this and need no separate sign-in.
        callbacks::MyIdentifier::Set(id);
        // The league is captured by value, so the callback does not depend on the parameter still
        // being alive when it runs. The nationality and the two colours set in it are the values
        // the end-to-end test later finds in the display record.
        test_kit::player_data::ServeSquad(
            service, id, {{}}, false, {}, [league](T::TeamResponse& team) {
                team.Nationality = ::Enum::Services::Player::Nationality::SCOTLAND;
                team.Jersey = std::make_shared<T::JerseyData>();
                team.Jersey->PrimaryColor = "ff0000";
                team.Emblem = std::make_shared<T::EmblemData>();
                team.Emblem->MainColor = "00ff00";
                // With nullopt the team is still served, but its League stays null. That differs
                // from "silver", where the team names a league that the league document does not
                // list.
                if (league) {
                    team.League = std::make_shared<T::TeamLeagueData>();
                    team.League->CurrentId = *league;
                }
            });
    }
    // Routes the single-id request to a list holding just this pack, then makes an empty entry.
    // The entry is made without an immediate request, so the fetch waits for the first read and a
    // test may still replace the route after this call. The pack's Identifier must be set, as it
    // is dereferenced.
    std::shared_ptr<CardPackData> Serve(const std::shared_ptr<PackResponse>& pack) {
        service.Route(GetPackPath({*pack->Identifier}), Answer(kit::PackList{pack}));
        return MakeEntry<CardPackData>(*pack->Identifier);
    }
    std::size_t TeamReads() const { return Calls(test_kit::player_data::GetTeamPath({Id("me")})); }

    // The salary documents' league "gold" (base team skill 10, a daily salary of 1024).
    const test_kit::rules::SalaryDocuments salary;
    // Has to stay declared after `salary`: members are initialised in declaration order, and this
    // initialiser reads salary.player. The squad's player document gets the salary part added so
    // that one document serves both the skill and the currency steps.
    std::shared_ptr<::Config::PlayerConfig> playerConfig = [this] {
        auto document = test_kit::player_data::SquadPlayerConfig();
        document->Salary = salary.player->Salary;
        return document;
    }();
    // The served squad is a single player of skill 50, so averaging over one player gives exactly
    // 50, the value the end-to-end test expects for TEAM_SKILL.
    std::shared_ptr<const ::Config::TeamConfig> teamConfig = [] {
        auto document = std::make_shared<::Config::TeamConfig>();
        document->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
        document->AverageSkill->BestPlayers = 1;
        return document;
    }();
    // The values go in by position, in the order CardPackData::Configs declares them. A null
    // translation map is accepted, and tests that do not look at the texts leave it out.
    CardPackData::Configs Configs(player::containers::TranslationMap translation = nullptr) const {
        return {std::move(translation), playerConfig, salary.league, teamConfig,
                kit::PackDocument()};
    }
    // The order differs from Configs(): league first, then player, then account. The account
    // document is handed over directly here, so GetCashCoinRanges can be tested without fetching
    // it.
    network::rules::GameAccountUtils::ConversionConfig Conversion() const {
        return {salary.league, playerConfig, salary.account};
    }
};

// Fills nearly every part of one pack with a distinct value and follows each into the container,
// so that a swapped or dropped field shows up as a wrong value and not as a coincidence.
TEST_F(CardPackDataTest, TheDisplayRecordEndToEnd) {
    ServeTeam();
    auto pack = kit::Pack(Id("p"));
    auto& design = *pack->Design;
    design.Icon2D = std::make_shared<::Message::Services::AssetStorage::AssetLink>();
    design.Icon2D->Path = "icons/2d";
    design.Icon3D = std::make_shared<::Message::Services::AssetStorage::AssetLink>();
    design.Icon3D->Path = "icons/3d";
    design.Front = std::make_shared<::Message::Services::AssetStorage::AssetLink>();
    design.Front->Path = "front";
    // The two gradients leave different parts unset. This one has no start colour and no rotation,
    // the background one no end colour; the checks below expect an unset colour to stay nullopt
    // and an unset rotation to read as 0.
    design.IconGradient = std::make_shared<::Message::Shared::ColorGradientRotated>();
    design.IconGradient->ColorEnd = "111111";
    design.BackgroundGradient = std::make_shared<::Message::Shared::ColorGradientRotated>();
    design.BackgroundGradient->ColorStart = "000000";
    design.BackgroundGradient->Rotation = 45;
    design.BackgroundPattern = ::Enum::Services::InventoryItem::PackBackgroundPattern::HEX;
    design.DecorationType = ::Enum::Services::InventoryItem::PackDecoration::STRIPES_2;
    design.DecorationColor = "ffffff";
    // These pairs fill {A} and {B} in the translated name, next to the built-in placeholders that
    // come from the pack's own numbers.
    design.CopyParameters =
        std::make_shared<std::vector<std::shared_ptr<::Message::Shared::StringKeyValue>>>(
            std::vector{KeyValue("A", "alpha"), KeyValue("B", "beta")});
    AddResource(*pack, Resource(COINS, 500));
    AddResource(*pack, Resource(CASH, 20));
    // One group of 2 to 3 cards: the name's {num_cards} takes the minimum and becomes 2. The
    // DEFAULT selection added below is what makes the two reads with and without default cards
    // differ at the end.
    auto group = kit::Group(2, 3);
    kit::AddMatch(*group, MatchCardType::GOLAZO, 1);
    kit::AddMatch(*group, MatchCardType::DEFAULT, 1);
    kit::AddRarityUpgrade(*group, CardRarity::RARE, CardType::MATCH);
    // Changes the upgrade that was just appended, so it must directly follow AddRarityUpgrade. A
    // RARE minimum of 1 gives MinRares 1 and leaves MinEpics at 0.
    group->RarityUpgrades->back()->Minimum = 1;
    pack->Cards = std::make_shared<std::vector<std::shared_ptr<I::PackCards>>>(std::vector{group});
    // The current skill comes from the team's average (50) and the potential skill from the
    // league's base team skill (10). Because the two sources give different numbers, mixing them
    // up would be noticed.
    auto buyer = kit::Player(
        kit::PackSkill(PackPlayerBaseSkillValueSource::TEAM_SKILL, 0, 100),
        kit::PackSkill(PackPlayerBaseSkillValueSource::LEAGUE_EXPECTED_TEAM_SKILL, 0, 100));
    buyer->Nationality = PackPlayerNationality::SAME_AS_BUYER;
    // The buyer has to come first, since the detailed checks look at the front preview. The other
    // two only raise the count that {num_players} shows to 3.
    pack->Players = std::make_shared<std::vector<std::shared_ptr<I::PackPlayer>>>(
        std::vector{buyer, kit::Player(), kit::Player()});
    pack->ExternalId = "ext";
    pack->ExternalName = "Outside";
    pack->ExternalDescription = "From outside";
    const auto entry = Serve(pack);

    translation::TranslationSettings::SetCurrentLanguage(TranslationLanguage::GERMAN);
    // Both languages share the same key and the English row comes first, so the German text can
    // only win by its language, not by its position. No row exists for the description, which
    // therefore ends up empty.
    const auto translation = test_kit::config::TranslationMap(
        {{Id("p") + "/name", TranslationLanguage::ENGLISH, "wrong language"},
         {Id("p") + "/name", TranslationLanguage::GERMAN,
          "{num_coins} coins, {num_cash} cash, {num_cards} cards, {num_players} players, {A} "
          "{B}"}});
    const auto [status, container] =
        entry->GetCardPackDataContainerAsync(Configs(translation), false).Get();
    ASSERT_EQ(status, RequestStatus::SUCCESS);
    EXPECT_EQ(Calls(test_kit::inventory::GET_PACK_PATH + Id("p")), 1u)
        << "GET /api/inventoryitem/getpack/<id>";
    ASSERT_TRUE(container.IsAssigned());
    EXPECT_EQ(container.GUID(), Id("p"));
    // Traced from the pack: 500 coins and 20 cash from the two resources, 2 as the minimum of the
    // group's 2 to 3 cards, 3 listed players, then the two copy parameters.
    EXPECT_EQ(container.CardPackName(), "500 coins, 20 cash, 2 cards, 3 players, alpha beta");
    EXPECT_EQ(container.CardPackDescription(), "") << "a key the map does not hold";
    EXPECT_EQ(container.Icon2DResource().Path, "icons/2d");
    EXPECT_EQ(container.Icon3DResource().Path, "icons/3d");
    EXPECT_EQ(container.FrontResource().Path, "front");
    EXPECT_EQ(container.BackgroundGradient(), values::RotatedGradient("000000", std::nullopt, 45));
    EXPECT_EQ(container.IconGradient(), values::RotatedGradient(std::nullopt, "111111", 0));
    EXPECT_EQ(container.BackgroundPattern(),
              ::Enum::Services::InventoryItem::PackBackgroundPattern::HEX);
    EXPECT_EQ(container.DecorationType(),
              ::Enum::Services::InventoryItem::PackDecoration::STRIPES_2);
    EXPECT_EQ(container.DecorationColor(), "ffffff");
    EXPECT_EQ(container.Coins(), (VKDRange{500, 500}));
    EXPECT_EQ(container.Cash(), (VKDRange{20, 20}));
    EXPECT_EQ(container.MinRares(), 1);
    EXPECT_EQ(container.MinEpics(), 0);
    EXPECT_EQ(container.TeamJersey().PrimaryColor, "ff0000");
    EXPECT_EQ(container.TeamEmblem().MainColor, "00ff00");
    ASSERT_EQ(container.PlayerPreviews().size(), 3u);
    const PlayerPreview& preview = container.PlayerPreviews().front();
    EXPECT_EQ(preview.CurrentSkillRange(), (VKDRange{50, 50})) << "the team's average skill";
    EXPECT_EQ(preview.PotentialSkillRange(), (VKDRange{10, 10})) << "the league's base team skill";
    EXPECT_EQ(preview.NationalitySpecific(), ::Enum::Services::Player::Nationality::SCOTLAND);
    EXPECT_EQ(container.ExternalData().Id, "ext");
    EXPECT_EQ(container.ExternalData().Name, "Outside");
    EXPECT_EQ(container.ExternalData().Image, std::nullopt);
    EXPECT_EQ(container.ExternalData().Description, "From outside");

    // includeDefaultCards reaches the container: the DEFAULT selection's minimum counts only with
    // it.
    const auto withDefaults =
        entry->GetCardPackDataContainerAsync(Configs(translation), true).Get().second;
    // The flag changes the card amount, not the number of card entries: both lists have the same
    // size while the amounts differ.
    ASSERT_EQ(container.Cards().size(), withDefaults.Cards().size());
    EXPECT_NE(container.CardAmount(), withDefaults.CardAmount());
    // Two containers were built by now, yet the count is still one: the second was made anew from
    // the record already held.
    EXPECT_EQ(Calls(test_kit::inventory::GET_PACK_PATH + Id("p")), 1u) << "the record is cached";
}

TEST_F(CardPackDataTest, TheFirstFailureAnswersWithAnUnassignedContainer) {
    // Each row fails its step and the later ones it can, each with its own code: only the
    // first failure in order may answer.
    struct Row {
        const char* name;
        // Decides at which step a failing team route is met. With a salary the currency step
        // already reads the team for its league; with coins it does not, and the failure appears
        // only when the team record itself is read.
        bool dailySalary;
        // Run in order after everything has been served successfully, so each action replaces a
        // good reply with a failing one or signs the user out.
        std::vector<std::function<void()>> fail;
        int code;
    };
    const std::string me = Id("me");
    const auto failPack = [&] { service.Route(GetPackPath({Id("p")}), Reply{.status = 500}); };
    const auto failAccount = [&] { config.Reply<::Config::AccountConfig>(Reply{.status = 502}); };
    // Returns the action instead of running it, so that a row can pick its own status. The inner
    // lambda copies `status` because that parameter is gone by the time the action runs.
    const auto failTeam = [&](int status) {
        return [this, me, status] {
            service.Route(test_kit::player_data::GetTeamPath({me}), Reply{.status = status});
        };
    };
    const auto failSkill = [&] {
        service.Route(test_kit::player_data::GetPlayerByOwnerPath(me), Reply{.status = 501});
    };
    const auto signOut = [] { callbacks::MyIdentifier::Clear(); };
    // Each failing service answers with its own code, so the code received tells which step
    // stopped the read. The third row expects 502 and not 401: the account document is checked
    // before a signed-in user is needed. In the last row the missing user is already met by the
    // league read of the currency step.
    const std::vector<Row> rows{
        {"pack", true, {failPack, failAccount, failTeam(503), failSkill}, 500},
        {"account document", true, {failAccount, failTeam(503), failSkill}, 502},
        {"account document while nobody is signed in", false, {failAccount, signOut}, 502},
        {"league read for a daily salary", true, {failTeam(503), failSkill}, 503},
        {"team record", false, {failTeam(504), failSkill}, 504},
        {"team skill", false, {failSkill}, 501},
        {"nobody signed in", false, {signOut}, 401},
        {"nobody signed in, with a daily salary", true, {signOut}, 401},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts from empty caches and good replies. Without clearing, a pack, team or
        // account document kept from the row before would answer and the failing reply would never
        // be asked for; without serving again, the earlier row's failures would remain.
        network::cache::registry::CacheManager::ClearAllCaches();
        ::Config::AccountConfig::Clear();
        config.Answer<::Config::AccountConfig>(
            test_kit::rules::AccountRounding(2, 1)->ToResponse());
        ServeTeam();
        auto pack = kit::Pack(Id("p"));
        AddResource(*pack, Resource(row.dailySalary ? SALARIES : COINS, 1));
        const auto entry = Serve(pack);
        // Must run between Serve and the read: the entry exists but has fetched nothing yet, so
        // even the pack's own failure still takes effect.
        for (const auto& fail : row.fail)
            fail();
        const auto [status, container] =
            entry->GetCardPackDataContainerAsync(Configs(), false).Get();
        EXPECT_EQ(static_cast<int>(status.Code()), row.code);
        // A failure leaves no partly filled container, even when the pack record itself was read
        // successfully, and the id of an unassigned container is empty.
        EXPECT_FALSE(container.IsAssigned());
        EXPECT_EQ(container.GUID(), "");
    }
}

TEST_F(CardPackDataTest, CurrencyResourcesInTheUsersLeague) {
    struct Row {
        const char* name;
        std::vector<std::shared_ptr<I::PackResources>> resources;
        std::optional<std::string> league;
        std::uint32_t coins;
        std::uint32_t cash;
        // Whether a team request is expected. The rows show that this depends on a daily salary
        // being present, not on whether it adds to the sum.
        bool readsTeam;
    };
    // In the salary row 3 x 1024 = 3072 is rounded to 3100. A league the document does not list,
    // or no league at all, makes a salary worth 0 without an error, and other cash still counts: 0
    // + 7 = 7. In the limit row the coins would pass the maximum by one and wrap to 0 if they were
    // not held, while the cash reaches the maximum exactly.
    const std::vector<Row> rows{
        {"absolute coins and cash",
         {Resource(COINS, 500), Resource(CASH, 20)},
         "gold",
         500,
         20,
         false},
        {"cash under a condition",
         {Resource(COINS, 500), Resource(CASH, 20, true)},
         "gold",
         500,
         0,
         false},
        {"three daily salaries, rounded", {Resource(SALARIES, 3)}, "gold", 0, 3100, true},
        {"a daily salary under a condition still reads the league",
         {Resource(SALARIES, 3, true)},
         "gold",
         0,
         0,
         true},
        {"daily salaries of a league not listed",
         {Resource(SALARIES, 3), Resource(CASH, 7)},
         "silver",
         0,
         7,
         true},
        {"daily salaries without league data", {Resource(SALARIES, 3)}, std::nullopt, 0, 0, true},
        {"sums held at the 32-bit limit",
         {Resource(COINS, UINT32_MAX), Resource(COINS, 1), Resource(CASH, UINT32_MAX - 1),
          Resource(CASH, 1)},
         "gold",
         UINT32_MAX,
         UINT32_MAX,
         false},
        {"no resources", {}, "gold", 0, 0, false},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh team for each row keeps the request count per row and prevents a league cached
        // by an earlier row from answering.
        const std::string team = Id("team" + std::to_string(index++));
        ServeTeam(row.league, team);
        const auto resources =
            std::make_shared<std::vector<std::shared_ptr<I::PackResources>>>(row.resources);
        const auto [status, coins, cash] =
            CardPackUtils::GetCashCoinRanges(Conversion(), resources).Get();
        EXPECT_EQ(status, RequestStatus::SUCCESS);
        EXPECT_EQ(coins, row.coins);
        EXPECT_EQ(cash, row.cash);
        EXPECT_EQ(Calls(test_kit::player_data::GetTeamPath({team})), row.readsTeam ? 1u : 0u);
    }
    // A null array counts as an empty one: success with zero sums. The equality compares status,
    // coins and cash together.
    const auto none = CardPackUtils::GetCashCoinRanges(Conversion(), nullptr).Get();
    EXPECT_EQ(none, CardPackUtils::CashCoin(RequestStatus::SUCCESS, 0, 0));

    // Only the team route is needed here, so the user is signed in directly without serving a
    // squad. The 5 coins need no league, but they are dropped too: a failed league read answers
    // with zeros, not with a partial sum.
    service.Route(test_kit::player_data::GetTeamPath({Id("failing")}), Reply{.status = 503});
    callbacks::MyIdentifier::Set(Id("failing"));
    const auto failed =
        CardPackUtils::GetCashCoinRanges(
            Conversion(), std::make_shared<std::vector<std::shared_ptr<I::PackResources>>>(
                              std::vector{Resource(COINS, 5), Resource(SALARIES, 1)}))
            .Get();
    EXPECT_EQ(static_cast<int>(std::get<0>(failed).Code()), 503);
    EXPECT_EQ(std::get<1>(failed), 0u);
    EXPECT_EQ(std::get<2>(failed), 0u);
}

TEST_F(CardPackDataTest, CardRangeAndGuaranteedRareAndEpicCards) {
    ServeTeam();
    // Adds an upgrade and sets its guaranteed minimum in one step; back() is the upgrade the kit
    // call has just appended.
    const auto upgrade = [](I::PackCards& group, CardRarity rarity, std::uint32_t minimum) {
        kit::AddRarityUpgrade(group, rarity, CardType::MATCH);
        group.RarityUpgrades->back()->Minimum = minimum;
    };
    struct Row {
        const char* name;
        std::vector<std::shared_ptr<I::PackCards>> groups;
        VKDRange range;
        std::int32_t rares;
        std::int32_t epics;
    };
    // Together with the next group this gives the range 2 to 4: the minimum comes from this group
    // alone, the maximum is 3 + 1. The conditioned group's 5 rares are not guaranteed, so MinRares
    // stays 1.
    auto plain = kit::Group(2, 3);
    upgrade(*plain, CardRarity::RARE, 1);
    auto conditioned = kit::Group(1, 1);
    upgrade(*conditioned, CardRarity::RARE, 5);
    kit::AddCondition(*conditioned);
    // The common upgrade counts for neither number, the rare one gives 2, and the two epic ones
    // add up to 4 + 1 = 5. The sum is not limited by the group's own maximum of 2 cards.
    auto everyRarity = kit::Group(1, 2);
    upgrade(*everyRarity, CardRarity::COMMON, 3);
    upgrade(*everyRarity, CardRarity::RARE, 2);
    upgrade(*everyRarity, CardRarity::EPIC, 4);
    upgrade(*everyRarity, CardRarity::EPIC, 1);
    // 4000000000 already exceeds INT32_MAX (2147483647) on its own, and the row lists this group
    // twice, so the sum also exceeds 32 unsigned bits. The result must be held at INT32_MAX and
    // not turn negative or wrap.
    auto huge = kit::Group(0, 1);
    upgrade(*huge, CardRarity::EPIC, 4000000000u);
    const std::vector<Row> rows{
        {"with and without conditions", {plain, conditioned}, {2, 4}, 1, 0},
        {"upgrades of each rarity", {everyRarity}, {1, 2}, 2, 5},
        {"guarantees held within the int range", {huge, huge}, {0, 2}, 0, INT32_MAX},
        {"no upgrades", {kit::Group(4, 6)}, {4, 6}, 0, 0},
        {"no groups", {}, {0, 0}, 0, 0},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new id for each row, so that no row reads the record cached by an earlier one.
        auto pack = kit::Pack(Id("p" + std::to_string(index++)));
        // Without groups the pack's Cards stay as kit::Pack made them; no empty array is put in.
        if (!row.groups.empty())
            pack->Cards = std::make_shared<std::vector<std::shared_ptr<I::PackCards>>>(row.groups);
        const auto entry = Serve(pack);
        EXPECT_EQ(entry->GetCardRange().Get(),
                  CardPackData::RangeRead(RequestStatus::SUCCESS, row.range));
        // The name consists of the placeholder alone, so it shows the card minimum that the texts
        // receive and can be compared with GetCardRange. No language is set in this test, and the
        // English text is the one found.
        const auto translation = test_kit::config::TranslationMap(
            {{*pack->Identifier + "/name", TranslationLanguage::ENGLISH, "{num_cards}"}});
        const auto [status, container] =
            entry->GetCardPackDataContainerAsync(Configs(translation), false).Get();
        ASSERT_TRUE(status.IsSuccess());
        EXPECT_EQ(container.CardPackName(), std::to_string(row.range.Min));
        EXPECT_EQ(container.MinRares(), row.rares);
        EXPECT_EQ(container.MinEpics(), row.epics);
    }
}

// Covers a team in an unlisted league and a team without any league. Both must give a potential
// skill of 0 and still succeed.
TEST_F(CardPackDataTest, ALeagueTheDocumentDoesNotListHasNoSkill) {
    // A document entry without an identifier must not pass for the league of a team without one.
    auto unnamed = std::make_shared<::Config::LeagueValues>();
    // The 7 is a marker: if the missing league id were compared with this entry's missing
    // identifier and matched, the preview would show 7 instead of 0.
    unnamed->BaseTeamSkill = 7;
    // `salary` is const, but that does not extend to the document it points to. Configs() passes
    // this same document on, so the extra entry is seen by the reads below.
    salary.league->Leagues->push_back(unnamed);
    auto pack = kit::Pack(Id("p"));
    pack->Players = std::make_shared<std::vector<std::shared_ptr<I::PackPlayer>>>(
        1, kit::Player(
               nullptr,
               kit::PackSkill(PackPlayerBaseSkillValueSource::LEAGUE_EXPECTED_TEAM_SKILL, 0, 100)));
    const auto entry = Serve(pack);
    const std::vector<std::pair<std::optional<std::string>, std::string>> teams{
        {"silver", Id("silver")}, {std::nullopt, Id("unleagued")}};
    // The same entry answers for both users. Its pack record stays, while the team and league
    // parts are worked out again for whoever is signed in at the time.
    for (const auto& team : teams) {
        SCOPED_TRACE(team.second);
        ServeTeam(team.first, team.second);
        const auto [status, container] =
            entry->GetCardPackDataContainerAsync(Configs(), false).Get();
        ASSERT_TRUE(status.IsSuccess());
        ASSERT_EQ(container.PlayerPreviews().size(), 1u);
        EXPECT_EQ(container.PlayerPreviews()[0].PotentialSkillRange(), (VKDRange{0, 0}));
    }
}

// Coins and cards have different ends, 500 to 900 and 2 to 4, so the expected "500" and "2" show
// that the minimum is used. Cash has equal ends and could not tell.
TEST_F(CardPackDataTest, DynamicValuesAreTheFourCountsThenTheCopyParameters) {
    const VKDRange coins{500, 900};
    const VKDRange cash{20, 20};
    const VKDRange cards{2, 4};
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    const Pairs fixed{
        {"num_coins", "500"}, {"num_cash", "20"}, {"num_cards", "2"}, {"num_players", "3"}};
    EXPECT_EQ(PairsOf(CardPackData::GetDynamicValuesFromContents(coins, cash, cards, 3)), fixed);
    // A null list of custom pairs and an empty one must behave alike: both leave just the fixed
    // pairs.
    EXPECT_EQ(PairsOf(CardPackData::GetDynamicValues(coins, cash, cards, 3, nullptr)), fixed);
    EXPECT_EQ(
        PairsOf(CardPackData::GetDynamicValues(
            coins, cash, cards, 3,
            std::make_shared<std::vector<std::shared_ptr<::Message::Shared::StringKeyValue>>>())),
        fixed);
    const auto custom =
        std::make_shared<std::vector<std::shared_ptr<::Message::Shared::StringKeyValue>>>(
            std::vector{KeyValue("A", "alpha"), KeyValue("B", "beta")});
    const auto values = CardPackData::GetDynamicValues(coins, cash, cards, 3, custom);
    Pairs all = fixed;
    all.emplace_back("A", "alpha");
    all.emplace_back("B", "beta");
    EXPECT_EQ(PairsOf(values), all);
    // Index 4 is the first position after the fixed pairs. Comparing the shared pointers shows
    // that the custom pair object itself is passed on, not a copy, so changing it later would be
    // visible in both arrays.
    EXPECT_EQ((*values)[4], (*custom)[0]) << "custom pairs unchanged";
    // The caller's array comes from the pack's design, so appending to it would change the cached
    // record; its size must stay 2.
    EXPECT_EQ(custom->size(), 2u) << "a new array";
}

TEST_F(CardPackDataTest, CardRangeAndRewardsAlsoAfterAFailedFetch) {
    auto pack = kit::Pack(Id("p"));
    AddResource(*pack, Resource(COINS, 5));
    pack->Cards = std::make_shared<std::vector<std::shared_ptr<I::PackCards>>>(1, kit::Group(1, 2));
    const auto entry = Serve(pack);
    const auto [status, resources, cards] = entry->GetResourceAndCardRewards().Get();
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(resources->size(), 1u);
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->size(), 1u);
    EXPECT_EQ(entry->GetCardRange().Get(),
              CardPackData::RangeRead(RequestStatus::SUCCESS, VKDRange{1, 2}));

    // A new id, because the first pack's record is already held and would answer without a
    // request. The status comes through unchanged, and the lists are null rather than empty, so
    // callers have to check them before use.
    service.Route(GetPackPath({Id("q")}), Reply{.status = 503});
    const auto failing = MakeEntry<CardPackData>(Id("q"));
    const auto [failedStatus, noResources, noCards] = failing->GetResourceAndCardRewards().Get();
    EXPECT_EQ(static_cast<int>(failedStatus.Code()), 503);
    EXPECT_EQ(noResources, nullptr);
    EXPECT_EQ(noCards, nullptr);
    const auto range = failing->GetCardRange().Get();
    EXPECT_EQ(static_cast<int>(range.first.Code()), 503);
    // The status alone tells a failed read from a pack without cards, since both give the range 0
    // to 0.
    EXPECT_EQ(range.second, VKDRange());
}

TEST_F(CardPackDataTest, ABulkReadAsksOnceAndAnInitialRecordNeedsNoFetch) {
    const kit::PackList packs{kit::Pack(Id("a")), kit::Pack(Id("b")), kit::Pack(Id("c"))};
    // Only the path naming all three ids is routed, in the order of the entries. Separate requests
    // for single ids would find no pack served.
    service.Route(GetPackPath({Id("a"), Id("b"), Id("c")}), Answer(packs));
    const std::vector<std::shared_ptr<CardPackData>> entries{MakeEntry<CardPackData>(Id("a")),
                                                             MakeEntry<CardPackData>(Id("b")),
                                                             MakeEntry<CardPackData>(Id("c"))};
    const auto bulk = CardPackData::GetBulkResponseAsync(entries).Get();
    ASSERT_TRUE(bulk.first.IsSuccess());
    EXPECT_EQ(Calls(GetPackPath({Id("a"), Id("b"), Id("c")})), 1u);
    // Reads one of the entries on its own after the bulk call. Its single-id path must stay
    // unasked, which shows that the bulk answer was shared out to the individual entries.
    EXPECT_TRUE(entries[2]->GetCardRange().Get().first.IsSuccess());
    EXPECT_EQ(Calls(GetPackPath({Id("c")})), 0u) << "the bulk read stored all three";

    auto initial = kit::Pack(Id("held"));
    initial->Cards =
        std::make_shared<std::vector<std::shared_ptr<I::PackCards>>>(1, kit::Group(3, 3));
    // No route exists for this id. The range of 3 to 3 can therefore only come from the record
    // given at construction, and the count of zero confirms that no request was tried.
    const auto held = MakeEntry<CardPackData>(Id("held"), initial);
    EXPECT_EQ(held->GetCardRange().Get(),
              CardPackData::RangeRead(RequestStatus::SUCCESS, VKDRange{3, 3}));
    EXPECT_EQ(Calls(GetPackPath({Id("held")})), 0u);
}

}  // namespace
}  // namespace client_data::inventory
