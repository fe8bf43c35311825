#pragma once
// The addresses of the game's legal pages.
#include <string>

namespace Tarnvale::Cfg {

class GlobalConfig {
 public:
  static std::string GetPolicy();
  static std::string GetTermsUse();
};

}  // namespace Tarnvale::Cfg
