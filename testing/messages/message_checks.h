#pragma once
// Checks that every generated message class must pass, one row per class:
// its default and a filled sample written as expected, the sample read back
// to the same text with custom writing on and off, its SerializeJson equal
// byte for byte to what its description gives, its id look-ups with their
// error texts, and its pair. Later message folders build tables of rows with
// Row<T, B>() and run CheckMessageClass on each.

#include <concepts>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/json/serializer.h"
#include "common/reflection/class_desc.h"
#include "network/core/message/network_message_content.h"
#include "platform/time/clock.h"

#include <gtest/gtest.h>

namespace test_kit::messages {

using network::core::message::NetworkMessageContent;

struct MessageRow {
    std::string name;
    std::function<std::shared_ptr<NetworkMessageContent>()> make_default;
    std::function<std::shared_ptr<NetworkMessageContent>()> make_sample;
    std::string default_text;  // Serialize of the default object
    std::string sample_text;   // Serialize of the sample
    // The hand-written writer the generated one starts with (null: a
    // configuration class, which writes only its own members), and the class
    // it belongs to: the levels below it are the generated ones.
    std::function<std::int32_t(const NetworkMessageContent&, common::json::SerializationContainer&)> base_writer;
    const common::reflection::ClassDesc* base_desc = nullptr;
    // The static look-ups; null for a class without them.
    std::function<const std::string&(std::string_view)> id_to_field;
    std::function<const std::string&(std::string_view)> field_to_id;
    // The class that declares the look-ups; null: found by walking up from
    // the row's class past the levels without members of their own.
    const common::reflection::ClassDesc* lookup_desc = nullptr;
    // Checks the pair of a sample; null without one.
    std::function<void(NetworkMessageContent&)> pair;
};

// A shared vector of the given elements, for list and array members.
template <class E>
std::shared_ptr<std::vector<E>> Vec(std::vector<E> elements) {
    return std::make_shared<std::vector<E>>(std::move(elements));
}

// Rows print as their names in test output.
void PrintTo(const MessageRow& row, std::ostream* os);

// What SerializeJson writes (no braces) and its count.
std::pair<std::string, std::int32_t> SelfWritten(const NetworkMessageContent& object,
                                                 common::json::SerializationArguments args);
// SelfWritten's text between braces, custom writing on; `all` asks for
// every member.
std::string Written(const NetworkMessageContent& object, bool all = false);
// What the description says SerializeJson writes: `base_writer`'s part, then
// the serialized members of every level below `base_desc` (without a base
// writer: of the self-writing levels), root first, each when EmitAllFields is
// set, its emit-default flag is set or it is not default.
std::pair<std::string, std::int32_t> DescribedWriting(const NetworkMessageContent& object, const MessageRow& row,
                                                      common::json::SerializationArguments args);

// The texts Validate reports, in order; `result` receives its result.
std::vector<std::string> ValidationTexts(const NetworkMessageContent& object, bool* result = nullptr);

// The generated rules' texts for member `member` declared by class `cls`: an
// absent value, an absent element, a minimum and a range.
std::string NullText(std::string_view cls, std::string_view member);
std::string ElementText(std::string_view cls, std::string_view member);
std::string MinimumText(std::string_view cls, std::string_view member, std::string_view bound);
std::string RangeText(std::string_view cls, std::string_view member, std::string_view low, std::string_view high);

// One validation case: the object it makes reports exactly `texts`, in
// order, and is valid exactly when there are none.
struct RuleCase {
    const char* name;
    std::function<std::shared_ptr<NetworkMessageContent>()> make;
    std::vector<std::string> texts;
};

// A default T changed by `change`, for RuleCase::make.
template <class T>
std::function<std::shared_ptr<NetworkMessageContent>()> Made(std::function<void(T&)> change) {
    return [change] {
        auto object = std::make_shared<T>();
        change(*object);
        return object;
    };
}

// A new T changed by `fill`, for members, elements and samples.
template <class T>
std::shared_ptr<T> New(const std::function<void(T&)>& fill) {
    auto object = std::make_shared<T>();
    fill(*object);
    return object;
}

// Each case's texts and result, and the same result without a sink.
void CheckRuleCases(const std::vector<RuleCase>& cases);

// Every check above, as gtest failures naming the row.
void CheckMessageClass(const MessageRow& row);

// A table of rows as a parameterised test, on a clock that stands still so
// every "ts" is the same text. Use with TEST_P(Fixture, ...) { CheckMessageClass(GetParam()); }.
class MessageRowTest : public ::testing::TestWithParam<MessageRow> {
protected:
    platform::time::ManualClock clock_;
    platform::time::ScopedClockOverride useClock_{clock_};
};

// A row for generated class T (or a hand-written class over a generated one)
// whose writer starts with B::SerializeJson (void: a configuration class).
// `fill` sets the sample's members.
template <class T, class B>
MessageRow Row(std::string name, std::function<void(T&)> fill, std::string default_text, std::string sample_text) {
    MessageRow row;
    row.name = std::move(name);
    row.make_default = [] { return std::make_shared<T>(); };
    row.make_sample = [fill] {
        auto object = std::make_shared<T>();
        fill(*object);
        return object;
    };
    row.default_text = std::move(default_text);
    row.sample_text = std::move(sample_text);
    if constexpr (!std::is_void_v<B>) {
        row.base_writer = [](const NetworkMessageContent& o, common::json::SerializationContainer& c) {
            return static_cast<const T&>(o).B::SerializeJson(c);
        };
        row.base_desc = &B::Desc();
    }
    if constexpr (requires { T::SerializationIdToFieldName(std::string_view()); }) {
        row.id_to_field = [](std::string_view id) -> const std::string& { return T::SerializationIdToFieldName(id); };
        row.field_to_id = [](std::string_view n) -> const std::string& { return T::FieldNameToSerializationId(n); };
    }
    return row;
}

// Adds the pair check: the pair reads (first, second) of the sample and
// writes through to the members. A class with a pair of its own beside one
// it inherits gets both checks, one WithPair each (T the inherited class for
// the inherited pair).
template <class T, class F, class S>
MessageRow WithPair(MessageRow row, F T::*first, S T::*second, F otherFirst, S otherSecond) {
    row.pair = [=, earlier = row.pair](NetworkMessageContent& object) {
        if (earlier)
            earlier(object);
        auto& typed = static_cast<T&>(object);
        auto& pair = static_cast<network::core::message::IPair<F, S>&>(typed);
        EXPECT_TRUE(pair.GetPairFirst() == typed.*first);
        EXPECT_TRUE(pair.GetPairSecond() == typed.*second);
        pair.SetPairFirst(otherFirst);
        pair.SetPairSecond(otherSecond);
        EXPECT_TRUE(typed.*first == otherFirst);
        EXPECT_TRUE(typed.*second == otherSecond);
    };
    return row;
}

// Names the class G that declares the look-ups: a generated class without
// members over a hand-written one, which the walk cannot tell from a
// hand-written level and would pass.
template <class G>
MessageRow WithLookUpsOf(MessageRow row) {
    row.lookup_desc = &G::Desc();
    return row;
}

}  // namespace test_kit::messages
