/*
 * Turns the command line into options, then exits with 2 on a bad one, 0 after printing help, or
 * else whatever RunApp returns.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/src/app_runner.h"
#include "app/src/options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto options = brimful::ParseOptions(args);
  if (!options) {
    std::fprintf(stderr, "brimful: %s\n%s", options.ErrorText().c_str(), brimful::UsageText());
    return 2;
  }
  if (options->help) {
    std::fputs(brimful::UsageText(), stdout);
    return 0;
  }
  return brimful::RunApp(*options);
}
