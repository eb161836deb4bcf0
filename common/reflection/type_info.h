#pragma once
// Declared types of described members, and type-erased access to values of them.
//
// Value kinds and their C++ storage (the object model of the records):
//   Text        std::optional<std::string>           (absent and empty differ)
//   Bool, Int8 .. UInt64, Float, Double   the fixed-width C++ types
//   DateTime    platform::time::DateTime
//   Enum        any enumeration (enum class X : std::int32_t by convention);
//               EnumTraits<X> gives its members when it is described
//   Record      std::shared_ptr<R>, R a DescribedClass
//   Array, List std::shared_ptr<std::vector<E>>      (Array<E> / List<E> below)
//   Bytes       Array<std::uint8_t>: an array of bytes, Base64 on the wire; a
//               list of bytes (ListOf<std::uint8_t>) is a List of UInt8 numbers
//   Optional    std::optional<N>, N a number type other than bool: absent or a
//               number (element is N's TypeInfo); absent is its default
//
// Array<E> and List<E> share one storage type, so the declared shape is told
// by tags where it matters: ListOf<D> and ArrayOf<D>, D again a storage type
// or a tag (ListOf<ArrayOf<int>> is a list of int arrays). A bare
// std::shared_ptr<std::vector<E>> declares an array at every level.
//
// TypeOf<D>() gives one TypeInfo per declared type, with a stable address:
// two members have the same declared type exactly when their TypeInfo
// pointers are equal (Array<int> and ArrayOf<int> are one type; ListOf<int>
// is another). A TypeInfo is constant data, safe to read from any thread.
//
// A Slot is a TypeInfo with the address of a value of that type (a member of
// an object, or an element of a list); its operations never allocate except
// where a list or record is created.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/reflection/described.h"
#include "common/reflection/enum_desc.h"
#include "platform/time/date_time.h"

namespace common::reflection {

template <class E>
using Array = std::shared_ptr<std::vector<E>>;
template <class E>
using List = std::shared_ptr<std::vector<E>>;

// Declared-shape tags (see the top of this file).
template <class D>
struct ArrayOf {};
template <class D>
struct ListOf {};

enum class TypeKind : std::uint8_t {
    Text,
    Bool,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    DateTime,
    Bytes,
    Enum,
    Record,
    List,
    Array,
    Optional,
};

struct TypeInfo;

// Operations of a Record type (storage std::shared_ptr<R>).
struct RecordOps {
    Described* (*peek)(const void* slot);  // no reference taken
    std::shared_ptr<Described> (*get)(const void* slot);
    // Stores `value`; null clears. A value that is not an R raises CastError.
    void (*set)(void* slot, std::shared_ptr<Described> value);
};

// Operations of an Enum type.
struct EnumOps {
    std::int64_t (*get)(const void* slot);
    void (*set)(void* slot, std::int64_t value);  // any value, member or not
};

// Operations of a List, Array or Bytes type (storage std::shared_ptr<std::vector<E>>).
// Elements are reached through callbacks, since a std::vector<bool> has no
// addressable elements; use ForEachElement / WithElement below.
struct ListOps {
    std::size_t (*size)(const void* slot);  // 0 when absent
    // In place: the same list (a new one when absent), padded with zero
    // elements (absent for texts, records, lists) or cut at the end to n.
    void (*resize)(void* slot, std::size_t n);
    // A new list of n zero elements that receives the old list's leading
    // elements; the old list object is left as it was.
    void (*renew)(void* slot, std::size_t n);
    // A new list holding src's elements (the same objects); absent when src
    // is. dst and src must share this storage type (a List and an Array of
    // one element type do).
    void (*copy_new)(void* dst, const void* src);
    void (*for_each)(const void* slot, void* ctx, void (*fn)(void* ctx, std::size_t i, const void* element));
    // Element i; IndexOutOfRangeError when i is outside the list (or it is absent).
    void (*read_at)(const void* slot, std::size_t i, void* ctx, void (*fn)(void* ctx, const void* element));
    void (*write_at)(void* slot, std::size_t i, void* ctx, void (*fn)(void* ctx, void* element));
};

// Operations of an Optional type (storage std::optional<N>).
struct OptionalOps {
    bool (*has_value)(const void* slot);
    const void* (*value)(const void* slot);  // the number; only when present
    void* (*emplace)(void* slot);            // made present (zero when it was absent); the number
};

struct TypeInfo {
    TypeKind kind;
    std::string_view name;  // scalar names ("Int32", "String"); see Name()
    const void* storage;    // identity of the C++ storage type
    const TypeInfo* element = nullptr;               // List, Array, Bytes
    const EnumDesc& (*enum_desc)() = nullptr;        // Enum, when described
    const ClassDesc& (*record_desc)() = nullptr;     // Record: the declared class

    // Default test of the writer: absent, or a scalar equal to its zero value
    // (a present text, list or record is never a default; NaN is not one).
    bool (*is_default)(const void* slot);
    void (*assign)(void* dst, const void* src);  // same storage; lists and records by reference
    void (*reset)(void* slot);                   // zero value, or absent

    const RecordOps* record = nullptr;
    const EnumOps* enumeration = nullptr;
    const ListOps* list = nullptr;
    const OptionalOps* optional = nullptr;

    bool IsList() const { return kind == TypeKind::List; }
    bool IsArray() const { return kind == TypeKind::Array || kind == TypeKind::Bytes; }
    bool IsArrayOrList() const { return list != nullptr; }
    // The element type of a list or array; the type itself otherwise.
    const TypeInfo& ElementOrSelf() const { return element ? *element : *this; }
    // Readable name: scalar names, the enumeration or class name, "List<E>", "E[]".
    std::string Name() const;
};

namespace detail {
template <class S>
inline constexpr char kStorageTag = 0;
}

// A value of a declared type at an address.
struct Slot {
    const TypeInfo* type;
    void* address;

    // The value as its storage type S (checked in debug builds).
    template <class S>
    S& As() const {
        assert(type->storage == &detail::kStorageTag<S>);
        return *static_cast<S*>(address);
    }
};

struct ConstSlot {
    const TypeInfo* type;
    const void* address;

    ConstSlot(const TypeInfo* t, const void* a) : type(t), address(a) {}
    ConstSlot(Slot s) : type(s.type), address(s.address) {}

    template <class S>
    const S& As() const {
        assert(type->storage == &detail::kStorageTag<S>);
        return *static_cast<const S*>(address);
    }
};

// f(std::size_t index, ConstSlot element) for each element of a list slot, in order.
template <class F>
void ForEachElement(ConstSlot list, F&& f) {
    struct Ctx {
        F* f;
        const TypeInfo* element;
    } ctx{&f, list.type->element};
    list.type->list->for_each(list.address, &ctx, [](void* c, std::size_t i, const void* e) {
        auto* x = static_cast<Ctx*>(c);
        (*x->f)(i, ConstSlot(x->element, e));
    });
}

// f(ConstSlot element) / f(Slot element) on element i of a list slot; a
// change made through the Slot is stored in the list.
template <class F>
void WithElement(ConstSlot list, std::size_t i, F&& f) {
    struct Ctx {
        F* f;
        const TypeInfo* element;
    } ctx{&f, list.type->element};
    list.type->list->read_at(list.address, i, &ctx, [](void* c, const void* e) {
        auto* x = static_cast<Ctx*>(c);
        (*x->f)(ConstSlot(x->element, e));
    });
}
template <class F>
void WithElement(Slot list, std::size_t i, F&& f) {
    struct Ctx {
        F* f;
        const TypeInfo* element;
    } ctx{&f, list.type->element};
    list.type->list->write_at(list.address, i, &ctx, [](void* c, void* e) {
        auto* x = static_cast<Ctx*>(c);
        (*x->f)(Slot{x->element, e});
    });
}

namespace detail {

[[noreturn]] void ThrowRecordCast(const Described& value, const ClassDesc& target);
[[noreturn]] void ThrowIndexOutOfRange();

template <class T>
struct IsSharedVector : std::false_type {};
template <class E>
struct IsSharedVector<std::shared_ptr<std::vector<E>>> : std::true_type {};

// Canonical declared form: storage vectors become ArrayOf at every level.
template <class D>
struct Canon {
    using Type = D;
};
template <class E>
struct Canon<std::shared_ptr<std::vector<E>>> {
    using Type = ArrayOf<typename Canon<E>::Type>;
};
template <class D>
struct Canon<ArrayOf<D>> {
    using Type = ArrayOf<typename Canon<D>::Type>;
};
template <class D>
struct Canon<ListOf<D>> {
    using Type = ListOf<typename Canon<D>::Type>;
};

template <class D>
struct Storage {
    using Type = D;
};
template <class D>
struct Storage<ArrayOf<D>> {
    using Type = std::shared_ptr<std::vector<typename Storage<D>::Type>>;
};
template <class D>
struct Storage<ListOf<D>> {
    using Type = std::shared_ptr<std::vector<typename Storage<D>::Type>>;
};

template <class S>
struct ValueOps {
    static bool IsDefault(const void* p) {
        const S& v = *static_cast<const S*>(p);
        if constexpr (std::is_enum_v<S>) {
            return static_cast<std::underlying_type_t<S>>(v) == 0;
        } else if constexpr (std::is_arithmetic_v<S>) {
            return v == S{};
        } else if constexpr (std::is_same_v<S, platform::time::DateTime>) {
            return v.Ticks() == 0;
        } else {
            return !v;  // optional text, shared list or record: default only when absent
        }
    }
    static void Assign(void* d, const void* s) { *static_cast<S*>(d) = *static_cast<const S*>(s); }
    static void Reset(void* p) { *static_cast<S*>(p) = S{}; }
};

template <class R>
struct RecordOpsOf {
    using S = std::shared_ptr<R>;
    static Described* Peek(const void* p) { return static_cast<const S*>(p)->get(); }
    static std::shared_ptr<Described> Get(const void* p) { return *static_cast<const S*>(p); }
    static void Set(void* p, std::shared_ptr<Described> value) {
        S& slot = *static_cast<S*>(p);
        if (!value) {
            slot.reset();
            return;
        }
        auto typed = std::dynamic_pointer_cast<R>(value);
        if (!typed) ThrowRecordCast(*value, R::Desc());
        slot = std::move(typed);
    }
    static constexpr RecordOps kOps{&Peek, &Get, &Set};
};

template <class E>
struct EnumOpsOf {
    using U = std::underlying_type_t<E>;
    static std::int64_t Get(const void* p) { return static_cast<std::int64_t>(static_cast<U>(*static_cast<const E*>(p))); }
    static void Set(void* p, std::int64_t v) { *static_cast<E*>(p) = static_cast<E>(static_cast<U>(v)); }
    static constexpr EnumOps kOps{&Get, &Set};
};

template <class E>
struct ListOpsOf {
    using V = std::vector<E>;
    using S = std::shared_ptr<V>;
    static const S& From(const void* p) { return *static_cast<const S*>(p); }
    static S& From(void* p) { return *static_cast<S*>(p); }

    static std::size_t Size(const void* p) { return From(p) ? From(p)->size() : 0; }
    static void Resize(void* p, std::size_t n) {
        S& s = From(p);
        if (!s) s = std::make_shared<V>();
        s->resize(n);
    }
    static void Renew(void* p, std::size_t n) {
        S& s = From(p);
        auto fresh = std::make_shared<V>(n);
        if (s) std::copy_n(s->begin(), std::min(n, s->size()), fresh->begin());
        s = std::move(fresh);
    }
    static void CopyNew(void* d, const void* src) {
        const S& s = From(src);
        From(d) = s ? std::make_shared<V>(*s) : nullptr;
    }
    static void ForEach(const void* p, void* ctx, void (*fn)(void*, std::size_t, const void*)) {
        const S& s = From(p);
        if (!s) return;
        for (std::size_t i = 0; i < s->size(); ++i) {
            if constexpr (std::is_same_v<E, bool>) {
                const bool e = (*s)[i];
                fn(ctx, i, &e);
            } else {
                fn(ctx, i, &(*s)[i]);
            }
        }
    }
    static void ReadAt(const void* p, std::size_t i, void* ctx, void (*fn)(void*, const void*)) {
        const S& s = From(p);
        if (!s || i >= s->size()) ThrowIndexOutOfRange();
        if constexpr (std::is_same_v<E, bool>) {
            const bool e = (*s)[i];
            fn(ctx, &e);
        } else {
            fn(ctx, &(*s)[i]);
        }
    }
    static void WriteAt(void* p, std::size_t i, void* ctx, void (*fn)(void*, void*)) {
        S& s = From(p);
        if (!s || i >= s->size()) ThrowIndexOutOfRange();
        if constexpr (std::is_same_v<E, bool>) {
            bool e = (*s)[i];
            fn(ctx, &e);
            (*s)[i] = e;
        } else {
            fn(ctx, &(*s)[i]);
        }
    }
    static constexpr ListOps kOps{&Size, &Resize, &Renew, &CopyNew, &ForEach, &ReadAt, &WriteAt};
};

template <class D>
struct Make;  // TypeInfo of a canonical declared type D

template <class S>
constexpr TypeInfo Scalar(TypeKind kind, std::string_view name) {
    return TypeInfo{kind, name, &kStorageTag<S>, nullptr, nullptr, nullptr,
                    &ValueOps<S>::IsDefault, &ValueOps<S>::Assign, &ValueOps<S>::Reset};
}

#define KLD_REFLECTION_SCALAR(T, K, N)                                     \
    template <>                                                            \
    struct Make<T> {                                                       \
        static constexpr TypeInfo kInfo = Scalar<T>(TypeKind::K, N);       \
    };
KLD_REFLECTION_SCALAR(std::optional<std::string>, Text, "String")
KLD_REFLECTION_SCALAR(bool, Bool, "Boolean")
KLD_REFLECTION_SCALAR(std::int8_t, Int8, "SByte")
KLD_REFLECTION_SCALAR(std::uint8_t, UInt8, "Byte")
KLD_REFLECTION_SCALAR(std::int16_t, Int16, "Int16")
KLD_REFLECTION_SCALAR(std::uint16_t, UInt16, "UInt16")
KLD_REFLECTION_SCALAR(std::int32_t, Int32, "Int32")
KLD_REFLECTION_SCALAR(std::uint32_t, UInt32, "UInt32")
KLD_REFLECTION_SCALAR(std::int64_t, Int64, "Int64")
KLD_REFLECTION_SCALAR(std::uint64_t, UInt64, "UInt64")
KLD_REFLECTION_SCALAR(float, Float, "Single")
KLD_REFLECTION_SCALAR(double, Double, "Double")
KLD_REFLECTION_SCALAR(platform::time::DateTime, DateTime, "DateTime")
#undef KLD_REFLECTION_SCALAR

template <class E>
    requires std::is_enum_v<E>
struct Make<E> {
    using DescFn = const EnumDesc& (*)();
    static constexpr DescFn DescOf() {
        if constexpr (DescribedEnum<E>) {
            return &EnumTraits<E>::Desc;
        } else {
            return nullptr;
        }
    }
    static constexpr TypeInfo kInfo{TypeKind::Enum, "Enum", &kStorageTag<E>, nullptr, DescOf(), nullptr,
                                    &ValueOps<E>::IsDefault, &ValueOps<E>::Assign, &ValueOps<E>::Reset,
                                    nullptr, &EnumOpsOf<E>::kOps};
};

template <class R>
    requires std::derived_from<R, Described>
struct Make<std::shared_ptr<R>> {
    using S = std::shared_ptr<R>;
    static constexpr TypeInfo kInfo{TypeKind::Record, "Record", &kStorageTag<S>, nullptr, nullptr, &R::Desc,
                                    &ValueOps<S>::IsDefault, &ValueOps<S>::Assign, &ValueOps<S>::Reset,
                                    &RecordOpsOf<R>::kOps};
};

template <class N>
struct OptionalOpsOf {
    using S = std::optional<N>;
    static bool HasValue(const void* p) { return static_cast<const S*>(p)->has_value(); }
    static const void* Value(const void* p) { return &**static_cast<const S*>(p); }
    static void* Emplace(void* p) {
        S& s = *static_cast<S*>(p);
        if (!s) s.emplace();
        return &*s;
    }
    static constexpr OptionalOps kOps{&HasValue, &Value, &Emplace};
};

template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>)
struct Make<std::optional<N>> {
    using S = std::optional<N>;
    static constexpr TypeInfo kInfo{TypeKind::Optional, "Nullable", &kStorageTag<S>, &Make<N>::kInfo, nullptr,
                                    nullptr, &ValueOps<S>::IsDefault, &ValueOps<S>::Assign, &ValueOps<S>::Reset,
                                    nullptr, nullptr, nullptr, &OptionalOpsOf<N>::kOps};
};

template <class D>
constexpr TypeInfo Container(TypeKind kind, std::string_view name) {
    using E = typename Storage<D>::Type;
    using S = std::shared_ptr<std::vector<E>>;
    return TypeInfo{kind, name, &kStorageTag<S>, &Make<D>::kInfo, nullptr, nullptr,
                    &ValueOps<S>::IsDefault, &ValueOps<S>::Assign, &ValueOps<S>::Reset,
                    nullptr, nullptr, &ListOpsOf<E>::kOps};
}

template <class D>
struct Make<ArrayOf<D>> {
    static constexpr TypeInfo kInfo = Container<D>(
        std::is_same_v<D, std::uint8_t> ? TypeKind::Bytes : TypeKind::Array, "Array");
};
template <class D>
struct Make<ListOf<D>> {
    static constexpr TypeInfo kInfo = Container<D>(TypeKind::List, "List");
};

}  // namespace detail

// The C++ storage type of a declared type (tags resolved).
template <class D>
using StorageOf = typename detail::Storage<D>::Type;

// The one TypeInfo of declared type D (a storage type or a shape tag).
template <class D>
const TypeInfo& TypeOf() {
    return detail::Make<typename detail::Canon<D>::Type>::kInfo;
}

}  // namespace common::reflection
