/*
 * Carries web requests over one libcurl multi handle. Send configures an easy handle for the
 * request and puts it in active_, which shares ownership until the request is done. Step advances
 * the transfers, hands each finished one to Complete, then takes done requests out of active_ and
 * runs their callbacks. Complete reads what it needs from the easy handle, lets Detach free it,
 * and records the outcome through Finish.
 */
#include "engine/io/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

void InitCurlOnce() {
  // Global set-up is not thread-safe in older libcurl; a function-local static runs it once.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
}

bool HasHeader(const WebRequest& request, const char* name) { return request.GetRequestHeader(name) != nullptr; }

// The caller owns the returned list. Curl keeps only the pointer, so the list must outlive the
// transfer; Detach frees it.
curl_slist* BuildHeaderList(const WebRequest& request) {
  curl_slist* list = nullptr;
  for (const WebRequest::Header& header : request.RequestHeaders()) {
    // "Name;" is curl's way to send a header with an empty value.
    const std::string line = header.second.empty() ? header.first + ";" : header.first + ": " + header.second;
    list = curl_slist_append(list, line.c_str());
  }
  // Raw bodies are not forms, and no reply should wait for "100 Continue".
  if (!HasHeader(request, "Content-Type")) {
    // A name with nothing after the colon tells curl to drop that header, here the form type it
    // would add to an empty POST.
    list = curl_slist_append(list, request.UploadData().empty() ? "Content-Type:" : "Content-Type: application/octet-stream");
  }
  if (!HasHeader(request, "Expect")) list = curl_slist_append(list, "Expect:");
  return list;
}

// Needs a live easy handle, so Complete asks before Detach.
bool IsFileScheme(CURL* easy) {
  const char* scheme = nullptr;
  return curl_easy_getinfo(easy, CURLINFO_SCHEME, &scheme) == CURLE_OK && scheme != nullptr &&
         strcasecmp(scheme, "file") == 0;
}

}  // namespace

HttpClient::HttpClient() {
  InitCurlOnce();
  multi_ = curl_multi_init();
}

// Aborting comes first because Detach needs multi_ to exist.
HttpClient::~HttpClient() {
  for (Transfer& transfer : active_) {
    if (!transfer.request->IsDone()) transfer.request->Abort();
  }
  curl_multi_cleanup(multi_);
}

// True means accepted, not started: a request that fails here is finished with an error but stays
// in active_, so the next Step still reports it.
bool HttpClient::Send(std::shared_ptr<WebRequest> request, OnDone onDone) {
  if (!request || request->sent_ || request->done_) return false;
  WebRequest& r = *request;
  r.sent_ = true;
  active_.push_back({std::move(request), std::move(onDone)});
  CURL* easy = multi_ != nullptr ? curl_easy_init() : nullptr;
  if (easy == nullptr) {
    r.Finish(true, "cannot start a transfer");
    return true;
  }
  r.easy_ = easy;
  r.client_ = this;
  r.headerList_ = BuildHeaderList(r);
  curl_easy_setopt(easy, CURLOPT_URL, r.url_.c_str());
  // Curl copies the URL but only points at the request, its error buffer, header list and body, so
  // these must stay in place until Detach.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &r);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r.errorBuffer_);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &r);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, r.headerList_);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
  // Zero or less sets no overall limit; 5 becomes 5000 ms.
  if (r.timeoutSeconds_ > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, r.timeoutSeconds_ * 1000L);
  // A reply that announces a longer body is refused before any of it is read.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxReplyBytes_));

  // POST needs a non-null pointer even for an empty body, or curl would ask its read callback for
  // data.
  static const char kEmpty[] = "";
  const char* body = r.upload_.empty() ? kEmpty : reinterpret_cast<const char*>(r.upload_.data());
  const auto bodySize = static_cast<curl_off_t>(r.upload_.size());
  if (r.method_ == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else if (r.method_ == "POST") {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, bodySize);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body);
  } else {
    // This replaces only the method word: a PUT with a body is sent like a POST but labelled PUT.
    if (r.method_ != "GET") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method_.c_str());
    if (!r.upload_.empty()) {
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, bodySize);
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body);
    }
  }
  if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
    Detach(r);
    r.Finish(true, "cannot start a transfer");
  }
  return true;
}

void HttpClient::Step() {
  if (multi_ != nullptr && !active_.empty()) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      WebRequest* request = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
      // The message dies with the handle that Complete removes, so the result is passed by value.
      if (request != nullptr) Complete(*request, message->data.result);
    }
  }
  // Callbacks run last, from a list of their own: they may send or abort other requests.
  std::vector<Transfer> finished;
  // Requests that were aborted or never started are picked up here too. With A and C running, B
  // and D done, active_ keeps A, C and the callbacks run for B, then D.
  auto firstDone = std::stable_partition(active_.begin(), active_.end(),
                                         [](const Transfer& transfer) { return !transfer.request->IsDone(); });
  std::move(firstDone, active_.end(), std::back_inserter(finished));
  active_.erase(firstDone, active_.end());
  for (Transfer& transfer : finished) {
    if (transfer.onDone) transfer.onDone(*transfer.request);
  }
}

void HttpClient::Detach(WebRequest& request) {
  if (request.easy_ != nullptr) {
    // A handle must leave the multi handle before it is cleaned up.
    curl_multi_remove_handle(multi_, request.easy_);
    curl_easy_cleanup(request.easy_);
  }
  curl_slist_free_all(request.headerList_);
  request.easy_ = nullptr;
  request.headerList_ = nullptr;
  request.client_ = nullptr;
}

void HttpClient::Complete(WebRequest& request, int curlCode) {
  long status = 0;
  curl_easy_getinfo(request.easy_, CURLINFO_RESPONSE_CODE, &status);
  const bool file = IsFileScheme(request.easy_);
  Detach(request);
  if (curlCode == CURLE_OK) {
    // File transfers have no HTTP status, so success is reported as 200. A 404 still counts as a
    // completed transfer, with its status line as the error text.
    request.responseCode_ = file ? 200 : status;
    request.Finish(false, request.responseCode_ >= 400 ? request.statusLine_ : std::string());
    return;
  }
  request.responseCode_ = status;
  if (curlCode == CURLE_FILESIZE_EXCEEDED) request.RefuseLongBody();
  // The most specific reason wins: a recorded refusal, then the timeout, then curl's detailed
  // message, then its generic text for the code.
  std::string error = !request.refusal_.empty()             ? request.refusal_
                      : curlCode == CURLE_OPERATION_TIMEDOUT ? "Request timeout"
                      : request.errorBuffer_[0] != '\0' ? request.errorBuffer_
                                                         : curl_easy_strerror(static_cast<CURLcode>(curlCode));
  request.Finish(true, std::move(error));
}

}  // namespace engine
