#pragma once
// A pull reader over JSON text, so records can be mapped straight from text without building a tree
// first (several times faster for large tables). It checks the whole grammar and UTF-8 as the tree
// parser does, under the same nesting limit; after the first fault every call does nothing and Failed() tells why.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What the next value is; numbers come as the narrowest of the three number kinds that holds them.
enum class JsonKind { Null, Boolean, Signed, Unsigned, Float, String, Array, Object, Invalid };

/// The name a JSON tree gives the kind ("number" for all three number kinds).
std::string_view JsonKindName(JsonKind kind);

class JsonTextReader {
 public:
  explicit JsonTextReader(std::string_view text) : text_(text) {}

  /// The kind of the value at the read position; Invalid once the text has failed.
  JsonKind Peek() {
    if (failed_) return JsonKind::Invalid;
    SkipSpace();
    if (pos_ < text_.size()) {
      switch (text_[pos_]) {
        case '{': return JsonKind::Object;
        case '[': return JsonKind::Array;
        case '"': return JsonKind::String;
        case 't':
        case 'f': return JsonKind::Boolean;
        case 'n': return JsonKind::Null;
        default: break;
      }
      if (numberStart_ == pos_) return numberKind_;
    }
    return PeekSlow();
  }
  /// Reads a boolean value.
  bool ReadBool();
  /// Reads a number of kind Signed.
  std::int64_t ReadSigned();
  /// Reads a number of kind Unsigned.
  std::uint64_t ReadUnsigned();
  /// Reads any number as a double.
  double ReadDouble();
  /// Reads a string value into `out`.
  void ReadString(std::string& out);
  /// Skips one whole value of any kind.
  void SkipValue();
  /// Skips one whole value and returns its text.
  std::string_view CaptureValue();

  /// Reads an object, calling onMember(key) with the reader at each member's value; a member whose
  /// value onMember leaves unread is skipped.
  template <typename OnMember>
  void ReadObject(OnMember&& onMember) {
    const Nesting nesting(*this);
    if (!nesting.entered || !Expect('{')) return;
    std::string escapedKey;
    if (ConsumeIf('}')) return;
    do {
      std::string_view key = ReadKey(escapedKey);
      if (failed_ || !Expect(':')) return;
      const size_t before = ValueStart();
      onMember(key);
      if (!failed_ && ValueStart() == before) SkipValue();
    } while (!failed_ && ConsumeIf(','));
    Expect('}');
  }

  /// Reads an array, calling onElement(index) with the reader at each element; an element that
  /// onElement leaves unread is skipped.
  template <typename OnElement>
  void ReadArray(OnElement&& onElement) {
    const Nesting nesting(*this);
    if (!nesting.entered || !Expect('[')) return;
    if (ConsumeIf(']')) return;
    size_t index = 0;
    do {
      const size_t before = ValueStart();
      onElement(index++);
      if (!failed_ && ValueStart() == before) SkipValue();
    } while (!failed_ && ConsumeIf(','));
    Expect(']');
  }

  /// Reads the whole text as one value through `read`, skipping it when `read` leaves it unread,
  /// and fails when anything but white space follows.
  template <typename ReadValue>
  void ReadWhole(ReadValue&& read) {
    const size_t before = ValueStart();
    read();
    if (!failed_ && ValueStart() == before) SkipValue();
    Finish();
  }

  /// Marks the text as failed with a reason (used when a value is unusable as a whole).
  void Fail(std::string_view reason);
  bool Failed() const { return failed_; }
  /// Why the text failed, with the byte offset.
  const std::string& ErrorText() const { return error_; }

 private:
  // Counts the containers being read, so the text nests no deeper than the tree parser allows.
  struct Nesting {
    explicit Nesting(JsonTextReader& reader) : reader(reader), entered(reader.Enter()) {}
    ~Nesting() {
      if (entered) --reader.depth_;
    }
    JsonTextReader& reader;
    const bool entered;
  };
  bool Enter();
  void Finish();
  JsonKind PeekSlow();
  // Compact text has no white space, so the common case is one comparison.
  void SkipSpace() {
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= ' ') {
      const char c = text_[pos_];
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
      ++pos_;
    }
  }
  size_t ValueStart() {
    SkipSpace();
    return pos_;
  }
  bool ConsumeIf(char c) {
    if (failed_) return false;
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool Expect(char c);
  std::string_view ReadKey(std::string& escaped);
  bool ScanString(std::string& scratch, std::string_view& contents);
  bool ScanNumber();
  bool ScanLiteral(std::string_view word);
  bool Nest(std::vector<char>& closers, char closer);
  void FailTooDeep();

  std::string_view text_;
  size_t pos_ = 0;
  bool failed_ = false;
  size_t depth_ = 0;
  std::string error_;
  // The number at pos_, scanned by Peek and kept until it is read.
  size_t numberStart_ = std::string_view::npos;
  size_t numberEnd_ = 0;
  JsonKind numberKind_ = JsonKind::Invalid;
  std::int64_t signed_ = 0;
  std::uint64_t unsigned_ = 0;
  double double_ = 0;
};

}  // namespace engine
