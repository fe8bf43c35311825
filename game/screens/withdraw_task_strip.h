#pragma once
// The withdraw task strip the play screen and the developer panel each carry under
// "Panel/WithdrawTask" (the bar "TaskTargetBt" with "Fill" and "Text", the description
// "TaskTargetWarn/Text"), and the warning "Panel/Diamond/Warn" beside it.
class BaseView;

namespace withdraw_task_strip {

/// Cash mode only: fills the view's strip with the next withdraw card's task and shows it, or
/// hides it when no card has a task to show.
void Update(const BaseView& view);
/// Shows or hides the strip's description.
void ToggleDescription(const BaseView& view);
/// Cash mode only: shows the warning; whether it did.
bool ShowDiamondWarn(const BaseView& view);

}  // namespace withdraw_task_strip
