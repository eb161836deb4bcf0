#pragma once
// How many tracked requests run now. Kept apart from the tracker's header,
// which nearly every data-layer file includes, for the few that ask.

#include <cstddef>

namespace client_data::tracker {

std::size_t RunningRequestCount();

}  // namespace client_data::tracker
