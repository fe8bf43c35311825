/*
 * Serves canned replies from a background thread for as long as a TestHttpServer lives. The
 * constructor registers the routes, binds the port, starts the thread and returns once the server
 * runs, so a test may send requests at once. The handlers keep no state between requests: each
 * reply follows from the request alone. Tests build their addresses with Url(), as the port
 * differs from run to run.
 */
#pragma once
// An HTTP peer on an ephemeral loopback port, in process, with the routes the client tests need.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace engine::test {

class TestHttpServer {
 public:
  TestHttpServer() {
    server_.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
      response.status = std::stoi(request.matches[1]);
      // A 204 reply carries no body; one sent anyway would spoil the next reply on the connection.
      if (response.status != 204) response.set_content("code " + std::string(request.matches[1]), "text/plain");
    });
    // Captures nothing, so one handler serves four methods. A header the client did not send is
    // reported as "(none)", which keeps it apart from one sent empty.
    const auto echo = [](const httplib::Request& request, httplib::Response& response) {
      response.set_header("X-Method", request.method);
      for (const char* name : {"Content-Type", "X-Test", "Expect"}) {
        response.set_header(std::string("X-Got-") + name, request.has_header(name) ? request.get_header_value(name) : "(none)");
      }
      response.set_content(request.body, "application/octet-stream");
    };
    server_.Get("/echo", echo);
    server_.Post("/echo", echo);
    server_.Put("/echo", echo);
    server_.Delete("/echo", echo);
    server_.Get("/headers", [](const httplib::Request&, httplib::Response& response) {
      response.set_header("X-One", "1");
      response.set_header("X-Many", "first");
      // set_header adds and does not replace, so X-Many goes out twice, "first" before "second".
      response.set_header("X-Many", "second");
      response.set_content("", "text/plain");
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      response.set_content("slow", "text/plain");
    });
    // N bytes with a length, or chunked without one, and N headers of 100 bytes each.
    server_.Get(R"(/sized/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(std::string(std::stoul(request.matches[1]), 'x'), "application/octet-stream");
    });
    server_.Get(R"(/chunked/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
      const size_t total = std::stoul(request.matches[1]);
      // The provider runs after the handler has returned, so it holds total by value. It is called
      // again with the offset reached so far: 100000 bytes go out as 65536, then 34464, then
      // done() ends the body.
      response.set_chunked_content_provider("application/octet-stream", [total](size_t offset, httplib::DataSink& sink) {
        if (offset >= total) {
          sink.done();
          return true;
        }
        const std::string piece(std::min<size_t>(total - offset, 64 * 1024), 'x');
        return sink.write(piece.data(), piece.size());
      });
    });
    server_.Get(R"(/headers/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
      // With a two-digit number a header line takes 8 + 2 + 88 + 2 = 100 bytes, counting the
      // separator and the line end.
      for (int i = std::stoi(request.matches[1]); i > 0; --i) response.set_header("X-Pad-" + std::to_string(i), std::string(88, 'h'));
      response.set_content("ok", "text/plain");
    });
    server_.Get("/redirect", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/status/201"); });
    // Without it the reply's second write waits for a delayed ACK, 40 ms a round trip.
    server_.set_tcp_nodelay(true);
    // Binding comes before the thread starts, so port_ is set once and Url() needs no lock.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // stop() makes listen_after_bind() return, which lets join() finish; a thread still joinable
  // when destroyed would end the process.
  ~TestHttpServer() {
    server_.stop();
    thread_.join();
  }
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace engine::test
