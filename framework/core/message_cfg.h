#pragma once
// One row of the message table: the texts of one message key, the default text and one per language.
#include <string>

#include "engine/base/json_record.h"

class MessageCfg {
 public:
  static constexpr std::string_view kTableName = "MessageCfg";

  // This and the other getters return references into the row, valid only while the row lives.
  const std::string& Key() const { return key; }
  /// The default text.
  const std::string& Message() const { return message; }
  /// Language columns; the game reads cn_sc, cn_tr, de, fr, es, pt, jp, ru and th.
  const std::string& Cn() const { return cn; }
  const std::string& Cn_SC() const { return cn_sc; }
  const std::string& Cn_TR() const { return cn_tr; }
  const std::string& De() const { return de; }
  const std::string& Fr() const { return fr; }
  const std::string& Es() const { return es; }
  const std::string& Pt() const { return pt; }
  const std::string& Jp() const { return jp; }
  const std::string& Ru() const { return ru; }
  const std::string& Th() const { return th; }
  const std::string& Ko() const { return ko; }
  const std::string& Idn() const { return idn; }
  const std::string& Eg() const { return eg; }
  const std::string& Ir() const { return ir; }

  // Names each data member below; a new language needs an entry here besides its member and
  // getter.
  BRIMFUL_JSON_FIELDS(MessageCfg, key, message, cn, cn_sc, cn_tr, de, fr, es, pt, jp, ru, th, ko, idn, eg, ir)

 private:
  std::string key;
  std::string message;
  std::string cn;
  std::string cn_sc;
  std::string cn_tr;
  std::string de;
  std::string fr;
  std::string es;
  std::string pt;
  std::string jp;
  std::string ru;
  std::string th;
  std::string ko;
  std::string idn;
  std::string eg;
  std::string ir;
};
