#pragma once
// A local world's samples with some texts replaced: the service's rules read
// their documents once at its start, so a test of another configuration
// value starts a world on a changed copy of the samples.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/local_service/local_service.h"

namespace test_kit::local_service {

struct SampleChange {
    std::string file;  // inside the samples folder, e.g. "config/PlayerConfig.json"
    std::string from;
    std::string to;
};

// The options of a world whose samples are a copy, made in `folder` (which
// must not exist yet), of the default samples with each change applied to
// the first `from` of its file (a test failure when there is none).
inline tools::local_service::Options ChangedSamples(const std::filesystem::path& folder,
                                                    const std::vector<SampleChange>& changes) {
    std::filesystem::copy(tools::local_service::DefaultSamplesFolder(), folder, std::filesystem::copy_options::recursive);
    for (const SampleChange& change : changes) {
        const auto path = folder / change.file;
        std::string text;
        {
            std::ifstream in(path);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        const auto at = text.find(change.from);
        EXPECT_NE(at, std::string::npos) << change.file << " has no " << change.from;
        if (at != std::string::npos) text.replace(at, change.from.size(), change.to);
        std::ofstream(path, std::ios::trunc) << text;
    }
    tools::local_service::Options options;
    options.samples = folder.string();
    return options;
}

}  // namespace test_kit::local_service
