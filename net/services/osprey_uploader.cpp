/*
 * Collects analytics records in a queue and sends them from its front, one batch at a time. Each
 * Upload call builds a record and passes it to AddUploadData, which schedules BatchAtEndOfFrame;
 * that calls UploadData, and records leave the queue only after the API reports success. Two flags
 * steer this: batchDue_ means an end-of-frame pass is already scheduled, busying_ means a batch is
 * on its way. Records stored by an earlier run enter the same queue when the uploader is created.
 */
#include "net/services/osprey_uploader.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "engine/base/wall_clock.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "framework/core/config_mgr.h"
#include "framework/core/kiln2_platform.h"
#include "net/core/net_layer_prefs.h"
#include "net/core/string_helper.h"

namespace NetLayer {
namespace {

using Network::StringHelper;

// Added to the UTC clock, this gives creation times at UTC+8 whatever the device's zone: 20:00 UTC
// is written as 04:00 of the next day.
constexpr std::int64_t kCreationOffsetMs = 8LL * 3600 * 1000;

engine::Ref<OspreyUploader>& Current() {
  static engine::Ref<OspreyUploader> current;
  return current;
}

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which bytes above 127 become where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The SIM's country, else the locale's, else the system language.
std::string Country() {
  std::string country = Kiln2Platform::GetSimCountryIso();
  if (country.empty()) country = Lower(Kiln2Platform::GetCountryCode());
  if (country.empty()) country = Lower(Kiln2Platform::GetSystemLanguage());
  return country;
}

}  // namespace

OspreyUploader* OspreyUploader::Get(int key) {
  // Checked before the API is built, so a later call creates no second client and its key has no
  // effect.
  if (OspreyUploader* uploader = Instance()) return uploader;
  return Get(std::make_shared<OspreyWebApi>(ConfigMgr::Instance().GetConfig<Network::Config::ServerPrefixCfg>(key)));
}

OspreyUploader* OspreyUploader::Get(std::shared_ptr<OspreyWebApi> api) {
  if (OspreyUploader* uploader = Instance()) return uploader;
  if (!engine::Engine::Exists()) return nullptr;
  engine::GameObject* object = engine::GameObject::Create(TAG);
  OspreyUploader* uploader = object->AddComponent<OspreyUploader>();
  Current() = uploader;
  // The API is set before stored records are queued, because UploadData does nothing without one.
  uploader->api_ = std::move(api);
  Store::NetLayerPrefs& prefs = Store::NetLayerPrefs::Instance();
  std::vector<OspreyData> stored = prefs.OspreyUploaderBuffer();
  if (!stored.empty()) {
    // Once the records are back in the queue the stored copy is emptied; the next pause or quit
    // writes a new one from the queue as it then stands.
    uploader->AddUploadData(stored);
    prefs.SetOspreyUploaderBuffer({});
  }
  return uploader;
}

OspreyUploader* OspreyUploader::Instance() { return Current().Get(); }

void OspreyUploader::Start() {
  engine::GameObject::DontDestroyOnLoad(gameObject());
  StartCoroutine(Heartbeat());
}

engine::Routine OspreyUploader::Heartbeat() {
  Upload19(1);
  for (;;) {
    co_await engine::WaitForSecondsRealtime(SPACING_TIME);
    Upload19(0);
  }
}

// pn tells the kinds apart: 1 for Upload19, 2 for Upload45, 3 for Upload105, 5 for Upload59, 8 for
// Upload28 and 9 for Upload103. ch starts at 1, and Upload28 sets it to 0 afterwards.
OspreyData OspreyUploader::NewData(int pn) const {
  OspreyData data;
  data.pn = pn;
  data.ct = engine::FormatDateTime(engine::WallClock::NowUtc() + kCreationOffsetMs);
  data.pi = engine::Application::identifier();
  data.ui = StringHelper::GetDefault(Kiln2Platform::GetDeviceId());
  data.ai = StringHelper::GetDefault(Kiln2Platform::GetAdvertisingId(false));
  data.sm = StringHelper::GetDefault(Country());
  data.vc = StringHelper::GetDefault(std::to_string(Kiln2Platform::GetVersionCode()));
  data.vn = engine::Application::version();
  data.ch = 1;
  return data;
}

void OspreyUploader::AddDeviceFields(OspreyData& data) {
  data.os = Kiln2Platform::GetOperatingSystem();
  data.rm = StringHelper::GetDefault(Kiln2Platform::GetPhoneROMInfo());
  data.md = Kiln2Platform::GetPhoneModel();
  data.mp = Kiln2Platform::IsPad() ? 2 : 1;
  data.la = StringHelper::GetDefault(Lower(Kiln2Platform::GetSystemLanguage()));
}

void OspreyUploader::Upload19(int uo) {
  OspreyData data = NewData(1);
  data.at = StringHelper::GetDefault(abtest_id_);
  AddDeviceFields(data);
  data.uo = uo;
  engine::Json ni = engine::Json::object();
  ni["afid"] = StringHelper::GetDefault(afid_);
  data.ni = engine::ToCompactJson(ni);
  const float now = engine::Time::realtimeSinceStartup();
  // Whole seconds since the previous heartbeat, fraction dropped: from 12.4 to 612.9 gives "600".
  // The first one counts from 0, the engine's start, and heartbeats queued by a pause or an A/B
  // answer also restart the count.
  data.te = std::to_string(static_cast<long long>(now - lastUpload19Realtime_));
  lastUpload19Realtime_ = now;
  AddUploadData(std::move(data));
}

void OspreyUploader::Upload45(const std::string& af, const std::string& aa, const std::string& ga,
                              const std::string& re) {
  OspreyData data = NewData(2);
  data.af = StringHelper::GetDefault(af);
  data.aa = StringHelper::GetDefault(aa);
  data.ga = StringHelper::GetDefault(ga);
  data.re = StringHelper::GetDefault(re);
  AddUploadData(std::move(data));
}

void OspreyUploader::Upload105(const std::string& at, const std::string& ap, int ad, const std::string& ac,
                               const std::string& se, const std::string& sr, int sa, const std::string& pt) {
  OspreyData data = NewData(3);
  // The caller supplies at here, as in Upload28; Upload19, Upload59 and Upload103 use the stored
  // abtest_id_.
  data.at = StringHelper::GetDefault(at);
  data.ap = ap;
  data.ad = std::to_string(ad);
  data.ac = ac;
  data.se = se;
  data.sr = sr;
  data.sa = sa;
  data.pt = StringHelper::GetDefault(pt);
  AddUploadData(std::move(data));
}

void OspreyUploader::Upload59(const std::string& op, const std::string& et, const std::string& oj,
                              const std::string& ac, const std::string& sr, const std::string& tb,
                              const std::string& mk, const std::string& ob, const std::string& od,
                              const std::string& mk1, const std::string& mk2) {
  OspreyData data = NewData(5);
  data.at = StringHelper::GetDefault(abtest_id_);
  data.op = StringHelper::GetDefault(op);
  data.et = StringHelper::GetDefault(et);
  data.oj = oj;
  data.ac = ac;
  data.sr = sr;
  data.tb = tb;
  data.mk = mk;
  data.ob = ob;
  data.od = od;
  data.mk1 = mk1;
  data.mk2 = mk2;
  AddUploadData(std::move(data));
}

void OspreyUploader::Upload28(const std::string& at, const std::string& to) {
  OspreyData data = NewData(8);
  data.ch = 0;
  data.at = StringHelper::GetDefault(at);
  AddDeviceFields(data);
  data.zo = Kiln2Platform::GetTimeZoneDisplay();
  data.to = StringHelper::GetDefault(to);
  AddUploadData(std::move(data));
}

void OspreyUploader::Upload103(const std::string& op, const std::string& oj, const std::string& ac,
                               const std::string& et, const std::string& sr, const std::string& tb,
                               const std::string& mk, const std::string& ob) {
  OspreyData data = NewData(9);
  data.at = StringHelper::GetDefault(abtest_id_);
  data.op = StringHelper::GetDefault(op);
  data.oj = oj;
  data.ac = ac;
  data.et = et;
  data.sr = sr;
  data.tb = tb;
  data.mk = mk;
  data.ob = ob;
  AddUploadData(std::move(data));
}

void OspreyUploader::OnAbTestReturn(const std::string& abtest) {
  // Stored first, so the heartbeat queued next already carries the new value.
  abtest_id_ = abtest;
  Upload19(0);
}

void OspreyUploader::OnAppsFlyerReturn(const std::string& afId, const std::string& af, const std::string& aa,
                                       const std::string& ga, const std::string& re) {
  // The attribution record itself does not hold this id; it goes out in the ni field of the
  // heartbeats that follow.
  afid_ = afId;
  Upload45(af, aa, ga, re);
}

void OspreyUploader::AddUploadData(OspreyData data) {
  queue_.Append(std::move(data));
  // One batch for all the records of a frame.
  if (!batchDue_) {
    batchDue_ = true;
    StartCoroutine(BatchAtEndOfFrame());
  }
}

void OspreyUploader::AddUploadData(const std::vector<OspreyData>& datas) {
  for (const OspreyData& data : datas) AddUploadData(data);
}

engine::Routine OspreyUploader::RetryLater() {
  // A failed batch is tried again after a pause even when no new record comes to carry it.
  constexpr float kRetrySeconds = 10;
  co_await engine::WaitForSecondsRealtime(kRetrySeconds);
  // A new record may have started a batch during the pause. A second one beside it would send the
  // same front records again, and both would then cut the queue.
  if (!busying_) UploadData();
}

engine::Routine OspreyUploader::BatchAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  // Lowered before uploading, so a record added from here on schedules its own pass. If a batch is
  // on its way, the waiting records go out when it chains to the next one or is retried.
  batchDue_ = false;
  if (!busying_) UploadData();
}

// Copies up to MAX_SIZE of the oldest records and leaves them queued until the answer. It does not
// test busying_ itself: a caller must have found it false or be the finished batch that still
// holds it. With 120 records queued, successive successes send 50, 50 and 20.
void OspreyUploader::UploadData() {
  if (queue_.IsEmpty() || !api_) return;
  const int n = std::min(queue_.Count(), MAX_SIZE);
  std::vector<OspreyData> batch = queue_.GetRange(0, n)->ToArray();
  busying_ = true;
  // The answer can arrive after the component is gone, so the continuation holds a Ref and checks
  // it instead of using this.
  engine::Ref<OspreyUploader> self = this;
  api_->Upload(batch).Then([self, n](bool sent) {
    OspreyUploader* uploader = self.Get();
    if (!uploader) return;
    if (!sent) {
      // The failed records are still at the front, so either the retry or the pass of a new record
      // sends them again.
      uploader->busying_ = false;
      uploader->StartCoroutine(uploader->RetryLater());
      return;
    }
    // Compared before the cut, while the count still includes the batch. New records are appended
    // at the end, so the first n are still the ones that were sent.
    const bool more = uploader->queue_.Count() > n;
    (void)uploader->queue_.CutRange(n);
    if (more) {
      // busying_ stays true through this call, so no other pass can slip in between two chained
      // batches.
      uploader->UploadData();
    } else {
      uploader->busying_ = false;
    }
  });
}

// The copy includes a batch still waiting for its answer, since its records have not left the
// queue.
void OspreyUploader::StoreQueue() { Store::NetLayerPrefs::Instance().SetOspreyUploaderBuffer(queue_.ToArray()); }

void OspreyUploader::OnApplicationPause(bool paused) {
  if (!paused) return;
  // The heartbeat is queued before the queue is stored, so it is part of the stored copy even if
  // its end-of-frame pass does not run. OnApplicationQuit keeps the same order.
  Upload19(0);
  StoreQueue();
}

void OspreyUploader::OnApplicationQuit() {
  Upload19(0);
  StoreQueue();
}

}  // namespace NetLayer
