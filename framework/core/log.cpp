/*
 * Writes tagged lines to the engine log; the three public methods differ only in level and share
 * one helper.
 */
#include "framework/core/log.h"

#include <string>

#include "engine/base/log.h"

namespace {

void WriteTagged(engine::LogLevel level, std::string_view tag, std::string_view message) {
  std::string line;
  // The 3 covers both brackets and the space: Shop and opened need 4 + 6 + 3 = 13 characters.
  line.reserve(tag.size() + message.size() + 3);
  line.append("[").append(tag).append("] ").append(message);
  engine::Log::Write(level, line);
}

}  // namespace

void Log::d(std::string_view tag, std::string_view message) { WriteTagged(engine::LogLevel::Info, tag, message); }
void Log::w(std::string_view tag, std::string_view message) { WriteTagged(engine::LogLevel::Warning, tag, message); }
void Log::e(std::string_view tag, std::string_view message) { WriteTagged(engine::LogLevel::Error, tag, message); }
