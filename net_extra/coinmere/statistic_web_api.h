#pragma once
// The statistics client of the Coinmere server: a game client used for its advert-display counter
// (UploadShowAd), with the same preparation and envelope.
#include <memory>
#include <utility>

#include "net_extra/coinmere/game_web_api.h"

namespace NetLayer::Statistic {

class StatisticWebApi : public Coinmere::GameWebApi {
 public:
  using Coinmere::GameWebApi::GameWebApi;
};

}  // namespace NetLayer::Statistic
