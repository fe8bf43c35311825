#pragma once
// A mesh effect: a behaviour beside a graphic that changes the graphic's mesh after it is built.
// Turning it on or off rebuilds the graphic.
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

class BaseMeshEffect : public Behaviour, public IMeshModifier {
 public:
  Graphic* graphic() const { return GetComponent<Graphic>(); }
  void OnEnable() override { Dirty(); }
  void OnDisable() override { Dirty(); }

 protected:
  void Dirty() const {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
  }
};

}  // namespace engine
