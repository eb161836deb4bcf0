#pragma once
// A test hook that varies the local service's answers: each signed-in call
// (a bearer-token call the service serves) is answered as served, with its
// lists emptied, as a missing record (NotFound) or as a failure (500), by a
// seeded draw of the call (its route, not its ids) and how many times it was
// asked before, so one seed answers a client that asks in the same order the
// same way. The
// sign-in and token calls are left alone.
//
// Lives as long as the service it was installed on; the hook stays after it
// (a later Replace of the same path still wins).

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "tools/local_service/local_service.h"

namespace test_kit::local_service {

enum class AnswerVariation { AS_SERVED, EMPTY_LISTS, MISSING_RECORD, FAILED_STATUS };

std::string_view VariationName(AnswerVariation variation);

// Every array inside the envelope's content emptied ("[1,[2]]" in an item
// reads "[]"); the envelope's own list of items is kept. Text that does not
// start as JSON is returned as it is.
std::string EmptyLists(std::string_view body);

class VariedAnswers {
public:
    // Percentages of the draws, in the order of AnswerVariation.
    using Weights = std::array<int, 4>;
    static constexpr Weights DEFAULT_WEIGHTS = {55, 15, 15, 15};

    VariedAnswers(tools::local_service::LocalService& service, std::uint64_t seed, Weights weights = DEFAULT_WEIGHTS);

    // How many answers each variation gave so far.
    std::map<AnswerVariation, int> Counts() const;
    // The last `count` answers, one a line: "GET /api/team/getteam: empty lists".
    std::string Tail(std::size_t count) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace test_kit::local_service
