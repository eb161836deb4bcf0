// kld_local_service [--port N] [--push-port N] [--hold] [--verbose] [--data-dir DIR] [--reset-world] [--world-seed N]
// [--virtual-speed X [--virtual-origin MS]] [--help]: the local service on 127.0.0.1 until interrupted.

#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/errors/errors.h"
#include "platform/time/virtual_clock.h"
#include "tools/local_service/local_service.h"

namespace {

// Turns the command line into service options, starts the local service and its push server, then
// keeps the process alive until a signal arrives. Parsing stops at the first bad argument, and
// checks that involve two options wait until every argument has been read, so options may come in
// any order. A virtual clock, if asked for, is installed before the service is constructed. The
// exit code is 0 for help, 1 for bad usage, 2 for an exception while starting or running, and 128
// plus the signal number after a stop.
volatile std::sig_atomic_t stopSignal = 0;
// Only stores the number, because little else is permitted inside a signal handler; the loop in
// main notices the change and does the actual shutdown.
void OnSignal(int signal) { stopSignal = signal; }

constexpr std::string_view kUsage =
    "usage: kld_local_service [--port N] [--push-port N] [--hold] [--verbose] [--data-dir DIR] [--reset-world] [--world-seed N]\n"
    "                         [--virtual-speed X [--virtual-origin MS]]\n"
    "  --port N        listen on 127.0.0.1:N (default: a free port)\n"
    "  --push-port N   the push server on 127.0.0.1:N (default: a free port)\n"
    "  --hold          read requests and never answer them\n"
    "  --verbose       name every request answered with a failure of the service's making, and each mail\n"
    "                  that would be sent (none leaves the machine), on standard error\n"
    "  --data-dir DIR  keep the worlds in DIR/local-service/ (default: in memory, lost at the end)\n"
    "  --reset-world   with --data-dir: remove DIR/local-service/ first and begin a new world\n"
    "  --world-seed N  draw the bots, packs and spins of new worlds from the seed N (0 to 4294967295,\n"
    "                  default 0), kept with each world: the same seed repeats a run\n"
    "  --virtual-speed X  run the service's clock X times as fast as the wall clock (1 to 86400)\n"
    "  --virtual-origin MS  from this wall-clock instant, in Unix milliseconds (default: the start): a\n"
    "                  client given the same speed and origin keeps the same time\n"
    "  --help          show this text\n";

// Returns the exit code so that callers can report the problem and leave main in one statement.
int Usage(std::string_view problem) {
    std::cerr << "kld_local_service: " << problem << "\n" << kUsage;
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    tools::local_service::Options options;
    options.tick = true;
    // Zero stands for a free port here, while the command line accepts only 1 to 65535.
    options.pushPort = 0;
    double speed = 1;
    std::optional<platform::time::DateTime> origin;
    // An option that takes a value matches only if another argument follows, so a trailing
    // "--port" falls through to the unknown option error.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--hold") {
            options.hold = true;
        } else if (arg == "--verbose") {
            options.log = [](const std::string& line) { std::cerr << line << std::endl; };
        } else if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            // Rejects text without digits (end has not moved), trailing characters as in "80x",
            // and numbers outside the range. An overflowing number is clamped by strtol to a limit
            // of long, which the range test also refuses.
            if (end == argv[i] || *end != '\0' || port < 1 || port > 65535) return Usage("bad port");
            options.port = static_cast<std::uint16_t>(port);
        } else if (arg == "--push-port" && i + 1 < argc) {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0' || port < 1 || port > 65535) return Usage("bad push port");
            options.pushPort = static_cast<std::uint16_t>(port);
        } else if (arg == "--world-seed" && i + 1 < argc) {
            const std::string_view text = argv[++i];
            std::uint32_t seed = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
            // The whole text must be consumed: "12a" stops early, "-1" does not parse as unsigned,
            // and 4294967296 is reported as out of range.
            if (text.empty() || error != std::errc() || end != text.data() + text.size()) return Usage("bad world seed");
            options.worldSeed = seed;
        } else if (arg == "--virtual-speed" && i + 1 < argc) {
            const std::optional<double> parsed = platform::time::VirtualClock::ParseSpeed(argv[++i]);
            if (!parsed) return Usage("bad virtual speed");
            speed = *parsed;
        } else if (arg == "--virtual-origin" && i + 1 < argc) {
            origin = platform::time::VirtualClock::ParseOrigin(argv[++i]);
            if (!origin) return Usage("bad virtual origin");
        } else if (arg == "--data-dir" && i + 1 < argc) {
            options.dataDir = argv[++i];
        } else if (arg == "--reset-world") {
            options.resetWorld = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            return Usage("unknown option " + std::string(arg));
        }
    }
    // Checked after the loop because --data-dir may follow --reset-world.
    if (options.resetWorld && !options.dataDir) return Usage("--reset-world needs --data-dir");
    if (origin && speed == 1) return Usage("--virtual-origin needs --virtual-speed");
    if (speed != 1) {
        try {
            platform::time::VirtualClock::InstallForProcess(speed, origin);
        } catch (const platform::errors::ArgumentOutOfRangeError&) {
            return Usage("--virtual-origin is later than now");
        }
        // The tick period is derived from the speed, and keeps its default when the clock is not
        // virtual.
        options.simulatorTickPeriod = tools::local_service::SimulatorTickPeriod(speed);
    }
    // Handlers go in before the service is constructed, so a signal during start-up is remembered
    // and the loop below ends at once.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        // The options are moved from here and must not be read afterwards. Leaving the try block
        // destroys the service before main returns.
        tools::local_service::LocalService service(std::move(options));
        std::cout << "Local service double listening on " << service.Url() << "\n"
                  << "Local push server listening on " << service.Push()->Uri() << std::endl;
        while (stopSignal == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } catch (const tools::local_service::world::WorldError& error) {
        std::cerr << error.what() << std::endl;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "kld_local_service: " << error.what() << std::endl;
        return 2;
    }
    // Follows the shell convention: SIGINT (2) gives 130 and SIGTERM (15) gives 143.
    return 128 + stopSignal;
}
