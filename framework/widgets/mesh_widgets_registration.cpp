/*
 * Makes the mesh effects and shaped images known to the component registry under the names that
 * templates use. Each chain ties a type to its name and its field names to member pointers;
 * Inherit names an engine base class where one is given.
 */
#include "framework/widgets/mesh_widgets_registration.h"

#include "engine/core/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/shadow.h"
#include "framework/widgets/circle_image.h"
#include "framework/widgets/custom_sprite_material.h"
#include "framework/widgets/outline_and_shadow.h"
#include "framework/widgets/text_spacing.h"
#include "framework/widgets/ui_round_rect.h"

void RegisterMeshWidgets() {
  using engine::ComponentRegistry;
  // The strings are what templates are matched against, separately from the C++ identifiers, so
  // renaming a member leaves templates valid only while its string stays the same.
  ComponentRegistry::Register<OutlineAndShadow>("OutlineAndShadow")
      .Inherit<engine::Shadow>()
      .Field("outlineColor", &OutlineAndShadow::outlineColor)
      .Field("outlineDistance", &OutlineAndShadow::outlineDistance)
      .Field("shadowColor", &OutlineAndShadow::shadowColor)
      .Field("shadowDistance", &OutlineAndShadow::shadowDistance);
  ComponentRegistry::Register<TextSpacing>("TextSpacing").Field("_textSpacing", &TextSpacing::_textSpacing);
  ComponentRegistry::Register<CircleImage>("CircleImage")
      .Inherit<engine::Image>()
      .Field("fillPercent", &CircleImage::fillPercent)
      .Field("fill", &CircleImage::fill)
      .Field("thickness", &CircleImage::thickness)
      .Field("segements", &CircleImage::segements)
      .Field("clip", &CircleImage::clip);
  ComponentRegistry::Register<UIRoundRect>("UIRoundRect").Field("radius", &UIRoundRect::radius);
  // Its material is the image's, copied when it is created.
  ComponentRegistry::Register<CustomSpriteMaterial>("CustomSpriteMaterial");
}
