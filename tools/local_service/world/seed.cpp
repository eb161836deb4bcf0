#include "tools/local_service/world/seed.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "common/json/serializer.h"
#include "common/reflection/type_info.h"
#include "network/core/message/network_message.h"
#include "platform/fs/file_system.h"
#include "tools/local_service/world/json_check.h"
#include "tools/local_service/world/records.h"

namespace tools::local_service::world {
namespace {

namespace fs = std::filesystem;
using common::reflection::ClassDesc;
using common::reflection::ConstSlot;
using common::reflection::Described;
using common::reflection::Slot;
using common::reflection::TypeKind;
using platform::time::DateTime;
using platform::time::TimeSpan;

constexpr std::string_view kFileEnding = ".json";

class SeedError : public std::runtime_error {
public:
    SeedError(const fs::path& file, std::string_view problem)
        : std::runtime_error("Local service seed: " + file.string() + ": " + std::string(problem)) {}
};

struct Relocation {
    std::string_view account;
    TimeSpan shift;
};

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

DateTime Moved(DateTime time, TimeSpan shift) {
    // "Never" and "for ever" mean the same in every world.
    if (time.Ticks() <= DateTime::kMinTicks || time.Ticks() >= DateTime::kMaxTicks) return time;
    const std::int64_t ticks = time.Ticks() + shift.Ticks();
    return DateTime(std::clamp(ticks, DateTime::kMinTicks + 1, DateTime::kMaxTicks - 1), time.Kind());
}

void RelocateObject(Described& object, const Relocation& relocation);

void RelocateSlot(Slot slot, const Relocation& relocation) {
    switch (slot.type->kind) {
        case TypeKind::Text: {
            auto& text = *static_cast<std::optional<std::string>*>(slot.address);
            if (text) ReplaceAll(*text, SEED_ACCOUNT, relocation.account);
            return;
        }
        case TypeKind::DateTime: {
            auto& time = *static_cast<DateTime*>(slot.address);
            time = Moved(time, relocation.shift);
            return;
        }
        case TypeKind::Record:
            if (Described* inner = slot.type->record->peek(slot.address)) RelocateObject(*inner, relocation);
            return;
        case TypeKind::List:
        case TypeKind::Array: {
            const TypeKind element = slot.type->element->kind;
            if (element != TypeKind::Text && element != TypeKind::DateTime && element != TypeKind::Record &&
                element != TypeKind::List && element != TypeKind::Array) {
                return;
            }
            const std::size_t size = slot.type->list->size(slot.address);
            for (std::size_t i = 0; i < size; ++i) {
                common::reflection::WithElement(slot, i, [&](Slot item) { RelocateSlot(item, relocation); });
            }
            return;
        }
        default:
            return;
    }
}

void RelocateObject(Described& object, const Relocation& relocation) {
    // The run-time class: a member may hold a class derived from the declared one.
    for (const common::reflection::MemberDesc* member : object.GetClassDesc().Members()) {
        RelocateSlot(member->Of(object), relocation);
    }
}

std::string ReadText(const fs::path& path) {
    const std::vector<std::uint8_t> bytes = platform::fs::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

DateTime SeedBaseTime() { return DateTime::FromCivil(2027, 1, 1, 12, 0, 0, 0, platform::time::DateTimeKind::Utc); }

void Relocate(Record& record, std::string_view account, TimeSpan shift) {
    RelocateObject(record, Relocation{account, shift});
}

Seed Seed::Load(const fs::path& folder, const WorldStore& store) {
    Seed seed;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return seed;
    const std::string protocol = network::core::message::NetworkMessageBase::LocalVersion().ToString();
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path path = it->path();
        const std::string name = path.filename().string();
        if (!name.ends_with(kFileEnding)) continue;
        const std::string type = name.substr(0, name.size() - kFileEnding.size());
        const MessageClass* messageClass = store.ClassNamed(type);
        if (messageClass == nullptr) throw SeedError(path, "holds no record class of this service");
        std::string text;
        try {
            text = ReadText(path);
        } catch (const std::exception& e) {
            throw SeedError(path, std::string("cannot be read: ") + e.what());
        }
        if (auto problem = JsonProblem(text)) throw SeedError(path, "does not read: " + *problem);
        std::optional<AnyEnvelope> envelope;
        try {
            envelope = messageClass->read(text);
        } catch (const std::exception& e) {
            throw SeedError(path, std::string("does not read: ") + e.what());
        }
        if (!envelope || !envelope->hasContent) throw SeedError(path, "holds no envelope of records");
        if (envelope->version != protocol) {
            throw SeedError(path, "of protocol version " + envelope->version.value_or("(none)") + ", not " + protocol);
        }
        std::vector<RecordPtr>& records = seed.records_[type];
        for (RecordPtr& record : envelope->content) {
            if (!record || !IdOf(*record)) throw SeedError(path, "holds a record without an id");
            std::string errors;
            if (!record->Validate(errors)) throw SeedError(path, "record " + *IdOf(*record) + ": " + errors);
            records.push_back(std::move(record));
        }
        std::sort(records.begin(), records.end(), [](const RecordPtr& a, const RecordPtr& b) { return *IdOf(*a) < *IdOf(*b); });
    }
    if (error) throw SeedError(folder, "cannot be listed: " + error.message());
    return seed;
}

std::span<const RecordPtr> Seed::Of(std::string_view type) const {
    const auto found = records_.find(type);
    if (found == records_.end()) return {};
    return found->second;
}

void Seed::CopyInto(Transaction& world, DateTime created) const {
    const TimeSpan shift = created - SeedBaseTime();
    for (const auto& [type, records] : records_) {
        for (const RecordPtr& record : records) {
            RecordPtr copy = Copy(*record);
            Relocate(*copy, world.Account(), shift);
            world.Put(*copy);
        }
    }
}

void Seed::Write(const fs::path& folder, std::span<const RecordPtr> records,
                 std::span<const MessageClass* const> classes) {
    std::map<std::string, std::vector<RecordPtr>, std::less<>> byClass;
    for (const RecordPtr& record : records) {
        const std::string_view type = record->GetClassDesc().Name();
        if (std::none_of(classes.begin(), classes.end(), [&](const MessageClass* c) { return c->Name() == type; })) {
            throw std::invalid_argument(std::string(type) + " is no record class of the seed");
        }
        if (!IdOf(*record)) throw std::invalid_argument(std::string(type) + " record without an id");
        byClass[std::string(type)].push_back(record);
    }
    fs::create_directories(folder);
    const std::string protocol = network::core::message::NetworkMessageBase::LocalVersion().ToString();
    for (auto& [type, list] : byClass) {
        std::stable_sort(list.begin(), list.end(), [](const RecordPtr& a, const RecordPtr& b) { return *IdOf(*a) < *IdOf(*b); });
        // One record a line, so a change to the seed reads as a change to its records.
        std::string text = "{\"v\":\"" + protocol + "\",\"c\":[\n";
        for (std::size_t i = 0; i < list.size(); ++i) {
            text += common::json::Serializer::Serialize(*list[i]);
            text += i + 1 < list.size() ? ",\n" : "\n";
        }
        text += "]}\n";
        platform::fs::WriteFileAtomic(folder / (type + std::string(kFileEnding)),
                                      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                      platform::fs::WriteMode::Replace);
    }
}

std::int32_t DrawSeed(std::string id, std::string_view account, std::uint32_t worldSeed) {
    if (!account.empty()) {
        for (std::size_t at = id.find(account); at != std::string::npos; at = id.find(account, at + SEED_ACCOUNT.size()))
            id.replace(at, account.size(), SEED_ACCOUNT);
    }
    // 32-bit FNV-1a.
    std::uint32_t hash = 2166136261u;
    const auto add = [&hash](unsigned char byte) { hash = (hash ^ byte) * 16777619u; };
    for (const char c : id) add(static_cast<unsigned char>(c));
    // The default seed hashes the id alone, so worlds stored before they kept a seed draw as they did.
    if (worldSeed != WorldStore::DEFAULT_SEED)
        for (int shift = 0; shift < 32; shift += 8) add(static_cast<unsigned char>(worldSeed >> shift));
    return static_cast<std::int32_t>(hash);
}

std::int32_t DrawSeed(const Transaction& world, std::string id) {
    return DrawSeed(std::move(id), world.Account(), world.Seed());
}

}  // namespace tools::local_service::world
