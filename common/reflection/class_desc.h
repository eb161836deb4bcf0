#pragma once
// Description of a class whose objects travel as JSON or are copied member by
// member: the one model that the JSON writer and reader, the copy extensions
// and the patch operations read. Each described class supplies one static,
// immutable ClassDesc (see described.h), built once with ClassBuilder:
//
//   const ClassDesc& PlayerRecord::Desc() {
//       static const ClassDesc& desc = *new ClassDesc(ClassBuilder<PlayerRecord>("PlayerRecord")
//           .DataContract()
//           .SelfWriting<common::json::ICustomSerialize>()   // when it writes itself
//           .Base<RecordBase>()
//           .Member<&PlayerRecord::Name>("Name", "name")
//           .Member<&PlayerRecord::Energy>("Energy", "e", {.emit_default = false})
//           .Member<&PlayerRecord::Tags, ListOf<std::optional<std::string>>>("Tags", "tags")
//           .Property<&PlayerRecord::Selected>("Selected")   // copied, never serialized
//           .Build());
//       return desc;
//   }
//
// Members are fields reached through member pointers; the declared type is
// taken from the field unless a shape tag (ListOf / ArrayOf, type_info.h) says
// more. In a class template the calls need `.template Member<...>`.
// Descriptions are immutable after construction and safe to read from any thread.
// They are never destroyed (made with `new`): work still running on a pool
// thread while the process exits may read one.

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "common/reflection/described.h"
#include "common/reflection/type_info.h"

namespace common::reflection {

// Per-member flags; the defaults are those of a plain public read-write member.
struct MemberOptions {
    bool emit_default = true;   // written even when it holds its type's default
    bool json_string = false;   // a text (or list of texts) holding JSON text
    bool settable = true;       // has a write accessor of any visibility (reader, ReflectInto)
    bool public_setter = true;  // its write accessor is public (ShallowCopy)
    bool secret = false;        // holds a credential: its owner's content is never logged
};

struct MemberDesc {
    std::string name;         // property name ("JerseyNumber")
    std::string key;          // serialization name, the JSON key ("jnum"); empty when not serialized
    // The key as a JSON object writes it after another member (,"jnum":),
    // kept for the writer; empty when the key holds a quote, a backslash or a
    // control character (the writer then escapes it).
    std::string written_key;
    bool serialized = false;  // has a data-member description (a key)
    bool emit_default = true;
    bool json_string = false;
    bool settable = true;
    bool public_setter = true;
    bool secret = false;
    const TypeInfo* type = nullptr;
    const ClassDesc* owner = nullptr;  // the declaring class
    // Address of the member in an object that is an instance of `owner`
    // (or of a class derived from it).
    void* (*address)(Described& object) = nullptr;

    Slot Of(Described& object) const { return Slot{type, address(object)}; }
    // Read-only view; the address function is shared by both forms.
    ConstSlot Of(const Described& object) const {
        return ConstSlot(type, address(const_cast<Described&>(object)));
    }
};

class ClassDesc {
public:
    ClassDesc(const ClassDesc&) = delete;
    ClassDesc& operator=(const ClassDesc&) = delete;

    std::string_view Name() const { return name_; }
    // Marked as a data contract (inherited marks count): written as a nested JSON object.
    bool DataContract() const { return data_contract_; }
    // Writes itself (implements ICustomSerialize, declared or inherited).
    bool SelfWriting() const { return self_writer_ != nullptr; }
    // `object` (an instance of this class) as the interface named in
    // ClassBuilder::SelfWriting<I>, cast without a run-time search; null when
    // the class does not write itself. SelfWriterInterface() names I.
    const void* SelfWriter(const Described& object) const { return self_writer_ ? self_writer_(object) : nullptr; }
    const std::type_info* SelfWriterInterface() const { return self_writer_type_; }
    // Description of the direct base class; null at the root.
    const ClassDesc* Base() const { return base_; }

    // The class's own members in declaration order.
    std::span<const MemberDesc> OwnMembers() const { return own_; }
    // Own members, then those of each base in turn, nearest base first.
    std::span<const MemberDesc* const> Members() const { return all_; }
    // The members of Members() that have a key, in the same order.
    std::span<const MemberDesc* const> SerializedMembers() const { return serialized_; }

    // A new instance in its default state (the parameterless constructor);
    // null for a class that cannot be made (abstract, or no such constructor).
    std::shared_ptr<Described> Create() const { return create_ ? create_() : nullptr; }
    bool CanCreate() const { return create_ != nullptr; }

    bool IsSameOrDerivedFrom(const ClassDesc& other) const;
    // True when `object`'s run-time class is exactly this class.
    bool Describes(const Described& object) const { return typeid(object) == *type_; }

    // First member of Members() with this property name / key (ordinal); null when none.
    const MemberDesc* FindMember(std::string_view name) const;
    const MemberDesc* FindByKey(std::string_view key) const;

private:
    template <class C>
    friend class ClassBuilder;
    friend bool HoldsSecrets(const ClassDesc& type);

    struct Parts {
        std::string name;
        bool data_contract = false;
        const void* (*self_writer)(const Described&) = nullptr;
        const std::type_info* self_writer_type = nullptr;
        const ClassDesc* base = nullptr;
        std::vector<MemberDesc> own;
        std::shared_ptr<Described> (*create)() = nullptr;
        const std::type_info* type = nullptr;
    };
    explicit ClassDesc(Parts&& parts);
    // Appends one member to `parts`; out of line, so that each description
    // costs one call per member rather than the member's construction.
    static void AddMember(Parts& parts, std::string_view name, std::string_view key, bool serialized,
                          const MemberOptions& options, const TypeInfo& type, void* (*address)(Described&));

    std::string name_;
    bool data_contract_;
    const void* (*self_writer_)(const Described&);
    const std::type_info* self_writer_type_;
    const ClassDesc* base_;
    std::vector<MemberDesc> own_;
    std::vector<const MemberDesc*> all_;
    std::vector<const MemberDesc*> serialized_;
    std::shared_ptr<Described> (*create_)();
    const std::type_info* type_;
    // HoldsSecrets' answer once known: 0 not yet, 1 no, 2 yes. Computed on
    // first use, since member classes may still be under construction here.
    mutable std::atomic<std::uint8_t> holds_secrets_{0};
};

// True when a member marked secret is reachable from `type`: its own or a
// base's members, or those of the declared class of a record member or of an
// array or list element (at any depth), followed transitively; each class is
// visited once. The answer is kept in the description after the first call
// (threads racing on that call compute the same); safe from any thread.
bool HoldsSecrets(const ClassDesc& type);
// The same for the class a value of this declared type holds (a record, or
// the element class of a list or array); false for other types.
bool HoldsSecrets(const TypeInfo& type);

namespace detail {

template <class P>
struct MemberPointer;
template <class C, class M>
struct MemberPointer<M C::*> {
    using Member = M;
};

template <class C, auto MP>
void* MemberAddress(Described& object) {
    return std::addressof(static_cast<C&>(object).*MP);
}

template <class C, class I>
const void* AsInterface(const Described& object) {
    return static_cast<const I*>(&static_cast<const C&>(object));
}

template <class C>
std::shared_ptr<Described> CreateInstance() {
    return std::make_shared<C>();
}

}  // namespace detail

// Builds the ClassDesc of C; used once, in C::Desc().
template <class C>
class ClassBuilder {
    static_assert(std::is_base_of_v<Described, C>, "a described class derives from Described");

public:
    explicit ClassBuilder(std::string_view name) {
        parts_.name = name;
        parts_.type = &typeid(C);
        if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
            parts_.create = &detail::CreateInstance<C>;
        }
    }

    ClassBuilder& DataContract() {
        parts_.data_contract = true;
        return *this;
    }
    // C writes itself through interface I (common::json::ICustomSerialize);
    // derived classes inherit this.
    template <class I>
    ClassBuilder& SelfWriting() {
        static_assert(std::is_base_of_v<I, C>, "a self-writing class implements the interface");
        parts_.self_writer = &detail::AsInterface<C, I>;
        parts_.self_writer_type = &typeid(I);
        return *this;
    }
    // B is C's direct described base; its marks and members are inherited.
    template <class B>
    ClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, C> && !std::is_same_v<B, C>, "B must be a base of C");
        static_assert(DescribedClass<B>, "B must be a described class");
        parts_.base = &B::Desc();
        return *this;
    }

    // A serialized member with its JSON key.
    template <auto MP, class D = typename detail::MemberPointer<decltype(MP)>::Member>
    ClassBuilder& Member(std::string_view name, std::string_view key, MemberOptions options = {}) {
        Add<MP, D>(name, key, true, options);
        return *this;
    }
    // A member that takes part in copying but is never serialized.
    template <auto MP, class D = typename detail::MemberPointer<decltype(MP)>::Member>
    ClassBuilder& Property(std::string_view name, MemberOptions options = {}) {
        Add<MP, D>(name, {}, false, options);
        return *this;
    }

    ClassDesc Build() { return ClassDesc(std::move(parts_)); }

private:
    template <auto MP, class D>
    void Add(std::string_view name, std::string_view key, bool serialized, const MemberOptions& options) {
        static_assert(std::is_member_object_pointer_v<decltype(MP)>, "a member is a data member pointer");
        using M = typename detail::MemberPointer<decltype(MP)>::Member;
        static_assert(std::is_same_v<StorageOf<D>, M>, "the declared type does not match the member's type");
        ClassDesc::AddMember(parts_, name, key, serialized, options, TypeOf<D>(), &detail::MemberAddress<C, MP>);
    }

    ClassDesc::Parts parts_;
};

}  // namespace common::reflection
