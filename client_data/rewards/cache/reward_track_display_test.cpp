// The display records of reward tracks against the loopback services and
// the config service double: the manager-level progress, a track's record at
// its owner's league, and the packs, spinners and trophies its rewards name,
// fetched only for the kinds that occur.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/rewards/cache/reward_cache_fixture.h"
#include "network/rules/salary/player_utils.h"
#include "testing/inventory/pack_records.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/squad.h"
#include "testing/rules/currency_documents.h"
#include "testing/time/civil_time.h"

namespace client_data::rewards::cache::test {
namespace {

using test_kit::http::Reply;
using test_kit::time::Utc;
using PaymentCurrencyType = ::Enum::Services::GameAccount::PaymentCurrencyType;

// Shared expiry of the track records that Served builds, so the rows differ only in the values a
// test passes.
const DateTime kDisplayExpiry = Utc(2024, 3, 1, 18, 0);

class RewardTrackDisplayTest : public RewardCacheTest {
protected:
    void SetUp() override {
        // The club document is held behind a static interface and outlives a fixture object.
        // Clearing it here and again in TearDown keeps a document read by one test from answering
        // the next.
        RewardCacheTest::SetUp();
        ::Config::ClubConfig::Clear();
    }
    void TearDown() override {
        RewardCacheTest::TearDown();
        // The pack map is static too. Without emptying it, a pack read in one test could satisfy a
        // later test without a request and upset its read counts.
        test_kit::player_data::EmptyMap(inventory::InventoryManager::CardPacks());
        ::Config::ClubConfig::Clear();
    }

    // "mission" of these levels in the set "daily", the wheel "wheel" and the manager-level track.
    RewardTrackConfigDocument Document(std::vector<kit::LevelValues> levels) {
        // The needs 10, 20 and 30 belong to the manager-level track alone; `levels` shapes only
        // "mission". The wheel is the one spinner the document knows, so a reward that names
        // another spinner refers to nothing.
        return kit::RewardTrackDocument(
            kit::ManagerLevelTrack({{.need = 10}, {.need = 20}, {.need = 30}}),
            {kit::TrackDefinition("mission", levels)}, {}, {kit::ActivationSet("daily")},
            {kit::Spinner("wheel", {kit::SpinnerSegment("coins")},
                          {kit::SegmentDefinition("coins", PaymentCurrencyType::COIN_ABSOLUTE, 100)}, 1440)});
    }
    // Puts a track record on the loopback service and returns the manager's entry for it.
    // `definition` need not exist in the document, which is how a test reaches the
    // unknown-definition case, and `owner` decides whose league counts.
    std::shared_ptr<RewardTrackData> Served(const std::string& name, std::string definition, std::uint32_t count,
                                            std::string owner) {
        auto record = kit::TrackRecord({.identifier = Id(name),
                                        .definitionId = std::move(definition),
                                        .count = count,
                                        .expirationTime = kDisplayExpiry,
                                        .levels = kit::TrackedLevels(1),
                                        .owner = std::move(owner),
                                        .activationSetId = "daily"});
        // The answer is in place before the manager is asked for the entry, so a read finds it
        // whenever it starts.
        ServeTrack(record);
        return RewardManager::RewardTracks()->GetOrCreate(*record->Identifier);
    }
    // Bundles the given document with the fixture's salary documents. The league and player
    // documents here are the ones the expected multiplier is computed from, so both sides of a
    // comparison rest on the same figures.
    TrackConfigs Configs(const RewardTrackConfigDocument& document) const {
        return TrackConfigs{test_kit::player_data::TranslationMap({}), document, salary.league, player, salary.account};
    }
    // The documents the gathering fetches, served afresh; trophy "cup" is known.
    void ServeGatheringDocuments() {
        ::Config::TeamConfig::Clear();
        ::Config::PackConfig::Clear();
        ::Config::ClubConfig::Clear();
        ::Config::AccountConfig::Clear();
        // "cup" is the only trophy in the team document, so every other trophy name in a reward
        // counts as unknown.
        auto team = std::make_shared<::Config::TeamConfigResponse>();
        auto cup = std::make_shared<::Config::Trophy>();
        cup->Identifier = "cup";
        team->Trophy->Trophies = std::make_shared<std::vector<std::shared_ptr<::Config::Trophy>>>(1, cup);
        config.Answer<::Config::TeamConfig>(team);
        config.Answer<::Config::PackConfig>(std::make_shared<::Config::PackConfigResponse>());
        config.Answer<::Config::ClubConfig>(std::make_shared<::Config::ClubConfigResponse>());
        // The served account document is made from the same object that Configs passes in.
        config.Answer<::Config::AccountConfig>(salary.account->ToResponse());
    }
    // The signed-in user's team in `league`, with one player.
    void ServeMyTeam(const std::string& league) {
        // Seasons, the signed-in identifier and the squad are set up together, because the tracks
        // of the gathering test belong to "me" and need that user's league.
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        callbacks::MyIdentifier::Set(Id("me"));
        test_kit::player_data::ServeSquad(service, Id("me"), {{}}, false, {},
                                          [league](::Message::Services::Team::TeamResponse& team) {
                                              // The league section is created here before its id
                                              // is written.
                                              team.League = std::make_shared<::Message::Services::Team::TeamLeagueData>();
                                              team.League->CurrentId = league;
                                          });
    }

    // Declared before `player` on purpose: members are initialised in declaration order, and the
    // initialiser of `player` reads `salary.player`. Swapping the two would read an object not yet
    // constructed.
    test_kit::rules::SalaryDocuments salary;
    // A squad player document with its salary part replaced by that of the salary fixture, so one
    // document serves both the squad and the salary calculation.
    std::shared_ptr<::Config::PlayerConfig> player = [this] {
        auto document = test_kit::player_data::SquadPlayerConfig();
        document->Salary = salary.player->Salary;
        return document;
    }();
};

// A count of 15 is past the first need of 10 and short of what the second level takes, so the
// level is 1. The whole record is compared with one built directly from the same count, which also
// covers the progress and the tier.
TEST_F(RewardTrackDisplayTest, TheManagerLevelProgressComesFromTheTracksCount) {
    const auto document = Document({{.need = 1}});
    const auto track = Served("ml", "manager_level", 15, Id("me"));
    const auto [status, progress] = track->GetManagerLevelProgressDataContainerAsync(RewardTrackRecord(document)).Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(progress, progress::ManagerLevelProgressDataContainer(RewardTrackRecord(document), 15));
    EXPECT_EQ(progress.AchievedLevel(), 1);

    // The failing route is set before the entry is requested. A failed read must hand back its
    // status code together with the default record, not a level computed from a count of 0.
    service.Route(kit::GetRewardTrackPath({Id("gone")}), Reply{.status = 503});
    const auto failed = RewardManager::RewardTracks()->GetOrCreate(Id("gone"));
    const auto [code, empty] = failed->GetManagerLevelProgressDataContainerAsync(RewardTrackRecord(document)).Get();
    EXPECT_EQ(CodeOf(code), 503);
    EXPECT_EQ(empty, progress::ManagerLevelProgressDataContainer());
    // Waits for work still on the default pool, so that nothing from this test runs into the
    // tear-down that clears the caches.
    test_kit::cache::DrainDefaultPool();
}

// A reward of 2 daily salaries has no fixed amount: the owner's league supplies the salary it is
// multiplied with. The test therefore varies the team's answer and the definition while the reward
// stays the same.
TEST_F(RewardTrackDisplayTest, ATracksRecordPaysSalaryRewardsAtTheOwnersLeague) {
    const auto document = Document({{.need = 1, .rewards = {{.currency = PaymentCurrencyType::CASH_DAILY_SALARIES, .amount = 2}}}});
    struct Row {
        const char* name;
        std::string definition;
        std::optional<std::string> league;  // none: the team cannot be read
        int code;
    };
    // A league missing from the document is still a success, whereas an unreadable team and an
    // unknown definition each end with their own code and an empty record.
    const std::vector<Row> rows{
        {"the league gold", "mission", "gold", 200},
        {"a league the document lacks", "mission", "nowhere", 200},
        {"a team that cannot be read", "mission", std::nullopt, 503},
        {"a definition the document lacks", "unknown", "gold", 902},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh owner for each row, so a team cached by an earlier row cannot stand in for this
        // row's answer. Row 0 uses "o0" with track "t0", row 1 "o1" with "t1"; the index advances
        // only when the track is named.
        const std::string owner = Id("o" + std::to_string(index));
        if (row.league) {
            ServeTeam(owner, *row.league);
        } else {
            service.Route(test_kit::player_data::GetTeamPath({owner}), Reply{.status = 503});
        }
        const auto track = Served("t" + std::to_string(index++), row.definition, 0, owner);
        const auto [status, shown] = track->GetRewardTrackDataContainerAsync(Configs(document)).Get();
        EXPECT_EQ(CodeOf(status), row.code);
        if (row.code != 200) {
            EXPECT_TRUE(shown.TrackIdentifier().empty()) << "the empty record";
            continue;
        }
        // The multiplier is worked out from the row's league directly, without the team read that
        // the track has to make.
        const double mult = network::rules::PlayerUtils::BaseSalaryFromLeague(*salary.league, *player, row.league);
        // The expected record is built synchronously from the same track. Definition 0 is
        // "mission", the only one handed to Document.
        const auto expected = records::RewardTrackDataContainer(
            records::RewardTrackDataContainer::Configs(Configs(document)), (*document->Definitions->RewardTracks)[0],
            Held(track), mult, std::nullopt, std::nullopt, std::nullopt);
        // Assertions, not expectations: the test stops here on a wrong size instead of indexing
        // past the end below.
        ASSERT_EQ(shown.AllLevels().size(), 1u);
        ASSERT_EQ(shown.AllLevels()[0].Rewards().size(), 1u);
        EXPECT_EQ(shown.AllLevels()[0].Rewards()[0].CurrencyAmount(), expected.AllLevels()[0].Rewards()[0].CurrencyAmount());
        EXPECT_EQ(shown.TrackIdentifier(), track->Key());
        // Equal amounts would also match if both were 0. Requiring a positive amount for the known
        // league shows that a salary really entered the result.
        if (*row.league == "gold") {
            EXPECT_GT(shown.AllLevels()[0].Rewards()[0].CurrencyAmount(), 0);
        }
        test_kit::cache::DrainDefaultPool();
    }
}

// The keys of a record map, sorted; "absent" for none.
template <class T>
std::vector<std::string> Keys(const records::RecordMap<T>& map) {
    // Keeps an absent map apart from an empty one: the first gives {"absent"}, the second an empty
    // list.
    if (!map) return {"absent"};
    std::vector<std::string> keys;
    for (const auto& [key, record] : *map) keys.push_back(key);
    // Sorting makes the comparison independent of the map's iteration order.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Each row gives the rewards of one level, the records expected for them and the number of reads
// they may cost. Counting requests is what proves that a kind not named is not fetched and that a
// repeated name is not read twice.
TEST_F(RewardTrackDisplayTest, TheGatheringFetchesOnlyTheKindsItsRewardsNameWithoutDuplicates) {
    // The defaults describe a track that gathers nothing, so a row states only what differs from
    // that.
    struct Row {
        const char* name;
        std::vector<kit::RewardValues> rewards;  // in one level
        int code = 200;
        std::vector<std::string> packs = {"absent"};
        std::vector<std::string> spinners = {"absent"};
        std::vector<std::string> trophies = {"absent"};
        std::size_t packDocuments = 0;  // team and pack documents, each
        std::size_t spinnerDocuments = 0;  // club and account documents, each
        std::size_t bulkPackReads = 0;
        bool packFails = false;
    };
    // A reward contributes one kind at most, tried as pack, spinner, trophy. This holds even when
    // the first kind is a repeat: the second reward naming "p1" adds nothing, and its wheel and
    // cup stay absent. Unknown spinners and trophies are left out without an error, but an
    // unreadable pack fails the whole record.
    const std::vector<Row> rows{
        {.name = "no pack, spinner or trophy: three absent lists, no document", .rewards = {{.amount = 5}}},
        {.name = "a collected pack skips the reward's spinner and trophy",
         .rewards = {{.pack = "p1"}, {.pack = "p1", .spinner = "wheel", .trophy = "cup"}},
         .packs = {"p1"},
         .packDocuments = 1,
         .bulkPackReads = 1},
        {.name = "a collected spinner skips the reward's trophy",
         .rewards = {{.spinner = "wheel"}, {.spinner = "wheel", .trophy = "cup"}},
         .spinners = {"wheel"},
         .spinnerDocuments = 1},
        {.name = "a new spinner is added, an unknown one dropped",
         .rewards = {{.spinner = "wheel"}, {.spinner = "nothing"}},
         .spinners = {"wheel"},
         .spinnerDocuments = 1},
        {.name = "trophies once each, an unknown one skipped",
         .rewards = {{.trophy = "cup"}, {.trophy = "cup"}, {.trophy = "mystery"}},
         .trophies = {"cup"},
         .packDocuments = 0},
        {.name = "two packs in one bulk read",
         .rewards = {{.pack = "p1"}, {.pack = "p2"}},
         .packs = {"p1", "p2"},
         .packDocuments = 1,
         .bulkPackReads = 1},
        {.name = "a pack that cannot be read fails it", .rewards = {{.pack = "p1"}}, .code = 503,
         .packDocuments = 1, .bulkPackReads = 1, .packFails = true},
    };
    ServeMyTeam("gold");
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears and serves the documents anew for each row; a document still cached from the
        // previous row would make the request counts 0.
        ServeGatheringDocuments();
        const std::string suffix = std::to_string(index);
        // Pack ids unique to the row.
        std::vector<kit::RewardValues> rewards = row.rewards;
        std::vector<std::string> packIds;
        for (auto& reward : rewards) {
            if (reward.pack.empty()) continue;
            // The pack map is emptied only in TearDown, so a reused id could be found there
            // without a read. In row 1 "p1" becomes Id("p1r1"), in row 5 Id("p1r5").
            reward.pack = Id(reward.pack + "r" + suffix);
            // Keeps the first occurrence of each id. The bulk path served and counted below is
            // built from this list, so two rewards naming "p1" expect a request that holds it
            // once.
            if (std::find(packIds.begin(), packIds.end(), reward.pack) == packIds.end()) packIds.push_back(reward.pack);
        }
        if (!packIds.empty()) {
            std::vector<std::shared_ptr<inventory::PackResponse>> packs;
            for (const std::string& id : packIds) packs.push_back(test_kit::inventory::Pack(id));
            service.Route(test_kit::inventory::GetPackPath(packIds),
                          row.packFails ? Reply{.status = 503} : test_kit::player_data::Answer(packs));
        }
        const auto document = Document({{.need = 1, .rewards = rewards}});
        const auto track = Served("t" + suffix, "mission", 0, Id("me"));
        // Taken after the row is set up; the difference below then counts only the team documents
        // requested by the gathering.
        const std::size_t teamDocuments = config.RequestsFor<::Config::TeamConfig>().size();
        const auto [status, shown] = track->GetRewardTrackDataContainerAsync(Configs(document)).Get();
        EXPECT_EQ(CodeOf(status), row.code);
        std::vector<std::string> expectedPacks = row.packs;
        // The expected names get the same suffix as the rewards. Reading the front is valid
        // because no row has an empty list.
        if (expectedPacks.front() != "absent") {
            for (auto& id : expectedPacks) id = Id(id + "r" + suffix);
        }
        EXPECT_EQ(Keys(shown.Packs()), row.code == 200 ? expectedPacks : std::vector<std::string>{"absent"});
        EXPECT_EQ(Keys(shown.Spinners()), row.spinners);
        EXPECT_EQ(Keys(shown.Trophies()), row.trophies);
        // Trophies come from the team document, which packs need as well. No row expects both, so
        // the sum below is 0 or 1.
        const std::size_t trophyDocument = row.trophies.front() != "absent" ? 1 : 0;
        EXPECT_EQ(config.RequestsFor<::Config::TeamConfig>().size() - teamDocuments, row.packDocuments + trophyDocument);
        EXPECT_EQ(config.RequestsFor<::Config::PackConfig>().size(), row.packDocuments);
        EXPECT_EQ(config.RequestsFor<::Config::ClubConfig>().size(), row.spinnerDocuments);
        // Rows without packs have no bulk path to count.
        if (!packIds.empty()) {
            EXPECT_EQ(Calls(test_kit::inventory::GetPackPath(packIds)), row.bulkPackReads);
        }
        // Pending work is finished before the reset, so a late request of this row cannot be
        // counted in the next. The reset then lets the pack, club and account counts start from
        // zero.
        test_kit::cache::DrainDefaultPool();
        config.Service().Reset();
        ++index;
    }
}

}  // namespace
}  // namespace client_data::rewards::cache::test
