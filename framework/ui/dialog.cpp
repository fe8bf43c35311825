/*
 * Adds a pop-in to showing and a pop-out to closing. Show lists the dialog with the manager, finds
 * its frame and blank, and starts the opening sequence; Close starts the closing one, and
 * AfterClose follows when that ends. The blank's scale also serves as state: 0 while open, 1 while
 * closing.
 */
#include "framework/ui/dialog.h"

#include <memory>

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "framework/ui/ui_mgr.h"

void Dialog::Show() {
  if (!Reveal()) return;
  const std::shared_ptr<IView> self = shared_from_this();
  const std::shared_ptr<IView> prev = UIMgr::Instance()->ShowView(self);
  engine::Transform* top = root();
  if (!childrenFound_) {
    childrenFound_ = true;
    // Without a mask the frame is child 0 and m_Blank stays empty.
    const int frameIndex = NeedMask() ? 1 : 0;
    if (top->childCount() > frameIndex) m_Frame = top->GetChild(frameIndex);
    if (NeedMask() && top->childCount() > 2) m_Blank = top->GetChild(2);
  }
  if (m_Blank) m_Blank->SetLocalScale(glm::vec3(0));
  if (ApplyDefaultAni() && m_Frame) {
    // Reopened while popping out: the old pop-out must not close this showing, and the showing it
    // cut short still gets its OnClose.
    const bool wasClosing = closeTween_.IsActive();
    closeTween_.Kill();
    openTween_.Kill();
    m_Frame->SetLocalScale(glm::vec3(0.001f));
    // When prev is the dialog itself it was already showing, so OnClose ends that showing before
    // OnShow below begins the next.
    if (prev == self || wasClosing) OnClose();
    float delay = OpenDelay() > 0 ? OpenDelay() : 0;
    // An OpenDelay of 0.2 waits 0.2 s alone and 0.7 s when replacing another view. A negative one
    // counts as 0 only when nothing is replaced.
    if (prev && prev != self) delay = OpenDelay() + kReplaceDelay;
    // A weak pointer keeps the tween from holding the view alive; if the view is gone, the
    // callback does nothing.
    std::weak_ptr<IView> weak = self;
    openTween_ = engine::NewSequence()
                     .Append(engine::TweenScale(m_Frame.Get(), 1.1f, 0.2f))
                     .Append(engine::TweenScale(m_Frame.Get(), 1.0f, 0.05f))
                     .SetEase(engine::Ease::OutQuad)
                     .SetDelay(delay)
                     .SetTarget(m_Frame.Get())
                     .OnComplete([weak] {
                       if (auto view = std::static_pointer_cast<Dialog>(weak.lock())) view->AfterOpenTween();
                     });
  }
  OnShow();
}

void Dialog::Close() {
  if (!rootObject()) return;
  if (m_Blank) m_Blank->SetLocalScale(glm::vec3(1));
  if (!ApplyDefaultAni() || !m_Frame) {
    AfterClose();
    return;
  }
  // Both sequences scale the same frame, so neither may run on. Closing again during the pop-out
  // starts it over.
  openTween_.Kill();
  closeTween_.Kill();
  std::weak_ptr<IView> weak = shared_from_this();
  closeTween_ = engine::NewSequence()
                    .Append(engine::TweenScale(m_Frame.Get(), 1.1f, 0.05f))
                    .Append(engine::TweenScale(m_Frame.Get(), 0.0f, 0.2f))
                    .SetEase(engine::Ease::InQuart)
                    .SetTarget(m_Frame.Get())
                    .OnComplete([weak] {
                      if (auto view = std::static_pointer_cast<Dialog>(weak.lock())) view->AfterClose();
                    });
}

void Dialog::Back() {
  // Show writes exactly 0, so the exact comparison holds. A dialog without a blank does not pass
  // the back key on.
  if (m_Blank && m_Blank->localScale() == glm::vec3(0)) OnBack();
}
