/*
 * Builds the reflection descriptions that tie the members of Dev2 and its nested records to their
 * serialized keys. Each Desc makes its description on the first call and returns the same object
 * from then on. The order of the Member calls is the order of the keys, and the list members name
 * their element type so that the nested records can be reached from the outer ones.
 */
#include "common/settings/dev2.h"

namespace common::settings {

using reflection::ClassBuilder;
using reflection::ClassDesc;
using reflection::ListOf;

namespace {
// Shared by every member below, so that none is written while it holds its default.
constexpr reflection::MemberOptions kNoDefaults{.emit_default = false};
}

const ClassDesc& Dev2::Desc() {
    // Allocated and never deleted, so references handed out stay valid while other statics are
    // destroyed at exit.
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<Dev2>("Dev2")
                                      .DataContract()
                                      .Member<&Dev2::parent>("parent", PARENT, kNoDefaults)
                                      .Member<&Dev2::child>("child", CHILD, kNoDefaults)
                                      .Build());
    return desc;
}

// The quoted name and the key are separate and can differ: member "nodePorts" travels as
// "nodeports", and "ingress" as "Ingress".
const ClassDesc& Dev2::Cluster::Desc() {
    static const ClassDesc& desc = *new ClassDesc(
        ClassBuilder<Cluster>("Cluster")
            .DataContract()
            .Member<&Cluster::internal_port>("internal_port", INTERNAL_PORT, kNoDefaults)
            .Member<&Cluster::external_port>("external_port", EXTERNAL_PORT, kNoDefaults)
            .Member<&Cluster::internal_scheme>("internal_scheme", INTERNAL_SCHEME, kNoDefaults)
            .Member<&Cluster::external_scheme>("external_scheme", EXTERNAL_SCHEME, kNoDefaults)
            .Member<&Cluster::ingress>("ingress", INGRESS, kNoDefaults)
            .Member<&Cluster::nodePorts, ListOf<std::shared_ptr<NodePort>>>("nodePorts", NODEPORTS, kNoDefaults)
            .Build());
    return desc;
}

// INGRESS here is NodePort's own constant, "ingress", which hides Cluster's "Ingress". Moving this
// line to the other class would silently change the key.
const ClassDesc& Dev2::Cluster::NodePort::Desc() {
    static const ClassDesc& desc = *new ClassDesc(
        ClassBuilder<NodePort>("NodePort")
            .DataContract()
            .Member<&NodePort::ports, ListOf<std::shared_ptr<Port>>>("ports", PORTS, kNoDefaults)
            .Member<&NodePort::ingress, ListOf<std::shared_ptr<Ingress>>>("ingress", INGRESS, kNoDefaults)
            .Build());
    return desc;
}

// The element type of the "Ports" list; its three keys match the member names exactly.
const ClassDesc& Dev2::Cluster::NodePort::Port::Desc() {
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<Port>("Port")
                                      .DataContract()
                                      .Member<&Port::port>("port", PORT, kNoDefaults)
                                      .Member<&Port::nodeport>("nodeport", NODE_PORT, kNoDefaults)
                                      .Member<&Port::name>("name", NAME, kNoDefaults)
                                      .Build());
    return desc;
}

const ClassDesc& Dev2::Cluster::NodePort::Ingress::Desc() {
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<Ingress>("Ingress")
                                      .DataContract()
                                      .Member<&Ingress::ip>("ip", IP, kNoDefaults)
                                      .Member<&Ingress::hostname>("hostname", HOSTNAME, kNoDefaults)
                                      .Build());
    return desc;
}

}  // namespace common::settings
