#pragma once
// How many exchanges of every HttpClient of the process are under way: sent
// and not yet ended (an ended one's completion may still wait for its
// executor). For tests that move virtual time while a loopback service
// answers on its own threads.

#include <cstddef>

namespace platform::http {

std::size_t ExchangesUnderWay() noexcept;

}  // namespace platform::http
