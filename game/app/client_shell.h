#pragma once
// The client on the application shell. ClientShell::Start puts the base
// scene's managers on a "Managers" object (event, login, network, scene
// handling, transition, popup and localisation managers, the reference,
// sound and sync managers, the tutorial, push messaging and account-platform
// sign-in managers, then the sign-in and the
// shell itself; the popup manager with its ball and coin headers), registers
// the scenes (the loading screen, the top bar, and placeholders until the
// other screens arrive) and loads LOADER, BOTTOM_BAR and TOP_BAR additively, with LOGIN (the
// transition manager opens only loaded scenes). Once they are there it
// opens LOADER at the bottom of the stack with HOME as
// target and three segments: the preloaded screens' scenes loaded, the
// sign-in, and the preload of their data.
//
// The loading screen runs those segments with its own waiting segment and
// takes the route when they have finished: connection loss or unauthorised
// keeps the loading screen; maintenance or a required new version opens
// LOGIN; no problem and a signed-in user raises the loading-completed event
// and opens HOME; anything else opens LOGIN. The shell reads the outcome in
// the frame the load ended (the loader's finished flag, the server status,
// then the core scene it waits for), or when a sign-out opened LOGIN before
// the load ended; for a signed-in user it raises the joint
// login-and-loading event. A load that ends on LOGIN with the server
// status DEFAULT and no sign-in tried is ready there. Every change of the core scene shows
// "Screen: <scene type>". The outcome is the command's exit code, with its
// status or failure line; not decided within the time-out, start-up fails.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/framework/core/scene_type/scene_type.h"
#include "game/services/network/server_status.h"
#include "engine/loop/routine.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace client_data::pump {
class DataLayerPump;
}

namespace game::app {

class ClientSignIn;
class StatusBoard;

using framework::core::scene_type::SceneType;

// The screens whose scenes the loader loads first and whose data it then
// preloads, in order.
inline constexpr SceneType PRELOADED_SCREENS[] = {SceneType::SOCIAL, SceneType::TEAM, SceneType::HOME,
                                                  SceneType::CLUB, SceneType::SHOP};

// The screens loaded beside the start-up scenes, before the loader opens.
inline constexpr SceneType SHELL_SCENES[] = {SceneType::LOGIN,           SceneType::REGISTRATION,
                                             SceneType::COLOR_SELECTION, SceneType::GENERIC_POPUP,
                                             SceneType::PUSH_NOTIFICATION_PROMPT, SceneType::SETTINGS,
                                             SceneType::RENAME_CLUB};

inline constexpr const char* APP_PACKAGE_IDENTIFIER = "com.kld.client";
inline constexpr const char* SUPPORT_ADDRESS = "support@zbm.example";
inline constexpr const char* ACCOUNT_PLATFORM_GAME_PATH = "https://talvik.example/games/zbm";

struct ShellSettings {
    // Receives the status and failure lines; outlives the shell.
    StatusBoard* board = nullptr;
    // The cluster address, as the failure lines name it.
    std::string clusterAddress;
    std::string clientVersion;
    int timeoutSeconds = 120;
    // The network manager's pump; none: its own.
    client_data::pump::DataLayerPump* pump = nullptr;
    // The asset store's folder of the sync manager; empty: its default.
    std::string assetFolder = {};
    // Builders that replace the placeholder of a scene type.
    std::map<SceneType, engine::Engine::SceneBuilder> scenes;
    // Without a saved sign-in: make a device account, instead of ending on
    // the login screen.
    bool newAccount = false;
    // The app's package in the platform's app store.
    std::string appPackageIdentifier = APP_PACKAGE_IDENTIFIER;
    // The address of the settings screen's support mail.
    std::string supportAddress = SUPPORT_ADDRESS;
    // The account platform's web address of the game.
    std::string accountPlatformGamePath = ACCOUNT_PLATFORM_GAME_PATH;
};

class ClientShell final : public engine::Component {
public:
    // See above; the shell lives on the base scene's "Managers" object.
    static ClientShell& Start(engine::Engine& engine, ShellSettings settings);

    explicit ClientShell(ShellSettings settings, ClientSignIn& signIn)
        : settings_(std::move(settings)), signIn_(signIn) {}

    // The exit code once start-up has been decided; none before.
    const std::optional<int>& Outcome() const noexcept { return outcome_; }

    // The loading screen's tip terms.
    static std::vector<std::string> LoaderTipTerms();

protected:
    void OnStart() override;
    // Notes a maintenance or new-version sign-out until the decision.
    void OnUpdate() override;
    // After the loading screen's frame: whether the load has settled.
    void OnLateUpdate() override;

private:
    engine::Routine Run();
    // The outcome of a load that ended (`loadFinished`) or that a sign-out
    // left; waits for the core scene the route opens.
    engine::Routine Decide(bool loadFinished, SceneType target);
    void Finish(int exitCode, const std::string& failure = {});

    ShellSettings settings_;
    ClientSignIn& signIn_;
    bool loaderOpened_ = false;
    bool decided_ = false;
    std::optional<services::network::ServerStatus> signedOutBy_;
    std::optional<int> outcome_;
};

}  // namespace game::app
