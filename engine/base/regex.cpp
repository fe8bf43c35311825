/*
 * Compiles patterns with PCRE2 and runs them over UTF-8 text, turning raw match offsets into
 * structures that own copies of the matched text. A compiled pattern sits in a shared Code object,
 * so copies of a Regex share it. Each search ends in Code::Run, which performs one match;
 * ForEachMatch repeats it along the subject and feeds both Matches and the template form of
 * Replace. The evaluator form walks the finished list from Matches instead. Both Replace forms
 * build their output as gap, replacement, gap, and finally the tail.
 */
#include "engine/base/regex.h"

// Must come before the include: it makes the unsuffixed PCRE2 names mean the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <optional>

namespace engine {
namespace {

std::string ErrorMessage(int code) {
  PCRE2_UCHAR buffer[256];
  // A negative answer means an unknown code or a text too long for the buffer, so the number is
  // reported instead.
  if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return "regular expression error " + std::to_string(code);
  return reinterpret_cast<const char*>(buffer);
}

PCRE2_SPTR Units(std::string_view text) { return reinterpret_cast<PCRE2_SPTR>(text.data()); }

struct MatchDataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

// Length in bytes of the UTF-8 character that starts at `position` (1 for a stray byte).
size_t CharacterLength(std::string_view text, size_t position) {
  size_t length = 1;
  // Bytes of the form 10xxxxxx continue a character: for C3 A9 62 the loop takes A9, stops at 62
  // and gives 2.
  while (position + length < text.size() && (static_cast<unsigned char>(text[position + length]) & 0xC0) == 0x80) {
    ++length;
  }
  return length;
}

}  // namespace

struct Regex::Code {
  pcre2_code* code = nullptr;
  ~Code() { pcre2_code_free(code); }

  // Runs one match; fills `match` and returns true when found.
  bool Run(std::string_view subject, size_t start, uint32_t options, pcre2_match_data* data, RegexMatch& match) const {
    // The whole subject goes in with a start offset, not a substring, so lookbehind and "^" still
    // see the text before start.
    const int count = pcre2_match(code, Units(subject), subject.size(), start, options, data, nullptr);
    // Negative results cover both no match and a match error. Zero would mean too few offset
    // pairs, but the callers size data from the pattern.
    if (count <= 0) return false;
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data);
    uint32_t groups = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
    // Starts every group as unmatched, which also clears what the previous round left in match.
    match.groups.assign(groups + 1, RegexGroup{});
    for (uint32_t i = 0; i <= groups; ++i) {
      const PCRE2_SIZE begin = offsets[2 * i];
      const PCRE2_SIZE end = offsets[2 * i + 1];
      // count is one more than the highest group that matched. For (a)|(b)|(c) on "b" it is 3:
      // group 1 is unset, and group 3 lies beyond count, so both stay unmatched.
      if (static_cast<int>(i) >= count || begin == PCRE2_UNSET) continue;
      match.groups[i] = RegexGroup{true, begin, end - begin, std::string(subject.substr(begin, end - begin))};
    }
    match.position = match.groups[0].position;
    match.length = match.groups[0].length;
    match.value = match.groups[0].value;
    return true;
  }

  // Calls onMatch(data, match) for every match, left to right; after an empty match the search
  // starts again one character on.
  template <typename OnMatch>
  void ForEachMatch(std::string_view subject, OnMatch&& onMatch) const {
    MatchData data(pcre2_match_data_create_from_pattern(code, nullptr));
    if (!data) return;
    size_t start = 0;
    RegexMatch match;
    // start may equal the size, so an empty match at the very end is found: x* on "ab" matches at
    // 0, 1 and 2, then the loop breaks.
    while (start <= subject.size() && Run(subject, start, 0, data.get(), match)) {
      const size_t end = match.position + match.length;
      const bool empty = match.length == 0;
      onMatch(data.get(), std::move(match));
      if (!empty) {
        start = end;
      } else if (end < subject.size()) {
        // Moving on by a whole character keeps the next start off the middle of a UTF-8 sequence;
        // starting at end again would find the same empty match for ever.
        start = end + CharacterLength(subject, end);
      } else {
        break;
      }
    }
  }
};

Result<Regex> Regex::Compile(std::string_view pattern, RegexOptions options) {
  // PCRE2_MATCH_INVALID_UTF lets a subject with broken UTF-8 be searched rather than refused; the
  // bad bytes simply match nothing.
  uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
  if (options.singleLine) flags |= PCRE2_DOTALL;
  if (options.ignoreCase) flags |= PCRE2_CASELESS;
  if (options.multiline) flags |= PCRE2_MULTILINE;
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(Units(pattern), pattern.size(), flags, &error, &offset, nullptr);
  if (code == nullptr) return Fail(ErrorMessage(error) + " at offset " + std::to_string(offset));
  auto shared = std::make_shared<Code>();
  shared->code = code;
  return Regex(std::move(shared));
}

bool Regex::IsMatch(std::string_view subject) const { return Match(subject).has_value(); }

std::optional<RegexMatch> Regex::Match(std::string_view subject, size_t start) const {
  // A start equal to the size is still allowed, since an empty match can lie there.
  if (start > subject.size()) return std::nullopt;
  MatchData data(pcre2_match_data_create_from_pattern(code_->code, nullptr));
  RegexMatch match;
  if (!data || !code_->Run(subject, start, 0, data.get(), match)) return std::nullopt;
  return match;
}

std::vector<RegexMatch> Regex::Matches(std::string_view subject) const {
  std::vector<RegexMatch> matches;
  code_->ForEachMatch(subject, [&](pcre2_match_data*, RegexMatch&& match) { matches.push_back(std::move(match)); });
  return matches;
}

// PCRE2 expands the replacement from the match already held in data and returns only that
// expansion; the text between matches is copied here.
Result<std::string> Regex::Replace(std::string_view subject, std::string_view replacement) const {
  // Each match is expanded on its own, so the matches are exactly those of Matches().
  const uint32_t options = PCRE2_SUBSTITUTE_MATCHED | PCRE2_SUBSTITUTE_REPLACEMENT_ONLY |
                           PCRE2_SUBSTITUTE_OVERFLOW_LENGTH | PCRE2_SUBSTITUTE_UNSET_EMPTY;
  std::string out;
  // Shared by all matches: once enlarged for a long expansion, it stays large for the next ones.
  std::string expanded(replacement.size() + 64, '\0');
  size_t copied = 0;
  std::optional<std::string> error;
  code_->ForEachMatch(subject, [&](pcre2_match_data* data, RegexMatch&& match) {
    // ForEachMatch cannot be stopped early, so matches after a failure are skipped here.
    if (error) return;
    PCRE2_SIZE length = expanded.size();
    int result = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
      length = expanded.size();
      result = pcre2_substitute(code_->code, Units(subject), subject.size(), 0, options, data, nullptr,
                                Units(replacement), replacement.size(),
                                reinterpret_cast<PCRE2_UCHAR*>(expanded.data()), &length);
      if (result != PCRE2_ERROR_NOMEMORY) break;
      // The first try reported the length it needs, terminating zero included.
      expanded.assign(length, '\0');
    }
    if (result < 0) {
      error = ErrorMessage(result);
      return;
    }
    out.append(subject.substr(copied, match.position - copied));
    // On success length leaves out the terminating zero, so it, not the buffer size, bounds the
    // text.
    out.append(expanded.data(), length);
    copied = match.position + match.length;
  });
  if (error) return Fail(*error);
  out.append(subject.substr(copied));
  return out;
}

std::string Regex::Replace(std::string_view subject,
                           const std::function<std::string(const RegexMatch&)>& evaluator) const {
  std::string out;
  size_t copied = 0;
  // All matches are found before the evaluator first runs, and its text is inserted as it is, with
  // no $ expansion.
  for (const RegexMatch& match : Matches(subject)) {
    out.append(subject.substr(copied, match.position - copied));
    out.append(evaluator(match));
    copied = match.position + match.length;
  }
  out.append(subject.substr(copied));
  return out;
}

}  // namespace engine
