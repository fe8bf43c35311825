#pragma once
// The withdraw task strip the play screen and the developer panel each carry under
// "Panel/WithdrawTask" (the bar "TaskTargetBt" with "Fill" and "Text", the description
// "TaskTargetWarn/Text"), and the warning "Panel/Diamond/Warn" beside it.
namespace engine {
class Transform;
}

namespace withdraw_task_strip {

/// Cash mode only: fills the strip under `root` with the next withdraw card's task and shows it, or
/// hides it when no card has a task to show.
void Update(engine::Transform* root);
/// Shows or hides the strip's description.
void ToggleDescription(engine::Transform* root);
/// Cash mode only: shows the warning; whether it did.
bool ShowDiamondWarn(engine::Transform* root);

}  // namespace withdraw_task_strip
