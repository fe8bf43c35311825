#pragma once
// Tagged lines for the engine log: Log::d("Shop", "opened") writes "[Shop] opened" at the info level.
#include <string_view>

class Log {
 public:
  static void d(std::string_view tag, std::string_view message);
  static void w(std::string_view tag, std::string_view message);
  static void e(std::string_view tag, std::string_view message);
};
