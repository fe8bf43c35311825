#pragma once
// The toast the further clients show a player for a refused call.
#include <functional>
#include <string>

namespace NetLayer::Extra {

struct ErrorToast {
  /// Shows the text; the framework's toast view by default.
  static std::function<void(const std::string&)> show;
  static void Show(const std::string& text) {
    if (show) show(text);
  }
};

}  // namespace NetLayer::Extra
