/*
 * Fills the link with the translated text and fits the underline to it.
 */
#include "game/screens/no_thanks_label.h"

#include "engine/base/format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/config_mgr.h"

void SetNoThanksLabel(engine::Text* label, engine::RectTransform* underline) {
  if (!label) return;
  label->SetText(engine::Format("<a href=1><color=#969696>{0}</color></a>", ConfigMgr::Instance().GetMessage("no_think")));
  // The width is read after SetText, so it measures the new text.
  if (underline) underline->SetSizeDelta({label->preferredWidth(), kNoThanksLineHeight});
}
