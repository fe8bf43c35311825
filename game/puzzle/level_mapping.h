#pragma once
// Which entry of the level list a stored level number plays, and which levels hide their layers.

/// Stored levels 1 to 400 play list levels 1 to 400, 401 to 700 play 101 to 400, and from 701 on
/// the list cycles through 101 to 400 again (701 plays 102, 1000 plays 101).
int ListLevelOf(int storedLevel);

/// Every stored level divisible by five is a mystery level.
bool IsMysteryLevel(int storedLevel);
