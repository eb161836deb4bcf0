// Reward-spinner records against the loopback reward-track service and the
// config service double: the validity until the next streak boundary on the
// server clock, the streak, the definition look-ups, the display records from
// a league, a user and for spinners without a record, and the owner group.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/rewards/cache/reward_cache_fixture.h"
#include "network/cache/entry/cache_entry.h"
#include "testing/rules/currency_documents.h"
#include "testing/time/civil_time.h"

namespace client_data::rewards::cache::test {
namespace {

using test_kit::cache::FakeDataExpirationSource;
using test_kit::http::Reply;
using test_kit::time::Utc;
using PaymentCurrencyType = ::Enum::Services::GameAccount::PaymentCurrencyType;

// A one-segment wheel of 100 coins whose streak periods last `minutes`.
std::shared_ptr<::Config::RewardSpinnerDefinition> Wheel(std::string id, std::int32_t minutes) {
    // Segment and definition share the id "coins", which ties the wheel's one slot to its reward
    // of 100.
    return kit::Spinner(std::move(id), {kit::SpinnerSegment("coins")},
                        {kit::SegmentDefinition("coins", PaymentCurrencyType::COIN_ABSOLUTE, 100)}, minutes);
}

// Three wheels that differ in their streak period: "daily" runs 1440 minutes, a whole day,
// "forever" has 0 and so no boundary at all, and "short" runs one minute. The order daily,
// forever, short matters, because the test of the untracked spinners expects its results in it.
RewardTrackConfigDocument Document() {
    return kit::RewardTrackDocument(kit::ManagerLevelTrack({{.need = 10}}),
                                    {Wheel("daily", 1440), Wheel("forever", 0), Wheel("short", 1)});
}

// Adds record and configuration builders to the shared cache fixture, so that a test states just
// the id, the definition and the spin it is about.
class RewardSpinnerDataTest : public RewardCacheTest {
protected:
    // The default streak of 4 is deliberately not 0: a result of 0 then shows that the streak was
    // lost or never read, and 4 that the stored value came through. The owner is "me" unless a
    // test changes the record afterwards.
    SpinnerPtr Spinner(const std::string& name, std::string definition, DateTime lastSpin = {}, std::int32_t streak = 4) {
        return kit::SpinnerRecord(Id(name), Id("me"), std::move(definition), lastSpin, streak);
    }
    // The documents go in by position: reward track, club, league, player, account. The club
    // document is an empty one, while the last three come from the shared salary documents.
    SpinnerConfigs Configs(RewardTrackConfigDocument document) const {
        return SpinnerConfigs{document, std::make_shared<const ::Config::ClubConfig>(), salary.league, salary.player,
                              salary.account};
    }

    test_kit::rules::SalaryDocuments salary;
};

// Each row stores one record at 15:00 server time, then moves the clock and watches whether a read
// goes back to the service. The end of validity is thus observed from outside and never read from
// the entry.
TEST_F(RewardSpinnerDataTest, AStoredSpinnerStaysValidUntilTheNextStreakBoundaryOnTheServerClock) {
    struct Row {
        const char* name;
        std::string definition;
        bool documentFails = false;
        // Left empty, the expiry source still answers with success but with no entries, so that
        // nothing is configured for the spinner.
        std::optional<FakeDataExpirationSource::Read> configured = std::nullopt;
        std::optional<TimeSpan> validFor = std::nullopt;  // none: no end of its own
    };
    // At 15:00 a period of 1440 minutes has 24 - 15 = 9 hours left. The configured numbers are
    // minutes: 5.0 ends the otherwise endless "forever" after five minutes, with the 1.0 of
    // RewardTrackData ignored, while 6000.0 is 100 hours and loses to the nearer boundary at 9
    // hours.
    const std::vector<Row> rows{
        {.name = "day-long periods, stored at 15:00: until midnight", .definition = "daily",
         .validFor = TimeSpan::FromHours(9)},
        {.name = "a definition the document lacks: ten seconds", .definition = "unknown",
         .validFor = TimeSpan::FromSeconds(10)},
        {.name = "a failed document fetch: ten seconds", .definition = "daily", .documentFails = true,
         .validFor = TimeSpan::FromSeconds(10)},
        {.name = "periods below a minute never lapse", .definition = "forever"},
        {.name = "a configured RewardSpinnerData expiry", .definition = "forever",
         .configured = FakeDataExpirationSource::Success({{"RewardTrackData", 1.0}, {"RewardSpinnerData", 5.0}}),
         .validFor = TimeSpan::FromMinutes(5)},
        {.name = "a configured expiry later than the boundary", .definition = "daily",
         .configured = FakeDataExpirationSource::Success({{"RewardSpinnerData", 6000.0}}),
         .validFor = TimeSpan::FromHours(9)},
    };
    // Gives each row its own identifier, so an entry cached by an earlier row cannot answer for a
    // later one.
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Needed again in each row, as the probes of the row before moved the clock by up to 30
        // days. The document is dropped as well, or the copy fetched by an earlier row would hide
        // the 503.
        SetServerNow(Utc(2024, 3, 1, 15, 0));
        ::Config::RewardTrackConfig::Clear();
        expirations.SetDefault(row.configured.value_or(FakeDataExpirationSource::Success({})));
        if (row.documentFails) {
            config.Reply<::Config::RewardTrackConfig>(Reply{.status = 503});
        } else {
            ServeDocument(Document());
        }
        const auto record = Spinner("s" + std::to_string(index++), row.definition);
        // Served besides being stored, because the read at the end of validity really goes to the
        // service and fetchesAt expects that read to succeed.
        ServeSpinner(record);
        const auto spinner = Store(record);
        // Probes are offsets from the device time of storing, so a gap between the device and the
        // server clock does not disturb them.
        const DateTime storedAt = clock.UtcNow();
        // True when a read made `since` after storing reached the service. It compares the
        // spinner's read count before and after, and drains the pool first so that a fetch running
        // there is counted.
        const auto fetchesAt = [&](TimeSpan since) {
            clock.SetUtcNow(storedAt + since);
            const std::size_t reads = SpinnerReads(spinner->Key());
            EXPECT_TRUE(spinner->GetDefinitionId().Get().first.IsSuccess());
            test_kit::cache::DrainDefaultPool();
            return SpinnerReads(spinner->Key()) > reads;
        };
        EXPECT_FALSE(fetchesAt(TimeSpan::Zero())) << "served from the cache";
        // No boundary and nothing configured: the record must still be served after 30 days, and
        // there is no end to probe.
        if (!row.validFor) {
            EXPECT_FALSE(fetchesAt(TimeSpan::FromDays(30))) << "no end of its own";
            continue;
        }
        // The probes must run in rising order, since the fetch at the end stores the record anew
        // and starts another validity. For "daily" they fall at 8:59:59 and 9:00:00 after storing.
        EXPECT_FALSE(fetchesAt(*row.validFor - TimeSpan::FromSeconds(1))) << "still valid just before its end";
        EXPECT_TRUE(fetchesAt(*row.validFor)) << "fetched again at its end";
    }
}

// The time is passed in here, so the outcome depends on the row's last spin and not on a clock.
// With day-long periods and noon of 2 March, the current period is 2 March and the previous one 1
// March.
TEST_F(RewardSpinnerDataTest, TheStreakHoldsWhileTheLastSpinIsInTheCurrentOrThePreviousPeriod) {
    const auto document = Document();
    ServeDocument(document);
    const DateTime now = Utc(2024, 3, 2, 12, 0);
    struct Row {
        const char* name;
        std::string definition;
        DateTime lastSpin;
        bool readFails = false;
        // The expected status code: 200 for success, 704 where the document has no such
        // definition, 503 passed on from the service.
        int code = 200;
        std::int32_t streak = 0;
    };
    // 2024 is a leap year, so 29 February lies two days before 2 March and just outside the
    // previous period. In both failing rows the streak is 0 although the record holds 4.
    const std::vector<Row> rows{
        {"a spin the day before keeps it", "daily", Utc(2024, 3, 1, 20, 0), false, 200, 4},
        {"a spin today keeps it", "daily", Utc(2024, 3, 2, 1, 0), false, 200, 4},
        {"a spin two days back loses it", "daily", Utc(2024, 2, 29, 20, 0), false, 200, 0},
        {"periods of 0 minutes keep it whatever the spin", "forever", Utc(2024, 1, 1, 0, 0), false, 200, 4},
        {"a definition the document lacks", "unknown", Utc(2024, 3, 2, 1, 0), false, 704, 0},
        {"a failed read", "daily", Utc(2024, 3, 2, 1, 0), true, 503, 0},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto record = Spinner("s" + std::to_string(index++), row.definition, row.lastSpin);
        if (row.readFails) {
            service.Route(kit::GetRewardSpinnerPath({*record->Identifier}), Reply{.status = 503});
        } else {
            ServeSpinner(record);
        }
        // The entry starts without a record, so GetStreak itself has to read the spinner and meets
        // the routed 503 in the last row.
        const auto spinner = RewardManager::RewardSpinners()->GetOrCreate(*record->Identifier);
        const auto [status, streak] = spinner->GetStreak(RewardTrackRecord(document), now).Get();
        EXPECT_EQ(CodeOf(status), row.code);
        EXPECT_EQ(streak, row.streak);
        // Lets work left on the pool finish, so that it does not overlap with the next row.
        test_kit::cache::DrainDefaultPool();
    }
}

TEST_F(RewardSpinnerDataTest, TheStreakWithoutATimeIsJudgedOnTheServerClock) {
    const auto document = Document();
    ServeDocument(document);
    // Device 1 March 22:00, server 2 March 01:00: the spin of 29 February
    // lies in the previous day on the device, two days back on the server.
    clock.SetUtcNow(Utc(2024, 3, 1, 22, 0));
    const auto record = Spinner("s1", "daily", Utc(2024, 2, 29, 23, 0));
    ServeSpinner(record);
    const auto spinner = RewardManager::RewardSpinners()->GetOrCreate(*record->Identifier);
    const auto [status, streak] = spinner->GetStreak(RewardTrackRecord(document)).Get();
    EXPECT_TRUE(status.IsSuccess());
    // Judged by the device's day, the stored 4 would have held; 0 shows that the server's day was
    // used.
    EXPECT_EQ(streak, 0);
}

// Two spinners differ just in their definition id, one present in the document and one absent. The
// missing one must give a failure status together with a null definition.
TEST_F(RewardSpinnerDataTest, TheDefinitionLookUpsAnswerNotFoundForAnUnknownDefinition) {
    const auto document = Document();
    ServeDocument(document);
    const auto known = Spinner("s1", "daily");
    const auto unknown = Spinner("s2", "unknown");
    ServeSpinner(known);
    ServeSpinner(unknown);
    const auto first = RewardManager::RewardSpinners()->GetOrCreate(*known->Identifier);
    const auto second = RewardManager::RewardSpinners()->GetOrCreate(*unknown->Identifier);
    const auto found = first->GetDefinition(RewardTrackRecord(document)).Get();
    EXPECT_TRUE(found.first.IsSuccess());
    ASSERT_NE(found.second, nullptr);
    EXPECT_EQ(found.second->Identifier, "daily");
    const auto missing = second->GetDefinition(RewardTrackRecord(document)).Get();
    EXPECT_EQ(CodeOf(missing.first), 704);
    EXPECT_EQ(missing.second, nullptr);
    // The id is taken from the spinner's own record, so it can be read even though the document
    // has no definition for it.
    EXPECT_EQ(second->GetDefinitionId().Get().second, "unknown");
    test_kit::cache::DrainDefaultPool();
}

TEST_F(RewardSpinnerDataTest, TheDisplayRecordsTakeTheLeagueAndTheStreakOrAnswerTheFailure) {
    const auto document = Document();
    ServeDocument(document);
    // No time is passed to the container calls, so the server clock is put on the day of the last
    // spin, where the streak of 3 still holds.
    SetServerNow(Utc(2024, 3, 2, 12, 0));
    const auto record = Spinner("s1", "daily", Utc(2024, 3, 2, 1, 0), 3);
    ServeSpinner(record);
    const auto spinner = RewardManager::RewardSpinners()->GetOrCreate(*record->Identifier);

    // The league is given directly, so this call needs no team to be served.
    const auto [status, shown] = spinner->GetRewardSpinnerDataContainerFromLeagueIdAsync(Configs(document), "gold").Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(shown.JackpotChance(), 3) << "the current streak";
    EXPECT_EQ(shown.DefinitionId(), "daily");
    ASSERT_EQ(shown.Segments().size(), 1u);
    EXPECT_EQ(shown.Segments()[0].RewardAmount(), 100);

    // The team of "other" cannot be read: no spinner read either.
    const std::string other = Id("other");
    // The team is what leads from a user to a league, so its failure must end the call with 503
    // and an empty container before the spinner is asked for.
    service.Route(test_kit::player_data::GetTeamPath({other}), Reply{.status = 503});
    const auto unknownSpinner = RewardManager::RewardSpinners()->GetOrCreate(Id("s2"));
    const auto [failed, empty] =
        unknownSpinner->GetRewardSpinnerDataContainerFromUserIdAsync(Configs(document), other).Get();
    EXPECT_EQ(CodeOf(failed), 503);
    EXPECT_EQ(empty, records::RewardSpinnerDataContainer());
    EXPECT_EQ(SpinnerReads(Id("s2")), 0u);

    // The user's team in "gold": the record of that league.
    ServeTeam(Id("me"), "gold");
    // Equality with the earlier container shows that the way through the user's team ends in the
    // same result as naming "gold" directly.
    const auto [fromUser, record2] = spinner->GetRewardSpinnerDataContainerFromUserIdAsync(Configs(document), Id("me")).Get();
    EXPECT_TRUE(fromUser.IsSuccess());
    EXPECT_EQ(record2, shown);

    const auto lacking = Spinner("s3", "unknown");
    ServeSpinner(lacking);
    const auto third = RewardManager::RewardSpinners()->GetOrCreate(*lacking->Identifier);
    // A record without a definition cannot be displayed: the answer is 704 with an empty
    // container, not a half-filled one.
    const auto [notFound, none] = third->GetRewardSpinnerDataContainerFromLeagueIdAsync(Configs(document), "gold").Get();
    EXPECT_EQ(CodeOf(notFound), 704);
    EXPECT_EQ(none, records::RewardSpinnerDataContainer());
    test_kit::cache::DrainDefaultPool();
}

// These containers are built from definition ids alone, with no spinner record behind them, which
// is why the streak is zero.
TEST_F(RewardSpinnerDataTest, UntrackedSpinnersTakeTheDocumentsOrderWithAStreakOfZeroAtTheUsersLeague) {
    const auto document = Document();
    // Without an identifier of its own the call has no user whose league it could take, and
    // answers 401 with an empty list.
    const auto signedOut =
        RewardManager::GetUntrackedRewardSpinnerDataContainerAsync(Configs(document), std::vector<std::string>{"short", "daily"}).Get();
    EXPECT_EQ(CodeOf(signedOut.first), 401);
    EXPECT_TRUE(signedOut.second.empty());

    callbacks::MyIdentifier::Set(Id("me"));
    ServeTeam(Id("me"), "gold");
    // "unknown" is dropped without failing the call, and the request's order gives way to the
    // document's: short, unknown, daily comes back as daily, short.
    const auto [status, shown] =
        RewardManager::GetUntrackedRewardSpinnerDataContainerAsync(Configs(document), std::vector<std::string>{"short", "unknown", "daily"}).Get();
    EXPECT_TRUE(status.IsSuccess());
    std::vector<std::optional<std::string>> ids;
    for (const auto& record : shown) {
        ids.push_back(record.DefinitionId());
        EXPECT_EQ(record.JackpotChance(), 0);
    }
    EXPECT_EQ(ids, (std::vector<std::optional<std::string>>{"daily", "short"}));
    test_kit::cache::DrainDefaultPool();
}

// Checks both ways into the group: the fetch by owner, and spinners stored later from elsewhere.
TEST_F(RewardSpinnerDataTest, TheOwnerGroupTakesUpOnlyItsOwnersSpinners) {
    ServeDocument(Document());
    const std::string me = Id("me");
    const auto group = network::cache::entry::MakeEntry<OwnedRewardSpinnerData>(me);
    const auto mine = Spinner("s1", "daily");
    // Differs from the others in its owner alone, so leaving it out can rest on nothing else.
    auto theirs = Spinner("s2", "daily");
    theirs->Owner = Id("other");
    service.Route(kit::GetRewardSpinnerByOwnerPath(me), test_kit::player_data::Answer(std::vector{mine}));
    const auto [status, owned] = group->GetItemsAsync(true, false).Get();
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_EQ(owned->size(), 1u);
    EXPECT_EQ(owned->at(0)->Key(), Id("s1"));
    EXPECT_EQ(Calls(kit::GetRewardSpinnerByOwnerPath(me)), 1u);

    auto another = Spinner("s3", "daily");
    // Both are stored after the group was read. s3 belongs to "me" and joins behind s1, while s2
    // belongs to "other" and stays out.
    Store(theirs);
    Store(another);
    const auto list = Held(group);
    ASSERT_NE(list, nullptr);
    std::vector<std::string> keys;
    for (const auto& spinner : *list->owned) keys.push_back(spinner->Key());
    EXPECT_EQ(keys, (std::vector<std::string>{Id("s1"), Id("s3")}));
}

}  // namespace
}  // namespace client_data::rewards::cache::test
