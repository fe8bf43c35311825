/*
 * Both hooks only log that the busy view opened or closed.
 */
#include "framework/ui/waiting_view.h"

#include "engine/base/log.h"

void WaitingView::OnShow() { engine::Log::Info("WaitingView Show"); }

void WaitingView::OnClose() { engine::Log::Info("WaitingView Close"); }
