#pragma once
// A client to a stand-in listening on the loopback, patient enough for a loaded machine.
#include <httplib.h>

namespace backend {

inline httplib::Client LocalClient(int port) {
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(10, 0);
  return client;
}

}  // namespace backend
