#pragma once
// The framework's face onto the game: the five operations the framework and the side modules need
// from it. The game installs its own face at splash start; until then the holder answers itself.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/face_holder.h"

namespace Common {

class IAppFace {
 public:
  virtual ~IAppFace() = default;
  /// Shows a rewarded video for a placement and an analytics object, then calls back with success.
  virtual void WatchVideo(std::function<void(bool)> callback, const std::string& tab,
                          const std::string& statisticsObject) = 0;
  virtual void ShowBanner(bool show) = 0;
  /// Hands one analytics record of five texts to the game's analytics.
  virtual void Upload(const std::string& operationCode, const std::string& entrance, const std::string& tab,
                      const std::string& remark, const std::string& statisticsObject) = 0;
  /// The text of a message key in the current language.
  virtual std::string GetLanguageMessage(const std::string& key) = 0;
  /// The current system language, by its English name ("English", "German", ...).
  virtual std::string GetLanguage() = 0;
};

/// The holder of the installed face; its own answers are the defaults in force until the game
/// installs a face.
class AppFace final : public Common::FaceHolder<AppFace, IAppFace> {
 public:

  /// Calls back true at once: no video before the game's face is installed.
  void WatchVideo(std::function<void(bool)> callback, const std::string& tab,
                  const std::string& statisticsObject) override;
  void ShowBanner(bool show) override;
  /// Drops the record.
  void Upload(const std::string& operationCode, const std::string& entrance, const std::string& tab,
              const std::string& remark, const std::string& statisticsObject) override;
  /// The default column of the key's message row, or "" when there is none.
  std::string GetLanguageMessage(const std::string& key) override;
  std::string GetLanguage() override;

  /// An event with text parameters for a second analytics channel; the holder drops it.
  void UploadFB(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters);

 private:
  friend class Common::FaceHolder<AppFace, IAppFace>;
  AppFace() = default;
};

}  // namespace Common
