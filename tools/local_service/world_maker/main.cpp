// kld_local_world_maker --out DIR [--seed N] [--help]: writes the local
// service's seed (one envelope file per record class) into DIR.

#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "tools/local_service/calls/generic_rules.h"
#include "tools/local_service/calls/served_calls.h"
#include "tools/local_service/local_service.h"
#include "tools/local_service/world/seed.h"
#include "tools/local_service/world_maker/world_maker.h"

namespace {

constexpr std::string_view kUsage =
    "usage: kld_local_world_maker --out DIR [--seed N]\n"
    "  --out DIR   write the seed's files into DIR (made when missing)\n"
    "  --seed N    the random generator's seed (default: the committed seed's)\n"
    "  --help      show this text\n";

// Returns the exit code 1, so that main can report and leave in one statement. Failures while
// making the seed give 2 instead.
int Usage(std::string_view problem) {
    std::cerr << "kld_local_world_maker: " << problem << "\n" << kUsage;
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    namespace maker = tools::local_service::world_maker;
    std::optional<std::string> out;
    std::int32_t seed = maker::DEFAULT_SEED;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The value has to follow as its own argument. An --out or --seed that comes last fails
        // this test and ends in the branch for unknown options.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            // Refuses text without digits (end did not move), trailing characters as in "12x", and
            // numbers outside 32 bits, so the cast below keeps the value.
            if (end == argv[i] || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return Usage("bad seed");
            seed = static_cast<std::int32_t>(value);
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            return Usage("unknown option " + std::string(arg));
        }
    }
    // Checked after the loop, so --help works without --out.
    if (!out) return Usage("--out is needed");
    try {
        // Samples, records and classes are all prepared before Write receives the folder, so an
        // exception in those steps leaves DIR untouched.
        const auto samples = tools::local_service::LoadSamples(tools::local_service::DefaultSamplesFolder());
        const auto records = maker::MakeWorld(samples, maker::DefaultNamesFile(), seed);
        // The classes come from the calls the service answers, so no separate list has to be kept
        // here.
        const auto classes = tools::local_service::calls::RecordClasses(tools::local_service::calls::ServedCalls());
        tools::local_service::world::Seed::Write(*out, records, classes);
        std::cout << records.size() << " records written to " << *out << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "kld_local_world_maker: " << error.what() << std::endl;
        return 2;
    }
    return 0;
}
