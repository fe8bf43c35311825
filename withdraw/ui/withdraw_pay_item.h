#pragma once
// One payment-method button of the withdraw screen: its icon, and the mark while it is selected.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace WithdrawComponent {

class WithdrawPayItem : public engine::Behaviour {
 public:
  /// Shows the method's icon and follows the selection from now on.
  void SetData(int type);
  /// Shows the mark exactly when the selected code is this item's.
  void UpdatePayView(int changePayType);
  /// The tap: selects this item's method.
  void Choose();

  void Awake() override;
  int payType() const { return _payType; }

  /// The item's own image.
  engine::Ref<engine::Image> payIcon;
  /// The selection mark, hidden at creation.
  engine::Ref<engine::GameObject> SelectImg;

 private:
  int _payType = 0;
};

}  // namespace WithdrawComponent
