#pragma once
// Marketing names of Apple model identifiers ("iPhone14,4" is "iPhone 13 mini"). Nothing on Android
// has such an identifier, so there the model text comes back as it is.
#include <string>

#include "engine/base/text_map.h"

/// Marketing names of Apple model identifiers.
class AppleDeviceName {
 public:
  /// The marketing name of the engine's device-model text, or that text when the table lacks it.
  static std::string GetPhoneROMInfo();
  /// Model identifier to marketing name, built on first use.
  static const engine::TextMap<std::string>& deviceNameDict();
};
