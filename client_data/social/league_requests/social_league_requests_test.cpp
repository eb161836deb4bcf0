// The social league requests end to end on the headless loop against the
// loopback services: the group's pack, whether a pack can be claimed and
// the claim with its presentation, the next period start on the server
// clock, the social challenge's ids and the user's tracker in it, and any
// group's trophies, records and history.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/challenge/trackers/owned_challenge_data.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/social/league_requests/social_league_fixture.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/economy/pack_document.h"
#include "network/config/platform/account_document.h"
#include "network/messages/challenge_match_maker/challenges.h"
#include "network/messages/social_league/social_league.h"
#include "testing/inventory/pack_opening.h"
#include "testing/logging/log_capture.h"
#include "testing/inventory/pack_records.h"
#include "testing/player_data/squad.h"
#include "testing/player_data/translation_map.h"
#include "testing/rules/currency_documents.h"

namespace client_data::social::league_requests::test {
namespace {

using challenge::trackers::ChallengeManager;
using challenge::trackers::OwnedChallengeData;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using test_kit::client_data::AnswerOf;
using test_kit::client_data::Code;
using test_kit::http::Reply;
using namespace test_kit::social;
namespace kit = test_kit::player_data;
namespace inventory_kit = test_kit::inventory;

// Ends in a slash because the user id is appended directly: BY_USER_PATH + "me" is the route that
// the tracker test serves.
const std::string BY_USER_PATH = "/api/challengematchmaker/getchallengetrackersbyuser/";

// Builds a UTC instant on the whole hour. Without the hour it is midnight, so Utc(2026, 1, 20, 12)
// is noon of the day that Utc(2026, 1, 20) starts.
DateTime Utc(int year, int month, int day, int hour = 0) {
    return DateTime::FromCivil(year, month, day, hour, 0, 0, 0, DateTimeKind::Utc);
}

// Adds to the shared fixture what claims and challenge reads need: a signed-in "me" with a squad,
// an empty translation map, and account and pack documents. Tests replace single answers on top of
// that, then send a request through a helper that returns the callback's arguments as a tuple. The
// caches and documents are process-wide, so TearDown has to empty what SetUp or a test filled.
class SocialLeaguePartTest : public SocialLeagueRequestsTest {
protected:
    // The account and pack configs are cleared before their answers are set, so that a document
    // cached by an earlier test cannot be read in place of these.
    void SetUp() override {
        SocialLeagueRequestsTest::SetUp();
        SignIn();
        ::Config::AccountConfig::Clear();
        ::Config::PackConfig::Clear();
        kit::ServeEmptyTranslationMap(service, config);
        config.Answer<::Config::AccountConfig>(test_kit::rules::AccountRounding(2, 1)->ToResponse());
        config.Answer<::Config::PackConfig>(std::make_shared<::Config::PackConfigResponse>());
        // The lambda edits the team response before it is served, giving the squad's team "gold"
        // as its current league.
        kit::ServeSquad(service, "me", {{}}, false, {}, [](::Message::Services::Team::TeamResponse& team) {
            team.League = std::make_shared<::Message::Services::Team::TeamLeagueData>();
            team.League->CurrentId = "gold";
        });
    }
    void TearDown() override {
        // The user's challenge list is unset before the base teardown and the shared maps are
        // emptied after it, so the next test starts without entries from this one.
        ChallengeManager::SetMyChallenges(nullptr);
        SocialLeagueRequestsTest::TearDown();
        // Keys are collected first and removed in one call, so nothing leaves the map while the
        // loop still runs over its entries.
        std::vector<std::string> keys;
        for (const auto& entry : ChallengeManager::Challenges()->GetAll()) keys.push_back(entry->Key());
        ChallengeManager::Challenges()->TryRemove(keys);
        kit::EmptyMap(inventory::InventoryManager::CardPacks());
        kit::ClearTranslationMap();
        ::Config::AccountConfig::Clear();
        ::Config::PackConfig::Clear();
    }

    // Pack `id` of the user at its own read.
    void ServePack(const std::string& id) {
        // The pack's path is built from a list of ids and its answer is a PackList, so even a
        // single pack is served as a list of one.
        auto pack = inventory_kit::Pack(id);
        pack->Owner = "me";
        pack->Timestamp = network::core::time::ServerTime::UtcNow();
        service.Route(inventory_kit::GetPackPath({id}), kit::Answer(inventory_kit::PackList{pack}));
    }
    // Replaces the challenge document the requests read.
    void Document(const std::shared_ptr<::Config::ChallengeConfigResponse>& document) {
        ::Config::ChallengeConfig::Clear();
        // Clearing first is what makes the new answer visible: a cached document would keep
        // serving, and a test that calls this in a loop would see its first case again.
        config.Answer<::Config::ChallengeConfig>(document);
    }
    // The presentation as "cash <n>" / "coins <n>" / "card <id>" lines.
    static std::vector<std::string> Shown(const R::CardList& cards) {
        // Keeps the order of the cards, so a comparison checks order as well as content. Currency
        // cards of 500 cash and 200 coins give "cash 500", "coins 200". A currency type other than
        // CASH reads as coins, and a card that is not a currency card is shown by its id.
        std::vector<std::string> lines;
        for (const auto& card : cards) {
            if (const auto* currency = dynamic_cast<const inventory::CurrencyCardDataContainer*>(card.get())) {
                lines.push_back((currency->CurrencyCardType() == inventory::GameCurrencyType::CASH ? "cash " : "coins ") +
                                std::to_string(currency->Amount()));
            } else {
                lines.push_back("card " + card->GUID());
            }
        }
        return lines;
    }
    using CanClaim = std::tuple<RequestStatus, bool, R::CardPackDataContainer>;
    // AnswerOf passes the lambda a callback, and what the request hands to that callback comes
    // back as the tuple: the status, whether a pack can be claimed, and the pack.
    CanClaim AskCanClaim() {
        return AnswerOf<RequestStatus, bool, R::CardPackDataContainer>(
            loop, [](auto callback) { R::RequestGetCanClaimSocialLeaguePack(callback); });
    }
    using Claimed = std::tuple<RequestStatus, R::CardList, R::CardPackDataContainer>;
    // The tuple holds the status, the cards to present and the claimed pack. Each call starts a
    // new claim, which the call counts in the tests rely on.
    Claimed Claim() {
        return AnswerOf<RequestStatus, R::CardList, R::CardPackDataContainer>(
            loop, [](auto callback) { R::RequestRequestClaimSocialLeaguePack(callback); });
    }
    std::tuple<RequestStatus, DateTime> NextStart() {
        return AnswerOf<RequestStatus, DateTime>(loop, [](auto callback) { R::RequestGetNextSocialLeagueStartTime(callback); });
    }
    // The server clock reads `serverNow`.
    void ServerNow(DateTime serverNow) { loop.Clock().SetUtcNow(serverNow - SERVER_OFFSET); }
};

// ---- packs ----------------------------------------------------------------------

TEST_F(SocialLeaguePartTest, TheGroupsPackIsTheGroupRecordsAnswerAndNeedsAGroup) {
    // The 7 given for both member and group lies between the 5 and the 10 given here, which makes
    // pack-2 the answer below. The packs are set before Document hands the document over.
    SetPacks(*challenge->SocialLeagueChallenge, {5, 10});
    Document(challenge);
    ServeMembership("me", "mine");
    ServeGroup(Group("mine", {Member("me", 7)}, false, 7));
    const auto [status, pack] = AnswerOf<RequestStatus, SocialLeaguePackDataContainer>(
        loop, [](auto callback) { R::RequestGetCurrentSocialLeaguePack(callback); });
    EXPECT_EQ(Code(status), 200);
    // The same group entry is asked directly, so the equality shows that the request passes the
    // group's answer on unchanged. The literal pack id then pins the value itself, in case both
    // sides go wrong together.
    const auto [expectedStatus, expected] = Await(
        groups::SocialLeagueManager::Groups()->GetOrCreate("mine")->GetSocialLeagueChallengePack(ChallengeValue(challenge)));
    EXPECT_EQ(pack, expected);
    EXPECT_EQ(pack.Pack, "pack-2");

    // Without this, the membership cached by the first half could still name "mine".
    network::cache::registry::CacheManager::ClearAllCaches();
    ServeMembership("me", std::nullopt);
    const auto [noGroup, none] = AnswerOf<RequestStatus, SocialLeaguePackDataContainer>(
        loop, [](auto callback) { R::RequestGetCurrentSocialLeaguePack(callback); });
    EXPECT_EQ(Code(noGroup), 704);
    EXPECT_EQ(none, SocialLeaguePackDataContainer());

    // Having no group and having nobody signed in give the caller the same 704, so the status
    // alone does not tell the two apart.
    callbacks::MyIdentifier::Clear();
    const auto [signedOut, nothing] = AnswerOf<RequestStatus, SocialLeaguePackDataContainer>(
        loop, [](auto callback) { R::RequestGetCurrentSocialLeaguePack(callback); });
    EXPECT_EQ(Code(signedOut), 704) << "MyGroup()'s answer";
}

TEST_F(SocialLeaguePartTest, CanClaimAnswersTheLookUpWithoutAPackAndThePackWithOne) {
    // A lookUpCode of 0 serves a membership with `packs`; another value makes the membership read
    // fail with that code. In the last case the offered pack is "p1", the last id of the list.
    // Only "p1" has a served record, so choosing "p0" would not produce the expected GUID.
    const struct {
        const char* name;
        std::optional<std::vector<std::optional<std::string>>> packs;
        int lookUpCode;
        int code;
        bool can;
        std::string pack;
    } cases[] = {
        {"no unclaimed packs", std::nullopt, 0, 200, false, ""},
        {"an empty id", std::vector<std::optional<std::string>>{""}, 0, 200, false, ""},
        {"a failed look-up", std::nullopt, 409, 409, false, ""},
        {"a pack", std::vector<std::optional<std::string>>{"p0", "p1"}, 0, 200, true, "p1"},
    };
    ServePack("p1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must read its own membership, not the one cached by the case before it.
        network::cache::registry::CacheManager::ClearAllCaches();
        if (c.lookUpCode != 0) {
            Refuse(GET_SOCIAL_GROUP_USER_PATH + "me", c.lookUpCode);
        } else {
            ServeMembership("me", "mine", c.packs);
        }
        const auto [status, can, pack] = AskCanClaim();
        EXPECT_EQ(Code(status), c.code);
        EXPECT_EQ(can, c.can);
        EXPECT_EQ(pack.GUID(), c.pack);
    }
    // The last case's membership with its claimable pack is still being served, so the 704 comes
    // from the missing sign-in alone.
    callbacks::MyIdentifier::Clear();
    EXPECT_EQ(Code(std::get<0>(AskCanClaim())), 704);
}

TEST_F(SocialLeaguePartTest, AClaimSendsTheClaimThenShowsThePackAndWhatItGave) {
    ServeMembership("me", "mine", std::vector<std::optional<std::string>>{"p1"});
    ServePack("p1");
    // The 500 and the 200 come out as the two presentation lines below, cash before coins.
    Serve(CLAIM_SOCIAL_LEAGUE_PACK_PATH + "me", std::vector{inventory_kit::PackOpen("p1", {}, 500, 200, {})});
    const auto [status, cards, pack] = Claim();
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(Shown(cards), (std::vector<std::string>{"cash 500", "coins 200"}));
    EXPECT_EQ(pack.GUID(), "p1");
    EXPECT_EQ(Calls(CLAIM_SOCIAL_LEAGUE_PACK_PATH + "me"), 1u);
    // The refresh is not part of the claim's answer, so its request may still be on the way when
    // Claim returns. The loop therefore runs until it arrives, where a plain check of the count
    // could come too early.
    EXPECT_TRUE(loop.WaitUntil([&] { return Calls(GET_SOCIAL_GROUP_USER_PATH + "me") >= 1u; }))
        << "the membership refreshed";
}

TEST_F(SocialLeaguePartTest, ARefusedClaimOrAFailedPresentationAnswersItsFailureWithEmptyResults) {
    // No pack to claim: the claim still goes out and the service refuses it.
    ServeMembership("me", "mine");
    Refuse(CLAIM_SOCIAL_LEAGUE_PACK_PATH + "me", 409);
    const auto [refused, noCards, noPack] = Claim();
    EXPECT_EQ(Code(refused), 409);
    EXPECT_TRUE(noCards.empty());
    EXPECT_EQ(noPack.GUID(), "");
    EXPECT_EQ(Calls(CLAIM_SOCIAL_LEAGUE_PACK_PATH + "me"), 1u);

    // This time the claim itself is accepted and the read of the claimed pack's record fails. The
    // caller gets the 503 with no cards, so a failed status does not prove that nothing was
    // claimed.
    Serve(CLAIM_SOCIAL_LEAGUE_PACK_PATH + "me", std::vector{inventory_kit::PackOpen("p2", {}, 500, 0, {})});
    service.Route(inventory_kit::GetPackPath({"p2"}), Reply{.status = 503});
    const auto [failed, cards, pack] = Claim();
    EXPECT_EQ(Code(failed), 503) << "the pack's record could not be read";
    EXPECT_TRUE(cards.empty());
    EXPECT_EQ(pack.GUID(), "");
    // One call comes from the refused claim and one from this claim, so the failed read did not
    // lead to a further one.
    EXPECT_EQ(Calls(CLAIM_SOCIAL_LEAGUE_PACK_PATH + "me"), 2u) << "claimed once, not again";
}

// ---- the next period start ------------------------------------------------------

TEST_F(SocialLeaguePartTest, TheNextPeriodStartFollowsTheBlitzsGridOnTheServerClock) {
    // Active plus inactive minutes make one period. 10080 + 1440 minutes are 8 days, so the grid
    // from 5 January goes on to 13 and 21 January, and backwards to 28 and 20 December.
    const DateTime start = Utc(2026, 1, 5);
    // A start counts as next only when it lies strictly after now: at exactly 13 January the
    // answer is already the 21st. The grid also reaches back before the start time, so noon on 20
    // December gives 28 December and not 5 January. With 1440 and 0 minutes a period is one day,
    // and noon on the 20th gives midnight of the 21st.
    const struct {
        const char* name;
        DateTime serverNow;
        std::int32_t active;
        std::uint32_t inactive;
        DateTime expected;
    } cases[] = {
        {"inside a period", Utc(2026, 1, 20, 12), 10080, 1440, Utc(2026, 1, 21)},
        {"exactly at a period's start", Utc(2026, 1, 13), 10080, 1440, Utc(2026, 1, 21)},
        {"before the start time", Utc(2025, 12, 20, 12), 10080, 1440, Utc(2025, 12, 28)},
        {"no inactive minutes", Utc(2026, 1, 20, 12), 1440, 0, Utc(2026, 1, 21)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document(ChallengeDocument(start, c.active, c.inactive));
        // The loop's clock holds local time, so ServerNow sets it to this value less
        // SERVER_OFFSET; the grid is measured on server time.
        ServerNow(c.serverNow);
        const auto [status, next] = NextStart();
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(next, c.expected);
    }
}

TEST_F(SocialLeaguePartTest, TheFirstBlitzOfTheIdServesAndWithoutOneThereIsNoNextStart) {
    ServerNow(Utc(2026, 1, 20, 12));
    auto twice = ChallengeDocument(Utc(2026, 1, 5), 10080, 1440);
    // This copy is shallow and still shares its Activation with the first blitz. Activation has to
    // be copied too before StartTime changes, or both blitzes would move.
    auto later = std::make_shared<::Config::BlitzChallenge>(*twice->BlitzChallenges->front());
    later->Activation = std::make_shared<::Config::ChallengeActivationData>(*later->Activation);
    later->Activation->StartTime = Utc(2026, 1, 6);
    // Both blitzes now carry the same id. The second one's 8-day grid starts a day later and would
    // give 22 January, so the 21st can only come from the first.
    twice->BlitzChallenges->push_back(later);
    Document(twice);
    EXPECT_EQ(std::get<1>(NextStart()), Utc(2026, 1, 21)) << "the first in list order";

    // These documents are valid but lead to no start, which gives 704 and a default DateTime.
    // Without active minutes there is no next start even with 1440 inactive ones. The last id
    // differs from the blitz's only in letter case, which shows that ids are compared exactly.
    const struct {
        const char* name;
        std::shared_ptr<::Config::ChallengeConfigResponse> document;
    } cases[] = {
        {"no active minutes", ChallengeDocument(Utc(2026, 1, 5), 0, 1440)},
        {"an empty social league id", ChallengeDocument(Utc(2026, 1, 5), 10080, 1440, "social-blitz", "")},
        {"no blitz of the id", ChallengeDocument(Utc(2026, 1, 5), 10080, 1440, "social-blitz", "Social-Blitz")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document(c.document);
        const auto [status, next] = NextStart();
        EXPECT_EQ(Code(status), 704);
        EXPECT_EQ(next, DateTime());
    }
}

// A document the service could not send (its validation would refuse it),
// handed over as fetched.
TEST_F(SocialLeaguePartTest, ADocumentWithoutTheSocialLeagueOrItsBlitzListFails) {
    using Fetched = ::Config::ChallengeConfig::ResponseResult;
    // The fetch is replaced on the config and on its "tags" entry, then the cached document is
    // dropped so that the next request runs the replacement. The document is captured by value and
    // so outlives this call. Both fetches are static state, which is why the test sets them again
    // at its end.
    const auto handOver = [](std::shared_ptr<::Config::ChallengeConfigResponse> document) {
        const auto fetch = [document] { return platform::async::Task<Fetched>::FromResult({RequestStatus::SUCCESS, document}); };
        ::Config::ChallengeConfig::GetMethod([fetch](const auto&) { return fetch(); });
        ::Config::ChallengeConfig::Value()["tags"]->GetMethod(fetch);
        ::Config::ChallengeConfig::Clear();
    };
    auto noSection = ChallengeDocument(Utc(2026, 1, 5), 10080, 1440);
    noSection->SocialLeagueChallenge = nullptr;
    handOver(noSection);
    EXPECT_EQ(Code(std::get<0>(NextStart())), 800);
    const auto [idStatus, id] =
        AnswerOf<RequestStatus, std::string>(loop, [](auto callback) { R::RequestGetSocialChallengeID(callback); });
    EXPECT_EQ(Code(idStatus), 800);
    EXPECT_EQ(id, "");
    // A list that was never loaded answers 800 as well, as the tracker test shows. With the list
    // set, this 800 has to come from the missing section.
    ChallengeManager::SetMyChallenges(network::cache::entry::MakeEntry<OwnedChallengeData>("me"));
    const auto [trackerStatus, tracker] = AnswerOf<RequestStatus, R::ChallengeTrackerDataContainer>(
        loop, [](auto callback) { R::RequestGetActiveSocialChallengeID(callback); });
    EXPECT_EQ(Code(trackerStatus), 800);

    auto noBlitzes = ChallengeDocument(Utc(2026, 1, 5), 10080, 1440);
    // A null blitz list is an 800, while a list that merely holds no blitz of the id is a 704.
    noBlitzes->BlitzChallenges = nullptr;
    handOver(noBlitzes);
    EXPECT_EQ(Code(std::get<0>(NextStart())), 800);

    ::Config::ChallengeConfig::GetMethod(nullptr);
    ::Config::ChallengeConfig::Value()["tags"]->GetMethod([] { return ::Config::ChallengeConfig::GetConfigAsync("tags"); });
    ::Config::ChallengeConfig::Clear();
    // Three requests ran without the section and one without the blitz list, which makes four
    // errors.
    EXPECT_EQ(test_kit::logging::LogCapture::Instance().At(test_kit::logging::LogLevel::ERROR).size(), 4u)
        << "each error logged by the frame";
}

// ---- the social challenge -------------------------------------------------------

TEST_F(SocialLeaguePartTest, TheChallengeIdIsAnsweredAsConfiguredEmptyIncluded) {
    // An empty id is still a success here, while the next period start for such a document answers
    // 704. Callers have to look at the id and not only at the status.
    for (const std::string id : {"social-blitz", ""}) {
        SCOPED_TRACE(id);
        Document(ChallengeDocument(Utc(2026, 1, 5), 10080, 1440, "social-blitz", id));
        const auto [status, answered] =
            AnswerOf<RequestStatus, std::string>(loop, [](auto callback) { R::RequestGetSocialChallengeID(callback); });
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(answered, id);
    }
}

TEST_F(SocialLeaguePartTest, TheActiveTrackerIsTheUsersTrackerOfTheSocialChallenge) {
    // The request answers a container of two ids, the challenge's and the tracker's, rather than a
    // single id.
    const auto ask = [&] {
        return AnswerOf<RequestStatus, R::ChallengeTrackerDataContainer>(
            loop, [](auto callback) { R::RequestGetActiveSocialChallengeID(callback); });
    };
    const auto [unloaded, none] = ask();
    EXPECT_EQ(Code(unloaded), 800) << "the user's list not loaded";

    ChallengeManager::SetMyChallenges(network::cache::entry::MakeEntry<OwnedChallengeData>("me"));
    using Type = ::Enum::Services::Match::ChallengeType;
    using State = ::Enum::Services::ChallengeMatchMaker::ChallengeTrackerState;
    // Every record made here is a joinable blitz stamped with the current server time. Only the
    // two ids vary, so the choice between trackers can rest on nothing but them and their order.
    const auto tracker = [](std::string id, std::string challengeId) {
        auto record = std::make_shared<::Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse>();
        record->Identifier = std::move(id);
        record->Challenge = std::make_shared<::Message::Services::Match::Challenge>();
        record->Challenge->Identifier = std::move(challengeId);
        record->Challenge->Type = Type::BLITZ;
        record->State = State::JOINABLE;
        record->Timestamp = network::core::time::ServerTime::UtcNow();
        return record;
    };
    // The wanted tracker comes second, so simply taking the first record would fail the test.
    Serve(BY_USER_PATH + "me", std::vector{tracker("other-tracker", "other"), tracker("social-tracker", "social-blitz")});
    const auto [status, found] = ask();
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(found, R::ChallengeTrackerDataContainer("social-blitz", "social-tracker"));

    // The cached trackers would otherwise answer again. With only another challenge's tracker
    // left, the answer is 704 and an empty container, unlike the 800 for a list that was never
    // loaded.
    network::cache::registry::CacheManager::ClearAllCaches();
    Serve(BY_USER_PATH + "me", std::vector{tracker("other-tracker", "other")});
    const auto [missing, empty] = ask();
    EXPECT_EQ(Code(missing), 704);
    EXPECT_EQ(empty, R::ChallengeTrackerDataContainer());
}

// ---- any group's trophies, records and history ----------------------------------

TEST_F(SocialLeaguePartTest, AnotherGroupsTrophiesRecordsAndHistoryAreReadLikeTheOwn) {
    // A trophy needs two sides: this configured one and the group's own entry saying that it was
    // earned. Both carry the identifier "cup", and the document is cleared and answered again so
    // that the addition is seen.
    auto trophy = std::make_shared<::Config::SocialLeagueTrophy>();
    trophy->Identifier = "cup";
    trophy->Label = std::make_shared<::Config::Shared::TranslationLink>();
    trophy->Label->Key = "trophy/cup";
    social->SocialLeague->Trophies->push_back(trophy);
    ::Config::SocialConfig::Clear();
    config.Answer<::Config::SocialConfig>(social);
    auto other = Group("other", {Member("x")});
    other->Trophies->push_back(EarnedTrophy("cup", Utc(2024, 2, 1)));
    ServeGroup(other);

    const auto [status, trophies] = AnswerOf<RequestStatus, R::List<SocialLeagueTrophyDataContainer>>(
        loop, [](auto callback) { R::RequestGetSocialLeagueTrophies("other", callback); });
    EXPECT_EQ(Code(status), 200);
    ASSERT_EQ(test_kit::client_data::Listed(trophies).size(), 1u);
    EXPECT_EQ((*trophies)[0].TrophyId, "cup");
    EXPECT_EQ(Calls(GET_SOCIAL_GROUP_USER_PATH + "me"), 0u) << "no membership read";
    const auto [recordsStatus, records] = AnswerOf<RequestStatus, R::List<SocialLeagueRecordDataContainer>>(
        loop, [](auto callback) { R::RequestGetSocialLeagueRecords("other", callback); });
    EXPECT_EQ(Code(recordsStatus), 200);
    // A successful read gives a list, so null remains the mark of a failed one, as the refused
    // reads below show.
    EXPECT_NE(records, nullptr);

    // A refused group read passes its own code on, with a null list rather than an empty one, for
    // trophies and records alike.
    Refuse(GET_SOCIAL_GROUP_PATH + "closed", 403);
    const auto [refusedTrophies, noTrophies] = AnswerOf<RequestStatus, R::List<SocialLeagueTrophyDataContainer>>(
        loop, [](auto callback) { R::RequestGetSocialLeagueTrophies("closed", callback); });
    EXPECT_EQ(Code(refusedTrophies), 403);
    EXPECT_EQ(noTrophies, nullptr);
    const auto [refusedRecords, noRecords] = AnswerOf<RequestStatus, R::List<SocialLeagueRecordDataContainer>>(
        loop, [](auto callback) { R::RequestGetSocialLeagueRecords("closed", callback); });
    EXPECT_EQ(Code(refusedRecords), 403);
    EXPECT_EQ(noRecords, nullptr);

    // The running season summarised already: no live placement read.
    auto summary = std::make_shared<SocialLeague::SocialLeagueSummaryResponse>();
    // Season 0 is the running season in this setup: the placement made from this summary is marked
    // IsCurrentSeason below.
    summary->Identifier = "s0";
    summary->SocialGroupId = "other";
    summary->Season = 0;
    summary->Placement = 3;
    Serve(GET_SOCIAL_LEAGUE_SUMMARY_BY_GROUP_PATH + "other", std::vector{summary});
    const auto [historyStatus, placements] = AnswerOf<RequestStatus, R::List<SocialLeaguePlacementDataContainer>>(
        loop, [](auto callback) { R::RequestGetSocialLeagueHistory("other", callback); });
    EXPECT_EQ(Code(historyStatus), 200);
    ASSERT_EQ(test_kit::client_data::Listed(placements).size(), 1u);
    EXPECT_EQ((*placements)[0].Placement, 3);
    EXPECT_TRUE((*placements)[0].IsCurrentSeason);

    // The group read of "closed" is still refused with 403, so the 409 shows that the reported
    // code is that of the summary read.
    Refuse(GET_SOCIAL_LEAGUE_SUMMARY_BY_GROUP_PATH + "closed", 409);
    const auto [history, noHistory] = AnswerOf<RequestStatus, R::List<SocialLeaguePlacementDataContainer>>(
        loop, [](auto callback) { R::RequestGetSocialLeagueHistory("closed", callback); });
    EXPECT_EQ(Code(history), 409);
    EXPECT_EQ(noHistory, nullptr);
}

TEST_F(SocialLeaguePartTest, AFailedDocumentReachesTheCallbackAndTheBodyDoesNotRun) {
    ::Config::SocialConfig::Clear();
    // The config is cleared before this, as a document cached earlier would be used and the 503
    // never met.
    config.Reply<::Config::SocialConfig>(Reply{.status = 503});
    const auto [status, trophies] = AnswerOf<RequestStatus, R::List<SocialLeagueTrophyDataContainer>>(
        loop, [](auto callback) { R::RequestGetSocialLeagueTrophies("other", callback); });
    EXPECT_TRUE(status.IsFail());
    EXPECT_EQ(trophies, nullptr);
    // Zero calls alone could also mean that a group entry was made but not read; the empty map
    // below rules that out.
    EXPECT_EQ(Calls(GET_SOCIAL_GROUP_PATH + "other"), 0u);
    EXPECT_TRUE(groups::SocialLeagueManager::Groups()->GetAll().empty()) << "no entry made";
}

}  // namespace
}  // namespace client_data::social::league_requests::test
