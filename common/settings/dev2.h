/*
 * Nests the records as the data nests: Dev2 holds clusters, a cluster holds node ports, and a node
 * port holds lists of ports and ingress entries. Each record pairs its members with constants for
 * their serialized keys, which the descriptions use. The static Desc serves callers that know the
 * type, while the virtual GetClassDesc gives the same description through a base reference.
 */
#pragma once
// Description of a development cluster (server side): a parent cluster and an
// optional child, each with its ports, schemes, ingress host and node ports.
// Travels as JSON; every member is left out when it holds its default.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/reflection/class_desc.h"

namespace common::settings {

class Dev2 : public reflection::Described {
public:
    class Cluster : public reflection::Described {
    public:
        class NodePort : public reflection::Described {
        public:
            class Port : public reflection::Described {
            public:
                static constexpr std::string_view PORT = "port";
                static constexpr std::string_view NODE_PORT = "nodeport";
                static constexpr std::string_view NAME = "name";

                std::int32_t port = 0;      // required
                std::int32_t nodeport = 0;
                std::optional<std::string> name;

                static const reflection::ClassDesc& Desc();
                // Every nested record needs its own override; without it, an object seen through
                // Described would not report its own members.
                const reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
            };

            class Ingress : public reflection::Described {
            public:
                static constexpr std::string_view IP = "ip";
                static constexpr std::string_view HOSTNAME = "hostname";

                std::optional<std::string> ip;
                std::optional<std::string> hostname;

                static const reflection::ClassDesc& Desc();
                const reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
            };

            // Capitalised, unlike the member it belongs to. Keys are spelled per record, so don't
            // derive one from a member name.
            static constexpr std::string_view PORTS = "Ports";
            static constexpr std::string_view INGRESS = "ingress";

            reflection::List<std::shared_ptr<Port>> ports;
            reflection::List<std::shared_ptr<Ingress>> ingress;

            static const reflection::ClassDesc& Desc();
            const reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
        };

        static constexpr std::string_view INTERNAL_PORT = "internal_port";
        static constexpr std::string_view EXTERNAL_PORT = "external_port";
        static constexpr std::string_view INTERNAL_SCHEME = "internal_scheme";
        static constexpr std::string_view EXTERNAL_SCHEME = "external_scheme";
        // Differs only in case from the "ingress" key inside NodePort; the two name different
        // things, a single string here and a list there.
        static constexpr std::string_view INGRESS = "Ingress";
        static constexpr std::string_view NODEPORTS = "nodeports";

        std::int32_t internal_port = 80;
        std::int32_t external_port = 80;
        // A new cluster starts with "http" here, not with an empty optional; an empty one is a
        // separate state that a reader must handle.
        std::optional<std::string> internal_scheme = "http";
        std::optional<std::string> external_scheme = "http";
        std::optional<std::string> ingress;                  // required
        // Starts null rather than as an empty list, so test it before walking it.
        reflection::List<std::shared_ptr<NodePort>> nodePorts;  // required

        static const reflection::ClassDesc& Desc();
        const reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
    };

    static constexpr std::string_view PARENT = "Parent";
    static constexpr std::string_view CHILD = "Child";

    // A cluster described by this record, not a link back to an owner. Both pointers start null,
    // and a shared_ptr lets a cluster outlive the Dev2 that held it.
    std::shared_ptr<Cluster> parent;  // required
    std::shared_ptr<Cluster> child;

    static const reflection::ClassDesc& Desc();
    const reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace common::settings
