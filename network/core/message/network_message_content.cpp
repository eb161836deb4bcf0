/*
 * Supplies the neutral defaults that message classes build on, and the helpers that work from
 * class descriptions. The base writes no members and passes validation, so a derived class can
 * chain to it unconditionally. The text form of Validate runs the virtual form with a collecting
 * callback, Formula walks a description recursively into one string, and the two look-ups scan a
 * class's own members and raise when nothing matches.
 */
#include "network/core/message/network_message_content.h"

#include <algorithm>
#include <vector>

#include "platform/errors/errors.h"

namespace network::core::message {

using common::reflection::ClassBuilder;
using common::reflection::ClassDesc;
using common::reflection::MemberDesc;
using common::reflection::TypeInfo;
using common::reflection::TypeKind;

namespace {

// Shorter type names are padded to this width and longer ones are kept whole. "Single" gets 9
// spaces plus the separator, so the member name starts 16 characters after the indent.
constexpr std::size_t kTypeColumn = 15;

void Indent(std::string& out, int level) {
    out.append(static_cast<std::size_t>(level) * 4, ' ');
}

// `path` holds the classes being expanded, so a class that reaches itself
// (a selection's child selection) ends instead of recursing forever.
void AppendFormula(std::string& out, const ClassDesc& type, int level,
                   std::vector<const ClassDesc*>& path) {
    // Nested calls arrive with level 1 or more and so print no heading, since the member line
    // above them already shows the type name.
    if (level == 0)
        out.append("[").append(type.Name()).append("]\n");
    Indent(out, level);
    out.append("{\n");
    path.push_back(&type);
    // Starts as the class itself, so its own members get no second heading unless members of
    // another owner came before them.
    const ClassDesc* named = &type;
    for (const MemberDesc* m : type.Members()) {
        if (m->owner != named) {
            named = m->owner;
            Indent(out, level + 1);
            out.append("[").append(named->Name()).append("]\n");
        }
        // Arrays are unwrapped down to the innermost element, so an array of arrays of a class is
        // listed and expanded as that class.
        const TypeInfo* element = m->type;
        while (element->IsArray()) element = element->element;
        std::string typeName = element->Name();
        if (typeName.size() < kTypeColumn)
            typeName.resize(kTypeColumn, ' ');
        Indent(out, level + 1);
        out.append(typeName).append(" ").append(m->name).append(" (");
        if (m->serialized) {
            out.append(m->key);
        } else {
            out.append("[DataMember attribute for property \"")
                .append(m->name)
                .append("\" is missing!]");
        }
        out.append(")\n");
        if (element->kind == TypeKind::Record) {
            const ClassDesc& nested = element->record_desc();
            // Only classes on the current path are skipped. Because each call pops its class at
            // the end, two sibling members of the same class are both expanded.
            if (nested.DataContract() &&
                std::find(path.begin(), path.end(), &nested) == path.end()) {
                AppendFormula(out, nested, level + 1, path);
            }
        }
    }
    path.pop_back();
    Indent(out, level);
    out.append("}\n");
}

}  // namespace

// The 0 is the starting count to which derived overrides add their own members.
std::int32_t NetworkMessageContent::SerializeJson(common::json::SerializationContainer&) const {
    return 0;
}

bool NetworkMessageContent::Validate(const AppendError&) const {
    return true;
}

bool NetworkMessageContent::Validate(std::string& text) const {
    std::string collected;
    // A separate flag instead of a test for empty text, so an empty first message still counts: ""
    // followed by "x" gives "; x".
    bool any = false;
    const bool result = Validate([&](std::string_view error) {
        if (any)
            collected.append("; ");
        any = true;
        collected.append(error);
    });
    // Replaces whatever the caller passed in, so the text ends up empty when no rule reported
    // anything.
    text = std::move(collected);
    return result;
}

std::string NetworkMessageContent::Formula(const ClassDesc* type, int level) {
    // Checked before the null test, so a negative level raises even without a class. Indent casts
    // the level to an unsigned size, where a negative value would become huge.
    if (level < 0)
        throw platform::errors::MakeArgumentOutOfRangeError("level");
    std::string out;
    if (!type)
        return out;
    std::vector<const ClassDesc*> path;
    AppendFormula(out, *type, level, path);
    return out;
}

const std::string& NetworkMessageContent::FieldNameOf(const ClassDesc& type, std::string_view id) {
    // Inherited members are not searched, so an id declared by a base raises here. The returned
    // reference points into the description and lives as long as it does.
    for (const MemberDesc& m : type.OwnMembers()) {
        if (m.serialized && m.key == id)
            return m.name;
    }
    throw platform::errors::ArgumentError(std::string(id) +
                                          " is not a valid serialization id for message " +
                                          std::string(type.Name()));
}

const std::string& NetworkMessageContent::SerializationIdOf(const ClassDesc& type,
                                                            std::string_view fieldName) {
    for (const MemberDesc& m : type.OwnMembers()) {
        if (m.serialized && m.name == fieldName)
            return m.key;
    }
    throw platform::errors::ArgumentError(std::string(fieldName) +
                                          " is not a valid field name for message " +
                                          std::string(type.Name()));
}

const ClassDesc& NetworkMessageContent::Desc() {
    // Allocated once and never deleted, so references to it stay valid even while static objects
    // are destroyed at exit.
    static const ClassDesc& desc = *new ClassDesc(
        ClassBuilder<NetworkMessageContent>("NetworkMessageContent").DataContract().Build());
    return desc;
}

}  // namespace network::core::message
