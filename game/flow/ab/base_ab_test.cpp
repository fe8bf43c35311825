/*
 * Forwards a test id to the server manager's A/B client.
 */
#include "game/flow/ab/base_ab_test.h"

#include "game/flow/server_mgr.h"

std::string ReadABTestText(int id) { return ServerMgr::Instance().ABTestCenter().GetABDataById(id); }
