#pragma once
// Anchor mark-up of link labels: <a href=NAME>TEXT</a>. Converts a label's source text into the
// text the generator lays out (anchors replaced by their link text, optionally wrapped in a colour
// tag) and tells where each link's text lies in it, in UTF-16 units as the generator's records are
// indexed. An opening tag without "</a>" or without a name is not an anchor and stays as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

struct LinkAnchor {
  /// Index in the output text of the link text's first unit.
  int charStart = 0;
  /// Units of the link text (tags inside it included); 0 for an empty link.
  int charLength = 0;
  std::string name;
  /// The link text began with "<AddUnderLineDistance>", which is dropped.
  bool isAddUnderLineDistance = false;
  /// The link's colour: the inner colour tag's when it has a readable one, else the widget's.
  engine::Color color;
};

struct LinkMarkupOptions {
  engine::Color linkTextColor;
  /// Wrap each link text in a colour tag of linkTextColor.
  bool needLinkTextColor = true;
  /// A link text with its own readable "<color=#...>" keeps it and gets no added tag.
  bool readInnerColor = true;
};

/// Writes the output text into `builder` (emptied first) and one anchor per link into `anchors`
/// (cleared first), in text order.
void ConvertLinkMarkup(std::string_view source, const LinkMarkupOptions& options, std::u16string& builder,
                       std::vector<LinkAnchor>& anchors);
