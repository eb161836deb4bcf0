// The sync manager on a headless engine sharing the data layer's loop: asset
// downloads through the asset requests against the loopback double of the
// default routing, external pictures from a loopback double of their own,
// decoded by a fake on the loop's worker thread.

#include "game/services/sync/sync_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/toolkit/extensions/vkd_extensions.h"
#include "engine/layout/canvas.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/sprite_registry.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/headless_engine.h"
#include "testing/fs/temporary_folder.h"
#include "testing/game/fake_image_decoder.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_image_source.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/asset_storage_answers.h"
#include "testing/routing/default_routing_service.h"
#include "testing/routing/fake_access_token_source.h"

namespace game::services::sync {
namespace {

using ::engine::SceneObject;
using test_kit::game::FakeImageDecoder;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::routing::AssetFile;
using test_kit::routing::Files;
using test_kit::routing::GET_ASSET;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Texts = std::vector<std::string>;

// The second field comes from the name alone: Asset("a.png", 65, 1) and Asset("a.png") both carry
// "md5-a.png", though their pictures differ.
AssetFile Asset(const std::string& name, int width = 4, int height = 2) {
    return AssetFile{name, "md5-" + name, FakeImageDecoder::Picture(width, height)};
}

// Shared ground of the asset and external tests. The order of the members matters: the engine is
// built on the loop, and the managers' object is created in the engine's scene, so each must be
// declared after what it uses.
class SyncManagerTest : public ::testing::Test {
public:
    // The log capture is one instance for the whole test program, so lines of an earlier test
    // would otherwise count in Warnings().
    void SetUp() override {
        LogCapture::Instance().Clear();
        token = test_kit::routing::FakeAccessTokenSource::Bind();
    }
    void TearDown() override { token->Unbind(); }

    // Adds a new manager on each call and dereferences it unchecked. Adding one while another is
    // the instance yields null, so a test calls this again only after DestroyNow. The managers of
    // one test share a save folder, which is the test's own.
    SyncManager& Manager() {
        return *managers.AddComponent<SyncManager>(SyncManager::Settings{(folder.Path() / "save").string()});
    }
    // A waiter that notes "<label> <sprite or none>" and the thread it ran on.
    SyncManager::Callback Waiter(const std::string& label) {
        // Captures the fixture by pointer and the label by copy. Both lists grow by one per call,
        // so answers[i] was heard on threads[i].
        return [this, label](std::optional<std::string> sprite) {
            answers.push_back(label + " " + sprite.value_or("none"));
            threads.push_back(std::this_thread::get_id());
        };
    }
    // Frames, with the data layer's pump, until `done` holds.
    bool Until(const std::function<bool()>& done) {
        // The pump ticks before `done` is asked, so whatever a tick delivers already counts in the
        // same check.
        return engine.RunUntil([&] {
            loop.Pump().Tick();
            return done();
        });
    }
    // `count` is the total since the test began, not the number of new answers. It is a lower
    // bound, because one finished download may call several waiters.
    bool UntilAnswers(std::size_t count) {
        return Until([&] { return answers.size() >= count; });
    }
    // Reads the engine's registry directly, so a test sees the picture that was registered and not
    // just the name a waiter was given.
    std::shared_ptr<const ::engine::SpriteImage> Sprite(const std::string& name) {
        return ::engine::SpriteRegistry::Of(engine.Engine()).Find(name);
    }
    // The manager's own warnings.
    static Texts Warnings() {
        // Keeps the lines with the manager's own prefix, so that warnings other layers log about
        // the same failure do not disturb the exact counts.
        Texts own;
        for (const std::string& line : LogCapture::Instance().At(LogLevel::WARNING)) {
            if (line.find("Sync - ") != std::string::npos) own.push_back(line);
        }
        return own;
    }

    test_kit::client_data::HeadlessLoop loop;
    test_kit::engine::HeadlessEngine engine{loop};
    test_kit::game::ScopedImageDecoder decoder;
    test_kit::fs::TemporaryFolder folder;
    test_kit::http::ServiceDouble& assets = test_kit::routing::DefaultRoutingService();
    std::shared_ptr<test_kit::routing::FakeAccessTokenSource> token;
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    Texts answers;
    std::vector<std::thread::id> threads;
};

// ---------------------------------------------------------------------------
// Asset-store pictures.

TEST_F(SyncManagerTest, TwoAsksForOnePathSendOneRequestAndBothHearInAskingOrder) {
    assets.Route(GET_ASSET, Files({Asset("icons/star.png", 4, 2)}));
    SyncManager& sync = Manager();

    // No frame runs between the two asks, so the second finds the download still pending and joins
    // its waiters.
    sync.GetSprite("icons/star.png", 0, Waiter("first"));
    sync.GetSprite("icons/star.png", 0, Waiter("second"));
    EXPECT_THAT(answers, IsEmpty()) << "until the download arrives";
    ASSERT_TRUE(UntilAnswers(2));

    EXPECT_THAT(answers, ElementsAre("first asset:icons/star.png", "second asset:icons/star.png"));
    EXPECT_EQ(assets.RequestCount(GET_ASSET), 1U);
    const auto sprite = Sprite("asset:icons/star.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, 4);
    EXPECT_EQ(sprite->height, 2);
    // Waiters on the main thread, decoding on the pool.
    EXPECT_THAT(threads, ElementsAre(std::this_thread::get_id(), std::this_thread::get_id()));
    // One entry in the list also means one decode for the two waiters.
    EXPECT_THAT(decoder->Threads(), ElementsAre(loop.WorkerThread()));
}

TEST_F(SyncManagerTest, ARegisteredSpriteAnswersAtOnce) {
    assets.Route(GET_ASSET, Files({Asset("a.png")}));
    SyncManager& sync = Manager();
    sync.GetSprite("a.png", 0, Waiter("download"));
    ASSERT_TRUE(UntilAnswers(1));

    // No frame runs from here to the check, so both answers must have come inside the calls. The
    // priority of 7 plays no part, since a registered sprite never enters the queue.
    sync.GetSprite("a.png", 7, Waiter("again"));
    sync.GetSprite("", 0, Waiter("no path"));

    EXPECT_THAT(answers, ElementsAre("download asset:a.png", "again asset:a.png", "no path none"));
    EXPECT_EQ(assets.RequestCount(GET_ASSET), 1U);
    EXPECT_EQ(decoder->Decoded(), 1);
}

TEST_F(SyncManagerTest, AFailedDownloadOrDecodeAnswersNoneAndTheNextAskTriesAgain) {
    // One reply per round, in this order: no file, a body that is no picture, a picture 65 wide,
    // and a good one of 4 by 2.
    assets.Route(GET_ASSET, std::vector<Reply>{Reply{.status = 404}, Files({AssetFile{"a.png", "m1", "not a picture"}}),
                                               Files({Asset("a.png", 65, 1)}), Files({Asset("a.png")})});
    // A missing picture is no failure the user hears of: no error popup.
    test_kit::game::FakeStatusPolicy policy;
    SyncManager& sync = Manager();
    for (const char* round : {"missing", "no picture", "too wide", "picture"}) {
        sync.GetSprite("a.png", 0, Waiter(round));
        // Each round must end before the next ask; an earlier ask would join the running download
        // and use up no reply of its own.
        ASSERT_TRUE(UntilAnswers(answers.size() + 1)) << round;
    }
    EXPECT_THAT(answers, ElementsAre("missing none", "no picture none", "too wide none", "picture asset:a.png"));
    EXPECT_EQ(assets.RequestCount(GET_ASSET), 4U);
    EXPECT_EQ(decoder->Decoded(), 1) << "the wide picture was refused before decoding";
    EXPECT_THAT(policy.Calls(), IsEmpty());
    const Texts warnings = Warnings();
    // One warning for each of the three failed rounds, in their order; the round that succeeds
    // adds none.
    ASSERT_EQ(warnings.size(), 3U);
    EXPECT_THAT(warnings[0], HasSubstr("The asset a.png cannot be downloaded"));
    EXPECT_THAT(warnings[1], HasSubstr("no picture"));
    EXPECT_THAT(warnings[2], HasSubstr("too large"));
}

TEST_F(SyncManagerTest, QueuedDownloadsRunSmallestPriorityFirstInAskingOrder) {
    // Every answer waits to be let go, and fails.
    assets.Route(GET_ASSET, Reply{.status = 404, .hold = true});
    SyncManager& sync = Manager();
    // Four downloads take every slot, so the asks that follow have to wait in the queue, where
    // their order can be seen.
    const std::size_t busy = SyncManager::MAX_CONCURRENT_DOWNLOADS;
    for (std::size_t i = 0; i < busy; ++i) sync.GetSprite("busy" + std::to_string(i) + ".png", 0, Waiter("busy"));
    sync.GetSprite("late.png", 5, Waiter("late"));
    sync.GetSprite("b.png", 1, Waiter("b"));
    sync.GetSprite("d.png", 3, Waiter("d"));
    sync.GetSprite("c.png", 1, Waiter("c"));
    // Asked again at a smaller priority it moves up; at a larger one it stays.
    sync.GetSprite("late.png", 0, Waiter("late again"));
    // Priorities now stand at late 0, b 1, c 1, d 3. The 9 is ignored, and b goes before c because
    // it was asked first, which gives late, b, c, d.
    sync.GetSprite("b.png", 9, Waiter("b again"));

    // One answer at a time: each ended download lets the next queued one
    // start, and the requests reach the service in the order they started.
    // The transport sends a few at once and queues the rest in sending order,
    // so each answer goes only once every started download has been handed to
    // it (its body no longer waits on the pool).
    int quiet = 0;
    // Holds once the pool has been found empty in three checks running; a single pending task
    // starts the count again.
    const auto handedOver = [&] {
        quiet = loop.Environment().Pool().PendingCount() == 0 ? quiet + 1 : 0;
        return quiet >= 3;
    };
    // Ten answers are due: four busy ones and six from the later asks. They come from eight
    // downloads, since late.png and b.png have two waiters each.
    while (answers.size() < busy + 6) {
        // A count left from the previous round says nothing about the download that the last
        // answer let start.
        quiet = 0;
        ASSERT_TRUE(Until(handedOver));
        // Taken before the release, so that the wait below is for an answer this release caused.
        const std::size_t heard = answers.size();
        assets.Release(1);
        ASSERT_TRUE(UntilAnswers(heard + 1));
    }

    const Texts bodies = assets.Bodies(GET_ASSET);
    // Eight requests: the two repeated asks changed or kept a place in the queue but sent nothing
    // more.
    ASSERT_EQ(bodies.size(), busy + 4);
    const char* expected[] = {"late.png", "b.png", "c.png", "d.png"};
    for (std::size_t i = 0; i < 4; ++i) {
        // The key and the closing quote are part of the match, so the whole path is compared. The
        // first `busy` bodies are skipped, as they belong to the downloads that filled the slots.
        EXPECT_THAT(bodies[busy + i], HasSubstr(std::string("\"path\":\"") + expected[i] + "\""));
    }
    // The waiters of one path in asking order, whichever answer came first.
    const auto at = [&](const std::string& answer) { return std::find(answers.begin(), answers.end(), answer); };
    // Adjacent entries show that a path's waiters are called back to back, with no other
    // download's answer between them.
    EXPECT_EQ(at("late none") + 1, at("late again none"));
    EXPECT_EQ(at("b none") + 1, at("b again none"));
}

// ---------------------------------------------------------------------------
// External pictures.

class ExternalImageTest : public SyncManagerTest {
public:
    // A double apart from the asset store's, so its RequestCount() without a route counts nothing
    // but picture fetches.
    test_kit::http::ServiceDouble web;
};

TEST_F(ExternalImageTest, APictureOverLoopbackIsFetchedOnceForEveryAsker) {
    web.Route("/trophies/cup.png", Reply{.body = FakeImageDecoder::Picture(3, 5)});
    SyncManager& sync = Manager();
    const std::string address = web.Url("/trophies/cup.png");

    sync.GetExternalImage(address, Waiter("first"));
    sync.GetExternalImage(address, Waiter("second"));
    ASSERT_TRUE(UntilAnswers(2));
    // Asked after the sprite was registered, so it is answered within the call; the checks below
    // follow without another wait.
    sync.GetExternalImage(address, Waiter("cached"));

    const std::string sprite = "external:" + address;
    EXPECT_THAT(answers, ElementsAre("first " + sprite, "second " + sprite, "cached " + sprite));
    EXPECT_EQ(web.RequestCount(), 1U);
    ASSERT_NE(Sprite(sprite), nullptr);
    EXPECT_EQ(Sprite(sprite)->height, 5);
    EXPECT_THAT(threads, ElementsAre(std::this_thread::get_id(), std::this_thread::get_id(), std::this_thread::get_id()));
    EXPECT_THAT(Warnings(), IsEmpty());
}

TEST_F(ExternalImageTest, AFailedFetchAnswersNoneAndTheNextAskTriesAgain) {
    web.Route("/a.png", std::vector<Reply>{Reply{.status = 500}, Reply{.body = FakeImageDecoder::Picture(2, 2)}});
    SyncManager& sync = Manager();
    const std::string address = web.Url("/a.png");
    sync.GetExternalImage(address, Waiter("failed"));
    ASSERT_TRUE(UntilAnswers(1));
    // Asked only after the failure was heard, so it starts a second fetch and takes the second
    // reply.
    sync.GetExternalImage(address, Waiter("retried"));
    ASSERT_TRUE(UntilAnswers(2));
    EXPECT_THAT(answers, ElementsAre("failed none", "retried external:" + address));
    EXPECT_EQ(web.RequestCount(), 2U);
    ASSERT_EQ(Warnings().size(), 1U);
    EXPECT_THAT(Warnings()[0], HasSubstr("status 500"));
}

TEST_F(ExternalImageTest, AnAddressOutsideTheRuleFailsAtOnceWithOneWarning) {
    SyncManager& sync = Manager();
    // In order: plain http to a host that is not loopback; a loopback address that is only the
    // user part before the @; a loopback host under another scheme; https with no host; no scheme
    // at all; and a backslash that makes the host localhost to some parsers and example.com to
    // others.
    const std::string addresses[] = {
        "http://example.com/a.png?token=s3cret",
        "http://127.0.0.1@example.com/a.png",
        "ftp://127.0.0.1/a.png",
        "https:///a.png",
        "cup.png",
        "http://localhost\\@example.com/a.png",
    };
    for (const std::string& address : addresses) {
        sync.GetExternalImage(address, Waiter(address));
        // The second ask must still call its waiter, but must not log again: six addresses give
        // twelve answers and six warnings.
        sync.GetExternalImage(address, Waiter(address));
    }
    ASSERT_EQ(answers.size(), 2 * std::size(addresses)) << "at once";
    for (const std::string& answer : answers) EXPECT_THAT(answer, HasSubstr(" none"));
    const Texts warnings = Warnings();
    ASSERT_EQ(warnings.size(), std::size(addresses));
    EXPECT_THAT(warnings[0], HasSubstr("Refusing the picture at http://example.com/a.png"));
    // The address is logged without its query, which may carry a token.
    for (const std::string& warning : warnings) EXPECT_THAT(warning, Not(HasSubstr("s3cret")));
    // Some frames more, to show that no waiter is called a second time later on.
    engine.RunFrames(3);
    EXPECT_EQ(answers.size(), 2 * std::size(addresses));
}

TEST_F(ExternalImageTest, ABodyAboveTheLimitIsRefusedBeforeDecoding) {
    // 16777217 bytes, one more than the limit of 16 << 20, so the refusal is tested right at its
    // edge.
    web.Route("/huge.png", Reply{.body = std::string(SyncManager::MAX_IMAGE_BYTES + 1, 'x')});
    web.Route("/fits.png", Reply{.body = FakeImageDecoder::Picture(1, 1)});
    SyncManager& sync = Manager();
    sync.GetExternalImage(web.Url("/huge.png"), Waiter("huge"));
    sync.GetExternalImage(web.Url("/fits.png"), Waiter("fits"));
    ASSERT_TRUE(UntilAnswers(2));
    // Both fetches run at the same time and may end in either order.
    EXPECT_THAT(answers, testing::UnorderedElementsAre("huge none", "fits external:" + web.Url("/fits.png")));
    EXPECT_EQ(decoder->Decoded(), 1);
    EXPECT_THAT(decoder->Threads(), Not(testing::Contains(std::this_thread::get_id())));
    ASSERT_EQ(Warnings().size(), 1U);
    EXPECT_THAT(Warnings()[0], HasSubstr("too large"));
}

// ---------------------------------------------------------------------------
// The toolkit's image source.

TEST_F(SyncManagerTest, WhileItIsTheInstanceTheToolkitsImagesReachIt) {
    using toolkit::extensions::ImageSourceBinding;
    assets.Route(GET_ASSET, Files({Asset("cards/star.png", 6, 3)}));
    SyncManager& sync = Manager();
    // Checked before any frame has run: the manager binds its source while it is being added.
    ASSERT_NE(ImageSourceBinding::Get(), nullptr);
    SceneObject& canvas = engine.BaseScene().CreateObject("Canvas");
    canvas.AddComponent<::engine::Canvas>();
    auto* image = canvas.CreateChild("Icon").AddComponent<::engine::Image>();

    toolkit::extensions::VKDExtensions::UpdateImage(
        client_data::asset_links::AssetLinkDataContainer(std::string("cards/star.png")), image, 0, true, false);
    ASSERT_TRUE(Until([&] { return image->SpriteName() == "asset:cards/star.png"; }));

    // A second manager stays no instance and binds nothing.
    EXPECT_EQ(engine.BaseScene().CreateObject("Other").AddComponent<SyncManager>(), nullptr);
    // Holding the old source keeps its memory in use, so the next manager's source cannot get the
    // same address and the comparison below means something.
    const auto bound = ImageSourceBinding::Get();
    ::engine::DestroyNow(sync);
    EXPECT_EQ(ImageSourceBinding::Get(), nullptr);

    // A source bound by someone else is left alone by a manager that goes.
    SyncManager& next = Manager();
    EXPECT_NE(ImageSourceBinding::Get(), bound);
    // Replaces the binding that `next` made, so `next` is no longer the bound source when it is
    // destroyed.
    test_kit::engine::ScopedBinding<toolkit::extensions::ImageSource, test_kit::game::ScriptedImageSource> other{
        engine.Engine()};
    ::engine::DestroyNow(next);
    EXPECT_EQ(ImageSourceBinding::Get(), other.Shared());
}

TEST_F(SyncManagerTest, ADownloadThatEndsAfterTheManagerIsGoneCallsNobody) {
    // The first reply is held until the manager is gone; the second serves the new manager's
    // download.
    assets.Route(GET_ASSET, std::vector<Reply>{Reply{.status = 404, .hold = true}, Reply{.status = 404}});
    SyncManager& sync = Manager();
    sync.GetSprite("a.png", 0, Waiter("gone"));
    // The request has to reach the service first, so that the manager is destroyed with its
    // download truly under way.
    ASSERT_TRUE(Until([&] { return assets.RequestCount(GET_ASSET) == 1U; }));
    ::engine::DestroyNow(sync);
    assets.Release(1);
    ASSERT_TRUE(Until([&] { return assets.InFlight() == 0; }));

    // A later download through a new manager; the first answer came before it.
    Manager().GetSprite("b.png", 0, Waiter("later"));
    ASSERT_TRUE(UntilAnswers(1));
    // A call to the first waiter would have left "gone none" in the list as well.
    EXPECT_THAT(answers, ElementsAre("later none"));
    // The single warning is about b.png: the download whose manager is gone logs nothing either.
    ASSERT_EQ(Warnings().size(), 1U);
    EXPECT_THAT(Warnings()[0], HasSubstr("b.png"));
}

}  // namespace
}  // namespace game::services::sync
