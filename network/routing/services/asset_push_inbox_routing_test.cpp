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
#include "testing/routing/conformance_rows.h"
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

// ---- the calls' rows ------------------------------------------------------

TEST(AssetStorageRoutingConformance, EveryRow) {
    test_kit::routing::CheckRoutingConformance<AssetStorageRouting>(
        test_kit::routing::AssetStorageRoutingRows(test_kit::routing::SampleIds::AsGiven()));
}

TEST(PushRoutingConformance, EveryRow) {
    test_kit::routing::CheckRoutingConformance<PushRouting>(
        test_kit::routing::PushRoutingRows(test_kit::routing::SampleIds::AsGiven()));
}

TEST(InboxRoutingConformance, EveryRow) {
    test_kit::routing::CheckRoutingConformance<InboxRouting>(
        test_kit::routing::InboxRoutingRows(test_kit::routing::SampleIds::AsGiven()));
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
