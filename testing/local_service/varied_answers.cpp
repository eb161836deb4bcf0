/*
 * Installs one hook per HTTP verb on the service, and each hooked call draws how it is answered.
 * The draw, the counts and the log live in a State shared between the object and its hooks, so the
 * hooks go on working after the object is gone. A call is served through the service's dispatcher,
 * which the hooks hold by reference. EmptyLists then edits the finished text without parsing it
 * into a document.
 */
#include "testing/local_service/varied_answers.h"

#include <functional>
#include <random>

#include "network/core/status/request_status_code.h"
#include "network/routing/frame/call_engine.h"
#include "tools/local_service/calls/dispatcher.h"

namespace test_kit::local_service {

using network::core::status::RequestStatusCode;
using tools::local_service::Answer;
using tools::local_service::calls::Dispatcher;

std::string_view VariationName(AnswerVariation variation) {
    switch (variation) {
        case AnswerVariation::AS_SERVED: return "as served";
        case AnswerVariation::EMPTY_LISTS: return "empty lists";
        case AnswerVariation::MISSING_RECORD: return "missing record";
        case AnswerVariation::FAILED_STATUS: return "failed status";
    }
    return "?";
}

// One pass over the characters. In [{"a":[1,[2]]}] the array after "a" is copied as its opening
// bracket and starts the skipping at 1; the inner array raises it to 2 and back, and the closing
// bracket that brings it to 0 is written, which gives [{"a":[]}].
std::string EmptyLists(std::string_view body) {
    if (body.empty() || (body.front() != '{' && body.front() != '[')) return std::string(body);
    std::string out;
    out.reserve(body.size());
    int arrays = 0;      // arrays open around the current character
    int skipping = 0;    // depth of brackets inside an emptied array; 0: copying
    bool inString = false;
    bool escaped = false;
    for (const char c : body) {
        // Strings are followed even while skipping, so a bracket inside a text isn't counted. The
        // escape flag keeps a quote after a backslash from ending the string.
        if (inString) {
            if (skipping == 0) out += c;
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            if (skipping == 0) out += c;
            continue;
        }
        if (skipping > 0) {
            if (c == '[' || c == '{') ++skipping;
            if (c == ']' || c == '}') --skipping;
            if (skipping == 0) out += ']';
            continue;
        }
        out += c;
        if (c == '[') {
            // The envelope's list of items is the outermost one.
            if (++arrays > 1) skipping = 1;
        } else if (c == ']') {
            --arrays;
        }
    }
    return out;
}

struct VariedAnswers::State {
    std::uint64_t seed;
    Weights weights;
    mutable std::mutex mutex;
    std::map<std::string, std::uint64_t, std::less<>> asked;  // guarded by mutex
    std::map<AnswerVariation, int> counts;                    // guarded by mutex
    std::vector<std::string> answered;                        // guarded by mutex

    // The draw depends on the seed, the call and its count alone, so other calls in between don't
    // change it. The hash and the distribution belong to the standard library, and another library
    // may draw differently for the same seed.
    AnswerVariation Choose(std::string_view method, std::string_view path) {
        std::lock_guard lock(mutex);
        std::string key(method);
        key += ' ';
        key += path;
        const std::uint64_t nth = asked[key]++;
        std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                               static_cast<std::uint32_t>(std::hash<std::string>{}(key)),
                               static_cast<std::uint32_t>(nth)};
        std::mt19937 draw(sequence);
        int roll = std::uniform_int_distribution<int>(0, 99)(draw);
        AnswerVariation chosen = AnswerVariation::AS_SERVED;
        // Walks the weights, taking each one off the roll. With the default weights a roll of 72
        // becomes 17, then 2, which is below the third weight: MISSING_RECORD. Weights that add up
        // to less than 100 leave the rest to AS_SERVED.
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (roll < weights[i]) {
                chosen = static_cast<AnswerVariation>(i);
                break;
            }
            roll -= weights[i];
        }
        ++counts[chosen];
        answered.push_back(key + ": " + std::string(VariationName(chosen)));
        return chosen;
    }
};

VariedAnswers::VariedAnswers(tools::local_service::LocalService& service, std::uint64_t seed, Weights weights)
    : state_(std::make_shared<State>()) {
    state_->seed = seed;
    state_->weights = weights;
    const Dispatcher& dispatcher = service.Dispatcher();
    for (const char* method : {"GET", "POST", "PUT", "DELETE"}) {
        const std::string verb = method;
        service.ReplaceWhere(
            verb,
            [&dispatcher, verb](std::string_view path) {
                // Calls without a route or with another kind of token don't match, so they draw
                // nothing and aren't counted.
                const auto* row = dispatcher.RowOf(verb, path);
                return row != nullptr && row->token == network::routing::TokenKind::Bearer;
            },
            [state = state_, &dispatcher](const tools::local_service::Request& request) {
                // By the call, not its ids: a new account's ids differ from run to run.
                const auto* row = dispatcher.RowOf(request.method, request.Path());
                switch (state->Choose(request.method, row != nullptr ? row->path : request.Path())) {
                    case AnswerVariation::AS_SERVED: break;
                    case AnswerVariation::EMPTY_LISTS: {
                        // The call is really carried out and its changes are kept; only the
                        // answer's text is altered.
                        Answer answer = dispatcher.Dispatch(request);
                        answer.body = EmptyLists(answer.body);
                        return answer;
                    }
                    // This answer and the failure below never reach the dispatcher, so a call that
                    // would change the store changes nothing.
                    case AnswerVariation::MISSING_RECORD: return Dispatcher::Status(RequestStatusCode::NotFound);
                    case AnswerVariation::FAILED_STATUS:
                        return Dispatcher::Status(RequestStatusCode::HttpInternalServerError);
                }
                return dispatcher.Dispatch(request);
            });
    }
}

// A variation not drawn so far has no entry, rather than a 0.
std::map<AnswerVariation, int> VariedAnswers::Counts() const {
    std::lock_guard lock(state_->mutex);
    return state_->counts;
}

std::string VariedAnswers::Tail(std::size_t count) const {
    std::lock_guard lock(state_->mutex);
    const auto& answered = state_->answered;
    std::string text;
    // With 5 answers and a count of 2 it starts at index 3. The comparison keeps the unsigned
    // subtraction from wrapping when fewer are held than asked for.
    for (std::size_t i = answered.size() > count ? answered.size() - count : 0; i < answered.size(); ++i) {
        text += "  " + answered[i] + "\n";
    }
    return text;
}

}  // namespace test_kit::local_service
