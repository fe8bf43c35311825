#pragma once
// The network layer's face onto the game: wait indicator, retry question, error records,
// attribution values for the A/B query and the user id. The game installs its own face at start-up;
// until then the holder answers with its defaults.
#include <memory>
#include <string>

#include "engine/base/promise.h"
#include "framework/core/face_holder.h"
#include "net/core/retry.h"

namespace NetLayer {

/// The network layer's face onto the game (see the file's head).
class IAppFace {
 public:
  virtual ~IAppFace() = default;
  /// Shows or hides the blocking wait indicator.
  virtual void ShowIndicator(bool display) = 0;
  /// Asks whether a failed one-at-a-time request should be sent again.
  virtual engine::Promise<RetryResult> OpenInterrupt(const RetryContext& context) = 0;
  /// Hands one analytics record of five texts to the game.
  virtual void Upload(const std::string& operationCode, const std::string& entrance, const std::string& tab,
                      const std::string& remark, const std::string& statisticsObject) = 0;
  /// The attribution values for the A/B query (buy channel, stored user type, campaign) and the user id.
  virtual std::string GetUtmSource() = 0;
  virtual int GetUserFrom() = 0;
  virtual std::string GetCampaign() = 0;
  virtual std::string GetUserId() = 0;
};

/// The holder of the installed face, itself a face with the defaults in force until one is installed.
class AppFace final : public Common::FaceHolder<AppFace, IAppFace> {
 public:
  /// Does nothing.
  void ShowIndicator(bool display) override;
  /// Answers at once: no retry, no fallback.
  engine::Promise<RetryResult> OpenInterrupt(const RetryContext& context) override;
  /// Drops the record.
  void Upload(const std::string& operationCode, const std::string& entrance, const std::string& tab,
              const std::string& remark, const std::string& statisticsObject) override;
  /// "default".
  std::string GetUtmSource() override;
  /// -1.
  int GetUserFrom() override;
  /// "unknow".
  std::string GetCampaign() override;
  /// The device id.
  std::string GetUserId() override;

  /// The app id: the lower-case hexadecimal MD5 of the settings' app-id seed. Not part of the face.
  static std::string GetAppID();

 private:
  friend class Common::FaceHolder<AppFace, IAppFace>;
  AppFace() = default;
};

}  // namespace NetLayer
