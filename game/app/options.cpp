/*
 * Turns the command line into an Options value and works out where the stores live. ParseOptions
 * reads the arguments one by one, then checks the combinations, then passes the service and
 * simulator addresses to CheckServiceAddress. That function also splits an address into the parts
 * from which DataFolder builds a profile folder, so its character rules decide what can become a
 * folder name. Bad input ends in a UsageError whose text is meant for the user. No state is
 * shared: DataFolder gets the environment's values as parameters.
 */
#include "game/app/options.h"

#include <charconv>
#include <functional>
#include <vector>

#include "game/app/session/session_script.h"
#include "platform/net/address.h"
#include "platform/text/case.h"
#include "platform/time/virtual_clock.h"

namespace game::app {
namespace {

// from_chars stops at the first character that is no digit, so the end pointer must reach the end
// of the text: "5s" parses as 5 but stops at the "s" and is refused. Empty text and numbers too
// large for an int come back as an error code, and "0" or "-3" parse but fail the sign check.
int ParseSeconds(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) {
        throw UsageError("--startup-timeout needs a whole number of seconds above zero, not \"" + std::string(text) +
                         "\"");
    }
    return value;
}

// VirtualClock decides what is accepted and returns nothing for a refusal. The range is only
// repeated in the message, so the two have to change together.
double ParseSpeed(std::string_view text) {
    const std::optional<double> speed = platform::time::VirtualClock::ParseSpeed(text);
    if (!speed) throw UsageError("--virtual-speed needs a number from 1 to 86400, not \"" + std::string(text) + "\"");
    return *speed;
}

platform::time::DateTime ParseOrigin(std::string_view text) {
    const std::optional<platform::time::DateTime> origin = platform::time::VirtualClock::ParseOrigin(text);
    if (!origin) throw UsageError("--virtual-origin needs whole Unix milliseconds, not \"" + std::string(text) + "\"");
    return *origin;
}

}  // namespace

// A repeated option overwrites its earlier value, so the last one counts. Errors inside the loop
// come in argument order and before any error about a combination.
Options ParseOptions(std::span<const std::string_view> arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        // Moves the loop's index onto the value, so an option must call this just once. Whatever
        // follows is taken as the value, even if it looks like an option: "--session --headless"
        // names a script "--headless" and leaves headless off.
        const auto value = [&]() -> std::string {
            if (i + 1 >= arguments.size()) throw UsageError(std::string(option) + " needs a value");
            return std::string(arguments[++i]);
        };
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--service") {
            options.service = value();
        } else if (option == "--push") {
            options.push = value();
        } else if (option == "--simulator") {
            options.simulator = value();
        } else if (option == "--data-dir") {
            options.dataDir = value();
        } else if (option == "--startup-timeout") {
            options.startupTimeoutSeconds = ParseSeconds(value());
        } else if (option == "--screenshot") {
            options.screenshot = value();
        } else if (option == "--keep-running") {
            options.keepRunning = true;
        } else if (option == "--verbose") {
            options.verbose = true;
        } else if (option == "--reset-world") {
            options.resetWorld = true;
        } else if (option == "--new-account") {
            options.newAccount = true;
        } else if (option == "--session") {
            options.session = value();
        } else if (option == "--session-length") {
            // Fetched outside the try block, so a missing value keeps its own "needs a value"
            // message. Only ParseDuration's invalid_argument is turned into a UsageError, with the
            // option's name put in front.
            const std::string length = value();
            try {
                options.sessionLength = session::ParseDuration(length);
            } catch (const std::invalid_argument& e) {
                throw UsageError(std::string("--session-length: ") + e.what());
            }
        } else if (option == "--virtual-speed") {
            options.virtualSpeed = ParseSpeed(value());
        } else if (option == "--virtual-origin") {
            options.virtualOrigin = ParseOrigin(value());
        } else if (option == "--help" || option == "-h") {
            // Parsing goes on after this, so a bad option or combination still throws even when
            // help is asked for.
            options.help = true;
        } else {
            throw UsageError("unknown option \"" + std::string(option) + "\"");
        }
    }
    // The combinations are checked after the loop, which lets the options come in any order:
    // "--push URI --service URL" is as good as the reverse.
    if ((options.push || options.simulator) && !options.service) {
        throw UsageError("--push and --simulator need --service");
    }
    if (options.resetWorld && options.service) {
        throw UsageError("--reset-world begins a new local world; leave out --service");
    }
    if (options.screenshot && options.headless) throw UsageError("--screenshot needs the window; leave out --headless");
    if (options.session && !options.headless) throw UsageError("--session needs --headless");
    // Together with the check before it, this makes a session length require --headless too.
    if (options.sessionLength && !options.session) throw UsageError("--session-length needs --session");
    // The speed has no "not given" state, so its default of 1 stands for that. An explicit
    // "--virtual-speed 1" with an origin is therefore refused as well.
    if (options.virtualOrigin && options.virtualSpeed == 1) throw UsageError("--virtual-origin needs --virtual-speed");
    // Called for its exceptions only. The parts are dropped and the options keep the address as
    // typed, without the "/" that CheckServiceAddress may add.
    if (options.service) CheckServiceAddress(*options.service);
    if (options.simulator) CheckServiceAddress(*options.simulator);
    return options;
}

// The defaults and exit codes are plain text here. A change to DEFAULT_STARTUP_TIMEOUT_SECONDS,
// for one, has to be made in this text by hand.
std::string UsageText() {
    return "usage: kld_client [options]\n"
           "  --headless               run without a window (60 frames per second)\n"
           "  --service URL            the services' cluster address (default: the local service double)\n"
           "  --push URI               the push server's address (with --service)\n"
           "  --simulator URL          the simulator cluster's address (with --service)\n"
           "  --data-dir DIR           the folder of the stores\n"
           "                           (default: $XDG_DATA_HOME/kld-client/<profile>)\n"
           "  --startup-timeout SECONDS  give up start-up after this long (default 120)\n"
           "  --screenshot FILE        window form: save a PNG once start-up has finished, then exit\n"
           "  --keep-running           headless: keep running after start-up until interrupted\n"
           "  --verbose                log from DEBUG up on standard error (default: WARNING and up)\n"
           "  --reset-world            local form: remove the stores and the local service's worlds from the\n"
           "                           data folder first, and begin a new world\n"
           "  --new-account            without a saved sign-in, make a device account (default: the login\n"
           "                           screen)\n"
           "  --session FILE           headless: after start-up, play the session script FILE and end\n"
           "  --session-length TIME    play the script again until TIME has passed (\"8h\", \"30m\")\n"
           "  --virtual-speed X        run the clock X times as fast as the wall clock (default 1)\n"
           "  --virtual-origin MS      the wall-clock instant, in Unix milliseconds, from which the faster\n"
           "                           clock runs (default: the start), as given to a local service apart\n"
           "  --help                   show this text\n"
           "exit codes: 0 ready, 1 bad option or address, 2 services unreachable, 3 sign-in refused,\n"
           "  4 no window, 5 start-up timed out, 6 internal error, 7 the stored local world cannot be read,\n"
           "  8 a session step failed,\n"
           "  128+N ended by signal N\n";
}

ServiceAddress CheckServiceAddress(std::string_view text) {
    const auto bad = [&] { return UsageError("not an http or https address: \"" + std::string(text) + "\""); };
    const std::size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) throw bad();
    ServiceAddress address;
    address.scheme = platform::text::ToLowerInvariant(std::string(text.substr(0, schemeEnd)));
    if (address.scheme != "http" && address.scheme != "https") throw bad();
    const std::string_view rest = text.substr(schemeEnd + 3);
    // The authority ends at the first "/", "?" or "#", or at the end of the text when none of them
    // follows.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Refused before the split at a colon, since in "user:word@host" the first colon belongs to
    // the user part and not to a port.
    if (authority.find('@') != std::string_view::npos) throw bad();
    std::string_view portText;
    // An IPv6 host has colons of its own, so only a colon right after the closing bracket starts a
    // port. "[::1]:9000" gives host "::1" and port text "9000"; "[]" gives an empty host, which is
    // refused below.
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) throw bad();
        address.host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (!after.starts_with(':')) throw bad();
            portText = after.substr(1);
        }
    } else {
        const std::size_t colon = authority.find(':');
        address.host = authority.substr(0, colon);
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    }
    // The host names the profile folder, so it keeps to a host name's characters.
    if (address.host.empty() || address.host.front() == '.' ||
        address.host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:") !=
            std::string::npos) {
        throw bad();
    }
    // The second condition catches a colon with nothing after it: "example.com:" has empty port
    // text, which from_chars then refuses, while "example.com" skips the block and has no port.
    if (!portText.empty() || authority.ends_with(':')) {
        int port = 0;
        const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        if (error != std::errc() || end != portText.data() + portText.size() || port < 1 || port > 65535) throw bad();
        address.port = port;
    }
    if (address.scheme == "http" && !platform::net::IsLoopbackHost(address.host)) {
        throw UsageError("refusing plain http to " + address.host + "; use https or a loopback address");
    }
    address.text = std::string(text);
    if (rest.size() == authority.size()) address.text += '/';
    return address;
}

// An explicit folder is returned untouched, with no profile added and without a look at the
// environment's values.
std::filesystem::path DataFolder(const std::optional<std::filesystem::path>& dataDir,
                                 const std::optional<ServiceAddress>& service, const char* xdgDataHome,
                                 const char* home) {
    if (dataDir) return *dataDir;
    std::filesystem::path base;
    // A variable that is set but empty counts as unset; otherwise the base would be an empty path
    // and the stores would land relative to the working directory.
    if (xdgDataHome != nullptr && *xdgDataHome != '\0') {
        base = xdgDataHome;
    } else if (home != nullptr && *home != '\0') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        throw UsageError("no data folder: set HOME or XDG_DATA_HOME, or give --data-dir");
    }
    std::string profile = "local";
    if (service) {
        // Kept to characters a folder name takes everywhere (an IPv6 host has
        // colons), and one folder per service: an IPv6 host keeps its brackets,
        // so its colons never read as the port's "_".
        profile = platform::text::ToLowerInvariant(service->host);
        for (char& c : profile) {
            if (c == ':' || c == '/' || c == '\\') c = '_';
        }
        // Looks at the host and not at the profile, whose colons are already replaced. "::1" with
        // port 80 becomes "[__1]_80", while the host "::1:80" without a port becomes "[__1_80]".
        if (service->host.find(':') != std::string::npos) profile = "[" + profile + "]";
        // A service host "local" is not the local double.
        std::optional<int> port = service->port;
        if (!port && profile == "local") port = service->scheme == "https" ? 443 : 80;
        if (port) profile += "_" + std::to_string(*port);
    }
    return base / "kld-client" / profile;
}

}  // namespace game::app
