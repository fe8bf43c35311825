/*
 * Exposes each component's key to templates under its class name, as text or as a number.
 */
#include "game/flow/language_text.h"

#include "engine/core/component_registry.h"

void RegisterLanguageTexts() {
  engine::ComponentRegistry::Register<LanguageMesText>("LanguageMesText").Field<std::string>("key", &LanguageMesText::key);
  engine::ComponentRegistry::Register<LanguageText>("LanguageText").Field<int>("key", &LanguageText::key);
}
