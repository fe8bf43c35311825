#pragma once
// Java names of the host's own classes: the activity the game runs in and the listener interface its
// app-open advert methods call back through.
#include <string_view>

namespace host {

inline constexpr std::string_view kHostActivityClass = "com.brimful.host.HostActivity";
inline constexpr std::string_view kAdMobListenerInterface = "com.brimful.host.AdMobListener";

}  // namespace host
