// The market filter under load: setters change it while workers copy it,
// build requests from it and store match counts. Every setter writes both
// ends of a range or a whole skill map at once, so a torn copy would show
// ends from two calls.

#include <gtest/gtest.h>

#include <cstdint>

#include "client_data/transfer/filter/transfer_filter_requests.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/messages/shared.h"
#include "testing/cache/bounded_wait.h"

namespace client_data::transfer {
namespace {

using test_kit::cache::BoundedThreads;

// Each range holds the ends of one call (equal ends) or of a fresh filter.
void ExpectWhole(const FilterDataContainer& filter) {
    EXPECT_TRUE(filter.AgeRange.Min == filter.AgeRange.Max || filter.AgeRange == (VKDRange{15, 50}));
    EXPECT_TRUE(filter.AverageSkillRange.Min == filter.AverageSkillRange.Max ||
                filter.AverageSkillRange == (VKDRange{12, 99}));
    for (const auto& [skill, range] : *filter.Skills) EXPECT_EQ(range.Max, range.Min + 1);
}

TEST(TransferFilterLoadTest, CopiesAndRequestsTakenWhileSettersRunAreWhole) {
    {
        BoundedThreads threads;
        threads.Start([] {
            for (std::int32_t i = 0; i < 400; ++i) {
                TransferFilterRequests::RequestSetAgeRange(i, i);
                TransferFilterRequests::RequestSetAverageSkillRange(i, i);
                TransferFilterRequests::RequestSetSkill(SkillType::PASSING, i, i + 1);
                TransferFilterRequests::RequestSetSort(TransferSorting::AGE);
                TransferFilterRequests::RequestNextPage();
                if (i % 50 == 0) TransferFilterRequests::RequestClearFilters();
            }
        });
        threads.Start([] {
            for (std::int32_t i = 0; i < 400; ++i) TransferFilterRequests::SetTotalAuctions(i);
        });
        threads.Start([] {
            for (int i = 0; i < 20; ++i) network::cache::registry::CacheManager::ClearAllCaches();
        });
        for (int reader = 0; reader < 2; ++reader) {
            threads.Start([] {
                for (int i = 0; i < 400; ++i) {
                    const FilterDataContainer copy = TransferFilterRequests::CurrentFilter();
                    ExpectWhole(copy);
                    const auto request = copy.AsRequest();
                    EXPECT_TRUE(request->AgeRange->Min == request->AgeRange->Max ||
                                (request->AgeRange->Min == 15 && request->AgeRange->Max == 50));
                    TransferFilterRequests::RequestGetFilters([](FilterDataContainer filter) { ExpectWhole(filter); });
                }
            });
        }
    }
    ExpectWhole(TransferFilterRequests::CurrentFilter());
}

}  // namespace
}  // namespace client_data::transfer
