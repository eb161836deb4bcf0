// One owner's reward tracks against the loopback reward-track service: the
// membership of the owner's list, the signed-in user's list, the single
// season-pass and manager-level tracks, the missions by activation set and
// the onboarding check.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/rewards/cache/reward_cache_fixture.h"
#include "testing/player_data/player_config.h"
#include "testing/rules/currency_documents.h"
#include "testing/time/civil_time.h"

namespace client_data::rewards::cache::test {
namespace {

using test_kit::http::Reply;
using test_kit::time::Utc;
using PaymentCurrencyType = ::Enum::Services::GameAccount::PaymentCurrencyType;

// Two levels of one 10-coin reward each, needing 1 each.
std::vector<kit::LevelValues> TwoLevels() {
    // The needs add up to 2, so the counts 0, 1 and 2 used by Track() below stand for no level,
    // one level and both levels reached.
    return {{.need = 1, .rewards = {{.amount = 10}}}, {.need = 1, .rewards = {{.amount = 10}}}};
}

// Missions "m1", the onboarding "onb", the season pass "pass" and the
// manager-level track, in the sets daily, weekly, onboarding, passes and
// passes2 (two season-pass sets), in that order.
RewardTrackConfigDocument TrackDocument() {
    // Two season-pass sets let one owner hold a season pass in each, which the AlreadyExists case
    // needs. The order of the sets is the order the missions test expects back.
    return kit::RewardTrackDocument(
        kit::ManagerLevelTrack({{.need = 10}, {.need = 20}}),
        {kit::TrackDefinition("m1", TwoLevels()), kit::TrackDefinition("onb", TwoLevels())},
        {kit::SeasonPassDefinition("pass", TwoLevels())},
        {kit::ActivationSet("daily"), kit::ActivationSet("weekly"), kit::ActivationSet("onboarding", SetType::ONBOARDING),
         kit::ActivationSet("passes", SetType::SEASON_PASS), kit::ActivationSet("passes2", SetType::SEASON_PASS)});
}

// How far a track is.
enum class Progress { Claimable, InProgress, Completed };

// One track in a test row. The defaults describe an "m1" mission in progress in "daily", so a row
// names only what differs.
struct Owned {
    // Passed through Id() when the record is built, unlike `definition` and `set`, which must
    // equal the document's identifiers as written.
    std::string name;
    std::string definition = "m1";
    std::string set = "daily";
    Progress progress = Progress::InProgress;
};

// Serves the shared document and turns short Owned rows into full reward-track records and routes
// for an owner's list.
class OwnedRewardTrackDataTest : public RewardCacheTest {
protected:
    void SetUp() override {
        RewardCacheTest::SetUp();
        // Set before a test builds its records, because Track() stamps them with the server's
        // time.
        SetServerNow(kServerNow);
        ServeDocument(document);
    }

    // Builds the record of one track for `owner`. The progress is expressed the way the service
    // would send it, as a count and per-level states, so the state itself is worked out by the
    // code under test.
    TrackPtr Track(const std::string& owner, const Owned& owned) {
        const DateTime unlocked = Utc(2024, 3, 1, 9, 0);
        // One entry for each level of TwoLevels(); a case below fills in the levels that are
        // reached.
        std::vector<kit::TrackedLevelValues> levels(2);
        std::uint32_t count = 0;
        switch (owned.progress) {
            case Progress::Claimable:
                // A count of 1 meets the first level's need of 1. Its reward at index 0 is still
                // unclaimed, which makes the track claimable while the second level stays open.
                count = 1;
                levels[0] = {.unlockedAt = unlocked, .unclaimed = {0}};
                break;
            case Progress::InProgress: break;
            case Progress::Completed:
                // A count of 2 meets both needs of 1, and with no unclaimed reward named on either
                // level nothing is left to do.
                count = 2;
                levels[0] = {.unlockedAt = unlocked};
                levels[1] = {.unlockedAt = unlocked};
                break;
        }
        auto record = kit::TrackRecord({.identifier = Id(owned.name),
                                        .definitionId = owned.definition,
                                        .count = count,
                                        .expirationTime = kExpiry,
                                        .levels = levels,
                                        .owner = owner,
                                        .activationSetId = owned.set});
        record->Timestamp = ServerTime::UtcNow();
        return record;
    }
    // Serves `owner`'s list of these tracks; their records.
    std::vector<TrackPtr> ServeOwned(const std::string& owner, const std::vector<Owned>& tracks) {
        // The records keep the order of `tracks`, which is the list order that the sorting and
        // walking tests rely on.
        std::vector<TrackPtr> records;
        for (const Owned& owned : tracks) records.push_back(Track(owner, owned));
        service.Route(kit::GetRewardTrackByOwnerPath(owner), test_kit::player_data::Answer(records));
        return records;
    }
    // Goes through the manager's own cache, so repeated calls for one owner reach the same list
    // object.
    std::shared_ptr<OwnedRewardTrackData> Group(const std::string& owner) {
        return RewardManager::OwnedRewardTracks()->GetOrCreate(owner);
    }
    // Built from `document` at the time of the call, so a test that replaces the document gets the
    // new one.
    TrackConfigs Configs() const {
        return TrackConfigs{test_kit::player_data::TranslationMap({}), document, salary.league, salary.player,
                            salary.account};
    }

    // A member, so a test may replace it: GoogleTest makes a new fixture object for each test.
    RewardTrackConfigDocument document = TrackDocument();
    test_kit::rules::SalaryDocuments salary;
};

// ---------------------------------------------------------------------------
// Membership.

TEST_F(OwnedRewardTrackDataTest, MyRewardTracksIsNullSignedOutAndTheUsersListSignedIn) {
    EXPECT_EQ(RewardManager::MyRewardTracks(), nullptr);
    callbacks::MyIdentifier::Set(Id("me"));
    const auto mine = RewardManager::MyRewardTracks();
    ASSERT_NE(mine, nullptr);
    // Compares pointers: the signed-in user's list is the very object the cache holds under that
    // id, not a second one with equal content.
    EXPECT_EQ(mine, Group(Id("me")));
    EXPECT_EQ(mine->Key(), Id("me"));
    // Getting the list must not read it; a request is due only when one of its operations runs.
    EXPECT_EQ(service.RequestCount(), 0u) << "made without fetching";
    callbacks::MyIdentifier::Clear();
    EXPECT_EQ(RewardManager::MyRewardTracks(), nullptr);
}

TEST_F(OwnedRewardTrackDataTest, TheListTakesUpOnlyItsOwnersTracks) {
    const std::string me = Id("me");
    ServeOwned(me, {{.name = "t1"}});
    const auto group = Group(me);
    // Fills the list first, so the tracks stored afterwards can only come in through the
    // membership filter and not through the owner's request.
    const auto [status, owned] = group->GetItemsAsync(true, false).Get();
    ASSERT_TRUE(status.IsSuccess());
    ASSERT_EQ(owned->size(), 1u);

    // Owned by someone else, so the filter turns it away, while t3 below joins behind the fetched
    // t1.
    Store(Track(Id("other"), {.name = "t2"}));
    Store(Track(me, {.name = "t3"}));
    std::vector<std::string> keys;
    for (const auto& track : *Held(group)->owned) keys.push_back(track->Key());
    EXPECT_EQ(keys, (std::vector<std::string>{Id("t1"), Id("t3")}));
}

// ---------------------------------------------------------------------------
// Single tracks.

TEST_F(OwnedRewardTrackDataTest, TheSeasonPassAndTheManagerLevelTrackAreTheOneTrackThatMatches) {
    // A row runs one of the two lookups over its own tracks. An empty `found` means that no track
    // may come back.
    struct Row {
        const char* name;
        std::vector<Owned> tracks;
        bool managerLevel = false;  // else the season pass
        int code = 200;
        std::string found = {};
    };
    // The rows cover one, no and two matches. The last three show that the lookups judge by
    // different things: the manager-level lookup matches the definition id even in the unknown set
    // "none", and a manager-level track placed in "passes" is still no season pass.
    const std::vector<Row> rows{
        {.name = "one season pass", .tracks = {{.name = "m"}, {.name = "p", .definition = "pass", .set = "passes"}},
         .found = "p"},
        {.name = "no season pass", .tracks = {{.name = "m"}}, .code = 704},
        {.name = "two season passes",
         .tracks = {{.name = "p1", .definition = "pass", .set = "passes"},
                    {.name = "p2", .definition = "pass", .set = "passes2"}},
         .code = 706},
        {.name = "the manager-level track by its definition, in no set",
         .tracks = {{.name = "m"}, {.name = "ml", .definition = "manager_level", .set = "none"}},
         .managerLevel = true,
         .found = "ml"},
        {.name = "the manager-level track is no season pass",
         .tracks = {{.name = "ml", .definition = "manager_level", .set = "passes"}},
         .code = 704},
        {.name = "no manager-level track", .tracks = {{.name = "m"}}, .managerLevel = true, .code = 704},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new owner for each row ("o0", "o1" and so on), so a list cached by an earlier row
        // can't answer for this one.
        const std::string owner = Id("o" + std::to_string(index++));
        ServeOwned(owner, row.tracks);
        const auto group = Group(owner);
        const auto [status, track] = row.managerLevel ? group->GetManagerLevelAsync(RewardTrackRecord(document)).Get()
                                                      : group->GetSeasonPassAsync(RewardTrackRecord(document)).Get();
        EXPECT_EQ(CodeOf(status), row.code);
        // A null track and an empty `found` both turn into an empty string, so one comparison
        // serves the rows with and without a match.
        EXPECT_EQ(track ? track->Key() : std::string(), row.found.empty() ? std::string() : Id(row.found));
        test_kit::cache::DrainDefaultPool();
    }
}

TEST_F(OwnedRewardTrackDataTest, OwnedTracksTheCacheLacksAreReadInOneBulkRequestAndAFailingTestEndsTheWalk) {
    const std::string me = Id("me");
    // The list's records expired: the walk reads both again in one request.
    auto first = Track(me, {.name = "t1"});
    auto second = Track(me, {.name = "t2", .definition = "pass", .set = "passes"});
    for (const auto& stale : {first, second}) stale->ExpirationTime = Utc(2024, 3, 1, 10, 0);
    service.Route(kit::GetRewardTrackByOwnerPath(me), test_kit::player_data::Answer(std::vector{first, second}));
    // The same ids again with the later expiry, so the bulk reply can replace the expired records.
    auto fresh1 = Track(me, {.name = "t1"});
    auto fresh2 = Track(me, {.name = "t2", .definition = "pass", .set = "passes"});
    // The path names both ids in list order, so this route answers the bulk read and not a read of
    // one track.
    service.Route(kit::GetRewardTrackPath({Id("t1"), Id("t2")}), test_kit::player_data::Answer(std::vector{fresh1, fresh2}));
    const auto [status, track] = Group(me)->GetSeasonPassAsync(RewardTrackRecord(document)).Get();
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->Key(), Id("t2"));
    // Exactly one bulk read, and below no single reads: the season-pass tests on t1 and t2 must
    // work with the records the bulk reply brought.
    EXPECT_EQ(Calls(kit::GetRewardTrackPath({Id("t1"), Id("t2")})), 1u);
    EXPECT_EQ(TrackReads(Id("t1")) + TrackReads(Id("t2")), 0u) << "no read of one track";
    test_kit::cache::DrainDefaultPool();

    // A track stale at once (a resetting level unlocked before its period)
    // is read again by the test, which fails.
    const std::string other = Id("other");
    // Replaces the document with one whose "m1" has a single level that resets after 60 minutes.
    document = kit::RewardTrackDocument(
        kit::ManagerLevelTrack({{.need = 10}}), {kit::TrackDefinition("m1", {{.need = 1, .resetMinutes = 60}})}, {},
        {kit::ActivationSet("daily")});
    ::Config::RewardTrackConfig::Clear();
    // Needed again after the Clear() above, so the next read of the document finds the new one.
    ServeDocument(document);
    // Completed gives two levels and a count of 2; the next two lines cut that down to the new
    // definition's one level with its need of 1. The level was unlocked at 9:00, so its 60-minute
    // period ended at 10:00.
    auto resetting = Track(other, {.name = "r1", .progress = Progress::Completed});
    resetting->Levels->resize(1);
    resetting->Count = 1;
    service.Route(kit::GetRewardTrackByOwnerPath(other), test_kit::player_data::Answer(std::vector{resetting}));
    // The replies are used in order: the first answers the walk's bulk read with the still stale
    // record, the second fails the read that the season-pass test then makes.
    service.Route(kit::GetRewardTrackPath({Id("r1")}),
                  std::vector<Reply>{test_kit::player_data::Answer(std::vector{resetting}), Reply{.status = 503}});
    const auto [failed, none] = Group(other)->GetSeasonPassAsync(RewardTrackRecord(document)).Get();
    // The failing test's own status comes through; NotFound here would mean that the failure was
    // taken for "no match".
    EXPECT_EQ(CodeOf(failed), 503);
    EXPECT_EQ(none, nullptr);
    test_kit::cache::DrainDefaultPool();
}

// ---------------------------------------------------------------------------
// Missions.

// "set:track,track" per activation set, in order.
std::vector<std::string> Shown(const OwnedRewardTrackData::ActivationSets& sets, const std::string& suffix) {
    std::vector<std::string> shown;
    // Keeps a missing list apart from a list without sets, which gives an empty vector.
    if (!sets) return {"no list"};
    for (const auto& set : *sets) {
        std::string line = set.ActivationSetId() + ":";
        bool first = true;
        for (const auto& track : *set.RewardTracks()) {
            std::string id = track.TrackIdentifier();
            // Cuts the ending that the test's ids share, so a row can name its tracks as "o2" or
            // "d". An id no longer than the suffix stays whole.
            if (id.size() > suffix.size()) id.resize(id.size() - suffix.size());
            line += (first ? "" : ",") + id;
            first = false;
        }
        shown.push_back(line);
    }
    return shown;
}

TEST_F(OwnedRewardTrackDataTest, TheMissionsAreTheOwnersTracksBySetWithTheOnboardingApartWhileUnfinished) {
    using P = Progress;
    // A row gives the owner's tracks, the two switches of the call, and the status and sets
    // expected back. The defaults separate the onboarding and leave out the season pass.
    struct Row {
        const char* name;
        std::vector<Owned> tracks;
        bool separate = true;
        bool includeSeasonPass = false;
        int code = 200;
        std::vector<std::string> shown = {};
    };
    // In the first row o2 is in progress, so "daily" is dropped although it holds d, and o2 comes
    // before the completed o1. In the two failing rows the sets come back as the walk left them:
    // "weekly:" is present without tracks, and c1 stays before i1 although it is completed,
    // because neither the filter nor the sort has run.
    const std::vector<Row> rows{
        {.name = "an onboarding track in progress: the onboarding sets alone",
         .tracks = {{.name = "d"}, {.name = "o1", .definition = "onb", .set = "onboarding", .progress = P::Completed},
                    {.name = "o2", .definition = "onb", .set = "onboarding"}},
         .shown = {"onboarding:o2,o1"}},
        {.name = "every onboarding track completed: every other set",
         .tracks = {{.name = "d"}, {.name = "o1", .definition = "onb", .set = "onboarding", .progress = P::Completed},
                    {.name = "w", .set = "weekly"}},
         .shown = {"daily:d", "weekly:w"}},
        {.name = "not separated: all sets together in the document's order",
         .tracks = {{.name = "o2", .definition = "onb", .set = "onboarding"}, {.name = "w", .set = "weekly"},
                    {.name = "d"}},
         .separate = false,
         .shown = {"daily:d", "weekly:w", "onboarding:o2"}},
        {.name = "no onboarding tracks: every set with tracks",
         .tracks = {{.name = "w", .set = "weekly"}},
         .shown = {"weekly:w"}},
        {.name = "a season-pass set is left out, the manager-level track never listed",
         .tracks = {{.name = "p", .definition = "pass", .set = "passes"},
                    {.name = "ml", .definition = "manager_level", .set = "daily"}, {.name = "d"}},
         .shown = {"daily:d"}},
        {.name = "the season pass when asked for",
         .tracks = {{.name = "p", .definition = "pass", .set = "passes"}, {.name = "d"}},
         .includeSeasonPass = true,
         .shown = {"daily:d", "passes:p"}},
        {.name = "claimable, then in progress, then completed, equal states in list order",
         .tracks = {{.name = "c1", .progress = P::Completed}, {.name = "i1"}, {.name = "a1", .progress = P::Claimable},
                    {.name = "i2"}, {.name = "c2", .progress = P::Completed}, {.name = "a2", .progress = P::Claimable}},
         .shown = {"daily:a1,a2,i1,i2,c1,c2"}},
        {.name = "a track whose set is missing: NotFound and the sets so far",
         .tracks = {{.name = "c1", .progress = P::Completed}, {.name = "i1"}, {.name = "g", .set = "gone"}},
         .code = 704,
         .shown = {"daily:c1,i1", "weekly:", "onboarding:"}},
        {.name = "a track without definition: InvalidData and the sets so far",
         .tracks = {{.name = "w", .set = "weekly"}, {.name = "u", .definition = "unknown"}},
         .code = 902,
         .shown = {"daily:", "weekly:w", "onboarding:"}},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The part of the test's ids after the name, handed to Shown() to cut off.
        const std::string suffix = "-" + Id("").substr(1);
        const std::string owner = Id("o" + std::to_string(index++));
        // The operation builds display records, for which the owner's team is served as well; the
        // owner's id doubles as the team's id.
        ServeTeam(owner, "gold");
        ServeOwned(owner, row.tracks);
        const auto [status, sets] =
            Group(owner)->GetManyRewardTrackDataContainersAsync(Configs(), row.separate, row.includeSeasonPass).Get();
        EXPECT_EQ(CodeOf(status), row.code);
        std::vector<std::string> expected = row.shown;
        if (row.includeSeasonPass && row.code != 200) expected.push_back("passes:");
        EXPECT_EQ(Shown(sets, suffix), expected);
        test_kit::cache::DrainDefaultPool();
    }
}

// The counterpart of the failing rows above: when the owner's list itself can't be read there is
// no list at all, instead of sets as built so far.
TEST_F(OwnedRewardTrackDataTest, AFailedOwnerReadGivesNoList) {
    const std::string me = Id("me");
    service.Route(kit::GetRewardTrackByOwnerPath(me), Reply{.status = 503});
    const auto [status, sets] = Group(me)->GetManyRewardTrackDataContainersAsync(Configs(), true, false).Get();
    EXPECT_EQ(CodeOf(status), 503);
    EXPECT_FALSE(sets.has_value());
}

// ---------------------------------------------------------------------------
// The onboarding check.

TEST_F(OwnedRewardTrackDataTest, TheOnboardingIsCompletedWhenNoOnboardingTrackIsUnfinished) {
    // `completed` defaults to false, which is also the answer expected along with a failure.
    struct Row {
        const char* name;
        std::vector<Owned> tracks;
        bool trackReadFails = false;
        int code = 200;
        bool completed = false;
    };
    // In the first row o2 is claimable with 1 of 2 reached, which still counts as unfinished
    // although o1 before it is completed. The rows without onboarding tracks, and the one without
    // tracks, count as completed.
    const std::vector<Row> rows{
        {.name = "an unfinished onboarding track",
         .tracks = {{.name = "o1", .definition = "onb", .set = "onboarding", .progress = Progress::Completed},
                    {.name = "o2", .definition = "onb", .set = "onboarding", .progress = Progress::Claimable}}},
        {.name = "all finished",
         .tracks = {{.name = "o1", .definition = "onb", .set = "onboarding", .progress = Progress::Completed},
                    {.name = "d"}},
         .completed = true},
        {.name = "no onboarding tracks", .tracks = {{.name = "d"}}, .completed = true},
        {.name = "none at all", .tracks = {}, .completed = true},
        {.name = "a failed track read",
         .tracks = {{.name = "o1", .definition = "onb", .set = "onboarding", .progress = Progress::Completed}},
         .trackReadFails = true,
         .code = 503},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string owner = Id("o" + std::to_string(index++));
        auto records = ServeOwned(owner, row.tracks);
        if (row.trackReadFails) {
            // Expired, so the check reads it again.
            for (const auto& record : records) record->ExpirationTime = Utc(2024, 3, 1, 10, 0);
            // Routed again after the change, so that the list's answer carries the expired times.
            service.Route(kit::GetRewardTrackByOwnerPath(owner), test_kit::player_data::Answer(records));
            // Takes the first record's id, so a row with `trackReadFails` must have at least one
            // track; front() on an empty vector is undefined.
            service.Route(kit::GetRewardTrackPath({*records.front()->Identifier}), Reply{.status = 503});
        }
        const auto [status, completed] = Group(owner)->IsOnboardingMissionsCompleted(RewardTrackRecord(document)).Get();
        EXPECT_EQ(CodeOf(status), row.code);
        // Checked for the failing row too: a caller that looks at the flag alone must not take a
        // failed read for a finished onboarding.
        EXPECT_EQ(completed, row.completed);
        test_kit::cache::DrainDefaultPool();
    }
}

}  // namespace
}  // namespace client_data::rewards::cache::test
