#pragma once
// A singly linked list with a cached last node: constant-time append, prepend, count and clear, and
// dropping a batch from the front walks only the dropped nodes. The analytics queue lives in one.
// Refused calls (bad positions, the last item of an empty list) change nothing and answer an Error.
#include <charconv>
#include <cstddef>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/result.h"
#include "framework/core/comparers.h"

template <ThreeWayOrdered T>
class SLinkedList;

template <ThreeWayOrdered T>
class SLinkedListNode {
 public:
  SLinkedListNode() = default;
  explicit SLinkedListNode(T data) : _data(std::move(data)) {}
  SLinkedListNode(const SLinkedListNode&) = delete;
  SLinkedListNode& operator=(const SLinkedListNode&) = delete;
  // Unlinks the successors one by one, so a long chain does not recurse.
  ~SLinkedListNode() {
    while (_next) _next = std::move(_next->_next);
  }

  const T& Data() const { return _data; }
  T& Data() { return _data; }
  void SetData(T data) { _data = std::move(data); }
  SLinkedListNode* Next() const { return _next.get(); }

  /// -1 against no node, else the items' three-way comparison.
  int CompareTo(const SLinkedListNode* other) const { return other ? ::CompareTo(_data, other->_data) : -1; }

 private:
  friend class SLinkedList<T>;
  T _data{};
  std::unique_ptr<SLinkedListNode> _next;
};

namespace s_linked_list_detail {

inline constexpr std::string_view kEmptyList = "Empty list.";
inline constexpr std::string_view kOutOfRange = "Index out of range.";

template <typename T>
std::string ItemText(const T& item) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(item));
  } else if constexpr (std::is_same_v<T, bool>) {
    return item ? "True" : "False";
  } else if constexpr (std::is_arithmetic_v<T>) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, item).ptr);
  } else {
    std::ostringstream out;
    out << item;
    return out.str();
  }
}

}  // namespace s_linked_list_detail

template <ThreeWayOrdered T>
class SLinkedList {
 public:
  using Node = SLinkedListNode<T>;

  /// A cursor that starts on the head: its current item is the first item at once, and MoveNext steps
  /// to the following node, answering whether there is one.
  class Enumerator {
   public:
    explicit Enumerator(const SLinkedList* list) : _doublyLinkedList(list), _current(list ? list->Head() : nullptr) {}
    bool HasCurrent() const { return _current != nullptr; }
    /// The item under the cursor; only valid while HasCurrent().
    const T& Current() const { return _current->Data(); }
    bool MoveNext() {
      if (_current == nullptr) return false;
      _current = _current->Next();
      return _current != nullptr;
    }
    /// Back to the head.
    void Reset() { _current = _doublyLinkedList ? _doublyLinkedList->Head() : nullptr; }
    /// Detaches the cursor from the list; it then has no current item.
    void Dispose() {
      _doublyLinkedList = nullptr;
      _current = nullptr;
    }

   private:
    const SLinkedList* _doublyLinkedList;
    const Node* _current;
  };

  /// Range-for over every item from the head on.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    const_iterator() = default;
    explicit const_iterator(const Node* node) : node_(node) {}
    reference operator*() const { return node_->Data(); }
    pointer operator->() const { return &node_->Data(); }
    const_iterator& operator++() {
      node_ = node_->Next();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator&) const = default;

   private:
    const Node* node_ = nullptr;
  };

  SLinkedList() = default;
  SLinkedList(SLinkedList&& other) noexcept { *this = std::move(other); }
  SLinkedList& operator=(SLinkedList&& other) noexcept {
    _count = std::exchange(other._count, 0);
    _firstNode = std::move(other._firstNode);
    _lastNode = std::exchange(other._lastNode, nullptr);
    return *this;
  }
  SLinkedList(const SLinkedList&) = delete;
  SLinkedList& operator=(const SLinkedList&) = delete;

  int Count() const { return _count; }
  bool IsEmpty() const { return _count == 0; }
  Node* Head() const { return _firstNode.get(); }
  /// The first item, or T's empty value on an empty list.
  T First() const { return _firstNode ? _firstNode->Data() : T{}; }

  /// The last item; an Error on an empty list.
  engine::Result<T> Last() const {
    engine::Result<Node*> tail = Tail();
    if (!tail.Ok()) return engine::Error{tail.ErrorText()};
    return (*tail)->Data();
  }

  /// The last node, found once and then cached; an Error on an empty list.
  engine::Result<Node*> Tail() const {
    if (!_firstNode) return engine::Error{std::string(s_linked_list_detail::kEmptyList)};
    if (_lastNode == nullptr) {
      Node* walk = _firstNode.get();
      while (walk->Next()) walk = walk->Next();
      _lastNode = walk;
    }
    return _lastNode;
  }

  void Prepend(T item) {
    auto node = std::make_unique<Node>(std::move(item));
    if (!_firstNode) _lastNode = node.get();
    node->_next = std::move(_firstNode);
    _firstNode = std::move(node);
    ++_count;
  }

  void Append(T item) {
    auto node = std::make_unique<Node>(std::move(item));
    Node* added = node.get();
    if (!_firstNode) {
      _firstNode = std::move(node);
    } else {
      (*Tail())->_next = std::move(node);
    }
    _lastNode = added;
    ++_count;
  }

  /// Inserts before position `index` (0 to Count()); an Error elsewhere.
  engine::Status InsertAt(T item, int index) {
    if (index == 0) {
      Prepend(std::move(item));
    } else if (index == _count) {
      Append(std::move(item));
    } else if (index > 0 && index < _count) {
      Node* before = NodeAt(index - 1);
      auto node = std::make_unique<Node>(std::move(item));
      node->_next = std::move(before->_next);
      before->_next = std::move(node);
      ++_count;
    } else {
      return OutOfRange();
    }
    return {};
  }

  /// Removes the item at `index`; an Error for a position outside the list.
  engine::Status RemoveAt(int index) {
    if (index < 0 || index >= _count) return OutOfRange();
    if (index == 0) {
      _firstNode = std::move(_firstNode->_next);
      if (!_firstNode) _lastNode = nullptr;
    } else {
      Node* before = NodeAt(index - 1);
      before->_next = std::move(before->_next->_next);
      if (index == _count - 1) _lastNode = before;
    }
    --_count;
    return {};
  }

  void Clear() {
    _firstNode.reset();
    _lastNode = nullptr;
    _count = 0;
  }

  /// The item at `index`; an Error outside the list, but 0 on an empty list gives T's empty value.
  engine::Result<T> GetAt(int index) const {
    if (index == 0) return First();
    if (index == _count - 1) return Last();
    if (index > 0 && index < _count - 1) return NodeAt(index)->Data();
    return OutOfRange();
  }

  engine::Result<Node*> GetListNodeAt(int index) const {
    if (index == 0) return Head();
    if (index == _count - 1) return Tail();
    if (index > 0 && index < _count - 1) return NodeAt(index);
    return OutOfRange();
  }

  /// At most countOfElements items from position index on, as a new list.
  engine::Result<SLinkedList> GetRange(int index, int countOfElements) const {
    SLinkedList range;
    if (_count == 0) return range;
    if (index < 0 || index > _count) return OutOfRange();
    const Node* node = index < _count ? NodeAt(index) : nullptr;
    for (int taken = 0; node && taken < countOfElements; ++taken, node = node->Next()) range.Append(node->Data());
    return range;
  }

  /// Drops the first countOfElements items; dropping more items than the list holds empties it.
  engine::Status CutRange(int countOfElements) {
    if (countOfElements < 0) return OutOfRange();
    if (countOfElements >= _count) {
      Clear();
      return {};
    }
    for (int dropped = 0; dropped < countOfElements; ++dropped) _firstNode = std::move(_firstNode->_next);
    _count -= countOfElements;
    return {};
  }

  /// Ascending, in place; of equal items the first found stays in front. Items move, nodes stay.
  void SelectionSort() {
    for (Node* current = Head(); current; current = current->Next()) {
      Node* smallest = current;
      for (Node* later = current->Next(); later; later = later->Next()) {
        if (Comparers<T>::IsLessThan(later->Data(), smallest->Data())) smallest = later;
      }
      if (smallest != current) std::swap(current->_data, smallest->_data);
    }
  }

  /// The items in order, copied.
  std::vector<T> ToArray() const { return std::vector<T>(begin(), end()); }
  std::vector<T> ToList() const { return ToArray(); }

  /// One line per item: "[position] => item" ended by CR LF.
  std::string ToReadable() const {
    std::string text;
    int position = 0;
    for (const T& item : *this) {
      text += '[';
      text += std::to_string(position++);
      text += "] => ";
      text += s_linked_list_detail::ItemText(item);
      text += "\r\n";
    }
    return text;
  }

  Enumerator GetEnumerator() const { return Enumerator(this); }
  const_iterator begin() const { return const_iterator(Head()); }
  const_iterator end() const { return const_iterator(); }

 private:
  static engine::Error OutOfRange() { return engine::Error{std::string(s_linked_list_detail::kOutOfRange)}; }

  Node* NodeAt(int index) const {
    Node* node = Head();
    for (int step = 0; step < index; ++step) node = node->Next();
    return node;
  }

  int _count = 0;
  std::unique_ptr<Node> _firstNode;
  mutable Node* _lastNode = nullptr;
};
