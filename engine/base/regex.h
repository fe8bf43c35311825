#pragma once
// Regular expressions on PCRE2 in UTF-8 mode, with the syntax the game's patterns are written in:
// lazy quantifiers, \w and \d (Unicode-aware, as .NET has them), the single-line option. Positions
// and lengths are byte offsets into the UTF-8 subject. A bad pattern is an Error, never a throw.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

namespace engine {

struct RegexOptions {
  /// "." also matches line breaks.
  bool singleLine = false;
  /// Letters match either case.
  bool ignoreCase = false;
  /// "^" and "$" also match at line breaks.
  bool multiline = false;
};

/// One capture group of a match; an unmatched group has matched false and no text.
struct RegexGroup {
  bool matched = false;
  size_t position = 0;
  size_t length = 0;
  std::string value;
};

/// One match; groups[0] is the whole match, groups[n] the n-th capture group.
struct RegexMatch {
  size_t position = 0;
  size_t length = 0;
  std::string value;
  std::vector<RegexGroup> groups;
};

class Regex {
 public:
  /// Compiles a pattern; a bad pattern gives an Error naming the fault and its offset.
  static Result<Regex> Compile(std::string_view pattern, RegexOptions options = {});

  /// Whether the pattern matches anywhere in the subject.
  bool IsMatch(std::string_view subject) const;
  /// The first match at or after byte `start`, if any.
  std::optional<RegexMatch> Match(std::string_view subject, size_t start = 0) const;
  /// Every match, left to right, not overlapping; after an empty match the search moves on one character.
  std::vector<RegexMatch> Matches(std::string_view subject) const;
  /// Every match replaced by `replacement`, in which $n, ${n}, ${name} and $0 stand for groups and $$ for "$";
  /// unmatched groups give nothing; a reference to a group that does not exist is an Error.
  Result<std::string> Replace(std::string_view subject, std::string_view replacement) const;
  /// Every match replaced by what `evaluator` returns for it.
  std::string Replace(std::string_view subject, const std::function<std::string(const RegexMatch&)>& evaluator) const;

 private:
  struct Code;
  explicit Regex(std::shared_ptr<const Code> code) : code_(std::move(code)) {}
  std::shared_ptr<const Code> code_;
};

}  // namespace engine
