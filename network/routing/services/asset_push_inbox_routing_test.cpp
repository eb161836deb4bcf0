// The asset-storage, push and inbox routings: every call's row, file bytes
// and device tokens kept out of the log, and patch operations carried as
// they are.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "network/core/status/request_status_code.h"
#include "network/routing/services/asset_storage_routing.h"
#include "network/routing/services/inbox_routing.h"
#include "network/routing/services/push_routing.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/routing_conformance.h"
#include "testing/routing/routing_fixture.h"
#include "testing/routing/routing_samples.h"

namespace network::routing {
namespace {

namespace A = ::Message::Services::AssetStorage;
namespace Pu = ::Message::Services::Push;
namespace I = ::Message::Services::Inbox;
using ::testing::Contains;
using ::testing::Not;
using ::test_kit::logging::LogCapture;
using ::test_kit::routing::ClassOf;
using ::test_kit::routing::Envelope;
using ::test_kit::routing::Invoke;
using ::test_kit::routing::Made;
using ::test_kit::routing::ResultKind;
using common::logging::LogLevel;

template <class T>
common::reflection::Array<std::shared_ptr<T>> Two() {
    return std::make_shared<std::vector<std::shared_ptr<T>>>(
        std::vector<std::shared_ptr<T>>{std::make_shared<T>(), std::make_shared<T>()});
}

const std::optional<std::size_t> kNoBody;
constexpr auto B = TokenKind::Bearer;

// ---- the calls' rows ------------------------------------------------------

TEST(AssetStorageRoutingConformance, EveryRow) {
    using R = AssetStorageRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto data = ClassOf<A::AssetDataResponse>();
    test_kit::routing::CheckRoutingConformance<R>({
        {"GetAsset", call([](const R& r) { return r.GetAsset(Made<A::AssetRequest>()); }), "POST",
         "/api/assetstorage/getasset", 1, B, ResultKind::Many, {}, true, false, true, ClassOf<A::AssetRequest>(), data},
        {"GetAssetInFolder", call([](const R& r) { return r.GetAssetInFolder(Two<A::AssetRequest>()); }), "POST",
         "/api/assetstorage/getassetinfolder", 2, B, ResultKind::Many, {}, true, false, true,
         ClassOf<A::AssetRequest>(), data},
        {"GetAssetList", call([](const R& r) { return r.GetAssetList(Made<A::AssetListRequest>()); }), "POST",
         "/api/assetstorage/getassetlist", 1, B, ResultKind::Many, {}, true, true, true,
         ClassOf<A::AssetListRequest>(), ClassOf<A::AssetMetaResponse>()},
    });
}

TEST(PushRoutingConformance, EveryRow) {
    using R = PushRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    test_kit::routing::CheckRoutingConformance<R>({
        {"PatchDeviceToken", call([](const R& r) { return r.PatchDeviceToken(Two<Pu::DeviceTokenRequest>()); }),
         "PATCH", "/api/push/patchdevicetoken", 2, B, ResultKind::Many, {}, false, false, true,
         ClassOf<Pu::DeviceTokenRequest>(), ClassOf<Pu::DeviceTokenResponse>()},
        {"GetUserActivity", call([](const R& r) { return r.GetUserActivity(Made<Pu::ActiveUserRequest>()); }), "POST",
         "/api/push/getuseractivity", 1, B, ResultKind::One, {}, true, true, true, ClassOf<Pu::ActiveUserRequest>(),
         ClassOf<Pu::ActiveUserResponse>()},
    });
}

TEST(InboxRoutingConformance, EveryRow) {
    using R = InboxRouting;
    const auto call = [](auto make) { return Invoke<R>(make); };
    const auto message = ClassOf<I::InboxMessageResponse>();
    test_kit::routing::CheckRoutingConformance<R>({
        {"GetInboxMessage",
         call([](const R& r) {
             return r.GetInboxMessage(std::make_shared<std::vector<std::string>>(std::vector<std::string>{"m1", "m2"}));
         }),
         "GET", "/api/inbox/getinboxmessage/m1,m2", kNoBody, B, ResultKind::Many, {}, true, true, true, nullptr,
         message},
        {"GetInboxMessageByUser", call([](const R& r) { return r.GetInboxMessageByUser("u1"); }), "GET",
         "/api/inbox/getinboxmessagebyuser/u1", kNoBody, B, ResultKind::Many, {}, true, true, true, nullptr, message},
        {"RemoveInboxMessageForUser",
         call([](const R& r) { return r.RemoveInboxMessageForUser(Made<I::InboxMessageUserStateRemoveRequest>()); }),
         "POST", "/api/inbox/removeinboxmessageforuser", 1, B, ResultKind::Status, {}, true, true, true,
         ClassOf<I::InboxMessageUserStateRemoveRequest>()},
    });
}

class RoutingLogTest : public ::test_kit::routing::RoutingTest {
protected:
    bool Hidden() const {
        const auto debug = LogCapture::Instance().At(LogLevel::DEBUG);
        return std::find(debug.begin(), debug.end(), "Returning response with content [Log content is disabled]") !=
               debug.end();
    }
};

TEST_F(RoutingLogTest, FileBytesStayOutOfTheLogAndTheListIsShown) {
    const AssetStorageRouting assets(communication);
    const std::string file = R"([{"meta":{"name":"a/b.png","md5":"x","size":3},"data":"RklMRUJZVEVT"}])";
    const std::string list = R"([{"name":"a/listed.png","md5":"x","size":3}])";
    service.Route("/api/assetstorage/getasset", Envelope(file));
    service.Route("/api/assetstorage/getassetinfolder", Envelope(file));
    service.Route("/api/assetstorage/getassetlist", Envelope(list));
    const auto request = Made<A::AssetRequest>([](auto& m) { m.Path = "a/b.png"; });
    const struct {
        const char* call;
        std::function<std::size_t()> send;
        bool hidden;
    } cases[] = {
        {"GetAsset", [&] { return assets.GetAsset(request)->SendUnwrapAsync().Get().second->size(); }, true},
        {"GetAssetInFolder", [&] { return assets.GetAssetInFolder(request)->SendUnwrapAsync().Get().second->size(); },
         true},
        {"GetAssetList",
         [&] { return assets.GetAssetList(Made<A::AssetListRequest>())->SendUnwrapAsync().Get().second->size(); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        LogCapture::Instance().Clear();
        EXPECT_EQ(c.send(), 1u);
        EXPECT_EQ(Hidden(), c.hidden);
        const auto debug = LogCapture::Instance().At(LogLevel::DEBUG);
        if (c.hidden) {
            for (const auto& line : debug) EXPECT_EQ(line.find("RklMRUJZVEVT"), std::string::npos) << line;
        } else {
            EXPECT_THAT(debug, Contains("Returning response with content {\"c\":" + list + ",\"v\":null}"));
        }
    }
    // The one path travels as the only element.
    EXPECT_NE(service.Requests()[0].body.find(R"("c":[{"path":"a/b.png")"), std::string::npos)
        << service.Requests()[0].body;
}

TEST_F(RoutingLogTest, DeviceTokensTravelUnchangedAndReachNoLogLine) {
    const PushRouting push(communication);
    const std::string device = "DEVICE-TOKEN-5f3a9c";
    service.Route("/api/push/patchdevicetoken",
                  Envelope(R"([{"id":")" + device + R"(","userid":"u1","pushlanguage":1}])"));
    const auto request = Made<Pu::DeviceTokenRequest>([&](auto& m) {
        m.Identifier = device;
        m.UserId = "u1";
        m.AddPatchOperationSet({"userid"});
        m.AddPatchOperationSet({"pushlanguage"});
    });
    const auto [status, records] = push.PatchDeviceToken(request)->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ(records->at(0)->Identifier, device);
    const auto sent = service.Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find("\"id\":\"" + device + "\""), std::string::npos) << sent[0].body;
    // The patch operations as the request's own writer writes them.
    const std::string own = common::json::Serializer::Serialize(request);
    const std::size_t at = own.find("\"patchops\":");
    ASSERT_NE(at, std::string::npos) << own;
    const std::string ops = own.substr(at, own.find(']', at) + 1 - at);
    EXPECT_NE(sent[0].body.find(ops), std::string::npos) << sent[0].body;
    for (const auto& line : LogCapture::Instance().All()) EXPECT_EQ(line.find(device), std::string::npos) << line;
    const auto debug = LogCapture::Instance().At(LogLevel::DEBUG);
    EXPECT_THAT(debug, Contains("Creating request body: [Log content is disabled]"));
    EXPECT_TRUE(Hidden());
}

}  // namespace
}  // namespace network::routing
