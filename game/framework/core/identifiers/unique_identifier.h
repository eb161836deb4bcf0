#pragma once
// Identifiers: the keys of the user interface (screen parameters, badges,
// tutorial states, analytics names, preference keys). Each carries one text;
// two identifiers are the same key when their texts are equal.
//
// UniqueIdentifier<> (UniqueIdentifier<void>) is the untyped identifier;
// UniqueIdentifier<T> adds no field and only types the value that the key
// stands for in a DataContext. Copies between the two lose nothing.
//
// An identifier set in scene data (FromSceneData) names a catalogue entry by
// a dotted path and takes that entry's text on first use: the first part is
// a catalogue class, the parts between are nested classes, the last part is
// a property; a path of one part names both class and property. While the
// path does not resolve, the text stays empty and every later use tries
// again. Resolution writes the identifier in place, so identifiers belong to
// the main thread.
//
// Absent identifiers are null pointers (or nullptr in comparisons). An empty
// identifier equals an absent one when it stands on the left, and every other
// empty identifier; users test "is it set" with `id == nullptr`.

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

namespace game::framework::core::identifiers {

template <class T = void>
class UniqueIdentifier;

template <>
class UniqueIdentifier<void> {
public:
    // The empty identifier, as scene data starts.
    UniqueIdentifier() = default;

    // An identifier of scene data: `path` to a catalogue entry, and the text
    // stored beside it, which is dropped at the first use when there is a
    // path.
    static UniqueIdentifier FromSceneData(std::string path, std::string storedText = {});
    // A fresh random UUID text ("1b4e28ba-2fa1-41d2-883f-0016d3cca427").
    static UniqueIdentifier New() { return UniqueIdentifier(GenerateUniqueIdentifier()); }

    // Resolves the path when the text is still empty (see the top).
    void RefreshIdentifier() const;
    void ClearIdentifier() noexcept { identifier_.clear(); }

    // Resolves both; an absent `other` equals an empty identifier. Texts are
    // compared ordinally.
    bool Equals(const UniqueIdentifier* other) const;
    bool Equals(const UniqueIdentifier& other) const { return Equals(&other); }
    // `left == right` with either side possibly absent: absent on the left
    // equals only absent.
    static bool Equal(const UniqueIdentifier* left, const UniqueIdentifier* right) {
        return left ? left->Equals(right) : right == nullptr;
    }
    friend bool operator==(const UniqueIdentifier& left, const UniqueIdentifier& right) {
        return left.Equals(&right);
    }
    friend bool operator==(const UniqueIdentifier& left, std::nullptr_t) { return left.Equals(nullptr); }
    friend bool operator==(std::nullptr_t, const UniqueIdentifier&) { return false; }

    // Resolves; all bits set (-1) when the text is empty, else the text's hash.
    std::size_t GetHashCode() const;
    // The current text, without resolving.
    const std::string& ToString() const noexcept { return identifier_; }

    // The name of the first property, in breadth-first order over the
    // NotificationIdentifiers, AnalyticsIdentifiers and
    // TutorialStateIdentifiers catalogues, that holds an identifier equal to
    // this one ("CONTRACT"); empty when there is none.
    std::string GetIdentifierName() const;

protected:
    explicit UniqueIdentifier(std::string text) : identifier_(std::move(text)), initialized_(true) {}

    static std::string GenerateUniqueIdentifier();

private:
    std::string path_;
    // Resolution fills these in place, also through const access.
    mutable std::string identifier_;
    mutable bool initialized_ = false;
};

template <class T>
class UniqueIdentifier : public UniqueIdentifier<> {
public:
    explicit UniqueIdentifier(std::string text) : UniqueIdentifier<>(std::move(text)) {}

    static UniqueIdentifier New() { return UniqueIdentifier(GenerateUniqueIdentifier()); }
};

}  // namespace game::framework::core::identifiers

template <class T>
struct std::hash<game::framework::core::identifiers::UniqueIdentifier<T>> {
    std::size_t operator()(const game::framework::core::identifiers::UniqueIdentifier<T>& identifier) const {
        return identifier.GetHashCode();
    }
};

namespace game::framework::core::identifiers {

// A map keyed by identifiers, for tables that scene data holds.
template <class T>
class UniqueSerializableDictionaryBase : public std::unordered_map<UniqueIdentifier<>, T> {
public:
    using std::unordered_map<UniqueIdentifier<>, T>::unordered_map;
};

}  // namespace game::framework::core::identifiers
