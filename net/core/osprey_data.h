#pragma once
// One analytics record: an event kind and two-letter fields. The members are, in this order, the
// JSON keys on the wire and in the stored queue; a text the record's kind does not set stays none
// (JSON null), a number 0.
#include <optional>
#include <string>

#include "engine/base/json_record.h"

namespace NetLayer {

/// One analytics record (see the file's head).
struct OspreyData {
  using Text = std::optional<std::string>;

  /// The event kind.
  int pn = 0;
  Text ct, pi, ui, ai, at, os, rm, md;
  int mp = 0;
  Text sm, la, vc, vn;
  int uo = 0;
  int ch = 0;
  Text af, aa, ga, re, se, ni, te, ap, ad, ac, sr;
  int sa = 0;
  Text pt, op, oj, et, tb, mk, ob, od, mk1, mk2, zo, to;

  BRIMFUL_JSON_FIELDS(OspreyData, pn, ct, pi, ui, ai, at, os, rm, md, mp, sm, la, vc, vn, uo, ch, af, aa, ga, re,
                      se, ni, te, ap, ad, ac, sr, sa, pt, op, oj, et, tb, mk, ob, od, mk1, mk2, zo, to)

  /// Records order by event kind only.
  int CompareTo(const OspreyData& other) const { return pn < other.pn ? -1 : (pn > other.pn ? 1 : 0); }
  bool operator<(const OspreyData& other) const { return pn < other.pn; }
  bool operator==(const OspreyData& other) const = default;
};

}  // namespace NetLayer
