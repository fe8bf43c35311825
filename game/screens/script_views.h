#pragma once
// The screens a test script may open by class name (the developer panel and the views nothing in
// the game opens, for tests and screenshots).
#include <string>

/// Opens (open true) or closes the view; false when the name is none of them or no view manager runs.
bool OpenViewByName(const std::string& name, bool open);
