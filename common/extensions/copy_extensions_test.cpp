/*
 * Checks shallow copies, reflective copies and array copies on small described records whose
 * members differ in type, setter visibility and settability. Filled builds sources with
 * non-default values, so a skipped member shows up as its default in the copy. Record and Target
 * share member names but partly disagree on types, which separates a match by name from a full
 * match. Lists and nested records are compared by pointer, so equality there means the same
 * object.
 */
#include "common/extensions/copy_extensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace common::extensions {
namespace {

using reflection::ClassBuilder;
using reflection::ClassDesc;
using reflection::Described;
using reflection::List;
using reflection::ListOf;

struct Inner : Described {
    static const ClassDesc& Desc() {
        // The description is built on the first call and never deleted, so references to it stay
        // valid even during static destruction.
        static const ClassDesc& desc = *new ClassDesc(ClassBuilder<Inner>("Inner").Member<&Inner::X>("X", "x").Build());
        return desc;
    }
    const ClassDesc& GetClassDesc() const override { return Desc(); }
    std::int32_t X = 0;
};

struct Record : Described {
    static const ClassDesc& Desc() {
        // Scores carries the ListOf tag, while Target registers its Scores without one, so the two
        // share a name but not a described type. PrivateSet stays settable with a non-public
        // setter: ReflectMembers writes it and CopyPublicMembers skips it. ReadOnly is skipped by
        // both.
        static const ClassDesc& desc = *new ClassDesc(ClassBuilder<Record>("Record")
                                          .Member<&Record::Name>("Name", "n")
                                          .Member<&Record::Scores, ListOf<std::int32_t>>("Scores", "s")
                                          .Member<&Record::Nested>("Nested", "i")
                                          .Member<&Record::Score>("Score", "sc")
                                          .Property<&Record::PrivateSet>("PrivateSet", {.public_setter = false})
                                          .Property<&Record::ReadOnly>("ReadOnly", {.settable = false, .public_setter = false})
                                          .Build());
        return desc;
    }
    const ClassDesc& GetClassDesc() const override { return Desc(); }
    std::optional<std::string> Name;
    List<std::int32_t> Scores;
    std::shared_ptr<Inner> Nested;
    std::int32_t Score = 0;
    std::int32_t PrivateSet = 0;
    std::int32_t ReadOnly = 0;
};

struct DerivedRecord : Record {
    static const ClassDesc& Desc() {
        // Base<Record>() brings the inherited members into this description, so walking it reaches
        // Scores as well as Extra.
        static const ClassDesc& desc = *new ClassDesc(ClassBuilder<DerivedRecord>("DerivedRecord")
                                          .Base<Record>()
                                          .Member<&DerivedRecord::Extra>("Extra", "e")
                                          .Member<&DerivedRecord::Label>("Label", "l")
                                          .Build());
        return desc;
    }
    // This override makes Extra reachable through a pointer to Record, because ReflectMembers asks
    // the object for its description and not the static type.
    const ClassDesc& GetClassDesc() const override { return Desc(); }
    std::int32_t Extra = 0;
    std::optional<std::string> Label;
};

// Same names as Record, partly with other types.
struct Target : Described {
    static const ClassDesc& Desc() {
        static const ClassDesc& desc = *new ClassDesc(ClassBuilder<Target>("Target")
                                          .Member<&Target::Name>("Name", "n")
                                          .Member<&Target::Score>("Score", "sc")
                                          .Member<&Target::Scores>("Scores", "s")  // an array, not a list
                                          .Property<&Target::PrivateSet>("PrivateSet", {.public_setter = false})
                                          .Property<&Target::ReadOnly>("ReadOnly", {.settable = false, .public_setter = false})
                                          .Member<&Target::Extra>("Extra", "e")
                                          .Member<&Target::Other>("Other", "o")
                                          .Build());
        return desc;
    }
    const ClassDesc& GetClassDesc() const override { return Desc(); }
    std::optional<std::string> Name;
    // Starts at -1 so that an untouched Score differs both from the source's 7 and from a zero.
    std::int64_t Score = -1;
    reflection::Array<std::int32_t> Scores;
    std::int32_t PrivateSet = 0;
    std::int32_t ReadOnly = 0;
    // Has a counterpart in DerivedRecord but none in Record, so it is filled only when the source
    // object is really a DerivedRecord.
    std::int32_t Extra = 0;
    std::int32_t Other = 5;
};

// Assigns the fields directly, so PrivateSet and ReadOnly hold 8 and 9 whatever their descriptions
// permit. With R = DerivedRecord, Extra and Label keep their defaults.
template <class R = Record>
std::shared_ptr<R> Filled() {
    auto r = std::make_shared<R>();
    r->Name = "n";
    r->Scores = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1, 2});
    r->Nested = std::make_shared<Inner>();
    r->Score = 7;
    r->PrivateSet = 8;
    r->ReadOnly = 9;
    return r;
}

TEST(ShallowCopy, CopiesPublicStateAndSharesReferredObjects) {
    const auto src = Filled();
    const auto copy = ShallowCopy(src);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, src);
    EXPECT_EQ(copy->Name, "n");
    EXPECT_EQ(copy->Scores, src->Scores);  // the same list object
    EXPECT_EQ(copy->Nested, src->Nested);
    EXPECT_EQ(copy->Score, 7);
    EXPECT_EQ(copy->PrivateSet, 0);  // its setter is not public
    EXPECT_EQ(copy->ReadOnly, 0);
    // The empty pointer has to be typed, since T cannot be deduced from a bare nullptr.
    EXPECT_EQ(ShallowCopy(std::shared_ptr<Record>()), nullptr);
}

TEST(ShallowCopy, DerivedSourceGivesABaseCopy) {
    auto derived = Filled<DerivedRecord>();
    derived->Extra = 3;
    // The static type of src decides T in ShallowCopy, so Record::Desc() drives the copy and Extra
    // is not visited.
    const std::shared_ptr<Record> src = derived;
    const auto copy = ShallowCopy(src);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Record::Desc().Describes(*copy));
    EXPECT_EQ(copy->Name, "n");
    EXPECT_EQ(copy->Scores, derived->Scores);
}

TEST(ReflectInto, CopiesMembersOfTheSameNameAndType) {
    const auto src = Filled();
    auto target = std::make_shared<Target>();
    ReflectInto(src, target);
    EXPECT_EQ(target->Name, "n");
    EXPECT_EQ(target->Score, -1);            // Int32 is not Int64
    EXPECT_EQ(target->Scores, nullptr);      // a list is not an array
    EXPECT_EQ(target->PrivateSet, 8);        // a private setter is written
    EXPECT_EQ(target->ReadOnly, 0);          // no setter at all
    EXPECT_EQ(target->Other, 5);             // no counterpart

    // The source's run-time class counts.
    auto derived = Filled<DerivedRecord>();
    derived->Extra = 3;
    const std::shared_ptr<Record> as_base = derived;
    // TOut appears only in the result and must be spelled out. S is deduced as Record, yet Extra
    // is still found through the object's own description.
    const auto filled = ReflectInto<Target>(as_base);
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->Extra, 3);

    // Into a derived target, through its base type.
    std::shared_ptr<Record> into = std::make_shared<DerivedRecord>();
    // Both descriptions are DerivedRecord's here, so Extra finds its match although the pointer is
    // to Record, and Scores pairs list with list.
    ReflectInto(derived, into);
    EXPECT_EQ(static_cast<DerivedRecord&>(*into).Extra, 3);
    EXPECT_EQ(into->Scores, derived->Scores);
}

TEST(ReflectInto, AbsentValues) {
    auto target = std::make_shared<Target>();
    ReflectInto(std::shared_ptr<Record>(), target);
    EXPECT_EQ(target->Other, 5);
    ReflectInto(Filled(), std::shared_ptr<Target>());  // nothing to write into
    EXPECT_EQ(ReflectInto<Target>(std::shared_ptr<Record>()), nullptr);

    using Records = std::shared_ptr<std::vector<std::shared_ptr<Record>>>;
    // A vector is not derived from Described, so the single-object overload drops out and the list
    // form is chosen.
    EXPECT_EQ(ReflectInto<Target>(Records()), nullptr);
    const auto list = std::make_shared<std::vector<std::shared_ptr<Record>>>(
        std::vector<std::shared_ptr<Record>>{Filled(), nullptr, Filled()});
    const auto out = ReflectInto<Target>(list);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->size(), 3u);
    EXPECT_EQ((*out)[0]->Name, "n");
    EXPECT_EQ((*out)[1], nullptr);
    // The 8 shows that elements go through ReflectMembers, which ignores setter visibility;
    // ShallowCopy would have left 0.
    EXPECT_EQ((*out)[2]->PrivateSet, 8);
}

TEST(CopyArray, Forms) {
    using reflection::Array;
    // Returns 64 bits for a 32-bit element, so the result's element type differs from the
    // source's.
    const auto twice = [](const std::int32_t& v) { return std::int64_t{v} * 2; };
    EXPECT_EQ(CopyArray(Array<std::int32_t>(), twice), nullptr);
    const auto empty = std::make_shared<std::vector<std::int32_t>>();
    // Absent and empty stay distinct: an empty array yields a new empty array, not a null pointer.
    const auto copied_empty = CopyArray(empty, twice);
    ASSERT_NE(copied_empty, nullptr);
    // The two vectors have different element types, so their addresses can only be compared as
    // untyped pointers.
    EXPECT_NE(static_cast<const void*>(copied_empty.get()), static_cast<const void*>(empty.get()));
    EXPECT_TRUE(copied_empty->empty());
    const auto doubled = CopyArray(std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1, 3}), twice);
    EXPECT_EQ(*doubled, (std::vector<std::int64_t>{2, 6}));

    const auto records = std::make_shared<std::vector<std::shared_ptr<Record>>>(
        std::vector<std::shared_ptr<Record>>{Filled(), nullptr});
    const auto same = CopyArrayAssignElements(records);
    EXPECT_NE(same, records);
    // Comparing the vectors compares the pointers inside them, so this holds only if both refer to
    // the same records.
    EXPECT_EQ(*same, *records);
    EXPECT_EQ(CopyArrayAssignElements(Array<std::shared_ptr<Record>>()), nullptr);

    const auto copies = CopyArrayShallowCopyElements(records);
    ASSERT_EQ(copies->size(), 2u);
    EXPECT_NE((*copies)[0], (*records)[0]);
    // Copying goes one level deep: the record is new, but its list is still the source's.
    EXPECT_EQ((*copies)[0]->Scores, (*records)[0]->Scores);
    EXPECT_EQ((*copies)[1], nullptr);
    EXPECT_EQ(CopyArrayShallowCopyElements(Array<std::shared_ptr<Record>>()), nullptr);
}

}  // namespace
}  // namespace common::extensions
