#pragma once
// SyncManager: pictures from the asset store and from the web, as sprites of
// the engine's SpriteRegistry. A SceneSingleton of the base scene's
// managers; while it is the instance it is the toolkit's image source
// (game/toolkit/extensions/image_source.h), so VKDExtensions::UpdateImage
// and UpdateExternalImage reach it.
//
// GetSprite answers with the sprite of an asset-store path: at once when it
// is registered already, else after a queued download through the asset
// requests (the stored copy when it is current). Queued downloads run
// smallest priority first, in asking order within a priority,
// MAX_CONCURRENT_DOWNLOADS at a time; a later ask for a queued path at a
// smaller priority moves it up. GetExternalImage answers with the picture at
// a web address, fetched with the platform's HTTP client; the address must
// be https, or http to a loopback host (the rule of the client's services),
// else the ask fails at once, with one WARNING per address.
//
// One download per path, however many ask: every waiter is called back
// once, on the main thread, in asking order, with the sprite's name
// ("asset:<path>", "external:<address>") or with none. A failed download,
// a body above MAX_IMAGE_BYTES or a picture the bound decoder refuses (see
// image_decoder.h) calls back with none and logs a WARNING; nothing is
// remembered, so the next ask tries again. Bodies are decoded on the pool;
// the results come back through the frame loop's main-thread queue, and
// none reaches a manager that is gone.
//
// Main thread only, like every manager.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/framework/core/singleton/scene_singleton.h"
#include "game/toolkit/extensions/image_source.h"
#include "engine/widgets/sprite_registry.h"
#include "platform/time/time_span.h"

namespace platform::http {
class HttpClient;
}

namespace game::services::sync {

class SyncManager final : public framework::core::singleton::SceneSingleton<SyncManager> {
public:
    using Callback = toolkit::extensions::ImageSource::Answer;

    static constexpr int MAX_CONCURRENT_DOWNLOADS = 4;
    static constexpr std::size_t MAX_IMAGE_BYTES = std::size_t(16) << 20;
    static constexpr platform::time::TimeSpan EXTERNAL_IMAGE_TIMEOUT =
        platform::time::TimeSpan(30 * platform::time::TimeSpan::kTicksPerSecond);

    struct Settings {
        // The asset store's folder; empty: "assets" in the device's cache folder.
        std::string saveFolder;
    };

    SyncManager() : SyncManager(Settings{}) {}
    explicit SyncManager(Settings settings);
    ~SyncManager() override;

    void GetSprite(const std::string& path, int priority, Callback callback);
    void GetExternalImage(const std::string& path, Callback callback);

protected:
    void Initiated() override;
    void OnDestroyed() override;

private:
    struct Download {
        std::vector<Callback> waiters;
        int priority = 0;
        std::uint64_t order = 0;
        bool started = false;
    };
    using QueueKey = std::tuple<int, std::uint64_t, std::string>;
    class Source;

    static std::string AssetSpriteName(const std::string& path);
    static std::string ExternalSpriteName(const std::string& address);
    // The registered sprite of that name, none when it is not registered.
    std::optional<std::string> Registered(const std::string& name) const;

    using Picture = std::shared_ptr<::engine::SpriteImage>;

    void StartQueued();
    void StartDownload(const std::string& path);
    void StartExternal(const std::string& address);
    // Decodes on the pool and hands the picture, or none, to `done` on the main thread.
    void DecodeLater(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string shown,
                     void (SyncManager::*done)(const std::string&, Picture), std::string key);
    // A download's end: none when it failed.
    void AssetDecoded(const std::string& path, Picture image);
    void ExternalDecoded(const std::string& address, Picture image);
    // Registers the picture and calls the download's waiters back.
    void Finish(std::map<std::string, Download>& downloads, const std::string& key, const std::string& spriteName,
                Picture image);

    Settings settings_;
    std::map<std::string, Download> assets_;
    std::map<std::string, Download> externals_;
    std::set<QueueKey> queue_;
    std::uint64_t asked_ = 0;
    int running_ = 0;
    std::set<std::string> refused_;
    std::shared_ptr<platform::http::HttpClient> http_;
    std::shared_ptr<toolkit::extensions::ImageSource> source_;
};

}  // namespace game::services::sync
