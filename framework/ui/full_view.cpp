/*
 * Lists a screen as home or as an ordinary one, then settles the banner before OnShow runs.
 */
#include "framework/ui/full_view.h"

#include "framework/ui/banner_mgr.h"
#include "framework/ui/ui_mgr.h"

void FullView::Show() {
  if (!Reveal()) return;
  if (IsHome()) {
    UIMgr::Instance()->ShowHome(shared_from_this());
  } else {
    UIMgr::Instance()->ShowView(shared_from_this());
  }
  BannerMgr::Instance().ShowBanner(ShowBanner());
  OnShow();
}
