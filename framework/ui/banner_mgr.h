#pragma once
// The banner switch: passes the wanted banner state on to the framework face only when it changes.
class BannerMgr {
 public:
  static BannerMgr& Instance();

  void ShowBanner(bool bShow);
  /// The state last passed on; false at start.
  bool shown() const { return m_bShow; }

 private:
  BannerMgr() = default;
  bool m_bShow = false;
};
