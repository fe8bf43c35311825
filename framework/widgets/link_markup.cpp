/*
 * Rewrites a label's source for layout: each match of the anchor pattern is replaced by its link
 * text, and the source between matches is copied through. ConvertLinkMarkup does this in one pass,
 * recording a link's start and length as its text is appended, so the recorded indices refer to
 * the output and not to the source. Both patterns are compiled on first use and then kept.
 */
#include "framework/widgets/link_markup.h"

#include <cstdio>
#include <optional>

#include "engine/base/log.h"
#include "engine/base/regex.h"
#include "engine/base/utf.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_vertex.h"

namespace {

constexpr std::string_view kUnderLineDistanceMarker = "<AddUnderLineDistance>";

// Compiled once for every label; a pattern that failed to compile leaves anchors as plain text.
std::optional<engine::Regex> CompiledOnce(std::string_view pattern, engine::RegexOptions options) {
  auto compiled = engine::Regex::Compile(pattern, options);
  if (!compiled) {
    engine::Log::Error("link text pattern: " + compiled.ErrorText());
    return std::nullopt;
  }
  return std::move(*compiled);
}

const std::optional<engine::Regex>& HrefRegex() {
  static const std::optional<engine::Regex> s_HrefRegex =
      CompiledOnce(R"(<a href=([^>\n\s]+)>(.*?)(</a>))", {.singleLine = true});
  return s_HrefRegex;
}

const std::optional<engine::Regex>& InnerColorRegex() {
  static const std::optional<engine::Regex> regex = CompiledOnce(R"(<color=(#\w+)>)", {});
  return regex;
}

std::optional<engine::Color> InnerColor(std::string_view linkText) {
  const std::optional<engine::Regex>& regex = InnerColorRegex();
  if (!regex) return std::nullopt;
  // The pattern carries no start anchor and \w+ also takes letters that are not hexadecimal, so
  // whether the tag gives a colour is left to ParseHtmlColor.
  const auto match = regex->Match(linkText);
  if (!match) return std::nullopt;
  return engine::ParseHtmlColor(engine::Utf8ToUtf16(match->groups[1].value));
}

// "<color=#RRGGBBAA>", channels rounded to 0..255, upper-case hexadecimal.
std::u16string ColorTag(const engine::Color& color) {
  const engine::Color32 c = engine::Color32::From(color);
  char hex[9];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  return u"<color=#" + engine::Utf8ToUtf16(hex) + u">";
}

}  // namespace

void ConvertLinkMarkup(std::string_view source, const LinkMarkupOptions& options, std::u16string& builder,
                       std::vector<LinkAnchor>& anchors) {
  builder.clear();
  anchors.clear();
  size_t copied = 0;
  if (const std::optional<engine::Regex>& regex = HrefRegex()) {
    for (const engine::RegexMatch& match : regex->Matches(source)) {
      // Match positions count UTF-8 bytes of the source, so slices are cut there first and
      // converted afterwards.
      builder += engine::Utf8ToUtf16(source.substr(copied, match.position - copied));
      copied = match.position + match.length;

      LinkAnchor anchor;
      anchor.name = match.groups[1].value;
      std::string_view linkText = match.groups[2].value;
      if (linkText.starts_with(kUnderLineDistanceMarker)) {
        linkText.remove_prefix(kUnderLineDistanceMarker.size());
        anchor.isAddUnderLineDistance = true;
      }
      anchor.color = options.linkTextColor;
      const std::optional<engine::Color> inner = options.readInnerColor ? InnerColor(linkText) : std::nullopt;
      // An inner tag without a readable colour counts as none, so such a link is still wrapped.
      const bool addTag = !inner && options.needLinkTextColor;
      if (inner) anchor.color = *inner;
      if (addTag) builder += ColorTag(options.linkTextColor);

      const std::u16string text = engine::Utf8ToUtf16(linkText);
      // Taken after the added tag, which therefore lies outside the link's range: "ab<a
      // href=x>cd</a>" with a tag gives 2 + 17 = 19, length 2.
      anchor.charStart = static_cast<int>(builder.size());
      anchor.charLength = static_cast<int>(text.size());
      anchors.push_back(std::move(anchor));
      builder += text;
      if (addTag) builder += u"</color>";
    }
  }
  // Without a match copied is still 0 and this appends the whole source.
  builder += engine::Utf8ToUtf16(source.substr(copied));
}
