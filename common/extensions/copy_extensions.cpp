/*
 * Copies member values between described objects through each member type's own assign function.
 * One routine walks a single description for both objects, the other pairs up the members of two
 * run-time descriptions.
 */
#include "common/extensions/copy_extensions.h"

namespace common::extensions::detail {

using reflection::ClassDesc;
using reflection::Described;
using reflection::MemberDesc;

void CopyPublicMembers(const ClassDesc& desc, const Described& src, Described& copy) {
    for (const MemberDesc* m : desc.Members()) {
        if (!m->settable || !m->public_setter) continue;
        m->type->assign(m->Of(copy).address, m->Of(src).address);
    }
}

void ReflectMembers(const Described& src, Described& copy) {
    const ClassDesc& from = src.GetClassDesc();
    const ClassDesc& to = copy.GetClassDesc();
    for (const MemberDesc* s : from.Members()) {
        for (const MemberDesc* d : to.Members()) {
            // Equal type descriptors are what let one assign function serve both addresses.
            if (d->name != s->name || d->type != s->type || !d->settable) continue;
            d->type->assign(d->Of(copy).address, s->Of(src).address);
        }
    }
}

}  // namespace common::extensions::detail
