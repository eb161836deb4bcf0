#include "network/core/values/multi_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <ranges>
#include <string>
#include <vector>

#include "platform/errors/errors.h"

namespace network::core::values {
namespace {

using platform::errors::ArgumentError;
using platform::errors::ArgumentNullError;
using platform::errors::ArgumentOutOfRangeError;
using platform::errors::IndexOutOfRangeError;
using platform::errors::InvalidOperationError;
using Strings = std::vector<std::string>;

static_assert(std::ranges::input_range<const MultiList<std::string>>);

std::shared_ptr<IMultiListList<std::string>> Member(std::shared_ptr<Strings> list, bool ascending) {
    return std::make_shared<MultiListList<std::string>>(std::move(list), ascending);
}

Strings Enumerated(const MultiList<std::string>& view) {
    Strings out;
    for (const std::string& s : view) out.push_back(s);
    return out;
}

Strings Indexed(const MultiList<std::string>& view) {
    Strings out;
    for (std::int32_t i = 0; i < view.Count(); ++i) out.push_back(view.Item(i));
    return out;
}

// [a1, a2] ascending, then [b1, b2, b3] descending.
class TwoListsView : public ::testing::Test {
protected:
    std::shared_ptr<Strings> a = std::make_shared<Strings>(Strings{"a1", "a2"});
    std::shared_ptr<Strings> b = std::make_shared<Strings>(Strings{"b1", "b2", "b3"});
    MultiList<std::string> view{{Member(a, true), Member(b, false)}};
};

TEST_F(TwoListsView, ReadsAscendingThenDescending) {
    const Strings expected{"a1", "a2", "b3", "b2", "b1"};
    EXPECT_EQ(view.Count(), 5);
    EXPECT_EQ(view.Item(2), "b3");
    EXPECT_EQ(Indexed(view), expected);
    EXPECT_EQ(Enumerated(view), expected);
    EXPECT_EQ(view.IndexOf("b1"), 4);
    EXPECT_EQ(view.IndexOf("a2"), 1);
    EXPECT_EQ(view.IndexOf("zz"), -1);
    EXPECT_EQ(view.IndexOf([](const std::string& s) { return s[0] == 'b'; }), 2);
    EXPECT_TRUE(view.Contains("b2"));
    EXPECT_FALSE(view.Contains("b4"));
    EXPECT_TRUE(view.IsReadOnly());
}

TEST_F(TwoListsView, IndexOutsideTheViewRaises) {
    EXPECT_THROW(view.Item(-1), IndexOutOfRangeError);
    EXPECT_THROW(view.Item(5), IndexOutOfRangeError);
}

TEST_F(TwoListsView, CopyToWritesInViewOrder) {
    auto array = std::make_shared<Strings>(6, "-");
    view.CopyTo(array, 1);
    EXPECT_EQ(*array, (Strings{"-", "a1", "a2", "b3", "b2", "b1"}));
}

TEST_F(TwoListsView, CopyToRejectsBadArgumentsWithoutWriting) {
    EXPECT_THROW(view.CopyTo(nullptr, 0), ArgumentNullError);
    struct Case {
        std::size_t size;
        std::int32_t index;
        bool out_of_range;
    };
    for (const Case& c : {Case{6, -1, true}, Case{6, 2, false}, Case{4, 0, false}, Case{5, 7, false}}) {
        auto array = std::make_shared<Strings>(c.size, "-");
        if (c.out_of_range) {
            EXPECT_THROW(view.CopyTo(array, c.index), ArgumentOutOfRangeError) << c.index;
        } else {
            try {
                view.CopyTo(array, c.index);
                ADD_FAILURE() << "no error for size " << c.size << " index " << c.index;
            } catch (const ArgumentOutOfRangeError&) {
                ADD_FAILURE() << "wrong kind for size " << c.size << " index " << c.index;
            } catch (const ArgumentNullError&) {
                ADD_FAILURE() << "wrong kind";
            } catch (const ArgumentError&) {
            }
        }
        EXPECT_EQ(*array, Strings(c.size, "-"));
    }
}

TEST_F(TwoListsView, ChangesToWrappedAndAppendedListsShowAtOnce) {
    a->push_back("a3");
    EXPECT_EQ(view.Count(), 6);
    EXPECT_EQ(view.Item(2), "a3");

    auto enumerator = view.GetEnumerator();
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_EQ(enumerator.Current(), "b1");
    // A member list appended while an enumeration is under way is reached.
    view.Lists().push_back(Member(std::make_shared<Strings>(Strings{"c1"}), true));
    ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_EQ(enumerator.Current(), "c1");
    EXPECT_FALSE(enumerator.MoveNext());
    EXPECT_EQ(view.Item(6), "c1");

    enumerator.Reset();
    ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_EQ(enumerator.Current(), "a1");
}

TEST_F(TwoListsView, CurrentOutsideTheElementsRaises) {
    auto enumerator = view.GetEnumerator();
    EXPECT_THROW(enumerator.Current(), IndexOutOfRangeError);  // before the first step
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(enumerator.MoveNext());
    b->resize(1);  // the member list shrinks below the cursor
    EXPECT_THROW(enumerator.Current(), IndexOutOfRangeError);
    EXPECT_FALSE(enumerator.MoveNext());
    EXPECT_FALSE(enumerator.MoveNext());
    EXPECT_THROW(enumerator.Current(), IndexOutOfRangeError);  // past the end
}

TEST_F(TwoListsView, ModifyingOperationsRaiseAndChangeNothing) {
    const Strings before = Enumerated(view);
    const auto expect_read_only = [](auto&& op) {
        try {
            op();
            ADD_FAILURE() << "no error";
        } catch (const InvalidOperationError& e) {
            EXPECT_STREQ(e.what(), "MultiList is read only");
        }
    };
    expect_read_only([&] { view.Add("x"); });
    expect_read_only([&] { view.Insert(0, "x"); });
    expect_read_only([&] { view.SetItem(0, "x"); });
    expect_read_only([&] { view.Remove("a1"); });
    expect_read_only([&] { view.RemoveAt(0); });
    expect_read_only([&] { view.Clear(); });
    EXPECT_EQ(Enumerated(view), before);
    MultiList<std::string> empty;
    expect_read_only([&] { empty.Add("x"); });
}

TEST(MultiList, AbsentEntriesContributeNothing) {
    auto x = std::make_shared<Strings>(Strings{"x1", "x2"});
    auto y = std::make_shared<Strings>(Strings{"y1"});
    for (const auto& lists : std::vector<std::vector<std::shared_ptr<IMultiListList<std::string>>>>{
             {nullptr, Member(x, true), Member(y, true)},
             {Member(x, true), nullptr, Member(y, true)},
             {Member(x, true), Member(y, true), nullptr},
             {Member(x, true), Member(nullptr, false), Member(y, true)},  // a member list without a list
         }) {
        const MultiList<std::string> view(lists);
        EXPECT_EQ(view.Count(), 3);
        EXPECT_EQ(Indexed(view), (Strings{"x1", "x2", "y1"}));
        EXPECT_EQ(Enumerated(view), (Strings{"x1", "x2", "y1"}));
        EXPECT_EQ(view.IndexOf("y1"), 2);
    }
}

TEST(MultiList, EmptyViews) {
    const MultiList<std::string> none;
    EXPECT_EQ(none.Count(), 0);
    EXPECT_THROW(none.Item(0), IndexOutOfRangeError);
    EXPECT_EQ(none.IndexOf("x"), -1);
    EXPECT_FALSE(none.GetEnumerator().MoveNext());
    none.CopyTo(std::make_shared<Strings>(), 0);

    const MultiList<std::string> empty_then_one{
        {Member(std::make_shared<Strings>(), true), Member(std::make_shared<Strings>(Strings{"x"}), true)}};
    auto enumerator = empty_then_one.GetEnumerator();
    ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_EQ(enumerator.Current(), "x");
    EXPECT_FALSE(enumerator.MoveNext());
    EXPECT_FALSE(enumerator.MoveNext());
}

TEST(MultiList, OverOneListOrElements) {
    auto list = std::make_shared<Strings>(Strings{"p", "q"});
    const MultiList<std::string> view(list);
    list->push_back("r");
    EXPECT_EQ(view.Count(), 3);
    EXPECT_EQ(view.Item(2), "r");

    const MultiList<int> numbers{3, 1, 2};
    EXPECT_EQ(numbers.Count(), 3);
    EXPECT_EQ(numbers.Item(1), 1);
    EXPECT_EQ(numbers.IndexOf(2), 2);
}

TEST(MultiList, MemberListsOfASubtype) {
    struct Base {
        virtual ~Base() = default;
        int id = 0;
    };
    struct Derived : Base {};
    auto derived = std::make_shared<std::vector<std::shared_ptr<Derived>>>();
    derived->push_back(std::make_shared<Derived>());
    derived->back()->id = 7;
    derived->push_back(nullptr);  // an absent element stays absent
    auto base = std::make_shared<std::vector<std::shared_ptr<Base>>>(1, std::make_shared<Base>());

    MultiList<std::shared_ptr<Base>> view(base);
    view.Lists().push_back(std::make_shared<MultiListList<std::shared_ptr<Derived>, std::shared_ptr<Base>>>(derived, true));
    ASSERT_EQ(view.Count(), 3);
    EXPECT_EQ(view.Item(1)->id, 7);
    EXPECT_EQ(view.Item(1), derived->front());  // the same object
    EXPECT_EQ(view.Item(2), nullptr);
    EXPECT_EQ(view.IndexOf(derived->front()), 1);
}

}  // namespace
}  // namespace network::core::values
