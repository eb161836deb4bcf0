#pragma once
// What the account-cache tests share: the maker-account service as a
// loopback double reached through the default routing, the headless loop,
// answer texts and readers of what was sent.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/account/cache/account_data.h"
#include "client_data/callbacks/my_identifier.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/cache/token/token_data.h"
#include "platform/async/task.h"
#include "platform/time/time_span.h"
#include "testing/client_data/headless_loop.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/routing_conformance.h"

namespace client_data::account::test {

using network::cache::registry::CacheManager;
using platform::time::TimeSpan;
using test_kit::http::RecordedRequest;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::routing::Envelope;

inline const std::string kByGameAccount = "/api/vkdaccount/getvkdaccountbygameaccount/";
inline const std::string kAddGameCenter = "/api/vkdaccount/addgamecenter";
inline const std::string kAddPlayServices = "/api/vkdaccount/addplayservices";

// The text of a linked game account.
inline std::string Linked(const std::string& game, const std::string& gameAccountId) {
    return R"({"gamename":")" + game + R"(","gameaccountidentifier":")" + gameAccountId + R"("})";
}
// A maker account's text: its id, the linked game accounts' texts and any further members.
inline std::string AccountText(const std::string& makerId, const std::vector<std::string>& linked,
                               const std::string& more = {}) {
    std::string list;
    for (const std::string& one : linked) list += (list.empty() ? "" : ",") + one;
    return R"({"id":")" + makerId + R"(","linkedgameaccounts":[)" + list + "]" + (more.empty() ? "" : "," + more) +
           "}";
}
inline Reply Accounts(const std::vector<std::string>& texts) {
    std::string list;
    for (const std::string& one : texts) list += (list.empty() ? "" : ",") + one;
    return Envelope("[" + list + "]");
}
inline Reply WithStatus(int code) {
    return Reply{.headers = {{"KLD-Status", std::to_string(code)}}, .body = R"({"c":[]})"};
}

// A maker account as the client holds it.
inline std::shared_ptr<VKDAccountResponse> Account(const std::string& makerId, const std::string& gameAccountId) {
    auto account = std::make_shared<VKDAccountResponse>();
    account->Identifier = makerId;
    auto linked = std::make_shared<Message::Services::VKDAccount::LinkedGameAccount>();
    linked->GameName = std::string(kLinkedGameName);
    linked->GameAccountIdentifier = gameAccountId;
    account->LinkedGameAccounts =
        std::make_shared<std::vector<std::shared_ptr<Message::Services::VKDAccount::LinkedGameAccount>>>(1, linked);
    return account;
}

class AccountTest : public ::testing::Test {
protected:
    // One double for the whole process: the default routing keeps the address
    // it was first made on, also when the tests are repeated.
    static test_kit::http::ServiceDouble& Service() {
        static test_kit::http::ServiceDouble* service = new test_kit::http::ServiceDouble;
        return *service;
    }

    void SetUp() override {
        setenv("KLD_PROD_CLUSTER_URI", Service().Url("/").c_str(), 1);
        // Made before the fake binds: making the pair binds the token source to it.
        (void)network::cache::token::TokenData::MyToken();
        token = test_kit::routing::FakeAccessTokenSource::Bind();
        Service().SetDefault(Reply{.status = 404});
        sentBefore = Service().RequestCount();
        callbacks::MyIdentifier::Clear();
        CacheManager::ClearAllCaches();
        LogCapture::Instance().Clear();
    }
    void TearDown() override {
        loop.RunWorkers();
        callbacks::MyIdentifier::Clear();
        token->Unbind();
    }

    // The requests of this test, to `path` when one is given.
    std::vector<RecordedRequest> Sent(const std::string& path = {}) const {
        const std::vector<RecordedRequest> all = Service().Requests();
        std::vector<RecordedRequest> sent;
        for (std::size_t i = sentBefore; i < all.size(); ++i) {
            if (path.empty() || all[i].target == path) sent.push_back(all[i]);
        }
        return sent;
    }

    // Runs the loop until `task` has completed, and its result.
    template <class T>
    T Await(const platform::async::Task<T>& task) {
        EXPECT_TRUE(loop.WaitUntil([&] { return task.IsCompleted(); }));
        loop.RunWorkers();  // what the store started (the validity condition)
        return task.Get();
    }

    // A record of a fresh map, held and valid.
    std::shared_ptr<AccountData> Stored(const std::shared_ptr<VKDAccountResponse>& response) {
        const std::shared_ptr<AccountData> entry = map->AddOrRefreshData(response);
        loop.RunWorkers();
        return entry;
    }

    test_kit::client_data::HeadlessLoop loop;
    std::shared_ptr<test_kit::routing::FakeAccessTokenSource> token;
    const std::shared_ptr<AccountDataMap> map = std::make_shared<AccountDataMap>();
    std::size_t sentBefore = 0;
};

}  // namespace client_data::account::test
