#pragma once
// For rows of the serialization benchmark that other folders add to it.

#include <benchmark/benchmark.h>

#include <cstddef>

namespace network::link::serialization::bench {

// The reference of the rows: a memcpy of `bytes` bytes.
void MemcpyReference(benchmark::State& state, std::size_t bytes);

}  // namespace network::link::serialization::bench
