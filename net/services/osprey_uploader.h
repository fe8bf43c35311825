#pragma once
// The analytics uploader: callers queue one record per event kind, the uploader adds the device and
// app fields, and at the end of the frame posts the queue's oldest records in batches of at most 50,
// one batch at a time. A failed batch stays queued for the next try. A heartbeat goes out at start
// and every 600 s of real time; at pause and quit the queue is stored and it is queued again at the
// next creation. Its object "OspreyUploader" lives to the end of the process. Main thread only.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "framework/core/s_linked_list.h"
#include "net/core/osprey_data.h"
#include "net/services/osprey_web_api.h"

namespace NetLayer {

/// The analytics uploader (see the file's head; the record kinds in docs/glossary.md).
class OspreyUploader : public engine::Behaviour {
 public:
  static constexpr const char* TAG = "OspreyUploader";
  /// Most records in one batch.
  static constexpr int MAX_SIZE = 50;
  /// Real seconds between heartbeats.
  static constexpr float SPACING_TIME = 600;

  /// The uploader, created on the first call with the API on server row `key`; none while no
  /// engine runs.
  static OspreyUploader* Get(int key);
  /// The uploader, created on the first call with this API.
  static OspreyUploader* Get(std::shared_ptr<OspreyWebApi> api);
  /// The uploader, or none before Get.
  static OspreyUploader* Instance();

  /// The heartbeat: 1 for the first of the run.
  void Upload19(int uo);
  /// Queues the attribution record (kind 2): attribution id, answer, campaign fields, referrer.
  void Upload45(const std::string& af, const std::string& aa, const std::string& ga, const std::string& re);
  /// Queues an advert record (kind 3): unit text, placement group, type, module, event, result, network, unit id.
  void Upload105(const std::string& at, const std::string& ap, int ad, const std::string& ac, const std::string& se,
                 const std::string& sr, int sa, const std::string& pt);
  /// Queues a record of kind 5; nothing in the game calls it.
  void Upload59(const std::string& op, const std::string& et, const std::string& oj, const std::string& ac,
                const std::string& sr, const std::string& tb, const std::string& mk, const std::string& ob,
                const std::string& od, const std::string& mk1, const std::string& mk2);
  /// Queues the device record (kind 8) with the time zone.
  void Upload28(const std::string& at, const std::string& to);
  /// Queues a game event record (kind 9), the A/B summary added; `Utils::Upload` sends through it.
  void Upload103(const std::string& op, const std::string& oj, const std::string& ac, const std::string& et,
                 const std::string& sr, const std::string& tb, const std::string& mk, const std::string& ob);

  /// Queues records as they are; the batch goes at the end of the frame.
  void AddUploadData(OspreyData data);
  void AddUploadData(const std::vector<OspreyData>& datas);

  /// Keeps the A/B summary for later records and queues a heartbeat.
  void OnAbTestReturn(const std::string& abtest);
  /// Keeps the attribution id for later heartbeats and queues the attribution record.
  void OnAppsFlyerReturn(const std::string& afId, const std::string& af, const std::string& aa,
                         const std::string& ga, const std::string& re);

  /// Records waiting, a batch on its way included.
  int QueuedCount() const { return queue_.Count(); }
  /// Whether a batch is on its way.
  bool Busying() const { return busying_; }

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  // A record of the kind with the fields every kind carries.
  OspreyData NewData(int pn) const;
  // The device fields of the heartbeat and of kind 8.
  static void AddDeviceFields(OspreyData& data);
  void UploadData();
  void StoreQueue();
  engine::Routine Heartbeat();
  engine::Routine BatchAtEndOfFrame();
  engine::Routine RetryLater();

  std::shared_ptr<OspreyWebApi> api_;
  bool busying_ = false;
  bool batchDue_ = false;
  SLinkedList<OspreyData> queue_;
  std::string abtest_id_;
  std::string afid_;
  float lastUpload19Realtime_ = 0;
};

}  // namespace NetLayer
