// The maker-account messages through the test kit's per-class checks, then
// their rules, wire edge cases, the outside formats they read, and the
// credentials they carry.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "common/logging/logger.h"
#include "common/reflection/class_desc.h"
#include "network/core/message/network_message.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/core/messages/shared.h"
#include "network/core/transport/service_send.h"
#include "network/messages/vkd_account/account.h"
#include "network/messages/vkd_account/client_request.h"
#include "network/messages/vkd_account/exchanged_tokens_response.h"
#include "network/messages/vkd_account/sign_in.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::VKDAccount {
namespace {

using common::json::Deserializer;
using common::json::SerializationArguments;
using common::json::Serializer;
using Message::Shared::StringKeyValue;
using Message::Shared::TokenResponse;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using network::core::message::NetworkResponse;
using network::core::message::PatchOperation;
using network::core::message::PatchOperationSelection;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;
using NMC = NetworkMessageContent;
using OperationType = PatchOperation::OperationType;
namespace E = Enum::Services::VKDAccount;
using Enum::Shared::TranslationLanguage;

// The landed writer repeats the base members at the end: "ts" of responses,
// "id" of database requests, "id" and "ts" of database responses.

DateTime June(int day) {
    // A fixed UTC moment in which only the day varies. The wire form puts month and day before the
    // year and ends in milliseconds, so June(1) is expected as "06012025091530125": 06, 01, 2025,
    // 09:15:30, 125.
    return DateTime::FromCivil(2025, 6, day, 9, 15, 30, 125, DateTimeKind::Utc);
}

// Serializes a copy of the object, because the serializer takes a shared pointer. With all left
// false, absent members and false flags stay out of the text; with true they are written too, as
// the account flag test shows.
template <class T>
std::string Written(const T& object, bool all = false) {
    return Serializer::Serialize(std::make_shared<T>(object), SerializationArguments{all, true});
}

// The token is a response of its own with its own timestamp, so an expected text that contains one
// repeats TS inside the nested object as well as around it.
std::shared_ptr<TokenResponse> Token(std::string text) {
    auto token = std::make_shared<TokenResponse>();
    token->Token = std::move(text);
    return token;
}

// Either text may be std::nullopt, in which case its key is missing from the written object.
std::shared_ptr<LinkedGameAccount> Linked(Text game, Text id) {
    auto linked = std::make_shared<LinkedGameAccount>();
    linked->GameName = std::move(game);
    linked->GameAccountIdentifier = std::move(id);
    return linked;
}

// The values here and the text in ACCOUNT_TEXT describe the same account and have to change
// together. The three flags are set to true because false ones would not show up in the text at
// all. It takes the plain account by reference, so it also fills the refresh token response, which
// extends it.
void FillAccount(VKDAccountResponse& m) {
    m.Identifier = "maker-1";
    m.FirstName = "Ann";
    m.LastName = "Lee";
    m.Email = "ann@example.com";
    m.HasPassword = true;
    m.HasAppleGameCenterConnected = true;
    m.HasGooglePlayServicesConnected = true;
    m.OauthIdentifier = "oauth-9";
    m.PendingExternalRewards = Vec<Text>({"r1"});
    m.LinkedGameAccounts = Vec<std::shared_ptr<LinkedGameAccount>>({Linked("ZBM", "team-7")});
}

// The account's members in the order they are written, without braces, "ts" or the repeated "id"
// at the end, so that each user can put its own surroundings and extra members around them. It is
// a macro because it is joined to TS and raw strings as adjacent literals, which a constant could
// not be.
#define ACCOUNT_TEXT                                                                                       \
    R"("id":"maker-1","firstname":"Ann","lastname":"Lee","email":"ann@example.com","pwc":true,"agcc":true,)" \
    R"("gpsc":true,"oauthidentifier":"oauth-9","pendingexternalrewards":["r1"],)"                         \
    R"("linkedgameaccounts":[{"gamename":"ZBM","gameaccountidentifier":"team-7"}])"

// One row for each message class: a name, a function that fills an object, the text of a default
// object and the text of the filled one. The second type is the message base of its kind, which
// need not be the direct parent. The name becomes part of a test name, so it has to be unique and
// hold no punctuation; that is why the nested key class is called "JwkSetResponseJwk". In the
// default texts an absent "id" is still written as null, while other absent members vanish.
std::vector<MessageRow> VKDAccountMessagesRows() {
    std::vector<MessageRow> rows;
    // ---- sign-in ----
    rows.push_back(Row<VKDAccountClientRequest, NetworkDatabaseRequest>(
        "VKDAccountClientRequest",
        [](auto& m) {
            m.FirstName = "Ann";
            m.LastName = "Lee";
            m.Email = "ann@example.com";
            m.Password = "cHc=";
            m.CurrentPassword = "b2xk";
        },
        R"({"id":null,"id":null})",
        R"({"id":null,"firstname":"Ann","lastname":"Lee","email":"ann@example.com","password":"cHc=",)"
        R"("currentpassword":"b2xk","id":null})"));
    // The user name stands between the password and the repeated "id", which fixes its place in
    // the order of members.
    rows.push_back(Row<VKDAccountEmailLoginRequest, NetworkDatabaseRequest>(
        "VKDAccountEmailLoginRequest",
        [](auto& m) {
            m.Email = "ann@example.com";
            m.Password = "cHc=";
            m.DiscordUsername = "ann#1";
        },
        R"({"id":null,"id":null})", R"({"id":null,"email":"ann@example.com","password":"cHc=","discordusername":"ann#1","id":null})"));
    // The identifier set here appears at both ends of the text, since the first "id" and the
    // repeated one are the same member.
    rows.push_back(Row<VKDAccountPasswordChangeRequest, NetworkDatabaseRequest>(
        "VKDAccountPasswordChangeRequest",
        [](auto& m) {
            m.Identifier = "maker-1";
            m.Password = "bmV3";
            m.CurrentPassword = "b2xk";
        },
        R"({"id":null,"id":null})", R"({"id":"maker-1","password":"bmV3","currentpassword":"b2xk","id":"maker-1"})"));
    rows.push_back(Row<VKDAccountPasswordResetRequest, NetworkDatabaseRequest>(
        "VKDAccountPasswordResetRequest",
        [](auto& m) {
            m.Email = "ann@example.com";
            // An enum goes out as its number and not as its name: GERMAN gives 5 here, and FRENCH
            // gives 6 in the EmailRequest row.
            m.Language = TranslationLanguage::GERMAN;
        },
        R"({"id":null,"id":null})", R"({"id":null,"email":"ann@example.com","language":5,"id":null})"));
    rows.push_back(Row<GameCenterAuthenticationRequest, NetworkDatabaseRequest>(
        "GameCenterAuthenticationRequest",
        [](auto& m) {
            m.AppleGameCenterId = "G:1";
            m.BundleId = "com.example.game";
            m.PublicKeyUrl = "https://keys.example.com/gc.cer";
            m.Signature = "c2ln";
            m.Salt = "c2FsdA==";
            // The largest unsigned 64-bit value. A writer that passed through a signed type would
            // give -1, and one that passed through a double would lose the last digits.
            m.Timestamp = 18446744073709551615u;
        },
        R"({"id":null,"id":null})",
        R"({"id":null,"applegamecenterid":"G:1","bundleid":"com.example.game",)"
        R"("publickeyurl":"https://keys.example.com/gc.cer","signature":"c2ln","salt":"c2FsdA==",)"
        R"("timestamp":18446744073709551615,"id":null})"));
    rows.push_back(Row<PlayServicesAuthenticationRequest, NetworkDatabaseRequest>(
        "PlayServicesAuthenticationRequest", [](auto& m) { m.AuthCode = "4/0Aabc"; }, R"({"id":null,"id":null})",
        R"({"id":null,"authcode":"4/0Aabc","id":null})"));
    rows.push_back(Row<OAuthAuthenticationRequest, NetworkDatabaseRequest>(
        "OAuthAuthenticationRequest",
        [](auto& m) {
            m.Identifier = "maker-1";
            m.JwtToken = "h.p.s";
        },
        R"({"id":null,"id":null})", R"({"id":"maker-1","jwttoken":"h.p.s","id":"maker-1"})"));
    // Plain content, so neither "ts" nor "id" surrounds it. The two dates are written even when
    // nobody set them, as ZERO_DATE in the default text, whereas the absent password is left out.
    rows.push_back(Row<TemporaryPassword, NMC>(
        "TemporaryPassword",
        [](auto& m) {
            m.Password = "dG1w";
            m.CreationDate = June(1);
            m.ExpireDate = June(2);
        },
        R"({"creationdate":)" ZERO_DATE R"(,"expiredate":)" ZERO_DATE "}",
        R"({"password":"dG1w","creationdate":"06012025091530125","expiredate":"06022025091530125"})"));
    // The refresh token comes after every member of the account.
    rows.push_back(Row<VKDAccountRefreshTokenResponse, NetworkDatabaseResponse>(
        "VKDAccountRefreshTokenResponse",
        [](auto& m) {
            // This works because the class extends VKDAccountResponse. The expected text is
            // therefore that of the account, then the token object with a "ts" pair of its own,
            // then the closing "id" and "ts".
            FillAccount(m);
            m.RefreshToken = Token("r.s.t");
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS "," ACCOUNT_TEXT R"(,"refreshtoken":{)" TS R"(,"token":"r.s.t",)" TS R"(},"id":"maker-1",)" TS "}"));
    // The keys are those of the OAuth answer, with underscores, and not the lowercased member
    // names used by most of the other rows: ExpirationTimeSeconds has to come out as "expires_in".
    // A change of a key here would stop real answers from being read.
    rows.push_back(Row<ExchangedTokensResponse, NetworkResponse>(
        "ExchangedTokensResponse",
        [](auto& m) {
            m.AccessToken = "at";
            m.ExpirationTimeSeconds = 3600;
            m.Scope = "openid email";
            m.TokenType = "Bearer";
            m.IdToken = "h.p.s";
        },
        "{" TS "," TS "}",
        "{" TS R"(,"access_token":"at","expires_in":3600,"scope":"openid email","token_type":"Bearer",)"
        R"("id_token":"h.p.s",)" TS "}"));
    rows.push_back(Row<JwkSetResponse, NetworkResponse>(
        "JwkSetResponse",
        [](auto& m) {
            auto key = std::make_shared<JwkSetResponse::Jwk>();
            key->KeyId = "k1";
            // The null after the key checks that an absent element keeps its place in the array as
            // null. Only the key identifier is set, so the other members of the first element
            // leave no trace.
            m.Keys = Vec<std::shared_ptr<JwkSetResponse::Jwk>>({key, nullptr});
        },
        "{" TS "," TS "}", "{" TS R"(,"keys":[{"kid":"k1"},null],)" TS "}"));
    // Here too the keys are fixed by an outside format, and some are a single letter: the exponent
    // is "e" and the modulus "n". The member names say nothing of this, so the row is what pins
    // the mapping.
    rows.push_back(Row<JwkSetResponse::Jwk, NMC>(
        "JwkSetResponseJwk",
        [](auto& m) {
            m.KeyId = "k1";
            m.KeyType = "RSA";
            m.PublicKeyUse = "sig";
            m.Algorithm = "RS256";
            m.StandardPemExponent = "AQAB";
            m.StandardPemModulus = "0vx7";
        },
        "{}", R"({"kid":"k1","kty":"RSA","use":"sig","alg":"RS256","e":"AQAB","n":"0vx7"})"));
    // The "id" in this text is the class's own GoogleUserId and not the identifier of a database
    // message. It is therefore written once, and only "ts" is repeated at the end.
    rows.push_back(Row<GoogleUserInfoResponse, NetworkResponse>(
        "GoogleUserInfoResponse",
        [](auto& m) {
            m.GoogleUserId = "1234";
            m.Email = "ann@example.com";
            m.FirstName = "Ann";
            m.LastName = "Lee";
        },
        "{" TS "," TS "}",
        "{" TS R"(,"id":"1234","email":"ann@example.com","given_name":"Ann","family_name":"Lee",)" TS "}"));
    // ---- account, linking, items, e-mails, profanity ----
    rows.push_back(Row<VKDAccountResponse, NetworkDatabaseResponse>(
        "VKDAccountResponse", FillAccount, "{" TS R"(,"id":null,"id":null,)" TS "}", "{" TS "," ACCOUNT_TEXT R"(,"id":"maker-1",)" TS "}"));
    // The wrapper hands the row two members and another value for each. The second of these is
    // absent, so the row covers a missing text next to a different one.
    rows.push_back(WithPair(Row<LinkedGameAccount, NMC>(
                                "LinkedGameAccount",
                                [](auto& m) {
                                    m.GameName = "ZBM";
                                    m.GameAccountIdentifier = "team-7";
                                },
                                "{}", R"({"gamename":"ZBM","gameaccountidentifier":"team-7"})"),
                            &LinkedGameAccount::GameName, &LinkedGameAccount::GameAccountIdentifier, Text("Other"),
                            Text()));
    // The account to link is written after the credentials, and "id" stays null because a request
    // to create an account is filled here without an identifier.
    rows.push_back(Row<VKDAccountGameAccountRequest, NetworkDatabaseRequest>(
        "VKDAccountGameAccountRequest",
        [](auto& m) {
            m.FirstName = "Ann";
            m.LastName = "Lee";
            m.Email = "ann@example.com";
            m.Password = "cHc=";
            m.OauthIdentifier = "oauth-9";
            m.GameAccountToLink = "team-7";
        },
        R"({"id":null,"id":null})",
        R"({"id":null,"firstname":"Ann","lastname":"Lee","email":"ann@example.com","password":"cHc=",)"
        R"("oauthidentifier":"oauth-9","gameaccounttolink":"team-7","id":null})"));
    rows.push_back(Row<VKDAccountGameAccountLinkRequest, NetworkDatabaseRequest>(
        "VKDAccountGameAccountLinkRequest",
        [](auto& m) {
            m.Identifier = "maker-1";
            m.GameAccountToLink = "team-7";
        },
        R"({"id":null,"id":null})", R"({"id":"maker-1","gameaccounttolink":"team-7","id":"maker-1"})"));
    // Each member is a list, and the second password is absent to show that a gap in a list of
    // texts is written as null and not dropped. The list would otherwise get shorter and the later
    // entries would move.
    rows.push_back(Row<PastVKDAccountInfo, NMC>(
        "PastVKDAccountInfo",
        [](auto& m) {
            m.FirstNames = Vec<Text>({"Ann"});
            m.LastNames = Vec<Text>({"Lee", "Li"});
            m.Emails = Vec<Text>({"old@example.com"});
            m.Passwords = Vec<Text>({"b2xk", std::nullopt});
            m.GooglePlayServicesIdentifiers = Vec<Text>({"g1"});
            m.AppleGameCenterIdentifiers = Vec<Text>({"G:1"});
        },
        "{}",
        R"({"firstnames":["Ann"],"lastnames":["Lee","Li"],"emails":["old@example.com"],"passwords":["b2xk",null],)"
        R"("googleplayservicesidentifiers":["g1"],"applegamecenteridentifiers":["G:1"]})"));
    rows.push_back(Row<ExternalItemResponse, NetworkResponse>(
        "ExternalItemResponse",
        [](auto& m) {
            m.Id = "item-1";
            m.ItemType = std::make_shared<ExternalItemType>();
            m.ItemType->Id = "token";
            // This member is a text that happens to hold JSON. It is written as a string with its
            // quotes escaped, not as a nested object, so a reader has to parse it a second time.
            m.JsonData = R"({"consumed":true})";
        },
        "{" TS "," TS "}",
        "{" TS R"(,"id":"item-1","itemtype":{"id":"token"},"jsondata":"{\"consumed\":true}",)" TS "}"));
    // The category has only a title, so its object holds that one key. Nested content follows the
    // same rule as the outer object: what is absent is not written.
    rows.push_back(Row<ExternalItemType, NMC>(
        "ExternalItemType",
        [](auto& m) {
            m.Id = "token";
            m.Title = "Token";
            m.Description1 = "One";
            m.Description2 = "Two";
            m.Image = "token.png";
            m.Info = "info";
            m.Category = std::make_shared<ExternalCategory>();
            m.Category->Title = "Coins";
        },
        "{}",
        R"({"id":"token","title":"Token","description1":"One","description2":"Two","image":"token.png",)"
        R"("info":"info","category":{"title":"Coins"}})"));
    rows.push_back(WithPair(Row<ExternalCategory, NMC>(
                                "ExternalCategory",
                                [](auto& m) {
                                    m.Id = "c1";
                                    m.Title = "Coins";
                                },
                                "{}", R"({"id":"c1","title":"Coins"})"),
                            &ExternalCategory::Id, &ExternalCategory::Title, Text("c2"), Text()));
    // A default object gives "{}", so an unset value does not appear as 0. The negative number
    // checks that the sign is kept.
    rows.push_back(Row<Int, NMC>("Int", [](auto& m) { m.Value = -42; }, "{}", R"({"value":-42})"));
    rows.push_back(Row<EmailRequest, NetworkDatabaseRequest>(
        "EmailRequest",
        [](auto& m) {
            m.Identifier = "maker-1";
            m.Type = E::EmailType::PASSWORD_RESET_CODE;
            m.Language = TranslationLanguage::FRENCH;
            auto code = std::make_shared<StringKeyValue>();
            code->Key = "code";
            code->Value = "1234";
            // One real pair and one absent element: the first is written as an object with both
            // keys, the second as null.
            m.DynamicValues = Vec<std::shared_ptr<StringKeyValue>>({code, nullptr});
        },
        R"({"id":null,"id":null})",
        R"({"id":"maker-1","type":1,"language":6,"dynamicvalues":[{"key":"code","value":"1234"},null],"id":"maker-1"})"));
    rows.push_back(Row<ProfanityReportRequest, NetworkDatabaseRequest>(
        "ProfanityReportRequest",
        [](auto& m) {
            m.UserId = "team-7";
            m.Text = "Bad Name";
            // Written as 2 in the text below; the response row uses SOCIAL_GROUP_NAME, which gives
            // 3. Renumbering the enum would break these rows.
            m.Type = E::ProfanityReportType::ARENA_NAME;
            m.FromId = "team-8";
        },
        R"({"id":null,"id":null})", R"({"id":null,"userid":"team-7","text":"Bad Name","type":2,"fromid":"team-8","id":null})"));
    // The default text shows which members have no absent state: both dates appear as ZERO_DATE,
    // while the unset flag, texts and item list are missing. In the filled text the first "id"
    // comes before the class's members and the second one after them, just ahead of the closing
    // "ts".
    rows.push_back(Row<ProfanityReportResponse, NetworkDatabaseResponse>(
        "ProfanityReportResponse",
        [](auto& m) {
            m.Identifier = "rep-1";
            m.UserId = "team-7";
            m.Text = "Bad Name";
            m.Type = E::ProfanityReportType::SOCIAL_GROUP_NAME;
            m.FromId = "team-8";
            m.ItemIds = Vec<Text>({"i1", std::nullopt});
            m.ReportDate = June(3);
            m.Resolved = true;
            m.ResolveDate = June(4);
        },
        "{" TS R"(,"id":null,"reportdate":)" ZERO_DATE R"(,"resolvedate":)" ZERO_DATE R"(,"id":null,)" TS "}",
        "{" TS R"(,"id":"rep-1","userid":"team-7","text":"Bad Name","type":3,"fromid":"team-8",)"
        R"("itemids":["i1",null],"reportdate":"06032025091530125","resolved":true,)"
        R"("resolvedate":"06042025091530125","id":"rep-1",)" TS "}"));
    // The group's text list is left unset, so the inner object has only its tag. The request is
    // neither a database message nor a response, which is why no "id" or "ts" surrounds the
    // groups.
    rows.push_back(Row<ProfanityBulkRequest, NetworkRequest>(
        "ProfanityBulkRequest",
        [](auto& m) {
            auto group = std::make_shared<ProfanityBulkRequest::ProfanityItemGroup>();
            group->Tag = "teams";
            m.Groups = Vec<std::shared_ptr<ProfanityBulkRequest::ProfanityItemGroup>>({group});
        },
        "{}", R"({"groups":[{"tag":"teams"}]})"));
    // The same group on its own, now with its list of texts. The second pair value is a
    // default-made array, to set a group without texts beside the filled one.
    rows.push_back(WithPair(Row<ProfanityBulkRequest::ProfanityItemGroup, NMC>(
                                "ProfanityBulkRequestProfanityItemGroup",
                                [](auto& m) {
                                    m.Tag = "teams";
                                    m.Text = Vec<Text>({"One", "Two"});
                                },
                                "{}", R"({"tag":"teams","text":["One","Two"]})"),
                            &ProfanityBulkRequest::ProfanityItemGroup::Tag,
                            &ProfanityBulkRequest::ProfanityItemGroup::Text, Text("names"),
                            common::reflection::Array<Text>()));
    rows.push_back(WithPair(Row<ProfanityCommentRequest, NetworkRequest>(
                                "ProfanityCommentRequest",
                                [](auto& m) {
                                    m.Text = "Bad Name";
                                    m.Comment = "seen twice";
                                },
                                "{}", R"({"text":"Bad Name","comment":"seen twice"})"),
                            &ProfanityCommentRequest::Text, &ProfanityCommentRequest::Comment, Text("Other"),
                            Text()));
    return rows;
}

// An empty subclass, because GoogleTest names a parameterized suite after its fixture class; using
// the shared base directly would make the suites of several test sources collide in one program.
class VKDAccountMessageRowTest : public test_kit::messages::MessageRowTest {};

// Runs once for each row, so a failure names the message class it belongs to. A new message class
// gets these checks by adding a row and needs no test of its own.
TEST_P(VKDAccountMessageRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// GoogleTest builds the rows while it registers tests, before any fixture exists, so a row cannot
// rely on the manual clock of the fixture below. The lambda takes the row's name as the suffix of
// the test name.
INSTANTIATE_TEST_SUITE_P(VKDAccountMessages, VKDAccountMessageRowTest, ::testing::ValuesIn(VKDAccountMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// Responses take their timestamp from the clock when they are constructed. The fixture puts a
// manual clock in place first, so the tests can compare timestamps exactly.
class VKDAccountMessagesTest : public ::testing::Test {
protected:
    // Declared before the override that refers to it: members are constructed in this order and
    // destroyed in reverse, so the override is gone before its clock.
    platform::time::ManualClock clock_;
    platform::time::ScopedClockOverride useClock_{clock_};
};

// ---- sign-in ----

TEST_F(VKDAccountMessagesTest, SignInRequestsWriteANullIdFirstAndEmailLoginHasNoChecks) {
    VKDAccountEmailLoginRequest login;
    // An empty text is not an absent one: both members are written as "", while DiscordUsername,
    // which was never set, is left out.
    login.Email = "";
    login.Password = "";
    EXPECT_EQ(Written(login), R"({"id":null,"email":"","password":"","id":null})");
    EXPECT_TRUE(login.Validate());
    // An object with nothing set passes as well, so a caller cannot use Validate to find out
    // whether the login was filled in.
    EXPECT_TRUE(VKDAccountEmailLoginRequest().Validate());
    PlayServicesAuthenticationRequest play;
    play.AuthCode = "code";
    EXPECT_EQ(Written(play), R"({"id":null,"authcode":"code","id":null})");
    // Checked while compiling: turning the alias into a class of its own would stop the build
    // here.
    static_assert(std::is_same_v<IVKDAccountClientRequest, VKDAccountClientRequest>);
}

TEST_F(VKDAccountMessagesTest, GameCenterChecksEveryMemberInOrder) {
    const std::string prefix = "GameCenterAuthenticationRequest: 'this.";
    // Builds the expected message for a text member. The wording is the same for an empty text and
    // an absent one, so the message alone does not tell which of them it was.
    const auto length = [&](const char* member) { return prefix + member + "' is less than minimum of 1, or is null"; };
    // The wording is that of the texts, but for this number the minimum applies to the value
    // itself: 1 passes and 0 fails.
    const std::string timestamp = prefix + "Timestamp' is less than minimum of 1, or is null";
    // Gives every member a value that passes, with several right at the limit: one character for a
    // text and 1 for the time. The cases below start from it and spoil single members, so each
    // expected message can come only from what the case changed.
    const auto filled = [](GameCenterAuthenticationRequest& m) {
        m.AppleGameCenterId = "G:1";
        m.BundleId = "b";
        m.PublicKeyUrl = "u";
        m.Signature = "s";
        m.Salt = "a";
        m.Timestamp = 1;
    };
    using R = GameCenterAuthenticationRequest;
    // Each case has a name, an object and the messages it must give, in this order; an empty list
    // means that the object passes. Validation does not stop at the first failure: the default
    // object gives all six messages, and the one with two empty texts and a zero time gives
    // exactly three.
    test_kit::messages::CheckRuleCases({
        {"all present", Made<R>(filled), {}},
        {"default",
         Made<R>([](R&) {}),
         {length("AppleGameCenterId"), length("BundleId"), length("PublicKeyUrl"), length("Signature"), length("Salt"),
          timestamp}},
        {"empty texts, zero time",
         Made<R>([&](R& m) {
             filled(m);
             m.BundleId = "";
             m.Salt = "";
             m.Timestamp = 0;
         }),
         {length("BundleId"), length("Salt"), timestamp}},
        {"absent signature",
         Made<R>([&](R& m) {
             filled(m);
             // Removing the text altogether gives the same single message as an empty one would.
             m.Signature.reset();
         }),
         {length("Signature")}},
    });
    // Every rule fails on this object, which makes it a strict subject for the loop: a patch check
    // that looked at more than the selected member would report too much.
    const R empty;
    // The keys are the wire names in lower case, not the member names that the messages quote.
    for (const char* key : {"applegamecenterid", "bundleid", "publickeyurl", "signature", "salt", "timestamp"}) {
        std::vector<std::string> texts;
        EXPECT_FALSE(empty.ValidatePatchOperationSelection(OperationType::SET, PatchOperationSelection(key),
                                                           [&](std::string_view t) { texts.emplace_back(t); }))
            << key;
        // One text and not six: the selection limits the check to the member it names.
        EXPECT_EQ(texts.size(), 1u) << key;
    }
}

TEST_F(VKDAccountMessagesTest, GameCenterTimestampIsAPlainDecimalNumber) {
    // The smallest value that passes the rule, then 2^53 + 1, the first whole number a double
    // cannot hold (it would turn into 9007199254740992), and last 2^64 - 1, which does not fit a
    // signed 64-bit integer.
    for (const std::uint64_t value : {std::uint64_t{1}, std::uint64_t{9007199254740993u},
                                      std::uint64_t{18446744073709551615u}}) {
        GameCenterAuthenticationRequest m;
        m.Timestamp = value;
        const std::string text = Written(m);
        EXPECT_EQ(text, R"({"id":null,"timestamp":)" + std::to_string(value) + R"(,"id":null})");
        // Reading has to be as exact as writing, so the text just checked is turned back into a
        // number and compared with the original.
        EXPECT_EQ(Deserializer::Deserialize<GameCenterAuthenticationRequest>(text)->Timestamp, value);
    }
}

TEST_F(VKDAccountMessagesTest, RefreshTokenResponsePassesWithoutTokenAndChecksItLast) {
    VKDAccountRefreshTokenResponse m;
    FillAccount(m);
    // The refresh token is still absent here, and that is no failure; the text below has no
    // "refreshtoken" key either, so it equals the text of a plain account.
    EXPECT_TRUE(m.Validate());
    EXPECT_EQ(Written(m), "{" TS "," ACCOUNT_TEXT R"(,"id":"maker-1",)" TS "}");
    // Replaces the list with a single null element, so that the next check covers a token that is
    // present together with an account entry that is not.
    m.LinkedGameAccounts = Vec<std::shared_ptr<LinkedGameAccount>>({nullptr});
    m.RefreshToken = Token("r.s.t");
    EXPECT_TRUE(m.Validate());
}

TEST_F(VKDAccountMessagesTest, ScopesSplitAtSpacesOnly) {
    // Empty pieces count: " openid " gives three. The no-break space is written as its two UTF-8
    // bytes, and the literal is broken off after it because a hex escape takes in every hex digit
    // that follows; without the break, the "e" of "email" would become part of the escape.
    const struct {
        const char* name;
        Text scope;
        std::vector<std::string> scopes;
    } cases[] = {
        {"one word", "openid", {"openid"}},
        {"two words", "openid email", {"openid", "email"}},
        {"two spaces together", "openid  email", {"openid", "", "email"}},
        {"leading and trailing space", " openid ", {"", "openid", ""}},
        {"a tab does not split", "openid\temail", {"openid\temail"}},
        {"a no-break space does not split", "openid\xC2\xA0" "email", {"openid\xC2\xA0" "email"}},
        {"absent", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        ExchangedTokensResponse m;
        m.Scope = c.scope;
        // The lists are compared whole, so both the order and the number of pieces matter. For the
        // absent scope the result must be an empty list, not a list with one empty text.
        EXPECT_EQ(m.Scopes(), c.scopes) << c.name;
    }
}

// ---- the outside formats, from the public reference examples ----

TEST_F(VKDAccountMessagesTest, ReadsTheOAuthTokenResponseExample) {
    // The answer has keys in another order than the writer's and an "example_parameter" that
    // belongs to no member. Neither may make the reading fail, since a token endpoint is free to
    // add parameters.
    const auto read = Deserializer::Deserialize<ExchangedTokensResponse>(R"({
       "access_token":"2YiagJIBHsa1lBjecCOlKI",
       "token_type":"example",
       "expires_in":3600,
       "refresh_token":"tGzv3JOkF0XG5Qx2TlKWIA",
       "example_parameter":"example_value"
     })");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->AccessToken, "2YiagJIBHsa1lBjecCOlKI");
    EXPECT_EQ(read->TokenType, "example");
    EXPECT_EQ(read->ExpirationTimeSeconds, 3600);
    // The answer has no "scope" and no "id_token". Both must stay absent and not turn into empty
    // texts, because Scopes would split an empty text into one empty piece.
    EXPECT_EQ(read->Scope, std::nullopt);
    EXPECT_EQ(read->IdToken, std::nullopt);
    EXPECT_TRUE(read->Scopes().empty());
    // No "ts" arrives from outside, so the value set when the object was constructed has to
    // survive the reading. The comparison is exact because the fixture's clock is in use.
    EXPECT_EQ(read->Timestamp, clock_.UtcNow()) << "\"ts\" keeps its construction time";
}

TEST_F(VKDAccountMessagesTest, ReadsTheJsonWebKeySetExample) {
    // Two keys of different types in one set. The elliptic curve key has "crv", "x" and "y", which
    // the class does not keep, and lacks the RSA members, so one class has to read both by
    // skipping some keys and leaving some members absent.
    const auto read = Deserializer::Deserialize<JwkSetResponse>(R"({"keys":
       [
         {"kty":"EC",
          "crv":"P-256",
          "x":"MKBCTNIcKUSDii11ySs3526iDZ8AiTo7Tu6KPAqv7D4",
          "y":"4Etl6SRW2YiLUrN5vfvVHuhp7x8PxltmWWlbbM4IFyM",
          "use":"enc",
          "kid":"1"},

         {"kty":"RSA",
          "n": "0vx7agoebGcQSuuPiLJXZptN9nndrQmbXEps2aiAFbWhM78LhWx4cbbfAAtVT86zwu1RK7aPFFxuhDR1L6tSoc_BJECPebWKRXjBZCiFV4n3oknjhMstn64tZ_2W-5JsGY4Hc5n9yBXArwl93lqt7_RN5w6Cf0h4QyQ5v-65YGjQR0_FDW2QvzqY368QQMicAtaSqzs8KJZgnYb9c7d0zgdAZHzu6qMQvRL5hajrn1n91CbOpbISD08qNLyrdkt-bFTWhAI4vMQFh6WeZu0fM4lFd2NcRwr3XPksINHaQ-G_xBniIqbw0Ls1jF44-csFCur-kEgU8awapJzKnqDKgw",
          "e":"AQAB",
          "alg":"RS256",
          "kid":"2011-04-29"}
       ]
     })");
    ASSERT_NE(read, nullptr);
    // An ASSERT, because the lines below dereference both elements; going on with a missing or
    // shorter list would crash the test program and hide the other results.
    ASSERT_TRUE(read->Keys && read->Keys->size() == 2u);
    const auto& ec = *read->Keys->at(0);
    EXPECT_EQ(ec.KeyType, "EC");
    EXPECT_EQ(ec.PublicKeyUse, "enc");
    EXPECT_EQ(ec.KeyId, "1");
    // The modulus belongs to RSA keys only. Code that picks a key from the set has to expect it to
    // be absent.
    EXPECT_EQ(ec.StandardPemModulus, std::nullopt);
    const auto& rsa = *read->Keys->at(1);
    EXPECT_EQ(rsa.KeyType, "RSA");
    EXPECT_EQ(rsa.Algorithm, "RS256");
    EXPECT_EQ(rsa.KeyId, "2011-04-29");
    EXPECT_EQ(rsa.StandardPemExponent, "AQAB");
    ASSERT_TRUE(rsa.StandardPemModulus.has_value());
    EXPECT_EQ(rsa.StandardPemModulus->substr(0, 8), "0vx7agoe");
    // The modulus stays the text that was received. A 2048-bit number has 256 bytes, which take
    // 342 characters in base64url without padding, so the length shows that nothing was cut off or
    // decoded.
    EXPECT_EQ(rsa.StandardPemModulus->size(), 342u);
    EXPECT_TRUE(read->Validate());
}

TEST_F(VKDAccountMessagesTest, ReadsAUserInfoAnswerSkippingExtraKeys) {
    // "verified_email" has no member and is skipped. The names arrive as "given_name" and
    // "family_name" and have to land in FirstName and LastName.
    const auto read = Deserializer::Deserialize<GoogleUserInfoResponse>(
        R"({"id":"1098","email":"ann@example.com","verified_email":true,"given_name":"Ann","family_name":"Lee"})");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GoogleUserId, "1098");
    EXPECT_EQ(read->Email, "ann@example.com");
    EXPECT_EQ(read->FirstName, "Ann");
    EXPECT_EQ(read->LastName, "Lee");
}

// ---- account, items, profanity ----

TEST_F(VKDAccountMessagesTest, AccountFlagsAreWrittenOnlyWhenTrue) {
    VKDAccountResponse m;
    m.Identifier = "maker-1";
    // None of the three flags is set, and their keys are missing from the text; the identifier is
    // there twice.
    EXPECT_EQ(Written(m), "{" TS R"(,"id":"maker-1","id":"maker-1",)" TS "}");
    // With every member asked for, the same object shows its flags as false. They come one after
    // the other, which the single substring relies on.
    const std::string all = Written(m, true);
    EXPECT_THAT(all, ::testing::HasSubstr(R"("pwc":false,"agcc":false,"gpsc":false)"));
    // The counterpart of leaving out false flags: a missing key has to be read as false, or an
    // account would change on its way through text.
    const auto read = Deserializer::Deserialize<VKDAccountResponse>(R"({"id":"maker-1","email":"a@b.c"})");
    EXPECT_FALSE(read->HasPassword);
    EXPECT_FALSE(read->HasAppleGameCenterConnected);
    EXPECT_FALSE(read->HasGooglePlayServicesConnected);
}

TEST_F(VKDAccountMessagesTest, AbsentArrayElementsAreWrittenAsNullAndSkippedByTheChecks) {
    VKDAccountResponse account;
    // The absent entry stands first, so that a writer which dropped it would move "r1" to the
    // front and fail the comparison below.
    account.PendingExternalRewards = Vec<Text>({std::nullopt, "r1"});
    account.LinkedGameAccounts = Vec<std::shared_ptr<LinkedGameAccount>>({nullptr, Linked("ZBM", "t")});
    EXPECT_EQ(Written(account), "{" TS R"(,"id":null,"pendingexternalrewards":[null,"r1"],)"
                                       R"("linkedgameaccounts":[null,{"gamename":"ZBM","gameaccountidentifier":"t"}],"id":null,)" TS
                                       "}");
    // The check goes through the linked accounts and must pass over the null one instead of
    // following it.
    EXPECT_TRUE(account.Validate());
    EmailRequest email;
    // A list with nothing but an absent element is still written, as [null]; only an absent list
    // is left out.
    email.DynamicValues = Vec<std::shared_ptr<StringKeyValue>>({nullptr});
    EXPECT_EQ(Written(email), R"({"id":null,"dynamicvalues":[null],"id":null})");
    EXPECT_TRUE(email.Validate());
}

TEST_F(VKDAccountMessagesTest, ExternalItemsPassWithoutTypeOrCategory) {
    // An item without a type and a type without a category both pass, so code that uses them has
    // to test the pointers itself.
    EXPECT_TRUE(ExternalItemResponse().Validate());
    EXPECT_TRUE(ExternalItemType().Validate());
    ExternalItemResponse item;
    // Now the type is present but empty. Checking the item with it must also pass although the
    // category inside is absent.
    item.ItemType = std::make_shared<ExternalItemType>();
    EXPECT_TRUE(item.Validate());
}

TEST_F(VKDAccountMessagesTest, ProfanityReportsNeedAText) {
    // The two messages differ only in the class name at the front. The response repeats the
    // request's rule, so a change of one without the other shows up here.
    const std::string request = "ProfanityReportRequest: 'this.Text' is less than minimum of 1, or is null";
    const std::string response = "ProfanityReportResponse: 'this.Text' is less than minimum of 1, or is null";
    using Q = ProfanityReportRequest;
    using P = ProfanityReportResponse;
    // One character is enough. The empty text and the absent one give the same message, for the
    // request and for the response.
    test_kit::messages::CheckRuleCases({
        {"request with text", Made<Q>([](Q& m) { m.Text = "x"; }), {}},
        {"request with empty text", Made<Q>([](Q& m) { m.Text = ""; }), {request}},
        {"request without text", Made<Q>([](Q&) {}), {request}},
        {"response with text", Made<P>([](P& m) { m.Text = "x"; }), {}},
        {"response with empty text", Made<P>([](P& m) { m.Text = ""; }), {response}},
        {"response without text", Made<P>([](P&) {}), {response}},
    });
    // No receiver for the messages is passed, so the result alone has to report the failure.
    EXPECT_FALSE(Q().ValidatePatchOperationSelection(OperationType::SET, PatchOperationSelection("text"), {}));
    EXPECT_FALSE(P().ValidatePatchOperationSelection(OperationType::SET, PatchOperationSelection("text"), {}));
    // The text is still absent, yet this passes: a patch is checked only for the member it
    // changes, here one without a rule.
    EXPECT_TRUE(Q().ValidatePatchOperationSelection(OperationType::SET, PatchOperationSelection("userid"), {}));
}

// ---- credentials ----

TEST(VKDAccountSecretsTest, EveryMarkedMemberAndNoOther) {
    using common::reflection::ClassDesc;
    // Collects the C++ names of the marked members, not their wire keys, in the order of the
    // description. The comparisons below are exact: a lost mark, an extra one or a changed order
    // fails.
    const auto secrets = [](const ClassDesc& desc) {
        std::vector<std::string> names;
        for (const auto* member : desc.Members()) {
            if (member->secret) names.push_back(member->name);
        }
        return names;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(secrets(VKDAccountClientRequest::Desc()), (V{"Password", "CurrentPassword"}));
    EXPECT_EQ(secrets(VKDAccountEmailLoginRequest::Desc()), (V{"Password"}));
    EXPECT_EQ(secrets(VKDAccountPasswordChangeRequest::Desc()), (V{"Password", "CurrentPassword"}));
    // Only the signature and its salt are marked; the player, the bundle, the key address and the
    // time are not.
    EXPECT_EQ(secrets(GameCenterAuthenticationRequest::Desc()), (V{"Signature", "Salt"}));
    EXPECT_EQ(secrets(PlayServicesAuthenticationRequest::Desc()), (V{"AuthCode"}));
    EXPECT_EQ(secrets(OAuthAuthenticationRequest::Desc()), (V{"JwtToken"}));
    EXPECT_EQ(secrets(TemporaryPassword::Desc()), (V{"Password"}));
    // The class declares no members itself, so these names show that marks on the generated base
    // reach the derived description.
    EXPECT_EQ(secrets(ExchangedTokensResponse::Desc()), (V{"AccessToken", "IdToken"}));
    EXPECT_EQ(secrets(VKDAccountGameAccountRequest::Desc()), (V{"Password"}));
    EXPECT_EQ(secrets(PastVKDAccountInfo::Desc()), (V{"Passwords"}));
    // Classes that must be free of marks. A new member with a credential in one of them fails here
    // until the class is moved to the other list and gets an exact expectation above.
    for (const ClassDesc* desc :
         {&VKDAccountPasswordResetRequest::Desc(), &VKDAccountResponse::Desc(), &JwkSetResponse::Desc(),
          &JwkSetResponse::Jwk::Desc(), &GoogleUserInfoResponse::Desc(), &LinkedGameAccount::Desc(),
          &VKDAccountGameAccountLinkRequest::Desc(), &ExternalItemResponse::Desc(), &EmailRequest::Desc(),
          &ProfanityReportRequest::Desc(), &ProfanityReportResponse::Desc(), &ProfanityBulkRequest::Desc(),
          &ProfanityCommentRequest::Desc(), &Int::Desc()}) {
        EXPECT_TRUE(secrets(*desc).empty()) << desc->Name();
        // Looks further than the line before, which sees only the class's own members: a
        // credential inside a nested message counts as well.
        EXPECT_FALSE(common::reflection::HoldsSecrets(*desc)) << desc->Name();
    }
    // The refresh token response is in this list without an exact expectation above, because its
    // secret lies one level down, in the token object. It is the case that shows why the nested
    // search is needed.
    for (const ClassDesc* desc :
         {&VKDAccountClientRequest::Desc(), &VKDAccountEmailLoginRequest::Desc(),
          &VKDAccountPasswordChangeRequest::Desc(), &GameCenterAuthenticationRequest::Desc(),
          &PlayServicesAuthenticationRequest::Desc(), &OAuthAuthenticationRequest::Desc(), &TemporaryPassword::Desc(),
          &ExchangedTokensResponse::Desc(), &VKDAccountGameAccountRequest::Desc(), &PastVKDAccountInfo::Desc(),
          &VKDAccountRefreshTokenResponse::Desc()}) {
        EXPECT_TRUE(common::reflection::HoldsSecrets(*desc)) << desc->Name();
    }
}

// Recognisable values in every marked member, sent and answered over the
// loopback service with content logging asked for: the double receives them
// unchanged, the answers read them back, and no log line, log-context entry or
// console line shows any of them.
class VKDAccountCredentialsTest : public ::testing::Test {
protected:
    // The log capture is one instance shared by the whole program. Clearing it keeps lines of
    // earlier tests from satisfying or spoiling the checks on its content.
    VKDAccountCredentialsTest() { test_kit::logging::LogCapture::Instance().Clear(); }

    // Sends the request through the real transport to the local service, checks the body that
    // arrived and returns the answer as it was read. The result is null when nothing could be
    // read, so a caller has to test it before use.
    template <class Q, class A>
    std::shared_ptr<A> Exchange(const std::string& path, std::shared_ptr<Q> request, std::shared_ptr<A> answer) {
        using network::core::message::NetworkMessage;
        using network::core::transport::SERIALIZER;
        using network::core::transport::ServiceSend;
        // The route has to exist before the request is sent. Its path starts with a slash while
        // the sent one does not, since the transport's base address already ends in one. The reply
        // is wrapped and serialized like a real message, so the secrets in it are in plain text on
        // the way back.
        service.Route("/" + path, test_kit::http::Reply{
                                      .body = SERIALIZER.Serialize(std::make_shared<NetworkMessage<A>>(answer)).text});
        // Kept in a variable because the same object is sent and then serialized again for the
        // comparison.
        const auto body = std::make_shared<NetworkMessage<Q>>(request);
        // Get waits for the outcome, so when the next line looks at the last request received, it
        // is the one sent here.
        const auto outcome = ServiceSend::SendRequestWithResponseAsync<Q, A>(
                                 transport, "POST", path, body, std::nullopt, true, std::nullopt, true, true, true,
                                 "Bearer", std::nullopt)
                                 .Get();
        // Hiding credentials must be limited to logs. If the transport masked or dropped a marked
        // member in the body itself, the two texts would differ.
        EXPECT_EQ(service.Requests().back().body, SERIALIZER.Serialize(body).text) << path;
        std::shared_ptr<A> read;
        EXPECT_TRUE(outcome.value && outcome.value->TryGetContent(read)) << path;
        return read;
    }

    // The prefix and the ending make the value unlike anything else in a log and keep one planted
    // value from being part of another: "planted-CurrentPassword-5c9d" does not occur inside
    // "planted-ClientCurrentPassword-5c9d".
    static std::string Planted(const char* member) { return std::string("planted-") + member + "-5c9d"; }

    // Has to stay above the transport, whose initializer asks it for its address; destruction in
    // reverse order also ends the transport before the service.
    test_kit::http::ServiceDouble service;
    network::core::transport::ServiceCommunication transport{service.Url("/")};
};

TEST_F(VKDAccountCredentialsTest, StayOutOfEveryLogAndTravelUnchanged) {
    // Created before the first exchange, so that console output of all of them is captured.
    test_kit::logging::ConsoleCapture console;
    std::vector<std::string> planted;
    // Remembers each value for the search at the end and returns it as a copy, which later growth
    // of the vector cannot invalidate. A credential set without this function would not be
    // searched for in the logs.
    const auto plant = [&](const char* member) {
        planted.push_back(Planted(member));
        return planted.back();
    };
    // Makes a new answer on every call. The token text is the same each time, so it is in the list
    // more than once, which only repeats a check.
    const auto account = [&] {
        auto answer = std::make_shared<VKDAccountRefreshTokenResponse>();
        answer->Email = "ann@example.com";
        answer->RefreshToken = Token(plant("RefreshToken.Token"));
        return answer;
    };
    // Both tokens are planted, while the scope is an ordinary value that need not be kept out of
    // the logs.
    const auto exchanged = [&] {
        auto answer = std::make_shared<ExchangedTokensResponse>();
        answer->AccessToken = plant("AccessToken");
        answer->IdToken = plant("IdToken");
        answer->Scope = "openid";
        return answer;
    };

    auto client = std::make_shared<VKDAccountClientRequest>();
    client->Email = "ann@example.com";
    client->Password = plant("ClientPassword");
    client->CurrentPassword = plant("ClientCurrentPassword");
    auto past = std::make_shared<PastVKDAccountInfo>();
    past->Emails = Vec<Text>({"old@example.com"});
    // Two values in one list, to cover a mark on a member that holds several texts: each element
    // has to stay out of the logs, not only the first.
    past->Passwords = Vec<Text>({plant("Passwords0"), plant("Passwords1")});
    const auto pastRead = Exchange("client", client, past);
    ASSERT_TRUE(pastRead && pastRead->Passwords);
    // Both sides are dereferenced to compare the texts in the lists; the list that was read is
    // another object than the one that was sent.
    EXPECT_EQ(*pastRead->Passwords, *past->Passwords);

    auto login = std::make_shared<VKDAccountEmailLoginRequest>();
    login->Email = "ann@example.com";
    login->Password = plant("LoginPassword");
    // Kept so that the token that comes back can be compared with the one that was planted in it.
    const auto answer = account();
    const auto loginRead = Exchange("login", login, answer);
    ASSERT_TRUE(loginRead && loginRead->RefreshToken);
    EXPECT_EQ(loginRead->RefreshToken->Token, answer->RefreshToken->Token);

    auto change = std::make_shared<VKDAccountPasswordChangeRequest>();
    change->Identifier = "maker-1";
    change->Password = plant("NewPassword");
    change->CurrentPassword = plant("CurrentPassword");
    // The answer to this exchange is plain content and no response, so the run also covers a
    // credential in a message without "ts".
    auto temporary = std::make_shared<TemporaryPassword>();
    temporary->Password = plant("TemporaryPassword");
    const auto temporaryRead = Exchange("change", change, temporary);
    ASSERT_TRUE(temporaryRead);
    EXPECT_EQ(temporaryRead->Password, temporary->Password);

    auto gameCenter = std::make_shared<GameCenterAuthenticationRequest>();
    gameCenter->AppleGameCenterId = "G:1";
    gameCenter->BundleId = "com.example.game";
    gameCenter->PublicKeyUrl = "https://keys.example.com/gc.cer";
    gameCenter->Signature = plant("Signature");
    gameCenter->Salt = plant("Salt");
    gameCenter->Timestamp = 1700000000000u;
    const auto tokens = exchanged();
    const auto tokensRead = Exchange("gamecenter", gameCenter, tokens);
    ASSERT_TRUE(tokensRead);
    EXPECT_EQ(tokensRead->AccessToken, tokens->AccessToken);
    EXPECT_EQ(tokensRead->IdToken, tokens->IdToken);

    auto play = std::make_shared<PlayServicesAuthenticationRequest>();
    play->AuthCode = plant("AuthCode");
    // The returned answer is not needed: Exchange has already checked that it could be read, and
    // its planted token takes part in the search below.
    Exchange("play", play, account());

    auto oauth = std::make_shared<OAuthAuthenticationRequest>();
    oauth->JwtToken = plant("JwtToken");
    Exchange("oauth", oauth, account());

    auto create = std::make_shared<VKDAccountGameAccountRequest>();
    create->Email = "ann@example.com";
    create->Password = plant("GameAccountPassword");
    Exchange("create", create, exchanged());

    // One request for each of client, login, change, gamecenter, play, oauth and create. An
    // exchange that was sent twice or never arrived ends the test here, before the searches.
    ASSERT_EQ(service.Requests().size(), 7u);
    std::string received;
    for (const auto& request : service.Requests()) received += request.body;
    const auto& log = test_kit::logging::LogCapture::Instance();
    // Shows that the logging path for content was really reached. Without this, the searches below
    // would also pass if nothing had been logged at all.
    EXPECT_THAT(log.All(), ::testing::Contains(::testing::HasSubstr("[Log content is disabled]")));
    // Covers requests and answers alike, since both kinds went through plant. Each value is looked
    // for in three places, because a line can reach one of them without the others.
    for (const auto& value : planted) {
        EXPECT_THAT(log.All(), ::testing::Not(::testing::Contains(::testing::HasSubstr(value))));
        // The context entries are held apart from the captured log lines, so they need a search of
        // their own.
        for (const auto& entry : common::logging::Logger::ContextQueue().ToArray())
            EXPECT_THAT(entry.message, ::testing::Not(::testing::HasSubstr(value)));
        EXPECT_THAT(console.Lines(), ::testing::Not(::testing::Contains(::testing::HasSubstr(value))));
    }
    // Only members of requests are listed, as the service receives no answers. Planted builds the
    // expected value again without adding to the list, and a misspelt name fails here, because no
    // body contains it.
    for (const char* member : {"ClientPassword", "ClientCurrentPassword", "LoginPassword", "NewPassword",
                               "CurrentPassword", "Signature", "Salt", "AuthCode", "JwtToken", "GameAccountPassword"})
        EXPECT_THAT(received, ::testing::HasSubstr(Planted(member))) << member;
    // The account itself is no credential: its content may be logged.
    EXPECT_FALSE(common::reflection::HoldsSecrets(VKDAccountResponse::Desc()));
}

}  // namespace
}  // namespace Message::Services::VKDAccount

#undef ACCOUNT_TEXT
