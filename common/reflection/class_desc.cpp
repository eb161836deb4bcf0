/*
 * Builds class descriptions and answers questions about them. AddMember gathers members into
 * Parts, and the constructor then merges in the already finished base, so lookups scan one flat
 * list instead of climbing the base chain. The secrets query works later, on first use, by walking
 * from class to class through the declared member types, and caches its answer in the description.
 */
#include "common/reflection/class_desc.h"

#include <algorithm>
#include <unordered_set>

#include "platform/errors/errors.h"

namespace common::reflection {

ClassDesc::ClassDesc(Parts&& parts)
    : name_(std::move(parts.name)),
      data_contract_(parts.data_contract),
      self_writer_(parts.self_writer),
      self_writer_type_(parts.self_writer_type),
      base_(parts.base),
      own_(std::move(parts.own)),
      create_(parts.create),
      type_(parts.type) {
    // Only the direct base is consulted, because its own constructor has already merged in
    // everything above it. A writer declared by this class wins over the inherited one, and the
    // function and its interface type are taken together so that they always match.
    if (base_) {
        data_contract_ = data_contract_ || base_->data_contract_;
        if (!self_writer_) {
            self_writer_ = base_->self_writer_;
            self_writer_type_ = base_->self_writer_type_;
        }
    }
    all_.reserve(own_.size() + (base_ ? base_->all_.size() : 0));
    // all_ stores pointers into own_, so own_ must not grow or be replaced after this loop. The
    // entries taken from the base point into the base's own_, which must therefore outlive this
    // object.
    for (auto& m : own_) {
        m.owner = this;
        all_.push_back(&m);
    }
    if (base_) all_.insert(all_.end(), base_->all_.begin(), base_->all_.end());
    for (const MemberDesc* m : all_) {
        if (m->serialized) serialized_.push_back(m);
    }
}

void ClassDesc::AddMember(Parts& parts, std::string_view name, std::string_view key, bool serialized,
                          const MemberOptions& options, const TypeInfo& type, void* (*address)(Described&)) {
    MemberDesc m;
    m.name = name;
    m.key = key;
    // The unsigned cast matters: where char is signed, the bytes of a non-ASCII UTF-8 key would be
    // negative and count as control characters. The 4 extra characters are the comma, two quotes
    // and colon, so "jnum" becomes the 8 characters of ,"jnum":
    if (serialized && std::none_of(key.begin(), key.end(), [](char c) {
            return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
        })) {
        m.written_key.reserve(key.size() + 4);
        m.written_key.append(",\"").append(key).append("\":");
    }
    m.serialized = serialized;
    m.emit_default = options.emit_default;
    m.json_string = options.json_string;
    m.settable = options.settable;
    m.public_setter = options.public_setter;
    m.secret = options.secret;
    m.type = &type;
    m.address = address;
    parts.own.push_back(std::move(m));
}

bool ClassDesc::IsSameOrDerivedFrom(const ClassDesc& other) const {
    for (const ClassDesc* c = this; c; c = c->base_) {
        if (c == &other) return true;
    }
    return false;
}

const MemberDesc* ClassDesc::FindMember(std::string_view name) const {
    // Own members come first in all_, so a member that reuses a base member's name is found before
    // the base's.
    for (const MemberDesc* m : all_) {
        if (m->name == name) return m;
    }
    return nullptr;
}

const MemberDesc* ClassDesc::FindByKey(std::string_view key) const {
    for (const MemberDesc* m : serialized_) {
        if (m->key == key) return m;
    }
    return nullptr;
}

namespace {

// Peels off every element layer, so a list of arrays of a record yields that record's description;
// null when the innermost type is not a record.
const ClassDesc* RecordClassOf(const TypeInfo& type) {
    const TypeInfo* t = &type;
    while (t->element) t = t->element;
    return t->kind == TypeKind::Record ? &t->record_desc() : nullptr;
}

// One walk from `root` with its own visited set; it reads no other class's
// cached answer, so two walks on a cycle never wait for each other.
bool WalkForSecrets(const ClassDesc& root) {
    std::unordered_set<const ClassDesc*> seen;
    std::vector<const ClassDesc*> pending{&root};
    while (!pending.empty()) {
        const ClassDesc* c = pending.back();
        pending.pop_back();
        // A class that holds itself, directly or through others, is queued again; skipping it here
        // is what ends the walk.
        if (!seen.insert(c).second) continue;
        for (const MemberDesc* m : c->Members()) {
            if (m->secret) return true;
            if (const ClassDesc* held = RecordClassOf(*m->type)) pending.push_back(held);
        }
        // Members() already holds the bases' members; the bases' own member
        // classes are reached through them.
    }
    return false;
}

}  // namespace

bool HoldsSecrets(const ClassDesc& type) {
    std::uint8_t known = type.holds_secrets_.load(std::memory_order_acquire);
    if (known == 0) {
        // Threads may both get here and walk, but they store the same value, so no lock is needed.
        known = WalkForSecrets(type) ? 2 : 1;
        type.holds_secrets_.store(known, std::memory_order_release);
    }
    return known == 2;
}

bool HoldsSecrets(const TypeInfo& type) {
    const ClassDesc* held = RecordClassOf(type);
    return held && HoldsSecrets(*held);
}

// Wrapped types are named recursively from the inside out: a list of arrays of a type named X
// gives List<X[]>. An enum without a description falls back to the plain name.
std::string TypeInfo::Name() const {
    switch (kind) {
        case TypeKind::Enum:
            return enum_desc ? std::string(enum_desc().name) : std::string(name);
        case TypeKind::Record:
            return std::string(record_desc().Name());
        case TypeKind::List:
            return "List<" + element->Name() + ">";
        case TypeKind::Array:
        case TypeKind::Bytes:
            return element->Name() + "[]";
        case TypeKind::Optional:
            return "Nullable<" + element->Name() + ">";
        default:
            return std::string(name);
    }
}

namespace detail {

void ThrowRecordCast(const Described& value, const ClassDesc& target) {
    throw platform::errors::CastError("Unable to cast object of type '" + std::string(value.GetClassDesc().Name()) +
                                      "' to type '" + std::string(target.Name()) + "'.");
}

void ThrowIndexOutOfRange() {
    throw platform::errors::IndexOutOfRangeError("Index was outside the bounds of the array.");
}

}  // namespace detail

}  // namespace common::reflection
