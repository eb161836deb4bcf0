#pragma once
// Root of every class that travels as JSON or is copied member by member.
// Such objects are held as std::shared_ptr<T>; the writer, reader and copy
// operations reach the description of an object's run-time class through
// GetClassDesc, so a nested record is handled by what it is, not by what its
// member declares.
//
// Every described class C supplies both:
//   static const common::reflection::ClassDesc& Desc();               // C itself
//   const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
// A class that forgets the override is treated as its base (ClassDesc::Describes
// tells the two apart, and the writer checks it in debug builds).

#include <concepts>

namespace common::reflection {

class ClassDesc;

class Described {
public:
    virtual ~Described() = default;

    // Description of the object's run-time class.
    virtual const ClassDesc& GetClassDesc() const = 0;

protected:
    Described() = default;
    Described(const Described&) = default;
    Described& operator=(const Described&) = default;
};

template <class T>
concept DescribedClass = std::derived_from<T, Described> && requires {
    { T::Desc() } -> std::same_as<const ClassDesc&>;
};

}  // namespace common::reflection
