// Reward-track records against the loopback reward-track service and the
// config service double: the validity of a stored track (its expiry, the
// reset periods of unlocked levels, the document's absence), the claim, the
// buyout and the abort with what they store and clear (the timestamp rule and
// the store guard over a logout), the definition and activation-set
// look-ups, and the display records.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/club/club_manager.h"
#include "client_data/rewards/cache/reward_cache_fixture.h"
#include "network/cache/registry/cache_manager.h"
#include "platform/async/task.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/translation_map.h"
#include "testing/rules/currency_documents.h"
#include "testing/time/civil_time.h"

namespace client_data::rewards::cache::test {
namespace {

using network::cache::registry::CacheManager;
using test_kit::cache::FakeDataExpirationSource;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::time::Utc;
using ::testing::HasSubstr;

// "mission" in the DEFAULT set "daily", beside the manager-level track.
RewardTrackConfigDocument Document(std::vector<kit::LevelValues> levels,
                                   const std::function<void(::Config::RewardTrackDefinition&)>& edit = {}) {
    // The callback runs on the finished definition, so a row can change what the level values do
    // not set, such as the reset flag. The default is an empty std::function, and calling one
    // throws, hence the test before the call.
    auto mission = kit::TrackDefinition("mission", levels);
    if (edit) edit(*mission);
    auto pass = kit::SeasonPassDefinition("pass", {{.need = 5}});
    // The manager-level track stands apart from the missions and the passes and is named by
    // neither activation set. "daily" is built with the default arguments of its helper, "passes"
    // with SEASON_PASS spelled out.
    return kit::RewardTrackDocument(kit::ManagerLevelTrack({{.need = 10}, {.need = 20}}), {mission}, {pass},
                                    {kit::ActivationSet("daily"), kit::ActivationSet("passes", SetType::SEASON_PASS)});
}

class RewardTrackDataTest : public RewardCacheTest {
protected:
    // The base sets up first, then the server clock is pinned, so that every record a test builds
    // or stores is judged against the same starting moment.
    void SetUp() override {
        RewardCacheTest::SetUp();
        SetServerNow(kServerNow);
    }
    // Records differ only in what the caller passes; the expiry and the owner are the same for all
    // of them. The name goes through Id(), so the key of a cached track is Id(name), never the
    // bare name.
    TrackPtr Track(const std::string& name, std::vector<kit::TrackedLevelValues> levels = {},
                   std::string definitionId = "mission", std::string set = "daily") {
        return kit::TrackRecord({.identifier = Id(name),
                                 .definitionId = std::move(definitionId),
                                 .expirationTime = kExpiry,
                                 .levels = std::move(levels),
                                 .owner = Id("me"),
                                 .activationSetId = std::move(set)});
    }
};

// ---------------------------------------------------------------------------
// Validity.

TEST_F(RewardTrackDataTest, AStoredTrackStaysValidUntilItsExpiryOrTheCurrentResetPeriodsEnd) {
    // With a reset of 60 minutes, 10:15 lies in the period that is current at the store and 9:45
    // in the one before it. Half an hour apart, the two times decide between a record valid to the
    // period's end and one that is stale at once.
    const DateTime inside = Utc(2024, 3, 1, 10, 15);
    const DateTime before = Utc(2024, 3, 1, 9, 45);
    // The minimum date stands for a level that was never unlocked. The rows rely on the validity
    // check ending its walk over the levels at the first such value.
    const DateTime never = DateTime::MinValue();
    // Only the flag of the first level is turned off; its 60 minutes stay. The row using it
    // therefore shows that the flag alone takes the reset out of the calculation.
    const auto disabled = [](::Config::RewardTrackDefinition& d) { (*d.Levels)[0]->Reset->ResetEnabled = false; };
    struct Row {
        const char* name;
        std::vector<kit::LevelValues> definition;
        std::vector<DateTime> unlocked;  // one tracked level each
        std::function<void(::Config::RewardTrackDefinition&)> edit = {};
        std::string definitionId = "mission";
        bool documentFails = false;
        // None is served as a successful but empty answer, which leaves the track's own rules
        // alone to decide.
        std::optional<FakeDataExpirationSource::Read> configured = std::nullopt;
        std::optional<TimeSpan> validFor = std::nullopt;  // none: stale at once
        // Zero belongs to rows where no level is unlocked, as the document is then not needed. A
        // fetch that fails still counts as one request.
        std::size_t documentRequests = 1;
        bool logsMismatch = false;
    };
    // The earliest limit wins. The track's expiry is 90 minutes after the store and the current
    // period ends after 30, so an unlocked resetting level gives min(90, 30) = 30. A configured 5
    // gives min(90, 5) = 5, while a configured 600 leaves the 30 in force. The 1.0 beside the 5.0
    // belongs to another class name and must not count. Where the record has two levels and the
    // definition one, just the first pair is compared.
    const std::vector<Row> rows{
        {.name = "no unlocked level: until the expiry, without the document",
         .definition = {{.need = 1, .resetMinutes = 60}, {.need = 2}},
         .unlocked = {never, never},
         .validFor = TimeSpan::FromMinutes(90),
         .documentRequests = 0},
        {.name = "a resetting level unlocked inside the current period: until its end",
         .definition = {{.need = 1, .resetMinutes = 60}, {.need = 2}},
         .unlocked = {inside, never},
         .validFor = TimeSpan::FromMinutes(30)},
        {.name = "a resetting level unlocked before the current period: stale at once",
         .definition = {{.need = 1, .resetMinutes = 60}, {.need = 2}},
         .unlocked = {before, never}},
        {.name = "a reset of 0 minutes never shortens it",
         .definition = {{.need = 1, .resets = true}, {.need = 2}},
         .unlocked = {before, before},
         .validFor = TimeSpan::FromMinutes(90)},
        {.name = "a disabled reset never shortens it",
         .definition = {{.need = 1, .resetMinutes = 60}, {.need = 2}},
         .unlocked = {before, never},
         .edit = disabled,
         .validFor = TimeSpan::FromMinutes(90)},
        {.name = "an unlocked level after a never-unlocked one is not looked at",
         .definition = {{.need = 1}, {.need = 2, .resetMinutes = 60}},
         .unlocked = {never, before},
         .validFor = TimeSpan::FromMinutes(90)},
        {.name = "more tracked levels than the definition's: the line, and the shorter count",
         .definition = {{.need = 1, .resetMinutes = 60}},
         .unlocked = {inside, before},
         .validFor = TimeSpan::FromMinutes(30),
         .logsMismatch = true},
        {.name = "a failed document fetch: ten seconds",
         .definition = {{.need = 1}},
         .unlocked = {inside},
         .documentFails = true,
         .validFor = TimeSpan::FromSeconds(10)},
        {.name = "a definition the document cannot resolve: ten seconds",
         .definition = {{.need = 1}},
         .unlocked = {inside},
         .definitionId = "unknown",
         .validFor = TimeSpan::FromSeconds(10)},
        {.name = "a configured RewardTrackData expiry before the track's own",
         .definition = {{.need = 1}},
         .unlocked = {never},
         .configured = FakeDataExpirationSource::Success({{"RewardSpinnerData", 1.0}, {"RewardTrackData", 5.0}}),
         .validFor = TimeSpan::FromMinutes(5),
         .documentRequests = 0},
        {.name = "a configured RewardTrackData expiry after the track's own",
         .definition = {{.need = 1, .resetMinutes = 60}},
         .unlocked = {inside},
         .configured = FakeDataExpirationSource::Success({{"RewardTrackData", 600.0}}),
         .validFor = TimeSpan::FromMinutes(30)},
    };
    // A new id per row keeps a record cached by an earlier row from being found under the same
    // key.
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The probes of the previous row moved the clock forward, so it is set back before
        // anything is stored. The cached document is dropped as well: left in place, it could
        // serve this row and the expected number of requests would no longer hold.
        SetServerNow(kServerNow);
        ::Config::RewardTrackConfig::Clear();
        LogCapture::Instance().Clear();
        // Set for every row, also without a configured value, since the answer of the previous row
        // would otherwise remain the default.
        expirations.SetDefault(row.configured.value_or(FakeDataExpirationSource::Success({})));
        if (row.documentFails) {
            config.Reply<::Config::RewardTrackConfig>(Reply{.status = 503});
        } else {
            ServeDocument(Document(row.definition, row.edit));
        }
        std::vector<kit::TrackedLevelValues> levels;
        for (const DateTime& at : row.unlocked) levels.push_back({.unlockedAt = at});
        const auto record = Track("t" + std::to_string(index++), levels, row.definitionId);
        // The service must be able to answer this record too: once it is stale, the probes below
        // really fetch it and expect a successful status.
        ServeTrack(record);
        // Counted before the store, because storing is what works out the validity and so causes
        // the document fetch.
        const std::size_t requestsBefore = DocumentRequests();
        const auto track = Store(record);
        // All probes are offsets from this moment, not from each other, so the clock can be set
        // directly to any point of the record's life.
        const DateTime storedAt = clock.UtcNow();
        // Answers whether a read at that offset went to the service. It reads through
        // GetActivationSetId because that look-up takes no document, so the read itself adds
        // nothing to the document count. Draining the pool lets queued work finish before the
        // requests are counted again.
        const auto fetchesAt = [&](TimeSpan since) {
            clock.SetUtcNow(storedAt + since);
            const std::size_t reads = TrackReads(track->Key());
            EXPECT_TRUE(track->GetActivationSetId().Get().first.IsSuccess());
            test_kit::cache::DrainDefaultPool();
            return TrackReads(track->Key()) > reads;
        };
        // The first read waits for the validity of the store.
        const bool fetchedAtOnce = fetchesAt(TimeSpan::Zero());
        EXPECT_EQ(DocumentRequests() - requestsBefore, row.documentRequests);
        EXPECT_EQ(LogCapture::Instance().AnyContains("Rewardtrack " + record->Identifier.value() +
                                                     " has level length mismatch with definition mission!"),
                  row.logsMismatch);
        // A record that is stale at once has no later boundary to probe, so such a row ends here.
        if (!row.validFor) {
            EXPECT_TRUE(fetchedAtOnce) << "stale at once";
            continue;
        }
        EXPECT_FALSE(fetchedAtOnce) << "served from the cache";
        // The end itself is exclusive: a record valid for 30 minutes is served at 29:59 and
        // fetched at 30:00, one valid for ten seconds is served at 9 and fetched at 10. The probe
        // at the end has to come last, since its fetch brings in a new answer for the record.
        EXPECT_FALSE(fetchesAt(*row.validFor - TimeSpan::FromSeconds(1))) << "still valid just before its end";
        EXPECT_TRUE(fetchesAt(*row.validFor)) << "fetched again at its end";
    }
}

// ---------------------------------------------------------------------------
// Claim, buyout and abort.

class RewardTrackChangeTest : public RewardTrackDataTest {
protected:
    // A cached track of the user, stamped a second ago.
    std::shared_ptr<RewardTrackData> Cached(const std::string& name) {
        ServeDocument(Document({{.need = 1}}));
        // The clock moves on only after the store. An answer stamped with the server's current
        // time is then strictly newer than the cached record and passes the timestamp rule.
        auto track = Store(Track(name));
        clock.Advance(TimeSpan::FromSeconds(1));
        return track;
    }
    // The record `track` with `count`, stamped `stamp`.
    TrackPtr Changed(const RewardTrackData& track, std::uint32_t count, DateTime stamp) {
        // Key() is already a complete id. Passing it to Track() would run it through Id() a second
        // time, so the record is built with an empty name and its identifier replaced.
        auto record = Track(std::string(), {});
        record->Identifier = track.Key();
        record->Count = count;
        record->Timestamp = stamp;
        return record;
    }
    static std::uint32_t CountOf(const std::shared_ptr<RewardTrackData>& track) {
        const auto held = Held(track);
        // An impossible count marks a record that holds nothing, so that a cleared track cannot
        // pass for an untouched one, whose count is 0.
        return held ? held->Count : 9999;
    }
};

TEST_F(RewardTrackChangeTest, AClaimSendsTheTrackAndOneReferenceAndStoresEachPartOfTheAnswer) {
    const std::string me = Id("me");
    const auto track = Cached("t1");
    // The user's spinner group and track list, cached before the claim.
    const auto spinners = network::cache::entry::MakeEntry<OwnedRewardSpinnerData>(me);
    // The group starts with an empty list that it has really read. The single spinner found in it
    // at the end can then have come from the claim alone.
    service.Route(kit::GetRewardSpinnerByOwnerPath(me), test_kit::player_data::Answer(std::vector<SpinnerPtr>{}));
    ASSERT_TRUE(spinners->GetItemsAsync(true, false).Get().first.IsSuccess());
    const auto owned = RewardManager::OwnedRewardTracks()->GetOrCreate(me);
    // The owner's list starts with t1 as its one member, which is the base for the count of two
    // checked after the claim.
    service.Route(kit::GetRewardTrackByOwnerPath(me), test_kit::player_data::Answer(std::vector{Held(track)}));
    ASSERT_TRUE(owned->GetItemsAsync(true, false).Get().first.IsSuccess());

    auto other = Track("t2");
    other->Timestamp = ServerTime::UtcNow();
    auto spun = kit::SpinnerRecord(Id("s1"), me, "wheel", ServerTime::UtcNow(), 3);
    spun->Timestamp = ServerTime::UtcNow();
    auto team = test_kit::player_data::Team(me, "Uno");
    team->Timestamp = ServerTime::UtcNow();
    auto club = test_kit::player_data::Club(me, {}, ServerTime::UtcNow());
    // Each optional part of the answer is filled, so one call covers every store the claim makes.
    // The segment index and the coins are not kept in these caches; they are checked on the
    // response handed back to the caller.
    const auto answer = kit::ClaimAnswer({.updatedTrack = Changed(*track, 7, ServerTime::UtcNow()),
                                          .newOrUpdated = std::vector{other},
                                          .spunSpinner = spun,
                                          .segmentIndex = 2,
                                          .team = team,
                                          .club = club,
                                          .coins = 50});
    service.Route(kit::CLAIM_REWARD_PATH, test_kit::player_data::Answer(std::vector{answer}));

    // The track id in the reference differs from the record's key on purpose, and the request must
    // carry the key. Level 2 lies beyond the single level of the served document, so the claim
    // passes the reference on without checking it against the definition.
    const auto [status, claimed] = track->ClaimReward(records::ClaimReferenceDataContainer("ignored", 2, 1)).Get();
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_NE(claimed, nullptr);
    EXPECT_EQ(claimed->Coins, 50);
    ASSERT_NE(claimed->Spin, nullptr);
    EXPECT_EQ(claimed->Spin->SegmentIndex, 2);

    const auto bodies = Bodies(kit::CLAIM_REWARD_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_THAT(bodies[0], HasSubstr("\"id\":\"" + track->Key() + "\""));
    EXPECT_THAT(bodies[0], HasSubstr("\"rewards\":[{\"levelindex\":2,\"rewarddefinitionindex\":1}]"))
        << "exactly one reference";

    // Work queued on the pool has to finish before the maps and the owner's groups are inspected.
    test_kit::cache::DrainDefaultPool();
    EXPECT_EQ(CountOf(track), 7u) << "the updated track";
    std::shared_ptr<RewardTrackData> added;
    // TryGet makes no entry, so finding one proves that the claim added it; GetOrCreate would make
    // this check pass by itself.
    ASSERT_TRUE(RewardManager::RewardTracks()->TryGet(Id("t2"), added)) << "the new track";
    EXPECT_NE(Held(added), nullptr);
    const auto list = Held(owned);
    ASSERT_NE(list, nullptr);
    // One from the first read plus t2. The updated t1 is in the answer as well and must not be
    // listed twice.
    EXPECT_EQ(list->owned->size(), 2u) << "the owner's list took up the new track";
    std::shared_ptr<RewardSpinnerData> spinner;
    ASSERT_TRUE(RewardManager::RewardSpinners()->TryGet(Id("s1"), spinner)) << "the spun spinner";
    EXPECT_EQ(Held(spinner)->Streak, 3);
    const auto spinnerList = Held(spinners);
    ASSERT_NE(spinnerList, nullptr);
    ASSERT_EQ(spinnerList->owned->size(), 1u) << "told to the owner's spinner group";
    // Compares pointers: the group refers to the very record in the spinner map, so a later change
    // to it is seen through both.
    EXPECT_EQ(spinnerList->owned->at(0), spinner);
    std::shared_ptr<team::data::TeamData> storedTeam;
    ASSERT_TRUE(team::data::TeamManager::Teams()->TryGet(me, storedTeam));
    EXPECT_NE(Held(storedTeam), nullptr);
    std::shared_ptr<club::ClubData> storedClub;
    ASSERT_TRUE(club::ClubManager::Clubs()->TryGet(me, storedClub));
    EXPECT_NE(Held(storedClub), nullptr);
    EXPECT_EQ(TrackReads(track->Key()), 0u) << "stored, not fetched";
}

TEST_F(RewardTrackChangeTest, AClaimStoresOnlyThePartsItsAnswerHoldsAndRefusesAnOlderTrack) {
    const auto track = Cached("t1");
    // The answer's track is stamped an hour ago and the cached one a second ago, so the timestamp
    // rule refuses it. The claim still succeeds, because a refused store does not alter the call's
    // status.
    const auto answer = kit::ClaimAnswer({.updatedTrack = Changed(*track, 7, ServerTime::UtcNow() - TimeSpan::FromHours(1)),
                                          .newOrUpdated = std::vector<TrackPtr>{}});
    service.Route(kit::CLAIM_REWARD_PATH, test_kit::player_data::Answer(std::vector{answer}));
    LogCapture::Instance().Clear();
    EXPECT_TRUE(track->ClaimReward(records::ClaimReferenceDataContainer(track->Key(), 0, 0)).Get().first.IsSuccess());
    EXPECT_EQ(CountOf(track), 0u) << "an older track is refused";
    EXPECT_TRUE(LogCapture::Instance().AnyContains("Rejecting TrySetCache because timestamp is older than current"));
    EXPECT_EQ(RewardManager::RewardTracks()->GetAll().size(), 1u) << "an empty list adds no track";
    EXPECT_TRUE(RewardManager::RewardSpinners()->GetAll().empty()) << "no spin, no spinner";
    std::shared_ptr<team::data::TeamData> team;
    EXPECT_FALSE(team::data::TeamManager::Teams()->TryGet(Id("me"), team));
    std::shared_ptr<club::ClubData> club;
    EXPECT_FALSE(club::ClubManager::Clubs()->TryGet(Id("me"), club));
}

TEST_F(RewardTrackChangeTest, AFailedClaimStoresNothingAndAnswersItsStatus) {
    const auto track = Cached("t1");
    // The body is a complete, well-formed answer with a newer track, and only the status says
    // failure. A claim that stored before looking at the status would show up here as a count of 7
    // and a second track.
    auto failed = test_kit::player_data::Answer(
        std::vector{kit::ClaimAnswer({.updatedTrack = Changed(*track, 7, ServerTime::UtcNow()),
                                      .newOrUpdated = std::vector{Track("t2")}})});
    failed.status = 500;
    service.Route(kit::CLAIM_REWARD_PATH, failed);
    const auto claimed = track->ClaimReward(records::ClaimReferenceDataContainer(track->Key(), 0, 0)).Get();
    EXPECT_EQ(CodeOf(claimed.first), 500);
    EXPECT_EQ(CountOf(track), 0u);
    EXPECT_EQ(RewardManager::RewardTracks()->GetAll().size(), 1u);
}

// The three calls: their path, the body texts they send, and the answer
// (the track with count 7) they get.
struct ChangeCall {
    const char* name;
    std::string path;
    // Reduces the three calls to their status, so that the tests can loop over them. The task
    // works on the track by reference, so the caller has to keep its pointer until the task has
    // finished.
    std::function<platform::async::Task<RequestStatus>(RewardTrackData&)> call;
    std::vector<std::string> bodyHas;
};

std::vector<ChangeCall> ChangeCalls() {
    return {
        {"claim", kit::CLAIM_REWARD_PATH,
         [](RewardTrackData& track) -> platform::async::Task<RequestStatus> {
             // The claim answers a status and a response; a coroutine is needed to wait for the
             // pair and pass on its first half.
             auto claimed = co_await track.ClaimReward(records::ClaimReferenceDataContainer(track.Key(), 0, 0));
             co_return claimed.first;
         },
         {}},
        {"buyout", kit::BUYOUT_SEASON_PASS_LEVEL_PATH, [](RewardTrackData& track) { return track.BuyoutLevel(); }, {}},
        {"abort", kit::ABORT_REWARD_TRACK_PATH, [](RewardTrackData& track) { return track.AbortTrack(true, 40); },
         {"\"usefree\":true", "\"coins\":40"}},
    };
}

TEST_F(RewardTrackChangeTest, TheBuyoutAndTheAbortSendTheTrackAndStoreTheAnsweredTrack) {
    int index = 0;
    for (const ChangeCall& call : ChangeCalls()) {
        // The claim answers with a response that wraps the track, while these two answer with the
        // track itself, so the reply built below does not fit it.
        if (call.path == kit::CLAIM_REWARD_PATH) continue;
        SCOPED_TRACE(call.name);
        const auto track = Cached("t" + std::to_string(index++));
        service.Route(call.path, test_kit::player_data::Answer(std::vector{Changed(*track, 7, ServerTime::UtcNow())}));
        EXPECT_TRUE(call.call(*track).Get().IsSuccess());
        const auto bodies = Bodies(call.path);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_THAT(bodies.back(), HasSubstr("\"id\":\"" + track->Key() + "\""));
        // The abort sends its coins even when the free option is chosen: both true and 40 must
        // appear in the same body.
        for (const std::string& text : call.bodyHas) EXPECT_THAT(bodies.back(), HasSubstr(text));
        EXPECT_EQ(CountOf(track), 7u);
    }
}

TEST_F(RewardTrackChangeTest, AFailedBuyoutLeavesTheTrackAsItWas) {
    const auto track = Cached("t1");
    Reply failed = test_kit::player_data::Answer(std::vector{Changed(*track, 7, ServerTime::UtcNow())});
    failed.status = 500;
    service.Route(kit::BUYOUT_SEASON_PASS_LEVEL_PATH, failed);
    EXPECT_EQ(CodeOf(track->BuyoutLevel().Get()), 500);
    // A count of 0 also shows that the record is still held, as a cleared one would give 9999.
    // This is where the buyout differs from the abort, whose failure clears the record.
    EXPECT_EQ(CountOf(track), 0u);
    EXPECT_EQ(TrackReads(track->Key()), 0u) << "nothing cleared either";
}

TEST_F(RewardTrackChangeTest, NothingIsStoredWhenALogoutClearsTheCachesWhileTheAnswerIsHeld) {
    int index = 0;
    for (const ChangeCall& call : ChangeCalls()) {
        SCOPED_TRACE(call.name);
        const auto track = Cached("t" + std::to_string(index++));
        TrackPtr changed = Changed(*track, 7, ServerTime::UtcNow());
        // The claim's reply also carries a new track, to show that the guard covers the other maps
        // and not just this record. The index has already moved on here: the first pass caches
        // "t0" and names the new track "new1".
        Reply held = call.path == kit::CLAIM_REWARD_PATH
                         ? test_kit::player_data::Answer(std::vector{kit::ClaimAnswer(
                               {.updatedTrack = changed, .newOrUpdated = std::vector{Track("new" + std::to_string(index))}})})
                         : test_kit::player_data::Answer(std::vector{changed});
        held.hold = true;
        service.Route(call.path, held);
        platform::async::Task<RequestStatus> calling = call.call(*track);
        // The order matters: the request must have reached the service before the caches are
        // cleared, and the answer may be released only afterwards. Without the wait, the clearing
        // could finish before the call had begun, and the case under test would not arise.
        ASSERT_TRUE(service.WaitForInFlight(1));
        CacheManager::ClearAllCaches();
        service.Release();
        // Waiting for the task first makes sure that the answer has been handled before the record
        // is looked at.
        EXPECT_TRUE(calling.Get().IsSuccess()) << "the call's status still comes back";
        EXPECT_EQ(Held(track), nullptr) << "nothing stored after the clear";
        std::shared_ptr<RewardTrackData> added;
        EXPECT_FALSE(RewardManager::RewardTracks()->TryGet(Id("new" + std::to_string(index)), added));
    }
}

TEST_F(RewardTrackChangeTest, TheAbortClearsTheOwnersListAndAccountWhereTheyExistAndAFailureClearsTheTrack) {
    const std::string me = Id("me");
    struct Row {
        const char* name;
        int status;
        bool listAndAccountExist;
    };
    for (const Row& row : {Row{"success with list and account", 200, true}, Row{"success without them", 200, false},
                           Row{"failure", 500, true}}) {
        SCOPED_TRACE(row.name);
        // The row's name is part of the id, so each row aborts a track of its own.
        const auto track = Cached(std::string("t-") + row.name);
        std::shared_ptr<OwnedRewardTrackData> owned;
        // Entries are made only for the rows that ask for them, and both get real contents. An
        // entry found empty later has therefore been cleared, not merely left unfilled.
        if (row.listAndAccountExist) {
            owned = RewardManager::OwnedRewardTracks()->GetOrCreate(me);
            service.Route(kit::GetRewardTrackByOwnerPath(me), test_kit::player_data::Answer(std::vector{Held(track)}));
            ASSERT_TRUE(owned->GetItemsAsync(true, false).Get().first.IsSuccess());
            auto account = std::make_shared<::Message::Services::GameAccount::GameAccountResponse>();
            account->Identifier = me;
            user::UserManager::Users()->AddOrRefreshData(account);
            test_kit::cache::DrainDefaultPool();
        }
        Reply answer = test_kit::player_data::Answer(std::vector{Changed(*track, 7, ServerTime::UtcNow())});
        answer.status = row.status;
        service.Route(kit::ABORT_REWARD_TRACK_PATH, answer);

        EXPECT_EQ(CodeOf(track->AbortTrack(true, 0).Get()), row.status);
        std::shared_ptr<user::UserData> user;
        // Looked up without creating. In the row without list and account, an abort that used
        // GetOrCreate for its clears would leave entries behind and fail the two checks below.
        const bool userExists = user::UserManager::Users()->TryGet(me, user);
        std::shared_ptr<OwnedRewardTrackData> group;
        const bool groupExists = RewardManager::OwnedRewardTracks()->TryGet(me, group);
        EXPECT_EQ(userExists, row.listAndAccountExist) << "no account entry is made";
        EXPECT_EQ(groupExists, row.listAndAccountExist) << "no list entry is made";
        if (row.status == 200) {
            // The answered track stays stored although the owner's list is cleared; the two clears
            // do not reach the record itself.
            EXPECT_EQ(CountOf(track), 7u);
            if (row.listAndAccountExist) {
                EXPECT_EQ(Held(group), nullptr) << "the list is cleared";
                EXPECT_EQ(Held(user), nullptr) << "the account is cleared";
            }
        } else {
            EXPECT_EQ(Held(track), nullptr) << "a failure clears the track";
            EXPECT_NE(Held(group), nullptr) << "and leaves the list";
            EXPECT_NE(Held(user), nullptr) << "and the account";
        }
        // Both maps outlive a pass of the loop. The first row fills them and the second expects no
        // entries, so they are emptied here.
        test_kit::player_data::EmptyMap(RewardManager::OwnedRewardTracks());
        test_kit::player_data::EmptyMap(user::UserManager::Users());
    }
}

// ---------------------------------------------------------------------------
// Look-ups.

TEST_F(RewardTrackDataTest, TheLookUpsResolveTheDefinitionAndTheSetOrAnswerTheirStatus) {
    const auto document = Document({{.need = 1}});
    // The look-ups take this document as an argument, so their results depend on it and on the
    // track read, not on a document fetch of their own.
    const RewardTrackRecord config(document);
    ServeDocument(document);
    struct Row {
        const char* name;
        std::string definitionId;
        std::string set;
        bool readFails = false;
        int definitionCode = 200;
        std::optional<std::string> definition = std::nullopt;  // the resolved identifier
        int setCode = 200;
        bool seasonPass = false;
        bool isDefault = false;
        bool logsMissingSet = false;
    };
    // The definition and the set are resolved independently. An unknown definition is a success
    // with no result, and its set "daily" is still found; an unknown set gives 704 while the
    // definition still resolves. The manager-level track is of neither type, although its set is
    // missing too. A failed read passes its 503 to both look-ups.
    const std::vector<Row> rows{
        {.name = "a mission", .definitionId = "mission", .set = "daily", .definition = "mission", .isDefault = true},
        {.name = "a season pass", .definitionId = "pass", .set = "passes", .definition = "pass", .seasonPass = true},
        {.name = "the manager-level track", .definitionId = "manager_level", .set = "none",
         .definition = "manager_level", .setCode = 704},
        {.name = "a definition the document lacks", .definitionId = "unknown", .set = "daily", .isDefault = true},
        {.name = "a set the document lacks", .definitionId = "mission", .set = "gone", .setCode = 704,
         .isDefault = true, .logsMissingSet = true},
        {.name = "a failed read", .definitionId = "mission", .set = "daily", .readFails = true, .definitionCode = 503,
         .setCode = 503},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture::Instance().Clear();
        const auto record = Track("t" + std::to_string(index++), {}, row.definitionId, row.set);
        if (row.readFails) {
            service.Route(kit::GetRewardTrackPath({*record->Identifier}), Reply{.status = 503});
        } else {
            ServeTrack(record);
        }
        // The record starts out empty, so the first look-up has to read it from the service. That
        // is how the 503 of the last row reaches the results.
        const auto track = RewardManager::RewardTracks()->GetOrCreate(*record->Identifier);

        const auto definition = track->GetDefinition(config).Get();
        EXPECT_EQ(CodeOf(definition.first), row.definitionCode);
        // A missing definition is mapped to no identifier, so one comparison covers both the
        // resolved and the unresolved rows.
        EXPECT_EQ(definition.second ? definition.second->Identifier : std::nullopt, row.definition);
        test_kit::cache::DrainDefaultPool();
        const auto set = track->GetActivationSet(config).Get();
        EXPECT_EQ(CodeOf(set.first), row.setCode);
        EXPECT_EQ(set.second != nullptr, row.setCode == 200);
        const auto setId = track->GetActivationSetId().Get();
        // This look-up does not consult the document: for the set "gone" it still answers 200 and
        // the id, where GetActivationSet answers 704.
        EXPECT_EQ(CodeOf(setId.first), row.readFails ? 503 : 200) << "the read's status";
        EXPECT_EQ(setId.second, row.readFails ? std::nullopt : std::optional<std::string>(row.set));
        const auto seasonPass = track->HasActivationSetWithType(config, SetType::SEASON_PASS).Get();
        // The type check reports the status of the read alone. A missing set, 704 from
        // GetActivationSet, comes back here as 200 with the answer for DEFAULT.
        EXPECT_EQ(CodeOf(seasonPass.first), row.definitionCode);
        EXPECT_EQ(seasonPass.second, row.seasonPass);
        EXPECT_EQ(track->HasActivationSetWithType(config, SetType::DEFAULT).Get().second, row.isDefault);
        EXPECT_EQ(LogCapture::Instance().AnyContains(
                      "Track " + *record->Identifier + " with definition mission and activation gone has no matching "
                      "activation set, treating as default type"),
                  row.logsMissingSet);
        const auto hasDefinition = track->HasDefinitionId(row.definitionId).Get();
        // The id is compared with the one in the record, not looked up in the document, so
        // "unknown" counts as a match. After a failed read the answer is false even for the right
        // id.
        EXPECT_EQ(hasDefinition.second, !row.readFails);
        EXPECT_FALSE(track->HasDefinitionId("other").Get().second);
    }
}

}  // namespace
}  // namespace client_data::rewards::cache::test
