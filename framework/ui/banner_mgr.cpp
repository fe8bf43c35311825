/*
 * Drops repeated requests: a first ShowBanner(false) goes no further, since the state starts as
 * false.
 */
#include "framework/ui/banner_mgr.h"

#include "framework/core/app_face.h"

BannerMgr& BannerMgr::Instance() {
  static BannerMgr instance;
  return instance;
}

void BannerMgr::ShowBanner(bool bShow) {
  if (bShow == m_bShow) return;
  m_bShow = bShow;
  Common::AppFace::Instance().ShowBanner(bShow);
}
