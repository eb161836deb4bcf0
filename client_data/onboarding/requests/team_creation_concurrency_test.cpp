// CONCURRENT: the creation data's first use from several threads at once,
// while the main thread keeps writing it and workers keep reading it.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "client_data/onboarding/requests/registration_requests.h"
#include "client_data/onboarding/requests/team_creation_data.h"

namespace client_data::onboarding::test {
namespace {

// The go flag holds the readers back until all four threads exist, so their first calls of
// randomIndex() and jerseyOrderSeed() overlap with the main thread's first Change, whose first use
// builds the shared data.
TEST(TeamCreationConcurrency, FirstUsesAgreeAndReadsSeeWholeWrites) {
    constexpr int kReaders = 4;
    std::atomic<bool> go{false};
    std::atomic<bool> stop{false};
    // The -1 is no valid index, so a slot left unwritten fails the comparison at the end. A reader
    // writes just its own slot, which is why these vectors need no lock.
    std::vector<std::int32_t> indexes(kReaders, -1);
    std::vector<std::int32_t> seeds(kReaders, -1);
    std::vector<int> torn(kReaders, 0);
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        readers.emplace_back([&, r] {
            while (!go.load()) std::this_thread::yield();
            indexes[r] = TeamCreationData::randomIndex();
            seeds[r] = RegistrationRequests::jerseyOrderSeed();
            while (!stop.load()) {
                // The checks below run on a private copy, so the writer cannot change it between
                // two comparisons.
                const TeamCreationData data = OnboardingManager::TeamCreationData();
                // The writer sets the three colours together, always all alike.
                const bool alike = data.PrimaryColor == data.SecondaryColor && data.SecondaryColor == data.TertiaryColor;
                // Only the defaults (after a reset) may differ.
                const TeamCreationData fresh;
                // Needed because a default combination is not alike: FFFFFF, 141414, FFFFFF after
                // a reset would otherwise count as torn.
                const bool defaults = data.PrimaryColor == fresh.PrimaryColor &&
                                      data.SecondaryColor == fresh.SecondaryColor &&
                                      data.TertiaryColor == fresh.TertiaryColor;
                if (!alike && !defaults) ++torn[r];
            }
        });
    }
    go = true;
    for (int i = 0; i < 2000; ++i) {
        const std::string color(TeamCreationData::SelectableColors[static_cast<std::size_t>(i) % 28]);
        // All three colours go in one Change, under one lock. Three separate calls would let a
        // reader copy one new colour beside two old ones.
        OnboardingManager::Change([&color](TeamCreationData& data) {
            data.SetColor(ColorSelectionMode::PRIMARY, color);
            data.SetColor(ColorSelectionMode::SECONDARY, color);
            data.SetColor(ColorSelectionMode::TERTIARY, color);
        });
        // Resets after the changes at i = 0, 500, 1000 and 1500.
        if (i % 500 == 0) OnboardingManager::Reset();
    }
    stop = true;
    // The joins must come before the vectors are read below.
    for (std::thread& reader : readers) reader.join();
    for (int r = 0; r < kReaders; ++r) {
        EXPECT_EQ(indexes[r], TeamCreationData::randomIndex());
        EXPECT_EQ(seeds[r], RegistrationRequests::jerseyOrderSeed());
        EXPECT_EQ(torn[r], 0);
    }
}

}  // namespace
}  // namespace client_data::onboarding::test
