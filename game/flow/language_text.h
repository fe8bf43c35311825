#pragma once
// Text components that localise a label of a view template in place: LanguageMesText by message key,
// LanguageText by numbered language row. Each started one joins its class's registry, so that a
// change of language can refresh every label at once (ResetAll).
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/flow/language_mgr.h"

template <class Self, class KeyType>
class LanguageTextBase : public engine::Behaviour {
 public:
  /// The message key or language row id, set in the template.
  KeyType key{};
  /// The text last looked up.
  std::string content;

  /// Started components of this class, destroyed ones included until the next ResetAll.
  static std::vector<engine::Ref<Self>>& textObjList() {
    static std::vector<engine::Ref<Self>> list;
    return list;
  }

  void Start() override {
    if (!Self::ValidKey(key)) {
      engine::Log::Error(gameObject()->name() + "start ERROR");
      return;
    }
    textObjList().push_back(static_cast<Self*>(this));
    ResetText();
  }

  /// Looks the key up again and writes the text into the label.
  void ResetText() {
    content = LanguageMgr::Instance().GetWord(key);
    if (engine::Text* label = gameObject()->template GetComponent<engine::Text>()) {
      label->SetText(content);
    } else {
      engine::Log::Error(gameObject()->name() + "has ERROR");
    }
  }

  /// Drops the destroyed components, then refreshes the rest, last started first.
  static void ResetAll() {
    std::vector<engine::Ref<Self>>& list = textObjList();
    for (auto it = list.size(); it-- > 0;) {
      if (!list[it]) list.erase(list.begin() + static_cast<std::ptrdiff_t>(it));
    }
    for (auto it = list.size(); it-- > 0;) list[it]->ResetText();
  }
};

class LanguageMesText : public LanguageTextBase<LanguageMesText, std::string> {
 public:
  /// A component with a key that is not valid logs and stays out of the registry.
  static bool ValidKey(const std::string& key) { return !key.empty(); }
};

class LanguageText : public LanguageTextBase<LanguageText, int> {
 public:
  static bool ValidKey(int key) { return key > 0; }
};

/// Registers both components for templates.
void RegisterLanguageTexts();
