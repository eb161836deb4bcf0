#pragma once
// Messages and ids that routing tests pass as calls' arguments.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "network/routing/frame/path_text.h"

namespace test_kit::routing {

// A default T, changed by `fill` when one is given.
template <class T>
std::shared_ptr<T> Made(const std::function<void(T&)>& fill = {}) {
    auto m = std::make_shared<T>();
    if (fill) fill(*m);
    return m;
}

// The ids the conformance rows send for their sample ids: each sample as it
// is (the routing tests), or one id for all of them (a signed-in account's,
// against the local service).
class SampleIds {
public:
    static SampleIds AsGiven() { return SampleIds(std::nullopt); }
    static SampleIds AllAs(std::string id) { return SampleIds(std::move(id)); }

    // The id sent for `sample`.
    std::string operator()(std::string_view sample) const { return one_ ? *one_ : std::string(sample); }
    std::optional<std::string> One(std::string_view sample) const { return (*this)(sample); }
    // A list of them.
    std::shared_ptr<std::vector<std::optional<std::string>>> List(std::initializer_list<std::string_view> samples) const {
        auto ids = std::make_shared<std::vector<std::optional<std::string>>>();
        for (std::string_view sample : samples) ids->push_back((*this)(sample));
        return ids;
    }
    // The path's text of one id, or of a list joined by ",".
    std::string Path(std::string_view sample) const { return network::routing::EncodePathElement((*this)(sample)); }
    std::string Path(std::initializer_list<std::string_view> samples) const {
        std::string out;
        for (std::string_view sample : samples) {
            if (!out.empty()) out += ',';
            out += Path(sample);
        }
        return out;
    }

private:
    explicit SampleIds(std::optional<std::string> one) : one_(std::move(one)) {}
    std::optional<std::string> one_;
};

}  // namespace test_kit::routing
