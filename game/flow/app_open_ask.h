#pragma once
// Whether the loading screen asks for the launch's app-open advert, from the stored answer of test
// 772: "[]" asks with a needed launch count of 1; otherwise the first record's first "open" entry
// asks with its count when its switch is "1". Anything else (no such entry, a switch of any other
// text, a text that is no array of records) asks for nothing.
#include <optional>
#include <string_view>

/// The needed launch count to ask with, or none.
std::optional<int> AppOpenNeededLaunches(std::string_view stored772);
