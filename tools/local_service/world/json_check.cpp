#include "tools/local_service/world/json_check.h"

#include <cstddef>

#include <nlohmann/json.hpp>

#include "common/json/json_tokenizer.h"

namespace tools::local_service::world {
namespace {

class Check {
public:
    explicit Check(std::string_view text) : text_(text) {}

    std::optional<std::string> Run() {
        Blank();
        if (Value(0)) {
            Blank();
            if (at_ == text_.size()) return std::nullopt;
            Fail("text after the value");
        }
        return problem_;
    }

private:
    bool Fail(std::string_view what) {
        if (problem_.empty()) problem_ = std::string(what) + " at " + std::to_string(at_);
        return false;
    }
    bool End() const { return at_ >= text_.size(); }
    char Next() const { return text_[at_]; }
    void Blank() {
        while (!End() && (Next() == ' ' || Next() == '\t' || Next() == '\n' || Next() == '\r')) ++at_;
    }
    bool Cut() { return Fail("a cut text"); }

    bool Value(std::size_t depth) {
        if (End()) return Cut();
        switch (Next()) {
            case '{': return Object(depth + 1);
            case '[': return Array(depth + 1);
            case '"': return Text();
            case 't': return Word("true");
            case 'f': return Word("false");
            case 'n': return Word("null");
            default: return Number();
        }
    }

    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return End() || text_.size() - at_ < word.size() ? Cut() : Fail("an unknown word");
        at_ += word.size();
        return true;
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }
    bool Digits() {
        if (End()) return Cut();
        if (!Digit(Next())) return Fail("a malformed number");
        while (!End() && Digit(Next())) ++at_;
        return true;
    }
    bool Number() {
        if (Next() == '-') ++at_;
        if (End()) return Cut();
        if (Next() == '0') {
            ++at_;
        } else if (!Digits()) {
            return false;
        }
        if (!End() && Next() == '.') {
            ++at_;
            if (!Digits()) return false;
        }
        if (!End() && (Next() == 'e' || Next() == 'E')) {
            ++at_;
            if (!End() && (Next() == '+' || Next() == '-')) ++at_;
            if (!Digits()) return false;
        }
        return true;
    }

    static bool Hex(char c) { return Digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
    bool Text() {
        ++at_;
        while (!End()) {
            const char c = Next();
            ++at_;
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character in a text");
            if (c != '\\') continue;
            if (End()) return Cut();
            const char escaped = Next();
            ++at_;
            if (escaped == 'u') {
                for (int i = 0; i < 4; ++i, ++at_) {
                    if (End()) return Cut();
                    if (!Hex(Next())) return Fail("a malformed escape");
                }
            } else if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos) {
                return Fail("a malformed escape");
            }
        }
        return Cut();
    }

    bool Object(std::size_t depth) {
        if (depth > common::json::DeserializationObject::kMaxDepth) return Fail("nesting too deep");
        ++at_;
        Blank();
        if (!End() && Next() == '}') {
            ++at_;
            return true;
        }
        for (;;) {
            Blank();
            if (End()) return Cut();
            if (Next() != '"') return Fail("a key that is no text");
            if (!Text()) return false;
            Blank();
            if (End()) return Cut();
            if (Next() != ':') return Fail("a member without ':'");
            ++at_;
            Blank();
            if (!Value(depth)) return false;
            Blank();
            if (End()) return Cut();
            if (Next() == '}') {
                ++at_;
                return true;
            }
            if (Next() != ',') return Fail("members without ','");
            ++at_;
        }
    }

    bool Array(std::size_t depth) {
        if (depth > common::json::DeserializationObject::kMaxDepth) return Fail("nesting too deep");
        ++at_;
        Blank();
        if (!End() && Next() == ']') {
            ++at_;
            return true;
        }
        for (;;) {
            Blank();
            if (!Value(depth)) return false;
            Blank();
            if (End()) return Cut();
            if (Next() == ']') {
                ++at_;
                return true;
            }
            if (Next() != ',') return Fail("elements without ','");
            ++at_;
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string problem_;
};

}  // namespace

std::optional<std::string> JsonProblem(std::string_view text) { return Check(text).Run(); }

namespace {

std::optional<std::string> UnknownIn(const nlohmann::json& value, const common::reflection::ClassDesc& type,
                                     const std::string& where) {
    if (!value.is_object()) return std::nullopt;
    for (const auto& [key, member] : value.items()) {
        const common::reflection::MemberDesc* found = type.FindByKey(key);
        if (found == nullptr) {
            return (where.empty() ? "" : where + ": ") + std::string(type.Name()) + " has no key " + key;
        }
        const common::reflection::TypeInfo& element = found->type->ElementOrSelf();
        if (element.record_desc == nullptr) continue;
        const std::string inner = where.empty() ? key : where + "." + key;
        if (member.is_array()) {
            for (const nlohmann::json& item : member) {
                if (auto problem = UnknownIn(item, element.record_desc(), inner)) return problem;
            }
        } else if (auto problem = UnknownIn(member, element.record_desc(), inner)) {
            return problem;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> UnknownKey(std::string_view text, const common::reflection::ClassDesc& type) {
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) return "no JSON text";
    return UnknownIn(value, type, "");
}

}  // namespace tools::local_service::world
