// Id- and key-bound entries, and the identity of comm functions.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/cache/dynamic_data/dynamic_data_test_support.h"
#include "platform/errors/errors.h"

namespace network::cache::dynamic_data::test {
namespace {

using entry::ResponseState;
using platform::time::TimeSpan;
using Answer = IdFetch::Answer;

class KeyedDataTest : public DynamicDataTest {};

// An id is refused only when it is absent or empty; a single space passes, so ids are not trimmed.
// The second half checks that an entry accepts a response only on an exact identifier match.
TEST_F(KeyedDataTest, IdRules) {
    struct Case {
        std::optional<std::string> id;
        bool valid;
    };
    for (const Case& c : {Case{"p1", true}, Case{" ", true}, Case{"", false}, Case{std::nullopt, false}}) {
        SCOPED_TRACE(c.id.value_or("(absent)"));
        if (c.valid) {
            // Dereferencing is fine here because the rows marked valid all hold a value.
            EXPECT_EQ(Player(c.id)->Key(), *c.id);
        } else {
            EXPECT_THROW(Player(c.id), platform::errors::ArgumentError);
        }
    }
    const auto entry = Player("Abc");
    struct Match {
        std::optional<std::string> identifier;
        bool present;
        bool matches;
    };
    // Case and a trailing space both count as differences. The two nullopt rows are separate
    // cases: a response that carries no identifier, and no response at all (present is false, so
    // the pointer is null).
    for (const Match& m : {Match{"Abc", true, true}, Match{"abc", true, false}, Match{"Abc ", true, false},
                           Match{std::nullopt, true, false}, Match{std::nullopt, false, false}}) {
        SCOPED_TRACE(m.identifier.value_or("(absent)"));
        const ResponsePtr response = m.present ? At(TimeSpan::Zero(), m.identifier) : nullptr;
        EXPECT_EQ(entry->RequestDataMatchesResponse("Abc", response), m.matches);
    }
}

// Records GetIdentifier while the initial response is stored.
class IdentifyingPlayer final : public PlayerDataBase {
public:
    using PlayerDataBase::PlayerDataBase;
    std::vector<std::optional<std::string>> seen;

protected:
    ResponsePtr OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) override {
        // The identifier is read inside the storing hook, which SetCache calls before it assigns
        // the held response. Reading it later would miss the moment this test is about.
        ResponsePtr stored = PlayerDataBase::OnCacheResponse(oldResponse, newResponse);
        seen.push_back(GetIdentifier());
        return stored;
    }
};

TEST_F(KeyedDataTest, AnIdEntryIsIdentifiedByItsIdOnceBuilt) {
    // The response carries "other" while the entry is built for "p1", so the later check can tell
    // which of the two the identifier comes from.
    const auto entry = entry::MakeEntry<IdentifyingPlayer>("p1", At(TimeSpan::Zero(), "other"),
                                                           PlayerData::GetResponseByRequestData(), &fetch_, hooks_);
    // During the initial store the held response answers (none is held yet).
    EXPECT_EQ(entry->seen, std::vector<std::optional<std::string>>{std::nullopt});
    // With the response now held, the entry's own id still wins over the response's "other".
    EXPECT_EQ(entry->GetIdentifier(), "p1");
    EXPECT_EQ(Player("p2")->GetIdentifier(), "p2");
}

TEST_F(KeyedDataTest, AKeyEntryIsIdentifiedByADatabaseRequestElseByItsResponse) {
    KeyFetch<AcademyKey, AcademyRequest> academyFetch;
    // The answer is identified as "held", unlike the key's "owner", so a switch to the response's
    // identifier after the fetch would show.
    academyFetch.SetDefault(KeyFetch<AcademyKey, AcademyRequest>::Answer::One(At(TimeSpan::Zero(), "held")));
    const auto academy = entry::MakeEntry<AcademyData>(AcademyKey{"owner", 2}, AcademyData::GetResponseByRequestData(),
                                                       false, &academyFetch, hooks_);
    // Nothing has been fetched yet, so "owner" can only come from the key's side.
    EXPECT_EQ(academy->GetIdentifier(), "owner");
    EXPECT_TRUE(Finish(academy->GetResponseAsync()).first.IsSuccess());
    EXPECT_EQ(academy->GetIdentifier(), "owner");

    KeyFetch<CardKey, CardRequest> cardFetch;
    cardFetch.SetDefault(KeyFetch<CardKey, CardRequest>::Answer::One(At(TimeSpan::Zero(), "card")));
    const auto card =
        entry::MakeEntry<CardData>(CardKey{5}, CardData::GetResponseByRequestData(), false, &cardFetch, hooks_);
    // This key supplies no identifier, so there is none until a response is held; after the read
    // below, the response's "card" is reported.
    EXPECT_EQ(card->GetIdentifier(), std::nullopt);
    EXPECT_TRUE(Finish(card->GetResponseAsync()).first.IsSuccess());
    EXPECT_EQ(card->GetIdentifier(), "card");
}

TEST_F(KeyedDataTest, TheKeysRequestMessageIsBuiltOnceAndPassedToEveryFetch) {
    KeyFetch<CardKey, CardRequest> cardFetch;
    cardFetch.SetDefault(KeyFetch<CardKey, CardRequest>::Answer::One(At(TimeSpan::Zero(), "card")));
    // The counter is static and keeps counts from earlier tests in the same process, so only
    // differences from a starting value mean anything.
    const int before = CardKey::toRequestCalls;
    const auto card =
        entry::MakeEntry<CardData>(CardKey{5}, CardData::GetResponseByRequestData(), false, &cardFetch, hooks_);
    for (int i = 0; i < 3; ++i) {
        card->RefreshCache();
        // Draining the pool after each refresh lets that fetch end before the next refresh begins,
        // which is what makes three separate fetches expected below.
        pool_.RunAll();
    }
    EXPECT_EQ(CardKey::toRequestCalls - before, 1);
    const auto calls = cardFetch.Calls();
    ASSERT_EQ(calls.size(), 3u);
    for (const auto& data : calls) {
        // A fatal check, because data[0] on the next line would read past the end of an empty
        // list.
        ASSERT_EQ(data.size(), 1u);
        EXPECT_EQ(data[0], card->RequestData());
    }
    // An invalid key is never asked for its request.
    const int beforeInvalid = CardKey::toRequestCalls;
    EXPECT_THROW(entry::MakeEntry<CardData>(CardKey{0}, CardData::GetResponseByRequestData(), false, &cardFetch, hooks_),
                 platform::errors::ArgumentError);
    // An unchanged count shows that the key was rejected before its request message was built, not
    // after.
    EXPECT_EQ(CardKey::toRequestCalls, beforeInvalid);
}

TEST_F(KeyedDataTest, TheImmediateReadStartsOnceAfterConstruction) {
    // With the flag false, construction schedules no read: even after the pool has run, no request
    // was built and no safe read counted.
    EXPECT_EQ(Player("quiet", false)->State(), ResponseState::NO_RESPONSE);
    pool_.RunAll();
    EXPECT_EQ(fetch_.BuildCount(), 0u);
    EXPECT_EQ(hooks_->safeReads, 0);

    // The failing answer is queued before the entry exists, since the read starts by itself once
    // the pool runs.
    fetch_.Push(Answer::NoList(RequestStatus::FAIL));
    const auto entry = Player("eager", true);
    EXPECT_EQ(fetch_.BuildCount(), 0u);  // started on a worker, not in the constructor
    pool_.RunAll();
    EXPECT_EQ(hooks_->safeReads, 1);
    EXPECT_EQ(fetch_.BuildCount(), 1u);
    // A failed fetch is stored as a null response, which is not valid, so the entry leaves WAITING
    // for NO_RESPONSE and does not stay stuck on the finished fetch.
    EXPECT_EQ(entry->State(), ResponseState::NO_RESPONSE);
    EXPECT_EQ(entry->Response(), nullptr);

    KeyFetch<CardKey, CardRequest> cardFetch;
    cardFetch.SetDefault(KeyFetch<CardKey, CardRequest>::Answer::One(At(TimeSpan::Zero(), "card")));
    // The same flag on a key-bound entry; here the answer succeeds, so the single fetch ends in
    // CACHED.
    const auto card =
        entry::MakeEntry<CardData>(CardKey{5}, CardData::GetResponseByRequestData(), true, &cardFetch, hooks_);
    pool_.RunAll();
    EXPECT_EQ(cardFetch.BuildCount(), 1u);
    EXPECT_EQ(card->State(), ResponseState::CACHED);
}

// --- comm identity -------------------------------------------------------------

using Comm = PlayerData::GetResponseByRequestData;

// FetchA and FetchB share signature and body, so only the function's identity can tell them apart.
std::shared_ptr<PlayerData::RequestType> FetchA(const std::vector<std::string>&) { return nullptr; }
std::shared_ptr<PlayerData::RequestType> FetchB(const std::vector<std::string>&) { return nullptr; }

// Get records its argument so that a call through a bound function can be seen to reach this
// object; Other has the same signature, so the two differ only as members.
struct Routing {
    std::shared_ptr<PlayerData::RequestType> Get(const std::vector<std::string>& ids) {
        last = ids;
        return nullptr;
    }
    std::shared_ptr<PlayerData::RequestType> Other(const std::vector<std::string>&) { return nullptr; }
    std::vector<std::string> last;
};

TEST(CommFunctionTest, EqualityFollowsTheFunctionAndTheBoundObject) {
    const auto routing = std::make_shared<Routing>();
    const auto otherRouting = std::make_shared<Routing>();
    // A wrapper made by Own equals its copies, but not a second one made from a lambda with the
    // same text, as two rows below show.
    const auto own = Comm::Own([](const std::vector<std::string>&) { return nullptr; });
    struct Case {
        const char* name;
        Comm a;
        Comm b;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"same function", Comm::Of(&FetchA), Comm::Of(&FetchA), true},
        {"other function", Comm::Of(&FetchA), Comm::Of(&FetchB), false},
        {"same member and object", Comm::Bind(routing, &Routing::Get), Comm::Bind(routing, &Routing::Get), true},
        {"other object", Comm::Bind(routing, &Routing::Get), Comm::Bind(otherRouting, &Routing::Get), false},
        {"other member", Comm::Bind(routing, &Routing::Get), Comm::Bind(routing, &Routing::Other), false},
        {"own and its copy", own, own, true},
        {"two own ones", own, Comm::Own([](const std::vector<std::string>&) { return nullptr; }), false},
        {"function and member", Comm::Of(&FetchA), Comm::Bind(routing, &Routing::Get), false},
        {"absent and absent", Comm(), Comm(), true},
        {"absent and present", Comm(), Comm::Of(&FetchA), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        // Each pair is also compared the other way round, so equality must be symmetric, including
        // between different kinds and with an absent function.
        EXPECT_EQ(c.b == c.a, c.equal);
    }
    (void)Comm::Bind(routing, &Routing::Get)({"x", "y"});
    EXPECT_EQ(routing->last, (std::vector<std::string>{"x", "y"}));
    // An absent function can be compared, but calling it throws.
    EXPECT_THROW((void)Comm()({}), platform::errors::InvalidOperationError);
}

}  // namespace
}  // namespace network::cache::dynamic_data::test
