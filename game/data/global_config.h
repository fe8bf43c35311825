#pragma once
// The addresses of the game's legal pages.
#include <string>

namespace Tarnvale::Cfg {

class GlobalConfig {
 public:
  /// The privacy policy page.
  static std::string GetPolicy();
  /// The terms of use page.
  static std::string GetTermsUse();
};

}  // namespace Tarnvale::Cfg
