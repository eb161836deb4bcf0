/*
 * Exercises the reflection layer on small fixture classes: first the declared types with their
 * type-erased operations, then class descriptions, then the search for members marked secret. The
 * fixtures register their members through ClassBuilder, and the tests reach the same members again
 * through TypeInfo, Slot and ClassDesc, comparing the outcome with plain C++ access. Identity
 * checks compare addresses, since each declared type and each fixture class has one description
 * object. Descriptions are built on the first call of Desc(), so the tests need no set-up and no
 * particular order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/reflection/class_desc.h"
#include "platform/errors/errors.h"

namespace common::reflection {
namespace {

enum class Shade : std::int32_t { None = 0, Dark = 1 };
// Has no EnumTraits specialisation, so its TypeInfo carries a null enum_desc and falls back to the
// name "Enum".
enum class Plain : std::int32_t { Zero = 0 };

}  // namespace

// An explicit specialisation can't sit in the unnamed namespace, which is therefore closed here
// and reopened below. It must also come before the first use of TypeOf<Shade>(), because the
// choice between described and undescribed is fixed when that TypeInfo is instantiated.
template <>
struct EnumTraits<Shade> {
    static const EnumDesc& Desc() {
        // Static storage is required: EnumDesc holds only a span over this array. Entries stay
        // ascending by value, as EnumDesc::members demands.
        static constexpr EnumMember kMembers[] = {{"None", 0}, {"Dark", 1}};
        static const EnumDesc desc{"Shade", kMembers};
        return desc;
    }
};

namespace {

struct Node : Described {
    std::optional<std::string> Id;
    // Registered as a Property, so it has a name but no JSON key: it shows up in Members() and not
    // in SerializedMembers().
    std::int64_t Hidden = 0;
    static const ClassDesc& Desc();
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};

// Stands for a self-writing interface outside the Described hierarchy. The protected, non-virtual
// destructor stops code from deleting an object through a Writer pointer.
struct Writer {
    virtual int Write() const = 0;

protected:
    ~Writer() = default;
};

// Writer is a second polymorphic base, so its subobject lies at another address than the Node
// part. That makes Leaf a real test of the pointer adjustment behind SelfWriter.
struct Leaf : Node, Writer {
    int Write() const override { return Count; }
    std::int32_t Count = 0;
    // List and Array are aliases of one storage type, so this declaration alone can't say "list";
    // the ListOf tag given in Leaf::Desc() does.
    List<std::shared_ptr<Node>> Children;
    Array<bool> Flags;
    bool Selected = false;
    static const ClassDesc& Desc();
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};

struct Other : Described {
    static const ClassDesc& Desc();
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};

// Leaves Run() pure, so no object can be made and the description has to do without a factory.
struct Abstract : Described {
    virtual void Run() = 0;
    static const ClassDesc& Desc();
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The description is allocated once, on first use, and deliberately not deleted, so references to
// it stay valid even while other statics are being destroyed at exit.
const ClassDesc& Node::Desc() {
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<Node>("Node")
                                      .DataContract()
                                      .Member<&Node::Id>("Id", "id")
                                      .Property<&Node::Hidden>("Hidden", {.public_setter = false})
                                      .Build());
    return desc;
}

// The order of registration matters: MembersAndMarks expects these four members in this order,
// followed by those of Node. DataContract() is left out on purpose, since the test checks that the
// mark is inherited from Node.
const ClassDesc& Leaf::Desc() {
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<Leaf>("Leaf")
                                      .SelfWriting<Writer>()
                                      .Base<Node>()
                                      .Member<&Leaf::Count>("Count", "n", {.emit_default = false})
                                      .Member<&Leaf::Children, ListOf<std::shared_ptr<Node>>>("Children", "c")
                                      .Member<&Leaf::Flags>("Flags", "f")
                                      .Property<&Leaf::Selected>("Selected")
                                      .Build());
    return desc;
}

const ClassDesc& Other::Desc() {
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<Other>("Other").Build());
    return desc;
}

const ClassDesc& Abstract::Desc() {
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<Abstract>("Abstract").DataContract().Build());
    return desc;
}

// Type equality is pointer equality. A bare shared vector is first turned into ArrayOf at every
// level, so Array<Array<int>> and ArrayOf<ArrayOf<int>> end at the same object, while ListOf<int>
// keeps its own.
TEST(TypeInfoTest, DeclaredTypesHaveOneIdentityAndTheirShape) {
    EXPECT_EQ(&TypeOf<Array<std::int32_t>>(), &TypeOf<ArrayOf<std::int32_t>>());
    EXPECT_NE(&TypeOf<ListOf<std::int32_t>>(), &TypeOf<ArrayOf<std::int32_t>>());
    EXPECT_EQ(&TypeOf<Array<Array<std::int32_t>>>(), &TypeOf<ArrayOf<ArrayOf<std::int32_t>>>());
    EXPECT_EQ(TypeOf<ListOf<ArrayOf<std::int32_t>>>().element, &TypeOf<Array<std::int32_t>>());
    // Same storage, different declared shape.
    EXPECT_EQ(TypeOf<ListOf<std::int32_t>>().storage, TypeOf<ArrayOf<std::int32_t>>().storage);

    // Only an array of UInt8 becomes Bytes; the same storage declared with ListOf stays a List of
    // numbers.
    EXPECT_EQ(TypeOf<Array<std::uint8_t>>().kind, TypeKind::Bytes);
    EXPECT_TRUE(TypeOf<Array<std::uint8_t>>().IsArray());
    EXPECT_EQ(TypeOf<ListOf<std::uint8_t>>().kind, TypeKind::List);
    EXPECT_EQ(TypeOf<Array<std::uint8_t>>().element->kind, TypeKind::UInt8);
    EXPECT_EQ(TypeOf<std::shared_ptr<Leaf>>().kind, TypeKind::Record);
    EXPECT_EQ(&TypeOf<std::shared_ptr<Leaf>>().record_desc(), &Leaf::Desc());
    EXPECT_EQ(&TypeOf<Shade>().enum_desc(), &EnumTraits<Shade>::Desc());
    EXPECT_EQ(TypeOf<Plain>().enum_desc, nullptr);
    EXPECT_FALSE(TypeOf<std::int32_t>().IsArrayOrList());
    EXPECT_EQ(&TypeOf<std::int32_t>().ElementOrSelf(), &TypeOf<std::int32_t>());
}

TEST(TypeInfoTest, Names) {
    EXPECT_EQ(TypeOf<std::optional<std::string>>().Name(), "String");
    EXPECT_EQ(TypeOf<ListOf<std::int32_t>>().Name(), "List<Int32>");
    EXPECT_EQ(TypeOf<Array<Array<float>>>().Name(), "Single[][]");
    EXPECT_EQ(TypeOf<Array<std::uint8_t>>().Name(), "Byte[]");
    // Written with the List alias but without a tag, the type reads as an array, hence "Leaf[]"
    // and not "List<Leaf>".
    EXPECT_EQ(TypeOf<List<std::shared_ptr<Leaf>>>().Name(), "Leaf[]");
    EXPECT_EQ(TypeOf<Shade>().Name(), "Shade");
    EXPECT_EQ(TypeOf<Plain>().Name(), "Enum");
}

// S is deduced from the argument, so the value must already have the exact storage type;
// make_shared<std::vector<...>> fits because it returns the shared pointer itself.
template <class S>
bool IsDefault(const S& value) {
    return TypeOf<S>().is_default(&value);
}

TEST(TypeInfoTest, DefaultTest) {
    EXPECT_TRUE(IsDefault(std::optional<std::string>{}));
    // Absent and empty text differ: only the absent one is a default.
    EXPECT_FALSE(IsDefault(std::optional<std::string>{""}));
    EXPECT_TRUE(IsDefault(false));
    EXPECT_TRUE(IsDefault(std::uint64_t{0}));
    EXPECT_FALSE(IsDefault(std::int8_t{-1}));
    // Scalars are compared with ==, so negative zero equals zero and counts as default, while NaN
    // equals nothing and does not.
    EXPECT_TRUE(IsDefault(-0.0));
    EXPECT_FALSE(IsDefault(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(IsDefault(platform::time::DateTime()));
    EXPECT_FALSE(IsDefault(platform::time::DateTime(1, platform::time::DateTimeKind::Utc)));
    EXPECT_TRUE(IsDefault(Shade::None));
    // Enumerations are tested by their underlying number, so 7 is handled even though Shade has no
    // such member.
    EXPECT_FALSE(IsDefault(static_cast<Shade>(7)));
    EXPECT_TRUE(IsDefault(Array<std::int32_t>{}));
    // Lists and records are judged by presence alone; an empty list or a fresh Leaf with all
    // fields zero is still not a default.
    EXPECT_FALSE(IsDefault(std::make_shared<std::vector<std::int32_t>>()));
    EXPECT_FALSE(IsDefault(std::make_shared<Leaf>()));
}

TEST(TypeInfoTest, ListResizeKeepsTheListAndRenewMakesANewOne) {
    List<std::shared_ptr<Node>> list;
    const TypeInfo& t = TypeOf<ListOf<std::shared_ptr<Node>>>();
    Slot slot{&t, &list};
    // The slot starts out absent, so resize has to create the list before padding it to two null
    // elements.
    t.list->resize(slot.address, 2);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0], nullptr);  // reference elements pad as absent
    const auto* same = list.get();
    (*list)[0] = std::make_shared<Node>();
    // Cutting from 2 to 1 drops the end, so the node at index 0 survives and the list object stays
    // the same.
    t.list->resize(slot.address, 1);
    EXPECT_EQ(list.get(), same);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_NE((*list)[0], nullptr);

    // A second reference keeps the old list alive, which lets the test see that renew leaves it
    // untouched.
    auto old = list;
    // Going from 1 to 3 copies min(3, 1) = 1 element, the same Node pointer, and leaves the other
    // two null.
    t.list->renew(slot.address, 3);
    EXPECT_NE(list, old);
    EXPECT_EQ(old->size(), 1u);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0], (*old)[0]);

    Array<std::shared_ptr<Node>> array;
    // Copying from a list slot to an array slot is allowed because both share one storage type.
    // The copy is shallow: the vectors compare equal because they hold the same pointers.
    t.list->copy_new(&array, &list);
    ASSERT_TRUE(array);
    EXPECT_NE(array, list);
    EXPECT_EQ(*array, *list);
    list.reset();
    // An absent source clears the destination, so the array filled above must become null and not
    // keep its old elements.
    t.list->copy_new(&array, &list);
    EXPECT_EQ(array, nullptr);
}

TEST(TypeInfoTest, ElementsOfBoolAndNestedLists) {
    auto flags = std::make_shared<std::vector<bool>>(std::vector<bool>{true, false});
    const TypeInfo& t = TypeOf<Array<bool>>();
    // std::vector<bool> has no addressable elements: the callback works on a local bool, which is
    // written back after it returns. A pointer kept from the callback would dangle.
    WithElement(Slot{&t, &flags}, 1, [](Slot e) { e.As<bool>() = true; });
    EXPECT_EQ(*flags, (std::vector<bool>{true, true}));

    std::vector<bool> seen;
    ForEachElement(ConstSlot(&t, &flags), [&](std::size_t, ConstSlot e) { seen.push_back(e.As<bool>()); });
    EXPECT_EQ(seen, *flags);

    Array<Array<std::int32_t>> grid;
    const TypeInfo& g = TypeOf<decltype(grid)>();
    // Resizing the outer array makes two absent rows; each row must be resized itself before its
    // cells can be reached.
    g.list->resize(&grid, 2);
    WithElement(Slot{&g, &grid}, 1, [](Slot row) {
        row.type->list->resize(row.address, 3);
        WithElement(row, 2, [](Slot cell) { cell.As<std::int32_t>() = 9; });
    });
    EXPECT_EQ((*grid)[0], nullptr);
    EXPECT_EQ(*(*grid)[1], (std::vector<std::int32_t>{0, 0, 9}));

    // The list has two elements, so index 2 is the first one outside.
    EXPECT_THROW(WithElement(ConstSlot(&t, &flags), 2, [](ConstSlot) {}), platform::errors::IndexOutOfRangeError);
    Array<bool> none;
    // An absent list behaves like an empty one: even index 0 is out of range, and the callback is
    // not run.
    EXPECT_THROW(WithElement(Slot{&t, &none}, 0, [](Slot) {}), platform::errors::IndexOutOfRangeError);
}

// The setter takes a Described pointer and casts it dynamically to the declared class, so a Leaf
// fits a Node slot, null clears it, and an unrelated class raises CastError.
TEST(TypeInfoTest, RecordSlotsTakeTheirClassAndDerivedOnes) {
    std::shared_ptr<Node> slot;
    const TypeInfo& t = TypeOf<std::shared_ptr<Node>>();
    auto leaf = std::make_shared<Leaf>();
    t.record->set(&slot, leaf);
    EXPECT_EQ(slot, leaf);
    EXPECT_EQ(t.record->peek(&slot), leaf.get());
    EXPECT_EQ(t.record->get(&slot), leaf);
    t.record->set(&slot, nullptr);
    EXPECT_EQ(slot, nullptr);
    // A plain try block is used because the message is checked too; it names the run-time class
    // first and the declared class second.
    try {
        t.record->set(&slot, std::make_shared<Other>());
        FAIL();
    } catch (const platform::errors::CastError& e) {
        EXPECT_STREQ(e.what(), "Unable to cast object of type 'Other' to type 'Node'.");
    }
}

// The value is cast to the underlying type without a look-up among the members, so unknown numbers
// survive a round trip.
TEST(TypeInfoTest, EnumSlotsCarryAnyValue) {
    Shade s = Shade::None;
    const TypeInfo& t = TypeOf<Shade>();
    t.enumeration->set(&s, 42);
    EXPECT_EQ(static_cast<std::int32_t>(s), 42);
    EXPECT_EQ(t.enumeration->get(&s), 42);
}

TEST(ClassDescTest, MembersAndMarks) {
    const ClassDesc& leaf = Leaf::Desc();
    std::vector<std::string> names;
    for (const MemberDesc* m : leaf.Members()) names.push_back(m->name);
    // Own members come first, in order of registration, then those of the base. Dropping the two
    // properties, Selected and Hidden, gives the keys n, c, f, id.
    EXPECT_EQ(names, (std::vector<std::string>{"Count", "Children", "Flags", "Selected", "Id", "Hidden"}));
    std::vector<std::string> keys;
    for (const MemberDesc* m : leaf.SerializedMembers()) keys.push_back(m->key);
    EXPECT_EQ(keys, (std::vector<std::string>{"n", "c", "f", "id"}));
    EXPECT_EQ(leaf.OwnMembers().size(), 4u);

    EXPECT_EQ(leaf.FindByKey("id")->owner, &Node::Desc());
    EXPECT_EQ(leaf.FindMember("Count")->owner, &leaf);
    EXPECT_FALSE(leaf.FindMember("Count")->emit_default);
    EXPECT_FALSE(leaf.FindMember("Hidden")->public_setter);
    // FindByKey and FindMember use separate names: a property has no key to be found by, and the
    // key "n" is not a member name.
    EXPECT_EQ(leaf.FindByKey("Hidden"), nullptr);
    EXPECT_EQ(leaf.FindMember("n"), nullptr);
    EXPECT_EQ(leaf.FindMember("Children")->type, &TypeOf<ListOf<std::shared_ptr<Node>>>());

    EXPECT_TRUE(leaf.DataContract());  // inherited
    EXPECT_TRUE(leaf.SelfWriting());
    EXPECT_FALSE(Node::Desc().SelfWriting());
    EXPECT_FALSE(Other::Desc().DataContract());
    EXPECT_EQ(leaf.Base(), &Node::Desc());
    EXPECT_TRUE(leaf.IsSameOrDerivedFrom(Node::Desc()));
    EXPECT_FALSE(Node::Desc().IsSameOrDerivedFrom(leaf));
}

TEST(ClassDescTest, SlotsReachMembersOfTheRunTimeObject) {
    auto leaf = std::make_shared<Leaf>();
    Node& asNode = *leaf;
    const ClassDesc& desc = asNode.GetClassDesc();
    EXPECT_EQ(&desc, &Leaf::Desc());
    EXPECT_TRUE(desc.Describes(asNode));
    // Describes asks for the exact run-time class, so the base description refuses a Leaf, unlike
    // IsSameOrDerivedFrom.
    EXPECT_FALSE(Node::Desc().Describes(asNode));

    // "id" is declared by Node and "n" by Leaf, yet both are reached from one Node reference
    // through the run-time description.
    desc.FindByKey("id")->Of(asNode).As<std::optional<std::string>>() = "x";
    desc.FindByKey("n")->Of(asNode).As<std::int32_t>() = 5;
    EXPECT_EQ(leaf->Id, "x");
    EXPECT_EQ(leaf->Count, 5);
    const Node& constNode = *leaf;
    EXPECT_EQ(desc.FindByKey("n")->Of(constNode).As<std::int32_t>(), 5);
    // The self-writing interface is reached without a run-time search.
    EXPECT_EQ(static_cast<const Writer*>(desc.SelfWriter(asNode))->Write(), 5);
    EXPECT_EQ(Node::Desc().SelfWriter(asNode), nullptr);
}

TEST(ClassDescTest, Factory) {
    auto made = Leaf::Desc().Create();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(Leaf::Desc().Describes(*made));
    EXPECT_FALSE(Abstract::Desc().CanCreate());
    EXPECT_EQ(Abstract::Desc().Create(), nullptr);
}


// ---- credential marks ----

struct Vault : Described {
    std::optional<std::string> Password;
    static const ClassDesc& Desc() {
        static const ClassDesc& desc = *new ClassDesc(
            ClassBuilder<Vault>("Vault").Member<&Vault::Password>("Password", "pw", {.secret = true}).Build());
        return desc;
    }
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};

// Adds no member of its own, so a mark can only be found by going through the base.
struct SubVault : Vault {
    static const ClassDesc& Desc() {
        static const ClassDesc& desc = *new ClassDesc(ClassBuilder<SubVault>("SubVault").Base<Vault>().Build());
        return desc;
    }
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};

// Holds a Vault as a record member, array element or element of a list of lists.
template <class M, class D = M>
struct Holder : Described {
    M Held;
    static const ClassDesc& Desc() {
        // One description exists per instantiation, though all share the name "Holder". D carries
        // the declared shape where the storage type M can't tell a list from an array.
        static const ClassDesc& desc = *new ClassDesc(ClassBuilder<Holder>("Holder").template Member<&Holder::Held, D>("Held", "h").Build());
        return desc;
    }
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};
using VaultList = List<List<std::shared_ptr<Vault>>>;
using ListOfVaultLists = ListOf<ListOf<std::shared_ptr<Vault>>>;

// Contains itself first, then a Vault: the walk ends the cycle and goes on.
struct Chain : Described {
    std::shared_ptr<Chain> Next;
    List<std::shared_ptr<Chain>> More;
    // Registered last, so the search meets the cycles through Next and More before it reaches the
    // mark here.
    std::shared_ptr<Holder<std::shared_ptr<Vault>>> Tail;
    static const ClassDesc& Desc() {
        static const ClassDesc& desc = *new ClassDesc(ClassBuilder<Chain>("Chain")
                                          .Member<&Chain::Next>("Next", "n")
                                          .Member<&Chain::More, ListOf<std::shared_ptr<Chain>>>("More", "m")
                                          .Member<&Chain::Tail>("Tail", "t")
                                          .Build());
        return desc;
    }
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};

// Contains itself and no mark.
struct Loop : Described {
    // With no mark to stop at, the search ends only if it recognises a class it has already
    // entered.
    std::shared_ptr<Loop> Next;
    Array<std::shared_ptr<Loop>> All;
    static const ClassDesc& Desc() {
        static const ClassDesc& desc = *new ClassDesc(
            ClassBuilder<Loop>("Loop").Member<&Loop::Next>("Next", "n").Member<&Loop::All>("All", "a").Build());
        return desc;
    }
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};

TEST(HoldsSecretsTest, MarksAreFoundThroughBasesMembersAndElements) {
    EXPECT_TRUE(Vault::Desc().OwnMembers()[0].secret);
    EXPECT_FALSE(Node::Desc().OwnMembers()[0].secret);
    const struct {
        const char* name;
        const ClassDesc& desc;
        bool holds;
    } cases[] = {
        {"marked member", Vault::Desc(), true},
        {"subclass", SubVault::Desc(), true},
        {"record member", Holder<std::shared_ptr<Vault>>::Desc(), true},
        {"member of a derived class's type", Holder<std::shared_ptr<SubVault>>::Desc(), true},
        {"array element", Holder<Array<std::shared_ptr<Vault>>>::Desc(), true},
        {"list element two levels down", Holder<VaultList, ListOfVaultLists>::Desc(), true},
        {"holder of a holder", Holder<std::shared_ptr<Holder<std::shared_ptr<Vault>>>>::Desc(), true},
        {"contains itself, then a holder", Chain::Desc(), true},
        {"contains itself, no mark", Loop::Desc(), false},
        {"no marks", Leaf::Desc(), false},
        {"no members", Other::Desc(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HoldsSecrets(c.desc), c.holds);
        // Asked twice so that a remembered answer is checked against the first, for true and false
        // alike.
        EXPECT_EQ(HoldsSecrets(c.desc), c.holds);  // the kept answer
    }
}

TEST(HoldsSecretsTest, DeclaredTypesAskTheirRecordOrElementClass) {
    EXPECT_TRUE(HoldsSecrets(TypeOf<std::shared_ptr<Vault>>()));
    // Both list levels must be unwrapped before the Vault class is reached; scalars and bytes have
    // no record class to ask and give false.
    EXPECT_TRUE(HoldsSecrets(TypeOf<ListOfVaultLists>()));
    EXPECT_FALSE(HoldsSecrets(TypeOf<ListOf<std::shared_ptr<Node>>>()));
    EXPECT_FALSE(HoldsSecrets(TypeOf<std::optional<std::string>>()));
    EXPECT_FALSE(HoldsSecrets(TypeOf<Array<std::uint8_t>>()));
}

}  // namespace

}  // namespace common::reflection
