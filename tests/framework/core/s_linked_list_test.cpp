/*
 * Checks a singly linked list that counts its items and caches its last node, together with its
 * nodes, enumerator and comparison helpers. Operations that can fail return a result to be tested
 * with Ok() or ErrorText() before its value is used. Many tests change the list and then append,
 * because an outdated last node shows only when the next item is attached to it.
 */
#include "framework/core/s_linked_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Items keep their order, since each is appended at the end.
template <typename T>
SLinkedList<T> ListOf(const std::vector<T>& items) {
  SLinkedList<T> list;
  for (const T& item : items) list.Append(item);
  return list;
}

// Counts from 1, so the item at position i is i + 1: after cutting 50 of 120 the first one left is
// 51.
std::vector<int> Numbers(int count) {
  std::vector<int> numbers;
  for (int i = 1; i <= count; ++i) numbers.push_back(i);
  return numbers;
}

TEST(SLinkedListTest, BatchesTakeAndDropFromTheFront) {
  SLinkedList<int> list = ListOf(Numbers(120));
  // The range is a separate list and takes nothing out of the source, as the 70 items left after
  // the cut of 50 show.
  engine::Result<SLinkedList<int>> batch = list.GetRange(0, 50);
  ASSERT_TRUE(batch.Ok());
  EXPECT_EQ(batch->ToArray(), std::vector<int>(Numbers(50)));

  ASSERT_TRUE(list.CutRange(50).Ok());
  EXPECT_EQ(list.Count(), 70);
  EXPECT_EQ(list.First(), 51);
  EXPECT_EQ(*list.Last(), 120);
  // The cached last node still serves appends after a cut.
  list.Append(121);
  EXPECT_EQ(list.Count(), 71);
  EXPECT_EQ(*list.Last(), 121);

  SLinkedList<int> small = ListOf(Numbers(30));
  // A range longer than the list is shortened to what is there, 30 of the 50 asked for, and is no
  // error.
  EXPECT_EQ(small.GetRange(0, 50)->Count(), 30);
}

TEST(SLinkedListTest, CuttingAtOrPastTheLengthEmptiesTheListInsteadOfCorruptingIt) {
  // Exactly the length, one past it, and far past it.
  for (int cut : {5, 6, 1000}) {
    SLinkedList<int> list = ListOf(Numbers(5));
    ASSERT_TRUE(list.CutRange(cut).Ok()) << cut;
    EXPECT_TRUE(list.IsEmpty()) << cut;
    EXPECT_EQ(list.Head(), nullptr);
    EXPECT_FALSE(list.Last().Ok());
    // With the cached last node left over from before the cut, the 9 would be attached to a dead
    // node and the head would stay null.
    list.Append(9);
    EXPECT_EQ(list.ToArray(), std::vector<int>{9});
  }
  SLinkedList<int> list = ListOf(Numbers(3));
  // A negative cut is refused and a cut of 0 succeeds, but both leave the list as it was.
  EXPECT_FALSE(list.CutRange(-1).Ok());
  EXPECT_EQ(list.Count(), 3);
  ASSERT_TRUE(list.CutRange(0).Ok());
  EXPECT_EQ(list.Count(), 3);
}

TEST(SLinkedListTest, PositionalAccessFollowsTheFirstAndLastRules) {
  // An empty list treats the two ends differently: position 0 succeeds with a default item, while
  // -1, which equals Count() - 1 here, fails with the same text as asking for the tail.
  SLinkedList<int> empty;
  EXPECT_EQ(*empty.GetAt(0), 0);  // the empty value of the item type
  EXPECT_EQ(empty.GetAt(-1).ErrorText(), "Empty list.");
  EXPECT_EQ(empty.Tail().ErrorText(), "Empty list.");
  EXPECT_FALSE(empty.GetAt(1).Ok());

  SLinkedList<int> list = ListOf<int>({10, 20, 30, 40});
  const std::pair<int, int> found[] = {{0, 10}, {1, 20}, {2, 30}, {3, 40}};
  for (const auto& [index, item] : found) {
    EXPECT_EQ(*list.GetAt(index), item) << index;
    EXPECT_EQ((*list.GetListNodeAt(index))->Data(), item) << index;
  }
  // One before the first, one past the last, and beyond. In a list with items, -1 is out of range
  // and does not mean the last one.
  for (int index : {-1, 4, 5}) {
    EXPECT_EQ(list.GetAt(index).ErrorText(), "Index out of range.") << index;
    EXPECT_FALSE(list.GetListNodeAt(index).Ok()) << index;
  }
}

TEST(SLinkedListTest, InsertAndRemoveKeepCountHeadAndLast) {
  SLinkedList<int> list = ListOf<int>({1, 3});
  // The item comes first and the position second: {1, 3} becomes {1, 2, 3}, then {0, 1, 2, 3}, and
  // inserting at Count() appends the 4.
  ASSERT_TRUE(list.InsertAt(2, 1).Ok());
  ASSERT_TRUE(list.InsertAt(0, 0).Ok());
  ASSERT_TRUE(list.InsertAt(4, list.Count()).Ok());
  EXPECT_EQ(list.ToArray(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(list.InsertAt(9, list.Count() + 1).Ok());
  EXPECT_FALSE(list.InsertAt(9, -1).Ok());
  EXPECT_EQ(list.Count(), 5);

  ASSERT_TRUE(list.RemoveAt(4).Ok());  // the last: the node before becomes the last
  EXPECT_EQ(*list.Last(), 3);
  list.Append(5);
  // From {0, 1, 2, 3, 5}, removing position 2 leaves {0, 1, 3, 5}, and removing position 0 then
  // leaves {1, 3, 5}.
  ASSERT_TRUE(list.RemoveAt(2).Ok());
  ASSERT_TRUE(list.RemoveAt(0).Ok());
  EXPECT_EQ(list.ToArray(), (std::vector<int>{1, 3, 5}));
  EXPECT_FALSE(list.RemoveAt(3).Ok());

  // Removing the only item has to reset both the head and the cached last node, and the append
  // afterwards proves it.
  SLinkedList<int> single = ListOf<int>({7});
  ASSERT_TRUE(single.RemoveAt(0).Ok());
  EXPECT_EQ(single.Last().ErrorText(), "Empty list.");
  EXPECT_FALSE(single.RemoveAt(0).Ok());
  single.Append(8);
  EXPECT_EQ(single.First(), 8);
  EXPECT_EQ(*single.Last(), 8);

  single.Prepend(6);
  EXPECT_EQ(*single.Last(), 8);
  single.Clear();
  EXPECT_TRUE(single.IsEmpty());
  // On an empty list the prepended node is also the last one, whereas the earlier prepend had to
  // leave the last node alone.
  single.Prepend(1);
  EXPECT_EQ(*single.Last(), 1);
}

TEST(SLinkedListTest, RangesStartAnywhereUpToTheEnd) {
  SLinkedList<int> list = ListOf(Numbers(5));
  // Positions 3 and 4 are all that remain of the ten asked for.
  EXPECT_EQ(list.GetRange(3, 10)->ToArray(), (std::vector<int>{4, 5}));
  // A start equal to the count gives an empty range and one past it fails, but an empty list
  // accepts even a start of 7.
  EXPECT_TRUE(list.GetRange(5, 2)->IsEmpty());
  EXPECT_FALSE(list.GetRange(6, 1).Ok());
  EXPECT_FALSE(list.GetRange(-1, 1).Ok());
  EXPECT_TRUE(SLinkedList<int>().GetRange(7, 3)->IsEmpty());
}

// Comparisons see the value only, so the tag can tell two equal items apart after a sort.
struct Tagged {
  int value;
  char tag;
  bool operator==(const Tagged& other) const { return value == other.value; }
  bool operator<(const Tagged& other) const { return value < other.value; }
};

TEST(SLinkedListTest, SelectionSortSwapsItemsAndKeepsTheFirstOfEqualsInFront) {
  SLinkedList<int> numbers = ListOf<int>({3, 1, 2});
  numbers.SelectionSort();
  EXPECT_EQ(numbers.ToArray(), (std::vector<int>{1, 2, 3}));

  // The smallest item, c, trades places with a, which gives c, b, a. Then b and a are equal and
  // stay put, so "cba" is the result although a stood before b at the start.
  SLinkedList<Tagged> tagged = ListOf<Tagged>({{2, 'a'}, {2, 'b'}, {1, 'c'}});
  const SLinkedListNode<Tagged>* head = tagged.Head();
  tagged.SelectionSort();
  std::string tags;
  for (const Tagged& item : tagged) tags += item.tag;
  EXPECT_EQ(tags, "cba");
  EXPECT_EQ(tagged.Head(), head);  // nodes stay, items move

  SLinkedList<int> empty;
  empty.SelectionSort();
  EXPECT_TRUE(empty.IsEmpty());
}

TEST(SLinkedListTest, ReadableTextHasOneLinePerItem) {
  // The last line ends with a line break as well.
  EXPECT_EQ(ListOf<std::string>({"a", "b"}).ToReadable(), "[0] => a\r\n[1] => b\r\n");
  EXPECT_EQ(ListOf<double>({0.5}).ToReadable(), "[0] => 0.5\r\n");
  EXPECT_EQ(SLinkedList<int>().ToReadable(), "");
}

TEST(SLinkedListTest, EnumeratorStandsOnTheHeadFromTheStart) {
  SLinkedList<int> list = ListOf<int>({1, 2, 3});
  SLinkedList<int>::Enumerator cursor = list.GetEnumerator();
  std::vector<int> seen;
  ASSERT_TRUE(cursor.HasCurrent());
  // The cursor already stands on the first item, so a loop that calls MoveNext before reading
  // would skip the 1.
  do {
    seen.push_back(cursor.Current());
  } while (cursor.MoveNext());
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  // Moving on after the end keeps failing; only Reset goes back to the head.
  EXPECT_FALSE(cursor.MoveNext());
  cursor.Reset();
  EXPECT_EQ(cursor.Current(), 1);
  cursor.Dispose();
  EXPECT_FALSE(cursor.HasCurrent());

  SLinkedList<int> empty;
  SLinkedList<int>::Enumerator none = empty.GetEnumerator();
  EXPECT_FALSE(none.HasCurrent());
  EXPECT_FALSE(none.MoveNext());
}

TEST(SLinkedListTest, NodesCompareByItemAndAgainstNoNode) {
  SLinkedListNode<int> one(1), two(2);
  EXPECT_LT(one.CompareTo(&two), 0);
  EXPECT_GT(two.CompareTo(&one), 0);
  EXPECT_EQ(one.CompareTo(&one), 0);
  // Any node sorts before a missing one, so the result is negative and not an error.
  EXPECT_EQ(two.CompareTo(nullptr), -1);
}

TEST(SLinkedListTest, ComparersFollowTheThreeWayComparison) {
  EXPECT_TRUE(Comparers<int>::IsEqualTo(2, 2));
  EXPECT_TRUE(Comparers<int>::IsGreaterThan(3, 2));
  EXPECT_FALSE(Comparers<int>::IsGreaterThan(2, 2));
  EXPECT_TRUE(Comparers<int>::IsGreaterThanOrEqualTo(2, 2));
  EXPECT_TRUE(Comparers<int>::IsLessThan(1, 2));
  EXPECT_TRUE(Comparers<int>::IsLessThanOrEqualTo(2, 2));
  EXPECT_FALSE(Comparers<int>::IsLessThanOrEqualTo(3, 2));
  EXPECT_TRUE(Comparers<int>::IsNumber(1));
  EXPECT_TRUE(Comparers<double>::IsNumber(1.5));
  // A byte counts as a number although bool and char do not, so the test goes by the exact type
  // and not by whether it is integral.
  EXPECT_TRUE(Comparers<unsigned char>::IsNumber(1));
  EXPECT_FALSE(Comparers<bool>::IsNumber(true));
  EXPECT_FALSE(Comparers<char>::IsNumber('a'));
  EXPECT_FALSE(Comparers<std::string>::IsNumber("1"));
}

TEST(SLinkedListTest, ALongListIsFreedWithoutRecursion) {
  SLinkedList<int> list;
  // Freeing nodes that own their successor by recursion would need one stack frame per node, a
  // million here. The loop also relies on the cached last node: walking to the end each time would
  // take about 5 * 10^11 steps.
  for (int i = 0; i < 1'000'000; ++i) list.Append(i);
  EXPECT_EQ(list.Count(), 1'000'000);
  list.Clear();
  EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
