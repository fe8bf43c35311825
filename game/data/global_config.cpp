/*
 * Hands out the fixed web addresses of two legal pages, each call building a new string.
 */
#include "game/data/global_config.h"

namespace Tarnvale::Cfg {

std::string GlobalConfig::GetPolicy() { return "https://brimful.example/privacy.html"; }

std::string GlobalConfig::GetTermsUse() { return "https://brimful.example/terms.html"; }

}  // namespace Tarnvale::Cfg
