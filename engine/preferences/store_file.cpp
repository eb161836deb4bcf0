/*
 * Turns typed values into a small JSON document and back, and moves that document to and from
 * disk. Reading is all or nothing: a wrong version, a count that does not match, a repeated key or
 * an entry whose value does not fit its kind refuses the whole text. LoadStoreFile answers a
 * refusal by renaming the file, logging a warning and returning no values, while SaveStoreFile
 * lets its errors reach the caller.
 */
#include "engine/preferences/store_file.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "common/logging/logger.h"

namespace engine {

namespace {

using common::reflection::Array;
using common::reflection::ClassBuilder;
using common::reflection::ClassDesc;
using common::reflection::Described;

// A file with any other version is refused and set aside, so raising this number alone would make
// stores start empty on existing files.
constexpr std::int32_t kVersion = 1;

// These numbers are written to disk as "t"; changing one would misread files already saved.
enum Kind : std::int32_t { FLOAT = 0, INTEGER = 1, TEXT = 2 };

// One key with its value. Exactly one of the three value members is set, and unset ones are left
// out of the text. Kind starts at -1, which is no kind, so an entry without "t" is refused.
struct StoreEntry : Described {
    std::optional<std::string> Key;
    std::int32_t Kind = -1;
    std::optional<double> Float;
    std::optional<std::int32_t> Integer;
    std::optional<std::string> Text;

    static const ClassDesc& Desc() {
        // Never freed, so it can still be used by a store that saves while the process's statics
        // are being destroyed.
        static const ClassDesc& desc = *new ClassDesc(ClassBuilder<StoreEntry>("StoreEntry")
                                          .DataContract()
                                          .Member<&StoreEntry::Key>("Key", "k")
                                          .Member<&StoreEntry::Kind>("Kind", "t")
                                          .Member<&StoreEntry::Float>("Float", "f", {.emit_default = false})
                                          .Member<&StoreEntry::Integer>("Integer", "i", {.emit_default = false})
                                          .Member<&StoreEntry::Text>("Text", "s", {.emit_default = false})
                                          .Build());
        return desc;
    }
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The defaults stand for missing members: version 0 and count -1 are both refused by the reader,
// and so are null entries.
struct StoreFile : Described {
    std::int32_t Version = 0;
    std::int32_t Count = -1;
    Array<std::shared_ptr<StoreEntry>> Entries;

    static const ClassDesc& Desc() {
        static const ClassDesc& desc = *new ClassDesc(ClassBuilder<StoreFile>("StoreFile")
                                          .DataContract()
                                          .Member<&StoreFile::Version>("Version", "v")
                                          .Member<&StoreFile::Count>("Count", "n")
                                          .Member<&StoreFile::Entries>("Entries", "e")
                                          .Build());
        return desc;
    }
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The entry's value, when it has exactly the one its kind names.
std::optional<PreferenceValue> ValueOf(const StoreEntry& entry, StoreFileKinds kinds) {
    const int present = int(entry.Float.has_value()) + int(entry.Integer.has_value()) + int(entry.Text.has_value());
    // An entry with two values is refused even when one of them fits its kind.
    if (present != 1) return std::nullopt;
    if (kinds == StoreFileKinds::TEXTS_ONLY && entry.Kind != TEXT) return std::nullopt;
    switch (entry.Kind) {
        case FLOAT: {
            if (!entry.Float) return std::nullopt;
            double value = *entry.Float;
            // The largest floats come back a hair beyond the float range from
            // their 15 written digits; what lies further out no store wrote.
            constexpr double largest = std::numeric_limits<float>::max();
            // For example, the largest float, about 3.4028234663852886e38, becomes
            // 3.40282346638529e38 in 15 digits. That is above the limit by some 4 parts in 10^16,
            // well inside the 1e-14 allowed, so it is set to the limit with its sign kept.
            if (std::isfinite(value) && std::abs(value) > largest) {
                if (std::abs(value) > largest * (1 + 1e-14)) return std::nullopt;
                value = std::copysign(largest, value);
            }
            // 15 digits are more than the 9 a float needs, so narrowing restores it exactly: 0.1F
            // is written as 0.100000001490116 and rounds back to 0.1F.
            return PreferenceValue(float(value));
        }
        case INTEGER:
            if (!entry.Integer) return std::nullopt;
            return PreferenceValue(*entry.Integer);
        case TEXT:
            if (!entry.Text) return std::nullopt;
            return PreferenceValue(*entry.Text);
        default:
            return std::nullopt;
    }
}

}  // namespace

std::string WriteStoreFile(const PreferenceValues& values) {
    StoreFile file;
    file.Version = kVersion;
    // Lets the reader notice lost entries in a text that still parses.
    file.Count = std::int32_t(values.All().size());
    // An empty store needs an empty list, not a null one, which the reader would refuse.
    file.Entries = std::make_shared<std::vector<std::shared_ptr<StoreEntry>>>();
    for (const auto& [key, value] : values.All()) {
        auto entry = std::make_shared<StoreEntry>();
        entry->Key = key;
        if (const float* number = std::get_if<float>(&value)) {
            entry->Kind = FLOAT;
            entry->Float = double(*number);
        } else if (const std::int32_t* integer = std::get_if<std::int32_t>(&value)) {
            entry->Kind = INTEGER;
            entry->Integer = *integer;
        } else {
            entry->Kind = TEXT;
            entry->Text = std::get<std::string>(value);
        }
        file.Entries->push_back(std::move(entry));
    }
    return common::json::Serializer::Serialize(file);
}

std::optional<PreferenceValues> ReadStoreFile(std::string_view text, StoreFileKinds kinds) {
    text = Trimmed(text);
    // The size is tested first because front and back need a character. The braces catch most
    // cut-off files before parsing.
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') return std::nullopt;
    std::shared_ptr<StoreFile> file;
    try {
        file = common::json::Deserializer::Deserialize<StoreFile>(text);
    } catch (const std::exception&) {
        // The parser's message is dropped, so nothing it may quote from the file reaches a log.
        return std::nullopt;
    }
    // The sign is tested before the cast, which would turn -1 into a huge size.
    if (!file || file->Version != kVersion || !file->Entries || file->Count < 0 ||
        std::size_t(file->Count) != file->Entries->size()) {
        return std::nullopt;
    }
    PreferenceValues values;
    for (const auto& entry : *file->Entries) {
        // A repeated key refuses the file instead of letting the last value win.
        if (!entry || !entry->Key || values.Has(*entry->Key)) return std::nullopt;
        std::optional<PreferenceValue> value = ValueOf(*entry, kinds);
        if (!value) return std::nullopt;
        values.Set(*entry->Key, std::move(*value));
    }
    return values;
}

PreferenceValues LoadStoreFile(const platform::fs::Path& path, StoreFileKinds kinds, std::string_view what) {
    // No file is the normal first start, so there is no warning.
    if (!platform::fs::Exists(path)) return {};
    std::string problem;
    try {
        const std::vector<std::uint8_t> bytes = platform::fs::ReadFile(path);
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (std::optional<PreferenceValues> values = ReadStoreFile(text, kinds)) return std::move(*values);
        problem = "is not a whole store file";
    } catch (const std::exception& error) {
        problem = std::string("cannot be read (") + error.what() + ")";
    }
    platform::fs::Path aside = path;
    aside += ".corrupt";
    std::string outcome = "set aside as " + aside.string();
    try {
        // A failed rename only changes the warning's wording; the store starts empty either way.
        platform::fs::RenameFile(path, aside);
    } catch (const std::exception& error) {
        outcome = std::string("left in place, since setting it aside failed (") + error.what() + ")";
    }
    // Names the path and the problem but none of the content, since the secure store loads through
    // here too.
    common::logging::Logger::LogWarning(std::string(what) + ": " + path.string() + " " + problem + "; " + outcome +
                                        "; starting empty");
    return {};
}

void SaveStoreFile(const platform::fs::Path& path, const PreferenceValues& values, std::filesystem::perms filePermissions,
                   std::filesystem::perms folderPermissions) {
    // The text is complete before the disk is touched, so a failure to build it leaves the old
    // file alone.
    const std::string text = WriteStoreFile(values);
    if (path.has_parent_path()) platform::fs::CreateDirectories(path.parent_path(), folderPermissions);
    platform::fs::WriteFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                        platform::fs::WriteMode::Replace, filePermissions);
}

}  // namespace engine
