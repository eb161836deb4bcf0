#include "game/app/client_app.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <typeinfo>

#include "client_data/push/client/push_service.h"
#include "client_data/tracker/request_tracker.h"
#include "live_match/push_handlers/push_callbacks.h"
#include "client_data/session/reload/session_reload_steps.h"
#include "common/containers/type_name.h"
#include "common/logging/logger.h"
#include "common/settings/address_settings.h"
#include "common/singleton/binding.h"
#include "game/app/client_shell.h"
#include "game/app/exit_codes.h"
#include "game/app/session/session_runner.h"
#include "game/app/status_board.h"
#include "game/shell/keyboard/entry_panel_keyboard.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/services/sync/image_decoder.h"
#include "network/config/platform/data_expiration_binding.h"
#include "network/routing/services/client_access_token_binding.h"
#include "network/routing/services/config_endpoints_binding.h"
#include "engine/device/alert.h"
#include "engine/device/link_opener.h"
#include "engine/dialogs/engine_alert.h"
#include "engine/preferences/file_preference_store.h"
#include "engine/preferences/file_secure_store.h"
#include "engine/preferences/preference_store.h"
#include "engine/scene/engine.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_link_opener.h"
#include "engine/widgets/headless_draw_backend.h"
#include "platform/errors/errors.h"

namespace game::app {
namespace {

using common::logging::LogLevel;
using common::logging::Logger;

constexpr int kHeadlessFramesPerSecond = 60;
constexpr auto kScreenshotWaitLimit = std::chrono::seconds(5);

bool InTransition() {
    using game::shell::scenes::TransitionManager;
    return !TransitionManager::IsInstanceNull() && TransitionManager::Instance()->IsInTransition();
}

std::atomic<int> stopSignal{0};

// The level from which log lines reach standard error; the output is added
// once per process, so it reads the run's choice here.
std::atomic<LogLevel> errorOutputLevel{LogLevel::WARNING};

void AddErrorOutput(LogLevel level) {
    errorOutputLevel = level;
    static const bool added = [] {
        Logger::AddOutput([](std::string_view text, LogLevel entryLevel) {
            if (entryLevel >= errorOutputLevel.load()) std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
        });
        return true;
    }();
    (void)added;
}

// SDL's own words from "cannot open a window: <SDL's message>".
std::string SdlMessage(std::string_view message) {
    constexpr std::string_view prefix = "cannot open a window: ";
    if (message.starts_with(prefix)) message.remove_prefix(prefix.size());
    return std::string(message);
}

// The sync manager's pictures through the window backend's decoder, one at a
// time: SDL_image keeps its initialisation in unguarded statics.
class SdlImageDecoder final : public services::sync::ImageDecoder {
public:
    std::shared_ptr<::engine::SpriteImage> Decode(std::span<const std::uint8_t> bytes) const override {
        std::lock_guard lock(mutex_);
        return ::engine::sdl::DecodeImage(bytes);
    }

private:
    mutable std::mutex mutex_;
};

// Binds the stores for the run and takes them back at its end.
class BoundStores {
public:
    explicit BoundStores(const std::filesystem::path& folder)
        : preferences_(std::make_shared<engine::FilePreferenceStore>(folder)),
          secure_(std::make_shared<engine::FileSecureStore>(folder)) {
        previousPreferences_ = engine::PreferenceStoreBinding::Bind(preferences_);
        previousSecure_ = engine::SecureStoreBinding::Bind(secure_);
    }
    ~BoundStores() {
        engine::SecureStoreBinding::Bind(previousSecure_);
        engine::PreferenceStoreBinding::Bind(previousPreferences_);
    }
    BoundStores(const BoundStores&) = delete;
    BoundStores& operator=(const BoundStores&) = delete;

    const std::shared_ptr<engine::FilePreferenceStore>& Preferences() const { return preferences_; }

private:
    std::shared_ptr<engine::FilePreferenceStore> preferences_;
    std::shared_ptr<engine::FileSecureStore> secure_;
    std::shared_ptr<engine::PreferenceStore> previousPreferences_;
    std::shared_ptr<engine::SecureStore> previousSecure_;
};

// Binds a device service for the run and takes back what was bound before
// at its end.
template <class Interface>
class RunBinding {
public:
    explicit RunBinding(std::shared_ptr<Interface> value)
        : previous_(common::singleton::Binding<Interface>::Bind(std::move(value))) {}
    ~RunBinding() { common::singleton::Binding<Interface>::Bind(std::move(previous_)); }
    RunBinding(const RunBinding&) = delete;
    RunBinding& operator=(const RunBinding&) = delete;

private:
    std::shared_ptr<Interface> previous_;
};

// The frame loop of one run, to its end; the exit code.
int RunFrames(engine::Engine& engine, engine::FrameBackend& backend,
              engine::sdl::SdlBackend* window, const ClientShell& shell, const ClientSettings& settings,
              std::ostream& out, std::ostream& err) {
    using Clock = std::chrono::steady_clock;
    const Options& options = settings.options;
    // Frames come as often as the clock runs faster, so that each stays a
    // sixtieth of a second of the clock's time while the machine keeps up.
    const auto frame = std::chrono::nanoseconds(std::chrono::seconds(1)) / kHeadlessFramesPerSecond;
    const auto pace = std::chrono::duration_cast<std::chrono::nanoseconds>(frame / options.virtualSpeed);
    auto next = Clock::now();
    bool screenshotDue = false;
    std::optional<Clock::time_point> screenshotLatest;
    std::optional<session::SessionRunner> sessionRunner;
    while (true) {
        const auto frameStart = Clock::now();
        engine.Loop().RunFrame();
        const auto frameTime = Clock::now() - frameStart;
        if (const int signal = stopSignal.load()) return 128 + signal;
        const std::optional<int>& outcome = shell.Outcome();
        if (backend.QuitRequested()) return outcome.value_or(EXIT_READY);
        if (outcome && *outcome == EXIT_READY && !settings.sessionSteps.empty()) {
            if (!sessionRunner) {
                sessionRunner.emplace(engine, settings.sessionSteps, options.sessionLength.value_or(platform::time::TimeSpan()),
                                      out, err);
            }
            if (sessionRunner->AfterFrame(frameTime)) {
                return sessionRunner->Errors() == 0 ? EXIT_READY : EXIT_SESSION_FAILED;
            }
        } else if (outcome) {
            if (window == nullptr && !options.keepRunning) return *outcome;
            if (window != nullptr && options.screenshot) {
                // The first screen's reads hold the loader over it: the picture
                // waits for the transition to end, the frame after it has drawn,
                // and is taken anyway once a few seconds have passed.
                if (!screenshotLatest) screenshotLatest = Clock::now() + kScreenshotWaitLimit;
                const bool settled = !InTransition() || Clock::now() >= *screenshotLatest;
                if (screenshotDue && settled) {
                    try {
                        window->SaveScreenshot(*options.screenshot);
                    } catch (const std::exception& e) {
                        err << "kld_client: cannot save the screenshot: " << e.what() << std::endl;
                        return EXIT_INTERNAL_ERROR;
                    }
                    return *outcome;
                }
                screenshotDue = settled;
            }
        }
        // The window backend paces its own frames.
        if (window == nullptr) {
            next += pace;
            const auto now = Clock::now();
            if (next < now) next = now;
            std::this_thread::sleep_until(next);
        }
    }
}

}  // namespace

ClientSettings MakeClientSettings(const Options& options, const std::optional<LocalAddresses>& local,
                                  const char* xdgDataHome, const char* home) {
    ClientSettings settings;
    settings.options = options;
    std::optional<ServiceAddress> service;
    if (options.service) {
        service = CheckServiceAddress(*options.service);
        settings.clusterAddress = service->text;
        settings.simulatorAddress = options.simulator ? CheckServiceAddress(*options.simulator).text : service->text;
        // Without --push: the push server's usual port on the cluster's host.
        const std::string host =
            service->host.find(':') != std::string::npos ? "[" + service->host + "]" : service->host;
        settings.pushAddress = options.push.value_or("tcp://" + host + ":11060");
    } else if (local) {
        settings.clusterAddress = local->serviceUrl;
        settings.simulatorAddress = local->serviceUrl;
        settings.pushAddress = local->pushUri;
        settings.firstLines.push_back("Local service double listening on " + local->serviceUrl);
    } else {
        throw UsageError("no services: give --service");
    }
    settings.dataFolder = DataFolder(options.dataDir, service, xdgDataHome, home);
    return settings;
}

void ResetLocalData(const std::filesystem::path& folder) {
    std::filesystem::remove(folder / engine::FilePreferenceStore::FILE_NAME);
    std::filesystem::remove(folder / engine::FileSecureStore::FILE_NAME);
    std::filesystem::remove_all(folder / "local-service");
}

void RequestStopBySignal(int signal) noexcept { stopSignal.store(signal); }

std::string InternalErrorLine(const std::exception& error) {
    const auto* own = dynamic_cast<const platform::errors::Error*>(&error);
    const std::string type =
        own != nullptr ? std::string(own->TypeName()) : common::containers::TypeFullName(typeid(error));
    return "Internal error: " + type + ": " + error.what();
}

int RunClient(const ClientSettings& settings, std::ostream& out, std::ostream& err) {
    AddErrorOutput(settings.options.verbose ? LogLevel::DEBUG : LogLevel::WARNING);
    if (!common::settings::AddressSettings::OverrideAllEnvironments(
            {settings.clusterAddress, settings.pushAddress, settings.simulatorAddress})) {
        throw std::logic_error("the addresses were read before the run fixed them");
    }
    // A request's time-out (and start-up's, below) stays wall time on a
    // faster clock: the services answer in wall time however fast it runs.
    if (settings.options.virtualSpeed != 1) {
        client_data::tracker::RequestTracker::SetTimeoutSeconds(
            static_cast<float>(client_data::tracker::RequestTracker::DEFAULT_TIMEOUT_SECONDS *
                               settings.options.virtualSpeed));
    }
    // What the data layer leaves to the application to bind.
    network::routing::BindClientAccessTokenRequester();
    network::routing::BindConfigEndpoints();
    Config::BindDataExpirationSource();

    std::error_code made;
    std::filesystem::create_directories(settings.dataFolder, made);
    if (made) {
        err << "kld_client: cannot make the data folder " << settings.dataFolder.string() << ": " << made.message()
            << std::endl;
        return EXIT_USAGE;
    }
    BoundStores stores(settings.dataFolder);
    const RunBinding<engine::LinkOpener> links(engine::sdl::MakeDesktopLinkOpener());
    const RunBinding<const services::sync::ImageDecoder> decoder(std::make_shared<SdlImageDecoder>());

    std::unique_ptr<engine::sdl::SdlBackend> window;
    std::unique_ptr<engine::HeadlessDrawBackend> headless;
    engine::FrameBackend* backend = nullptr;
    if (settings.options.headless) {
        headless = std::make_unique<engine::HeadlessDrawBackend>();
        backend = headless.get();
    } else {
        try {
            engine::sdl::SdlSettings windowSettings;
            windowSettings.title = "KLD client";
            windowSettings.width = 360;
            windowSettings.height = 640;
            window = std::make_unique<engine::sdl::SdlBackend>(std::move(windowSettings));
        } catch (const engine::sdl::BackendError& e) {
            err << "Cannot open a window: " << SdlMessage(e.what())
                << ". Run with --headless on a machine without a display." << std::endl;
            return EXIT_NO_WINDOW;
        }
        backend = window.get();
    }

    // Pushes bring the caches up to date and raise their events from the first sign-in on.
    live_match::push_handlers::InstallPushCallbacks();
    // The session start's reload steps, before the first sign-in.
    client_data::session::BindSessionSteps();
    int exitCode = EXIT_READY;
    {
        engine::Engine engine(*backend);
        engine::FrameEndSaver saver(engine.Loop(), stores.Preferences());
        StatusBoard& board = StatusBoard::Create(engine.BaseScene(), out, err);
        for (const std::string& line : settings.firstLines) board.AddLine(line);
        board.AddLine("Services: " + settings.clusterAddress);
        board.AddLine("Data folder: " + settings.dataFolder.string());

        ShellSettings shellSettings;
        shellSettings.board = &board;
        shellSettings.clusterAddress = settings.clusterAddress;
        shellSettings.clientVersion = settings.clientVersion;
        // Wall time, as a request's time-out.
        shellSettings.timeoutSeconds = static_cast<int>(
            std::min<double>(settings.options.startupTimeoutSeconds * settings.options.virtualSpeed, 1e9));
        shellSettings.assetFolder = (settings.dataFolder / "assets").string();
        shellSettings.newAccount = settings.options.newAccount;
        ClientShell& shell = ClientShell::Start(engine, std::move(shellSettings));
        // On the managers' object beside the event manager, so screen changes
        // leave an open alert alone.
        const RunBinding<engine::AlertPresenter> alerts(
            shell.Object().AddComponent<engine::EngineAlert>()->Presenter());
        // The desktop's on-screen keyboard: the entry panel, beside the alert.
        const RunBinding<game::shell::keyboard::OnScreenKeyboard> keyboard(
            shell.Object().AddComponent<game::shell::keyboard::EntryPanelKeyboard>()->Keyboard());
        exitCode = RunFrames(engine, *backend, window.get(), shell, settings, out, err);
        client_data::push::PushService::StopClient();
        client_data::push::PushService::WaitForStops();
    }
    try {
        stores.Preferences()->Save();
    } catch (const std::exception& e) {
        Logger::LogError("Client - the preferences cannot be saved: {0}", std::string(e.what()));
    }
    return exitCode;
}

}  // namespace game::app
