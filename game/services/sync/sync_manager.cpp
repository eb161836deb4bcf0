/*
 * Turns asset paths and web addresses into registered sprites and tells the waiters the sprite's
 * name, or nothing on failure. Requests for the same key share one entry with a list of waiters.
 * Assets pass through a priority queue with a limited number of running downloads; external
 * addresses are checked first and then left to the HTTP client's own limit. Both are decoded on
 * the pool, come back through the main thread's queue and end in Finish. Callbacks hold a handle
 * to the manager and check it, because the manager may be gone by then.
 */
#include "game/services/sync/sync_manager.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include "client_data/assets/asset_requests.h"
#include "common/logging/logger.h"
#include "game/services/sync/image_decoder.h"
#include "platform/async/run.h"
#include "platform/async/task.h"
#include "engine/device/device_info.h"
#include "engine/loop/frame_loop.h"
#include "engine/loop/main_thread_queue.h"
#include "engine/scene/handle.h"
#include "platform/http/http_client.h"
#include "platform/http/uri.h"
#include "platform/net/address.h"

namespace game::services::sync {

namespace {

using common::logging::Logger;
using platform::async::Task;
using ::engine::SpriteImage;
using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;
using Picture = std::shared_ptr<SpriteImage>;

// Hands a decoded picture, or none, to the main thread.
struct Delivery {
    // Shared ownership keeps the queue object alive for a pool job that outlasts the loop.
    std::shared_ptr<::engine::MainThreadQueue> queue;
    std::function<void(Picture)> done;

    void operator()(Picture picture) const {
        // A queue that is shut down drops the job: its loop and manager are gone.
        queue->Post([done = done, picture = std::move(picture)] { done(picture); });
    }
};

// The address as log lines show it: without user information, query or
// fragment, which may carry credentials.
std::string Shown(const std::string& address) {
    std::string shown = platform::http::WithoutUserInfo(std::string_view(address));
    const std::size_t cut = std::min(shown.find('?'), shown.find('#'));
    if (cut != std::string::npos) shown.erase(cut);
    return shown;
}

bool IsAllowedAddress(const std::string& address) {
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        // Leaves the printable ASCII characters 0x21 to 0x7E without the backslash, so spaces,
        // control characters and unescaped non-ASCII text are refused before the address is
        // parsed.
        if (byte <= 0x20 || byte >= 0x7F || c == '\\') return false;
    }
    const std::optional<platform::http::UriTarget> target = platform::http::TargetOf(address);
    if (!target || target->host.empty()) return false;
    if (target->scheme == "https") return true;
    // Plain http is accepted only when the host is the machine itself.
    return target->scheme == "http" && platform::net::IsLoopbackHost(target->host);
}

// On the pool: the body's picture, or none with a WARNING.
void DecodeAndDeliver(const Bytes& bytes, const std::string& shown, const Delivery& deliver) {
    Picture picture;
    try {
        // The size is checked before the decoder sees the bytes; a body of exactly the limit still
        // passes.
        if (bytes->size() > SyncManager::MAX_IMAGE_BYTES) {
            Logger::LogWarning("Sync - The picture {0} is too large: {1} bytes", shown, bytes->size());
        } else if (const auto decoder = ImageDecoderBinding::Get()) {
            // A decoder can fail by throwing or by returning null; both end as no picture with one
            // warning.
            picture = decoder->Decode(*bytes);
            if (!picture) Logger::LogWarning("Sync - The picture {0} cannot be decoded", shown);
        } else {
            Logger::LogWarning("Sync - The picture {0} cannot be decoded: no image decoder is bound", shown);
        }
    } catch (const std::exception& error) {
        Logger::LogWarning("Sync - The picture {0} cannot be decoded: {1}", shown, std::string(error.what()));
        picture.reset();
    }
    // Stands outside the try block so that a failed decode is delivered as well. Without it the
    // waiters would never be answered, and an asset would keep its download slot.
    deliver(std::move(picture));
}

// The external picture's answer, on the pool.
Task<> ReceiveExternal(Task<platform::http::HttpResult> sending, std::string shown, Delivery deliver) {
    // The coroutine's parameters are values, not references, because it goes on after
    // StartExternal has returned.
    std::string problem;
    Bytes bytes;
    try {
        const platform::http::HttpResult result = co_await sending;
        // An exchange that did not complete has no usable response, so this is tested before the
        // status is read.
        if (result.outcome != platform::http::HttpOutcome::Completed || !result.response) {
            problem = result.error.empty() ? "no answer" : result.error;
        } else if (result.response->status < 200 || result.response->status > 299) {
            // Anything outside 200 to 299 is a failure, so a 304 or a 404 gives no picture.
            problem = "status " + std::to_string(result.response->status);
        } else {
            const std::string& body = result.response->body;
            // An empty body still gives a vector, not a null pointer, so it goes on to the decoder
            // instead of being reported as a failed download.
            bytes = std::make_shared<const std::vector<std::uint8_t>>(body.begin(), body.end());
        }
    } catch (const std::exception& error) {
        problem = error.what();
    }
    // Bytes are set only by a completed answer with a good status, so null stands for each of the
    // failures above.
    if (!bytes) {
        Logger::LogWarning("Sync - The picture {0} cannot be downloaded: {1}", shown, problem);
        deliver(nullptr);
        co_return;
    }
    DecodeAndDeliver(bytes, shown, deliver);
}

void CallBack(const SyncManager::Callback& callback, const std::optional<std::string>& sprite) {
    if (!callback) return;
    // An exception from one waiter is logged and kept here, so that the loop in Finish still
    // reaches the others.
    try {
        callback(sprite);
    } catch (const std::exception& error) {
        Logger::LogException(error, "Sync - A picture's waiter failed");
    }
}

}  // namespace

// The toolkit's image source while the manager is the instance.
class SyncManager::Source final : public toolkit::extensions::ImageSource {
public:
    explicit Source(SyncManager& manager) : manager_(manager) {}

    void GetSprite(const std::string& path, int priority, Answer answer) override {
        // The toolkit may hold this source longer than the manager lives. A request made after
        // that is answered with nothing, so the caller is not left waiting.
        if (SyncManager* manager = manager_.Get()) {
            manager->GetSprite(path, priority, std::move(answer));
        } else if (answer) {
            answer(std::nullopt);
        }
    }
    void GetExternalImage(const std::string& path, Answer answer) override {
        if (SyncManager* manager = manager_.Get()) {
            manager->GetExternalImage(path, std::move(answer));
        } else if (answer) {
            answer(std::nullopt);
        }
    }

private:
    ::engine::Handle<SyncManager> manager_;
};

SyncManager::SyncManager(Settings settings) : settings_(std::move(settings)) {}

SyncManager::~SyncManager() = default;

void SyncManager::Initiated() {
    // A folder given in the settings is kept; only an empty one is replaced by "assets" under the
    // device's cache folder.
    if (settings_.saveFolder.empty()) {
        settings_.saveFolder = (::engine::DeviceInfo::Current()->CacheFolder() / "assets").string();
    }
    // Kept as a member so that OnDestroyed can tell whether the bound source is still this one.
    source_ = std::make_shared<Source>(*this);
    toolkit::extensions::ImageSourceBinding::Bind(source_);
}

void SyncManager::OnDestroyed() {
    // Unless another source has been bound since.
    if (source_ != nullptr && toolkit::extensions::ImageSourceBinding::Get() == source_) {
        toolkit::extensions::ImageSourceBinding::Bind(nullptr);
    }
    source_.reset();
    // Ends the pending exchanges; their answers find the manager gone.
    http_.reset();
    SceneSingleton::OnDestroyed();
}

// The prefixes keep assets and external pictures apart in the one sprite registry: "a.png" becomes
// "asset:a.png" here.
std::string SyncManager::AssetSpriteName(const std::string& path) { return "asset:" + path; }

std::string SyncManager::ExternalSpriteName(const std::string& address) { return "external:" + address; }

std::optional<std::string> SyncManager::Registered(const std::string& name) const {
    // A sprite that is already registered is answered at once, without a download or an entry in
    // the maps.
    if (::engine::SpriteRegistry::Of(GetEngine()).Find(name) == nullptr) return std::nullopt;
    return name;
}

void SyncManager::GetSprite(const std::string& path, int priority, Callback callback) {
    if (path.empty()) return CallBack(callback, std::nullopt);
    if (const std::optional<std::string> sprite = Registered(AssetSpriteName(path))) return CallBack(callback, sprite);
    // Adds an entry only for a path that is not being fetched yet; a later request finds the
    // existing one and joins its waiters.
    const auto [entry, added] = assets_.try_emplace(path);
    Download& download = entry->second;
    download.waiters.push_back(std::move(callback));
    if (added) {
        download.priority = priority;
        download.order = asked_++;
        // The queue is sorted by priority, then by order of asking, so a smaller number goes first
        // and equal ones keep their turn.
        queue_.emplace(download.priority, download.order, path);
    } else if (!download.started && priority < download.priority) {
        // The key is part of the sorting and cannot be changed in place. It has to be removed with
        // the old priority before that is overwritten. A path asked for with 5 as order 0 and then
        // with 1 moves from (5, 0) to (1, 0) and keeps its turn.
        queue_.erase(QueueKey(download.priority, download.order, path));
        download.priority = priority;
        queue_.emplace(download.priority, download.order, path);
    }
    StartQueued();
}

void SyncManager::StartQueued() {
    while (running_ < MAX_CONCURRENT_DOWNLOADS && !queue_.empty()) {
        // Copied, because the erase below destroys the element that holds the path.
        const std::string path = std::get<2>(*queue_.begin());
        queue_.erase(queue_.begin());
        // A queued path has its entry in the map until Finish, so at() finds it. The mark keeps a
        // more urgent request from queueing the path a second time.
        assets_.at(path).started = true;
        // Counted before the download starts, so the slot is already taken if the answer comes
        // inside the call.
        ++running_;
        StartDownload(path);
    }
}

void SyncManager::StartDownload(const std::string& path) {
    const ::engine::Handle<SyncManager> self(*this);
    client_data::assets::AssetRequests::RequestGetAsset(
        settings_.saveFolder, path, false,
        [self, path](const client_data::assets::RequestStatus& status, client_data::assets::AssetDataContainer file) {
            SyncManager* manager = self.Get();
            if (manager == nullptr) return;
            if (!status.IsSuccess() || file.Data == nullptr) {
                Logger::LogWarning("Sync - The asset {0} cannot be downloaded: status {1}", path,
                                   static_cast<int>(status.Code()));
                // The failure takes the same way out as a decoded picture, which frees the slot
                // and answers the waiters.
                manager->AssetDecoded(path, nullptr);
                return;
            }
            manager->DecodeLater(std::move(file.Data), "asset " + path, &SyncManager::AssetDecoded, path);
        });
}

void SyncManager::GetExternalImage(const std::string& path, Callback callback) {
    if (path.empty()) return CallBack(callback, std::nullopt);
    if (const std::optional<std::string> sprite = Registered(ExternalSpriteName(path))) {
        return CallBack(callback, sprite);
    }
    if (!IsAllowedAddress(path)) {
        // The insert succeeds only for an address not refused before, so repeated requests are
        // each answered with nothing but logged once.
        if (refused_.insert(path).second) {
            Logger::LogWarning("Sync - Refusing the picture at {0}: only https, or http to a loopback host",
                               Shown(path));
        }
        return CallBack(callback, std::nullopt);
    }
    const auto [entry, added] = externals_.try_emplace(path);
    entry->second.waiters.push_back(std::move(callback));
    // Only the first request for an address starts an exchange; the others wait for its result.
    if (added) StartExternal(path);
}

void SyncManager::StartExternal(const std::string& address) {
    // Made with the first external picture and then kept, so that its limit on exchanges covers
    // all of them together. These do not count in running_.
    if (http_ == nullptr) {
        platform::http::HttpClientSettings settings;
        settings.totalTimeout = EXTERNAL_IMAGE_TIMEOUT;
        settings.maxExchangesInFlight = MAX_CONCURRENT_DOWNLOADS;
        http_ = std::make_shared<platform::http::HttpClient>(std::move(settings));
    }
    const ::engine::Handle<SyncManager> self(*this);
    // The queue is fetched here, before the work leaves for the pool, so the pool side needs
    // nothing from the manager.
    Delivery deliver{Loop().SharedQueue(), [self, address](Picture picture) {
                         if (SyncManager* manager = self.Get()) manager->ExternalDecoded(address, std::move(picture));
                     }};
    Task<platform::http::HttpResult> sending = http_->SendAsync(platform::http::HttpRequest{.url = address});
    (void)ReceiveExternal(std::move(sending), Shown(address), std::move(deliver));
}

// The member function and the key travel with the job and name the step that takes the picture on
// the main thread.
void SyncManager::DecodeLater(Bytes bytes, std::string shown,
                              void (SyncManager::*done)(const std::string&, Picture), std::string key) {
    const ::engine::Handle<SyncManager> self(*this);
    Delivery deliver{Loop().SharedQueue(), [self, done, key](Picture picture) {
                         if (SyncManager* manager = self.Get()) (manager->*done)(key, std::move(picture));
                     }};
    (void)platform::async::Run([bytes = std::move(bytes), shown = std::move(shown), deliver = std::move(deliver)] {
        DecodeAndDeliver(bytes, shown, deliver);
    });
}

void SyncManager::AssetDecoded(const std::string& path, Picture image) {
    // The slot is freed before Finish, which starts the next queued download. The other way round,
    // a full set of downloads would leave the queue waiting although one had just ended.
    --running_;
    Finish(assets_, path, AssetSpriteName(path), std::move(image));
}

void SyncManager::ExternalDecoded(const std::string& address, Picture image) {
    Finish(externals_, address, ExternalSpriteName(address), std::move(image));
}

void SyncManager::Finish(std::map<std::string, Download>& downloads, const std::string& key,
                         const std::string& spriteName, Picture image) {
    const auto entry = downloads.find(key);
    // With no entry there is nobody to answer, and the picture is not registered.
    if (entry == downloads.end()) return;
    // Taken out first: a waiter that asks again starts a new download.
    const std::vector<Callback> waiters = std::move(entry->second.waiters);
    downloads.erase(entry);
    std::optional<std::string> sprite;
    if (image != nullptr) {
        try {
            ::engine::SpriteRegistry::Of(GetEngine()).Add(spriteName, std::move(image));
            // Set only after the registry has taken the picture, so waiters never get the name of
            // a sprite whose registration failed.
            sprite = spriteName;
        } catch (const std::exception& error) {
            Logger::LogWarning("Sync - The picture {0} cannot be registered: {1}", spriteName,
                               std::string(error.what()));
        }
    }
    // The map's address tells the two kinds apart; only assets have a queue to go on with.
    if (&downloads == &assets_) StartQueued();
    // The list is local, so a waiter may ask for more pictures and change the maps while the loop
    // runs. Waiters are answered in the order they asked.
    for (const Callback& waiter : waiters) CallBack(waiter, sprite);
}

}  // namespace game::services::sync
