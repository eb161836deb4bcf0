/*
 * Pins the serialized shape of Dev2 and its nested records, and the values a new object starts
 * with. A table of descriptions and expected keys drives the first test; the second reads fresh
 * objects directly.
 */
#include "common/settings/dev2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common::settings {
namespace {

// Also checks that each member is left out at its default; a failure names the member and the walk
// goes on.
std::vector<std::string> Keys(const reflection::ClassDesc& desc) {
    std::vector<std::string> keys;
    for (const auto* m : desc.SerializedMembers()) {
        EXPECT_FALSE(m->emit_default) << m->name;
        keys.push_back(m->key);
    }
    return keys;
}

TEST(Dev2, DescriptionsCarryTheKeysInOrder) {
    using Cluster = Dev2::Cluster;
    using NodePort = Cluster::NodePort;
    struct Case {
        // A reference is enough, because each Desc returns an object that is never destroyed.
        const reflection::ClassDesc& desc;
        std::vector<std::string> keys;
    };
    for (const Case& c : {
             Case{Dev2::Desc(), {"Parent", "Child"}},
             Case{Cluster::Desc(),
                  {"internal_port", "external_port", "internal_scheme", "external_scheme", "Ingress", "nodeports"}},
             Case{NodePort::Desc(), {"Ports", "ingress"}},
             Case{NodePort::Port::Desc(), {"port", "nodeport", "name"}},
             Case{NodePort::Ingress::Desc(), {"ip", "hostname"}},
         }) {
        SCOPED_TRACE(std::string(c.desc.Name()));
        EXPECT_TRUE(c.desc.DataContract());
        EXPECT_TRUE(c.desc.CanCreate());
        // Compares whole vectors, so a missing, extra, renamed or reordered key fails.
        EXPECT_EQ(Keys(c.desc), c.keys);
    }
    EXPECT_TRUE(Cluster::Desc().FindByKey("nodeports")->type->IsList());
    // Compares addresses, not contents: the list must lead to the very description that
    // NodePort::Desc returns.
    EXPECT_EQ(&Cluster::Desc().FindByKey("nodeports")->type->element->record_desc(), &NodePort::Desc());
}

TEST(Dev2, Defaults) {
    const Dev2::Cluster c;
    EXPECT_EQ(c.internal_port, 80);
    EXPECT_EQ(c.external_port, 80);
    // An empty optional would fail here too, since it never equals a value.
    EXPECT_EQ(c.internal_scheme, "http");
    EXPECT_EQ(c.external_scheme, "http");
    EXPECT_FALSE(c.ingress.has_value());
    EXPECT_EQ(c.nodePorts, nullptr);
    const Dev2 d;
    EXPECT_EQ(d.parent, nullptr);
    EXPECT_EQ(d.child, nullptr);
}

}  // namespace
}  // namespace common::settings
