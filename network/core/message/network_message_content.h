#pragma once
// The base of every message and configuration class, and the small
// interfaces that message classes implement.
//
// How a generated message class plugs in (test_messages.h has full samples):
//   - derives from NetworkMessageContent or a request/response base (and from
//     IPair<First, Second> when it has exactly two members);
//   - one `static constexpr std::string_view X_ID` per member, public members
//     in their default state;
//   - `using NetworkMessageContent::Validate;` so the (out text) and ()
//     forms stay visible beside its override;
//   - SerializeJson: the direct base's SerializeJson first, then its own
//     members through Serializer::WriteMember;
//   - Validate(const AppendError&): every rule runs, then AND with the base;
//     requests also override ValidatePatchOperationSelection (network_request.h);
//   - SerializationIdToFieldName / FieldNameToSerializationId through
//     FieldNameOf / SerializationIdOf below;
//   - Desc(): DataContract(), SelfWriting<common::json::ICustomSerialize>(),
//     Base<...>(), every member with its id as key and emit_default off;
//     GetClassDesc() returns it.
// NetworkMessageContent already implements common::json::ICustomSerialize, so
// a class writes itself exactly when its description says SelfWriting; the
// hand-written bases do not, and the writer then adds the keys of the nearest
// base's description after what SerializeJson wrote (the reader keeps the
// last occurrence). Patch operations find members by their ids through the
// same description.

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/json/serializer.h"
#include "common/reflection/class_desc.h"

namespace network::core::message {

class NetworkMessageContent : public common::reflection::Described,
                              public common::json::ICustomSerialize {
public:
    // Receives each message of a failed rule; an empty function reports nothing.
    using AppendError = std::function<void(std::string_view error)>;

    NetworkMessageContent() = default;

    // Writes this class's members after those of its base (see
    // common::json::ICustomSerialize); the base writes nothing and returns 0.
    std::int32_t SerializeJson(common::json::SerializationContainer& container) const override;

    // Runs every rule, reporting each failure through `appendError` when it is
    // set; true when all pass. Never raises. The base passes.
    virtual bool Validate(const AppendError& appendError) const;
    // The messages of the failed rules joined by "; " (empty when all pass).
    bool Validate(std::string& text) const;
    // The rules decide; nothing is reported.
    bool Validate() const { return Validate(AppendError{}); }

    // A schema text of a class for developers: its properties in the order of
    // its description, one line each ("Single          Energy (energy)"),
    // headed by the declaring class when it changes, nested data-contract
    // classes expanded one level deeper. Empty for null. A class already being
    // expanded on the same path is not expanded again.
    static std::string Formula(const common::reflection::ClassDesc* type, int level = 0);

    // For the generated id look-ups: the property name of one of the class's
    // own members by its serialization id, and the reverse. An unknown argument
    // raises ArgumentError "<arg> is not a valid serialization id for message
    // <class>" / "<arg> is not a valid field name for message <class>".
    static const std::string& FieldNameOf(const common::reflection::ClassDesc& type,
                                          std::string_view id);
    static const std::string& SerializationIdOf(const common::reflection::ClassDesc& type,
                                                std::string_view fieldName);

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// A record with a text identifier.
class IDatabaseItem {
public:
    virtual const std::optional<std::string>& GetIdentifier() const = 0;
    virtual void SetIdentifier(std::optional<std::string> identifier) = 0;

protected:
    ~IDatabaseItem() = default;
};

// The record identifier ("id") over a request or response base: the shared
// part of NetworkDatabaseRequest and NetworkDatabaseResponse, which add their
// descriptions. SerializeJson writes the base's members, then always "id"
// (text or null), and returns that count + 1.
template <std::derived_from<NetworkMessageContent> TBase>
class DatabaseItemOf : public TBase, public IDatabaseItem {
public:
    static constexpr std::string_view IDENTIFIER_ID = "id";

    std::optional<std::string> Identifier;

    std::int32_t SerializeJson(common::json::SerializationContainer& container) const override {
        std::int32_t count = TBase::SerializeJson(container);
        common::json::Serializer::WriteMember(container, count, IDENTIFIER_ID, Identifier);
        return count;
    }

    const std::optional<std::string>& GetIdentifier() const override { return Identifier; }
    void SetIdentifier(std::optional<std::string> identifier) override {
        Identifier = std::move(identifier);
    }
};

// A message class with exactly two members: read and write them in order.
template <class TFirst, class TSecond>
class IPair {
public:
    using First = TFirst;
    using Second = TSecond;

    virtual TFirst GetPairFirst() const = 0;
    virtual TSecond GetPairSecond() const = 0;
    virtual void SetPairFirst(TFirst value) = 0;
    virtual void SetPairSecond(TSecond value) = 0;

protected:
    ~IPair() = default;
};

}  // namespace network::core::message
