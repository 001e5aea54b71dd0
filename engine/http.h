#pragma once
// HTTP transfers on one curl multi handle, advanced by poll() once a frame on the main thread: nothing
// blocks a frame and no thread is started. Several requests may be in flight at once.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class HttpRequest {
 public:
  enum class Method { Get, Post };
  enum class State { Idle, Running, Done, Cancelled };
  using Callback = std::function<void(HttpRequest&)>;

  std::string url;
  Method method = Method::Get;
  std::string body;  // sent for a POST, even when empty
  std::vector<std::pair<std::string, std::string>> headers;
  double timeoutSeconds = 0;  // 0: no limit here, the caller ends slow requests itself
  // Called exactly once when the request ends (reply, failure or time-out), always from a poll() after
  // the one that sent it; never after cancel().
  Callback onComplete;

  State state() const { return state_; }
  bool isDone() const { return state_ == State::Done; }
  // A reply arrived with a status below 400.
  bool succeeded() const { return state_ == State::Done && error_.empty(); }
  bool timedOut() const { return timedOut_; }
  int status() const { return status_; }  // 0 when no reply arrived
  const std::string& responseBody() const { return response_; }
  // Empty on success; the transfer's failure or the reply's status line ("HTTP/1.1 404 Not Found").
  const std::string& error() const { return error_; }

  // Stops the transfer; the callback is not called. Nothing happens once the request has ended.
  void cancel();

  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  HttpRequest() = default;

 private:
  friend class Http;
  void* easy_ = nullptr;        // CURL*
  void* headerList_ = nullptr;  // curl_slist*
  State state_ = State::Idle;
  bool timedOut_ = false;
  bool failedToStart_ = false;
  int status_ = 0;
  std::string response_, error_, statusLine_;
  double startedAt_ = 0;
  char curlError_[256] = {};
};

class Http {
 public:
  using Request = std::shared_ptr<HttpRequest>;

  static Request get(std::string url, HttpRequest::Callback onComplete = {}, double timeoutSeconds = 0);
  static Request post(std::string url, std::string body,
                      std::vector<std::pair<std::string, std::string>> headers,
                      HttpRequest::Callback onComplete = {}, double timeoutSeconds = 0);
  // Starts a prepared request; the engine keeps it alive until it ends.
  static Request send(Request request);

  // Advances every transfer without waiting, ends those past their time-out and calls the callbacks of
  // the requests that ended. Requests sent from a callback start at the next poll.
  static void poll();
  // Waits up to `ms` milliseconds for socket activity (for loops without frames, such as tests).
  static void waitForActivity(int ms);
  static int inFlight();
  // Cancels everything and releases the multi handle.
  static void shutdown();

  // Seconds on a steady clock by which time-outs are measured; tests install their own. nullptr resets.
  static void setTimeSource(std::function<double()> source);

 private:
  friend class HttpRequest;
  static void finish(HttpRequest& r);
  static void detach(HttpRequest& r);
};

}  // namespace engine
