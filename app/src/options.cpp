/*
 * Turns the argument list into an AppOptions and builds the text for --help. ParseOptions walks
 * the arguments once and returns at the first problem, so a caller gets a complete set of options
 * or an error. kOptionHelp only describes the options, for OptionHelpRows and UsageText; the
 * parser has its own chain of names, so a new option has to be added in both places.
 */
#include "app/src/options.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace brimful {
namespace {

template <class T>
std::optional<T> ParseNumber(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use and still reports success, so the end
  // pointer is compared too: "12" gives 12, while "12x" and "" give nothing.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

constexpr OptionHelp kOptionHelp[] = {
    {"--headless", "no window; the virtual clock moves 1/60 s per frame and nothing sleeps"},
    {"--frames N, --seconds S", "headless: stop after N frames or S seconds of virtual time"},
    {"--scene NAME", "start in assets/Scenes/NAME.json (default Launch)"},
    {"--script FILE", "scripted input, one step a line; headless runs end when the script does"},
    {"--screenshot FILE", "save a PNG of the last frame"},
    {"--size WxH", "window or screen size in pixels (default 540x960)"},
    {"--data-dir DIR",
     "where the stores, the phone's event record and the picture cache are kept (default $XDG_DATA_HOME/brimful, "
     "else ~/.local/share/brimful)"},
    {"--device FILE", "the simulated Android device profile (default assets/host/device.json)"},
    {"--help, -h", "print these options and exit"},
};

}  // namespace

std::span<const OptionHelp> OptionHelpRows() { return kOptionHelp; }

const char* UsageText() {
  // Built on the first call and kept in a static, so the returned pointer stays valid after the
  // function ends.
  static const std::string text = [] {
    std::string lines = "usage: brimful [options]\n";
    for (const OptionHelp& option : kOptionHelp) {
      std::string names = option.names;
      // Pads the names so the meanings line up; the max keeps a name longer than 25 characters
      // whole, since resize would cut it.
      names.resize(std::max<size_t>(names.size(), 25), ' ');
      lines += "  " + names + " " + option.meaning + "\n";
    }
    return lines;
  }();
  return text.c_str();
}

engine::Result<AppOptions> ParseOptions(const std::vector<std::string>& args) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop does not read it as an option afterwards. a is bound to
    // the element and not to the index, so it still names the option when missing() quotes it.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    auto missing = [&] { return engine::Error{a + " needs a value"}; };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      auto v = value();
      if (!v) return missing();
      auto n = ParseNumber<int>(*v);
      if (!n || *n < 0) return engine::Error{"--frames takes a whole number of frames, not \"" + *v + "\""};
      o.frames = *n;
    } else if (a == "--seconds") {
      auto v = value();
      if (!v) return missing();
      auto s = ParseNumber<double>(*v);
      if (!s || *s < 0) return engine::Error{"--seconds takes a number of seconds, not \"" + *v + "\""};
      o.seconds = *s;
    } else if (a == "--size") {
      auto v = value();
      if (!v) return missing();
      // For 540x960 x is 3, giving "540" and "960". Without an x both sides stay empty, and
      // "540x960x2" fails because "960x2" is not a whole number.
      const size_t x = v->find('x');
      auto w = x == std::string::npos ? std::nullopt : ParseNumber<int>(v->substr(0, x));
      auto h = x == std::string::npos ? std::nullopt : ParseNumber<int>(v->substr(x + 1));
      if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192) {
        return engine::Error{"--size takes WIDTHxHEIGHT in pixels (64 to 8192), not \"" + *v + "\""};
      }
      o.width = *w;
      o.height = *h;
    } else if (a == "--scene" || a == "--script" || a == "--screenshot" || a == "--data-dir" || a == "--device") {
      auto v = value();
      if (!v || v->empty()) return missing();
      if (a == "--scene") o.scene = *v;
      if (a == "--script") o.scriptFile = *v;
      if (a == "--screenshot") o.screenshotFile = *v;
      if (a == "--data-dir") o.dataDir = *v;
      if (a == "--device") o.deviceFile = *v;
    } else {
      return engine::Error{"unknown argument \"" + a + "\""};
    }
  }
  // Checked after the loop so the order of the two does not matter. HeadlessDone looks at frames
  // first and would ignore seconds.
  if (o.frames && o.seconds) return engine::Error{"give --frames or --seconds, not both"};
  return o;
}

}  // namespace brimful
