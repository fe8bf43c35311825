#pragma once
// Template names and fields of the mesh effects and shaped images (outline and shadow, letter
// spacing, circle image, round corners, custom sprite material).
void RegisterMeshWidgets();
