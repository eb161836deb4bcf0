#pragma once
// Counts the process's heap allocations, for benchmarks that report or
// forbid allocations. Linking this library replaces the global operator new
// and delete of the executable (every form) with counting ones.

#include <cstdint>

namespace test_kit::allocations {

// Allocations made through operator new since the process started, on any thread.
std::uint64_t AllocationCount() noexcept;

}  // namespace test_kit::allocations
