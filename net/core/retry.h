#pragma once
// The retry question the one-at-a-time hub puts to the network face, and its answer.

namespace NetLayer {

struct RetryContext {
  /// The request allows an exit choice; nothing sets it, the face decides what it would mean.
  bool withExit = false;
  bool bSync = false;
};

struct RetryResult {
  /// Send the request again.
  bool bRetry = false;
  /// Give up with the failure as it was (time-out or network error).
  bool bFallback = false;
};

}  // namespace NetLayer
