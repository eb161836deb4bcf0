// The maker-account record and its map against the account service's double:
// keys, NotFound answers, the refresh-token hand-over, the derived reads and
// the two links.

#include "client_data/account/cache/account_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/account/cache/account_test_fixture.h"
#include "common/json/json_reader.h"
#include "common/logging/logger.h"
#include "network/core/message/network_message.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/vkd_account/sign_in.h"
#include "platform/errors/errors.h"

namespace client_data::account::test {
namespace {

namespace V = Message::Services::VKDAccount;
using network::core::status::RequestStatusCode;

// ---- keys -------------------------------------------------------------------

std::shared_ptr<V::LinkedGameAccount> Link(std::optional<std::string> game, std::string id) {
    // The game name may be left out altogether, which is how the table below gets an entry that
    // matches no game.
    auto linked = std::make_shared<V::LinkedGameAccount>();
    linked->GameName = std::move(game);
    linked->GameAccountIdentifier = std::move(id);
    return linked;
}

TEST_F(AccountTest, AnAnswerIsFiledUnderItsFirstLinkedAccountOfThisGame) {
    // The third row puts a wrong game, a wrong letter case and a missing name together, so a
    // looser comparison would find a key where none is expected.
    const struct {
        const char* name;
        std::vector<std::shared_ptr<V::LinkedGameAccount>> linked;
        std::optional<std::string> key;  // none: the store fails
    } cases[] = {
        {"another game's, then this game's", {Link("OTHER", "O7"), Link("ZBM", "A12")}, "A12"},
        {"two of this game's", {Link("ZBM", "A1"), Link("ZBM", "A2")}, "A1"},
        {"only other games' and a near name", {Link("OTHER", "O7"), Link("zbm", "A3"), Link(std::nullopt, "A4")},
         std::nullopt},
        {"none", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new map for each row, so that the emptiness check at the end sees only what this row
        // did.
        const auto answers = std::make_shared<AccountDataMap>();
        auto response = std::make_shared<VKDAccountResponse>();
        response->Identifier = "m1";
        response->LinkedGameAccounts = std::make_shared<std::vector<std::shared_ptr<V::LinkedGameAccount>>>(c.linked);
        if (c.key) {
            const std::shared_ptr<AccountData> entry = answers->AddOrRefreshData(response);
            EXPECT_EQ(entry->Key(), *c.key);
            EXPECT_EQ(entry->GetIdentifier(), c.key);
            // Pointer equality: the entry holds the very response it was given, not a copy.
            EXPECT_EQ(entry->Response(), response);
            continue;
        }
        // Caught by hand rather than with EXPECT_THROW, because the message is checked as well.
        try {
            answers->AddOrRefreshData(response);
            ADD_FAILURE() << "stored without a key";
        } catch (const platform::errors::InvalidOperationError& e) {
            EXPECT_STREQ(e.what(), "VKDAccountResponse has no linked game account named ZBM");
        }
        // The Try form raises too instead of reporting false, and neither attempt leaves an entry
        // behind.
        EXPECT_THROW(answers->TryAddData(response), platform::errors::InvalidOperationError);
        EXPECT_TRUE(answers->GetAll().empty());
    }
}

TEST_F(AccountTest, ABulkReadMatchesAnswersToTheirGameAccounts) {
    // The service answers in the reverse order of the request, and m2 also lists g1 under another
    // game. Matching by position, or by id without the game name, would give g1 the wrong account.
    Service().Route(kByGameAccount + "g1,g2",
                    Accounts({AccountText("m2", {Linked("OTHER", "g1"), Linked("ZBM", "g2")}),
                              AccountText("m1", {Linked("ZBM", "g1")})}));
    const auto [status, entries, responses] = Await(map->GetOrCreateManyImmediatelyAsync(std::vector<std::string>{"g1", "g2"}));
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    // Asserted, since the lines below index both entries.
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_NE(entries[0]->Response(), nullptr);
    ASSERT_NE(entries[1]->Response(), nullptr);
    // Entries come back in the order of the ids asked for, whatever the order of the answers.
    EXPECT_EQ(entries[0]->Response()->Identifier, "m1");
    EXPECT_EQ(entries[1]->Response()->Identifier, "m2");
}

TEST_F(AccountTest, ABulkAnswerWithoutThisGamesAccountIsUnmatched) {
    // The id is the one asked for, but it is linked under another game, so the answer fits no
    // requested key.
    Service().Route(kByGameAccount + "g1", Accounts({AccountText("m1", {Linked("OTHER", "g1")})}));
    const std::shared_ptr<AccountData> entry = map->GetOrCreate("g1");
    const auto read = AccountData::GetBulkResponseAsync(std::vector<std::shared_ptr<AccountData>>{entry});
    // The read is expected to end in an error, so the test only waits for completion here and lets
    // Get raise it inside the check below.
    EXPECT_TRUE(loop.WaitUntil([&] { return read.IsCompleted(); }));
    EXPECT_THROW(read.Get(), platform::errors::Error);
    EXPECT_EQ(entry->Response(), nullptr);
}

// ---- NotFound ---------------------------------------------------------------

TEST_F(AccountTest, ANotFoundAnswerIsCachedForTheFailedStatusValidity) {
    // 704 is the status the reads below see as NotFound.
    Service().Route(kByGameAccount + "g1", WithStatus(704));
    const std::shared_ptr<AccountData> entry = map->GetOrCreate("g1");

    const auto [status, response] = Await(entry->GetResponseAsync());
    EXPECT_EQ(status.Code(), RequestStatusCode::NotFound);
    EXPECT_EQ(response, nullptr);
    std::shared_ptr<VKDAccountResponse> held;
    // True together with a null response: the entry counts as filled although there is no account
    // in it.
    EXPECT_TRUE(entry->TryGetCachedResponse(held));
    EXPECT_EQ(held, nullptr);

    // After 9 seconds the stored answer still serves the read, so the service has seen one
    // request.
    loop.Clock().Advance(TimeSpan::FromSeconds(9));
    EXPECT_EQ(Await(entry->GetResponseAsync()).first.Code(), RequestStatusCode::NotFound);
    EXPECT_EQ(Sent(kByGameAccount + "g1").size(), 1u);

    // Now 11 seconds after the first answer: the validity has run out and the next read asks
    // again, which makes two requests.
    loop.Clock().Advance(TimeSpan::FromSeconds(2));
    EXPECT_EQ(Await(entry->GetResponseAsync()).first.Code(), RequestStatusCode::NotFound);
    EXPECT_EQ(Sent(kByGameAccount + "g1").size(), 2u);
}

// ---- the refresh token ------------------------------------------------------

std::shared_ptr<Message::Shared::TokenResponse> Token(const std::string& text) {
    auto token = std::make_shared<Message::Shared::TokenResponse>();
    token->Token = text;
    return token;
}

// Borrows its list from a plain account, so the answer is filed under the same key as
// Account("m1", "g1") and lands in the same entry.
std::shared_ptr<V::VKDAccountRefreshTokenResponse> SignInAnswer(const std::string& gameAccountId,
                                                                std::shared_ptr<Message::Shared::TokenResponse> token) {
    auto answer = std::make_shared<V::VKDAccountRefreshTokenResponse>();
    answer->Identifier = "m1";
    answer->LinkedGameAccounts = Account("m1", gameAccountId)->LinkedGameAccounts;
    answer->RefreshToken = std::move(token);
    return answer;
}

TEST_F(AccountTest, OnlyASignInAnswerHandsItsRefreshTokenOver) {
    // Held for the whole test, so that each step looks at the same token cache.
    const auto refresh = network::cache::token::TokenData::MyToken()->RefreshToken;

    Stored(SignInAnswer("g1", Token("PLANTED-REFRESH-1")));
    EXPECT_EQ(refresh->CachedToken(), "PLANTED-REFRESH-1");

    // A plain account answer leaves the held token as it is.
    const auto held = refresh->Response();
    Stored(Account("m1", "g1"));
    // Compares the response object and not just its text, so that storing an equal token again
    // would show.
    EXPECT_EQ(refresh->Response(), held);

    // The token cache's timestamp rule holds: an older token is refused.
    auto older = Token("PLANTED-REFRESH-OLD");
    // Sixty seconds before the held token's timestamp, so the difference can't come from how fast
    // the test runs.
    older->Timestamp = held->Timestamp - TimeSpan::FromSeconds(60);
    Stored(SignInAnswer("g1", older));
    EXPECT_EQ(refresh->CachedToken(), "PLANTED-REFRESH-1");

    // A sign-in answer without a token takes nothing away.
    Stored(SignInAnswer("g1", nullptr));
    EXPECT_EQ(refresh->CachedToken(), "PLANTED-REFRESH-1");

    // Every token text here contains the word PLANTED, so one search finds any of them in a log.
    // Both the captured lines and the logger's context queue are searched.
    std::vector<std::string> lines = LogCapture::Instance().All();
    for (const auto& entry : common::logging::Logger::ContextQueue().ToArray()) lines.push_back(entry.message);
    // Guards the loop below, which would pass without checking anything if no line had been
    // logged.
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_EQ(line.find("PLANTED"), std::string::npos) << line;
}

// ---- derived reads ----------------------------------------------------------

std::shared_ptr<VKDAccountResponse> Named(std::optional<std::string> first, std::optional<std::string> last) {
    // Starts from a complete account, so a missing or blank name is the only thing that differs
    // between rows.
    auto account = Account("m1", "g1");
    account->FirstName = std::move(first);
    account->LastName = std::move(last);
    return account;
}

// Uses no fixture: the static overload works on the response alone and needs neither a cache nor
// the service.
TEST(AccountShortenedNameTest, FirstLetterAndLastNameInTitleCase) {
    // The accented rows start with a two-byte letter. Cutting one byte would leave half a
    // character, and cutting before the title case would keep the small letter: \xC3\xA9 has to
    // come out as \xC3\x89. The blank rows include a no-break space, which a check for plain
    // spaces would miss.
    const struct {
        const char* name;
        std::shared_ptr<VKDAccountResponse> response;
        std::string shortened;
    } cases[] = {
        {"plain lower case", Named("anna", "smith"), "A. Smith"},
        {"upper case, a double name", Named("ANNA", "SMITH-JONES"), "A. Smith-Jones"},
        {"a two-byte first letter", Named("\xC3\x89lodie", "dupont"), "\xC3\x89. Dupont"},  // Élodie
        {"a two-byte lower first letter", Named("\xC3\xA9lodie", "dupont"), "\xC3\x89. Dupont"},
        {"a blank last name", Named("anna", " "), ""},
        {"a last name of a no-break space", Named("anna", "\xC2\xA0"), ""},
        {"an empty first name", Named("", "smith"), ""},
        {"a missing first name", Named(std::nullopt, "smith"), ""},
        {"no response", nullptr, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AccountData::GetShortenedNameAsync(c.response), c.shortened) << c.name;
}

TEST_F(AccountTest, TheReadsGiveTheirValuesOrTheReadsStatusWithAnEmptyValue) {
    auto account = Named("anna", "smith");
    account->OauthIdentifier = "oauth-1";
    // The entry is already filled, so the three reads below are served from it.
    const std::shared_ptr<AccountData> held = Stored(account);
    EXPECT_EQ(Await(held->GetVKDAccountIdentifierAsync()), AccountData::IdResult(RequestStatus::SUCCESS, "m1"));
    EXPECT_EQ(Await(held->GetOAuthIdentifier()), AccountData::TextResult(RequestStatus::SUCCESS, "oauth-1"));
    EXPECT_EQ(Await(held->GetShortenedNameAsync()), AccountData::TextResult(RequestStatus::SUCCESS, "A. Smith"));

    // g2 has nothing stored, so each read has to ask the service and meets the 503.
    Service().Route(kByGameAccount + "g2", Reply{.status = 503});
    const std::shared_ptr<AccountData> failing = map->GetOrCreate("g2");
    const auto id = Await(failing->GetVKDAccountIdentifierAsync());
    EXPECT_EQ(id.first.Code(), static_cast<RequestStatusCode>(503));
    // The identifier is none while the texts are empty strings, because only the text reads
    // replace a missing response with an empty one.
    EXPECT_EQ(id.second, std::nullopt);
    for (const auto& text : {Await(failing->GetOAuthIdentifier()), Await(failing->GetShortenedNameAsync())}) {
        EXPECT_EQ(text.first.Code(), static_cast<RequestStatusCode>(503));
        EXPECT_EQ(text.second, "");
    }
}

// ---- linking ----------------------------------------------------------------

// The one object of a sent envelope; null unless there is exactly one.
template <class T>
std::shared_ptr<T> Content(const std::string& body) {
    const auto envelope = common::json::Deserializer::Deserialize<network::core::message::NetworkMessage<T>>(body);
    // Stays null when the body can't be read as an envelope or holds no single object, so callers
    // assert on it before looking at fields.
    std::shared_ptr<T> content;
    if (envelope) envelope->TryGetContent(content);
    return content;
}

// One of the two links: how to start it, where it goes and what it must send.
struct LinkCase {
    const char* name;
    std::string path;
    std::function<platform::async::Task<RequestStatus>(AccountData&)> start;
    std::function<void(const std::string& body)> checkBody;
};

// The signature holds a space, a line break, a tab and a newline, and must arrive as "abc+/=def".
// The auth code keeps its space, which shows that the stripping is confined to the signature.
// Neither start passes the identifier; the expected "m1" has to come from the entry's record.
std::vector<LinkCase> Links() {
    return {
        {"Game Center", kAddGameCenter,
         [](AccountData& entry) {
             return entry.AddGameCenterAsync("gc-7", "games.bundle", "https://keys.example/k", "c2FsdA==",
                                             "ab c\r\n+/=\tde\n f", 1700000000123u);
         },
         [](const std::string& body) {
             const auto sent = Content<V::GameCenterAuthenticationRequest>(body);
             ASSERT_NE(sent, nullptr);
             EXPECT_EQ(sent->Identifier, "m1");
             EXPECT_EQ(sent->AppleGameCenterId, "gc-7");
             EXPECT_EQ(sent->BundleId, "games.bundle");
             EXPECT_EQ(sent->PublicKeyUrl, "https://keys.example/k");
             EXPECT_EQ(sent->Salt, "c2FsdA==");
             EXPECT_EQ(sent->Signature, "abc+/=def");
             EXPECT_EQ(sent->Timestamp, 1700000000123u);
         }},
        {"Play Games", kAddPlayServices, [](AccountData& entry) { return entry.AddPlayServicesAsync("4/0a b"); },
         [](const std::string& body) {
             const auto sent = Content<V::PlayServicesAuthenticationRequest>(body);
             ASSERT_NE(sent, nullptr);
             EXPECT_EQ(sent->Identifier, "m1");
             EXPECT_EQ(sent->AuthCode, "4/0a b");
         }},
    };
}

// The service's answer to a link: the account with the login connected.
const std::string kLinkedAnswer = AccountText("m1", {Linked("ZBM", "g1")}, R"("agcc":true,"gpsc":true)");

TEST_F(AccountTest, ALinkWithoutTheMakerAccountIdSendsNothing) {
    // Fails the identifier read, the first step of a link.
    Service().Route(kByGameAccount + "g1", Reply{.status = 503});
    for (const LinkCase& link : Links()) {
        SCOPED_TRACE(link.name);
        // A map of its own for each link, so that nothing from the previous round can answer the
        // read. The entry outlives the temporary map through its own pointer.
        const std::shared_ptr<AccountData> entry = std::make_shared<AccountDataMap>()->GetOrCreate("g1");
        EXPECT_EQ(Await(link.start(*entry)).Code(), static_cast<RequestStatusCode>(503));
        // The status alone wouldn't show that the call was withheld, so the requests to the link's
        // path are checked too.
        EXPECT_TRUE(Sent(link.path).empty());
    }
}

TEST_F(AccountTest, ALinkSendsEveryFieldAndStoresTheAnswer) {
    for (const LinkCase& link : Links()) {
        SCOPED_TRACE(link.name);
        Service().Route(link.path, Accounts({kLinkedAnswer}));
        // Filled in advance, so the identifier comes from the stored record and no account fetch
        // has to be routed.
        const std::shared_ptr<AccountData> entry = std::make_shared<AccountDataMap>()->AddOrRefreshData(Account("m1", "g1"));
        EXPECT_EQ(Await(link.start(*entry)), RequestStatus::SUCCESS);
        const auto sent = Sent(link.path);
        // Asserted before front() is used, and it also rules out a link that is sent twice.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent.front().method, "POST");
        link.checkBody(sent.front().body);
        std::shared_ptr<VKDAccountResponse> held;
        ASSERT_TRUE(entry->TryGetCachedResponse(held));
        // The link's answer has replaced the account stored at the start, so a caller sees the
        // connection without another fetch.
        EXPECT_TRUE(held->HasAppleGameCenterConnected && held->HasGooglePlayServicesConnected);
    }
}

TEST_F(AccountTest, ARefusedLinkLeavesTheRecordAsItWas) {
    for (const LinkCase& link : Links()) {
        SCOPED_TRACE(link.name);
        // The identifier read succeeds from the stored record here; it is the link call itself
        // that is refused.
        Service().Route(link.path, Reply{.status = 403});
        const auto before = Account("m1", "g1");
        const std::shared_ptr<AccountData> entry = std::make_shared<AccountDataMap>()->AddOrRefreshData(before);
        EXPECT_EQ(Await(link.start(*entry)).Code(), RequestStatusCode::HttpForbidden);
        std::shared_ptr<VKDAccountResponse> held;
        EXPECT_TRUE(entry->TryGetCachedResponse(held));
        // The same object as before, so the refused answer was not stored and the record was not
        // emptied either.
        EXPECT_EQ(held, before);
    }
}

TEST_F(AccountTest, ALinkAnsweredAfterALogoutIsNotStored) {
    for (const LinkCase& link : Links()) {
        SCOPED_TRACE(link.name);
        Reply answer = Accounts({kLinkedAnswer});
        // The answer is held back until Release, which opens a gap for the logout between sending
        // and storing.
        answer.hold = true;
        Service().Route(link.path, answer);
        const auto before = Account("m1", "g1");
        const std::shared_ptr<AccountData> entry = std::make_shared<AccountDataMap>()->AddOrRefreshData(before);
        // Not awaited yet, since the held answer would never arrive.
        const auto linking = link.start(*entry);
        // Once the call is in flight, the link has noted its generation and read the identifier.
        // Clearing earlier could empty the record before that read and test another path.
        ASSERT_TRUE(loop.WaitUntil([] { return Service().InFlight() == 1; }));
        // Moves the clear-all generation on, so the one noted by the link no longer matches when
        // the answer comes.
        CacheManager::ClearAllCaches();
        Service().Release();
        // The link itself went through at the service, so it reports success although its answer
        // is dropped.
        EXPECT_EQ(Await(linking), RequestStatus::SUCCESS);
        std::shared_ptr<VKDAccountResponse> kept;
        // Were the late answer stored, the record of the user who has logged out would be back in
        // the cache.
        EXPECT_FALSE(entry->TryGetCachedResponse(kept));
        EXPECT_EQ(kept, nullptr) << "forgotten by the clear, the answer not stored";
    }
}

}  // namespace
}  // namespace client_data::account::test
