/*
 * Creates an object per shown advert and keeps references in show order, so that the last open
 * view is the top one.
 */
#include "host/advert/advert_presenter.h"

#include "engine/core/game_object.h"

namespace host {

AdvertView* AdvertPresenter::Show(AdvertShow show) {
  // Dropped here because closing a view doesn't remove it from the list; entries may also be empty
  // once destroyed.
  std::erase_if(views_, [](const engine::Ref<AdvertView>& v) { return !v || v->closed(); });
  engine::GameObject* object = engine::GameObject::Create("Advert");
  engine::GameObject::DontDestroyOnLoad(object);
  auto* view = object->AddComponent<AdvertView>();
  view->Setup(std::move(show));
  views_.emplace_back(view);
  return view;
}

AdvertView* AdvertPresenter::Top() const {
  for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
    if (*it && !(*it)->closed()) return it->Get();
  }
  return nullptr;
}

void AdvertPresenter::DetachAll() {
  for (const auto& view : views_) {
    if (view) view->Detach();
  }
  views_.clear();
}

}  // namespace host
