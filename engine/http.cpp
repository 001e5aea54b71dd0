/*
 * A request sent here joins a shared running list and gets its own curl handle; poll() moves the
 * transfers on, takes the ended ones out of the list and then runs their callbacks. The list's
 * shared reference keeps a request alive while curl holds raw pointers into its fields. Ending by
 * reply, time-out, cancel() or shutdown() goes through detach(), which frees the curl side. The
 * shared state has no lock, so the calls belong on one thread.
 */
#include "engine/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>

#include "engine/app.h"
#include "engine/log.h"

namespace engine {
namespace {

struct MultiState {
  CURLM* multi = nullptr;
  std::vector<Http::Request> running;  // sent and not yet reported, in sending order
  std::function<double()> timeSource;
};

MultiState& multiState() {
  static MultiState s;
  return s;
}

double now() {
  auto& s = multiState();
  if (s.timeSource) return s.timeSource();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Creates the handle on first use and again after shutdown() released it, while the static makes
// curl's global setup run once per process.
CURLM* multi() {
  auto& s = multiState();
  if (!s.multi) {
    static bool globalDone = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)globalDone;
    s.multi = curl_multi_init();
  }
  return s.multi;
}

// curl delivers a body in pieces, so each is appended. Returning a count other than the one handed
// in would make curl fail the transfer.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  std::string_view line(data, size * count);
  if (line.substr(0, 5) == "HTTP/") {
    // After a redirect the last status line is the one that counts.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    static_cast<std::string*>(user)->assign(line);
  }
  return size * count;
}

// A line break inside a name or value would end the header line early and turn the rest into
// another header.
bool hasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

HttpRequest::~HttpRequest() {
  Http::detach(*this);
}

void HttpRequest::cancel() {
  if (state_ != State::Running) return;
  Http::detach(*this);
  state_ = State::Cancelled;
  onComplete = nullptr;
  // The running list may hold the last reference: keep this alive until the end of the call.
  auto& run = multiState().running;
  auto it = std::find_if(run.begin(), run.end(), [this](const Http::Request& r) { return r.get() == this; });
  if (it == run.end()) return;
  Http::Request keep = std::move(*it);
  run.erase(it);
}

void Http::detach(HttpRequest& r) {
  if (r.easy_) {
    // The easy handle must leave the multi handle before it is cleaned up, and the header list
    // goes after it because curl keeps the pointer without copying the list. Nulling both pointers
    // makes a second call do nothing.
    if (multiState().multi) curl_multi_remove_handle(multiState().multi, static_cast<CURL*>(r.easy_));
    curl_easy_cleanup(static_cast<CURL*>(r.easy_));
    r.easy_ = nullptr;
  }
  if (r.headerList_) {
    curl_slist_free_all(static_cast<curl_slist*>(r.headerList_));
    r.headerList_ = nullptr;
  }
}

Http::Request Http::get(std::string url, HttpRequest::Callback onComplete, double timeoutSeconds) {
  auto r = std::make_shared<HttpRequest>();
  r->url = std::move(url);
  r->onComplete = std::move(onComplete);
  r->timeoutSeconds = timeoutSeconds;
  return send(std::move(r));
}

Http::Request Http::post(std::string url, std::string body,
                         std::vector<std::pair<std::string, std::string>> headers,
                         HttpRequest::Callback onComplete, double timeoutSeconds) {
  auto r = std::make_shared<HttpRequest>();
  r->url = std::move(url);
  r->method = HttpRequest::Method::Post;
  r->body = std::move(body);
  r->headers = std::move(headers);
  r->onComplete = std::move(onComplete);
  r->timeoutSeconds = timeoutSeconds;
  return send(std::move(r));
}

Http::Request Http::send(Request request) {
  // Polled once a frame in the loop's input slot; a new app or harness drops what an old one left.
  static bool hooked = [] {
    FrameHooks::install(FramePhase::Input, "http", &Http::poll, 20);
    FrameHooks::installReset("http reset", &Http::shutdown);
    return true;
  }();
  (void)hooked;
  HttpRequest& r = *request;
  if (r.state_ != HttpRequest::State::Idle) {
    Log::warning("an HTTP request is sent only once: " + r.url);
    return request;
  }
  r.state_ = HttpRequest::State::Running;
  r.startedAt_ = now();
  // Listed before curl is set up, so that a refused start is also found and reported by poll().
  multiState().running.push_back(request);

  // Any failure to start is reported by the next poll, like every other outcome.
  auto refuse = [&](std::string why) {
    detach(r);
    r.failedToStart_ = true;
    r.error_ = std::move(why);
    return request;
  };
  CURL* easy = curl_easy_init();
  if (!multi() || !easy) {
    if (easy) curl_easy_cleanup(easy);
    return refuse("cannot start an HTTP transfer");
  }
  r.easy_ = easy;
  curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
  // poll() gets from a finished curl handle back to its request through this pointer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &r);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r.curlError_);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r.response_);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &r.statusLine_);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Only web addresses: a redirect must not lead to file:// or other schemes.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");

  curl_slist* list = nullptr;
  for (const auto& [name, value] : r.headers) {
    if (name.empty() || hasLineBreak(name) || hasLineBreak(value) || name.find(':') != std::string::npos)
      return refuse("malformed request header");
    list = curl_slist_append(list, (name + ": " + value).c_str());
    // Stored after each append so that a refusal at a later header frees the part already built.
    r.headerList_ = list;
  }
  if (r.method == HttpRequest::Method::Post) {
    // No "Expect: 100-continue" round trip before larger bodies.
    list = curl_slist_append(list, "Expect:");
    r.headerList_ = list;
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // The explicit size lets the body hold zero bytes. curl does not copy the POSTFIELDS data, so
    // body must stay unchanged while the request runs.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
  }
  if (list) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
  if (curl_multi_add_handle(multi(), easy) != CURLM_OK) return refuse("cannot start an HTTP transfer");
  return request;
}

void Http::finish(HttpRequest& r) {
  detach(r);
  r.state_ = HttpRequest::State::Done;
}

void Http::poll() {
  auto& s = multiState();
  if (s.running.empty()) return;
  int still = 0;
  curl_multi_perform(multi(), &still);

  // Ended requests are gathered first and called back last, since a callback may send or cancel
  // requests and so change the running list.
  std::vector<Request> ended;
  auto end = [&](HttpRequest* raw) {
    auto it =
        std::find_if(s.running.begin(), s.running.end(), [raw](const Request& q) { return q.get() == raw; });
    if (it == s.running.end()) return;
    finish(**it);
    ended.push_back(std::move(*it));
    s.running.erase(it);
  };

  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(s.multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    HttpRequest* r = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&r));
    if (!r) continue;
    // What is needed from the message is read before end(), because removing the easy handle makes
    // the message invalid.
    if (msg->data.result != CURLE_OK) {
      r->error_ = r->curlError_[0] ? r->curlError_ : curl_easy_strerror(msg->data.result);
    } else {
      long code = 0;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &code);
      r->status_ = static_cast<int>(code);
      // A 404 gives an error such as "HTTP/1.1 404 Not Found", or "HTTP 404" without a status
      // line; the reply's body stays readable.
      if (code >= 400) r->error_ = r->statusLine_.empty() ? "HTTP " + std::to_string(code) : r->statusLine_;
    }
    end(r);
  }

  // Time-outs and refused starts, checked after the replies so a reply that made it wins.
  double t = now();
  // Collected before ending them, as end() erases from the list this loop walks. With a start at
  // 10 and a limit of 5, the first poll at 15 or later ends the request.
  std::vector<HttpRequest*> late;
  for (const auto& q : s.running) {
    if (q->failedToStart_) {
      late.push_back(q.get());
    } else if (q->timeoutSeconds > 0 && t - q->startedAt_ >= q->timeoutSeconds) {
      q->timedOut_ = true;
      q->error_ = "timeout";
      late.push_back(q.get());
    }
  }
  for (HttpRequest* r : late) end(r);

  for (auto& r : ended) {
    // Moving the callback out frees what it captured after the call, even a shared reference to
    // the request itself.
    auto cb = std::move(r->onComplete);
    r->onComplete = nullptr;
    if (cb) cb(*r);
  }
}

void Http::waitForActivity(int ms) {
  if (multiState().running.empty()) return;
  curl_multi_poll(multi(), nullptr, 0, ms, nullptr);
}

int Http::inFlight() {
  return static_cast<int>(multiState().running.size());
}

void Http::shutdown() {
  auto& s = multiState();
  auto running = std::move(s.running);
  s.running.clear();
  // detach() needs the multi handle, so the transfers are removed before the handle itself is
  // cleaned up.
  for (auto& r : running) {
    detach(*r);
    r->state_ = HttpRequest::State::Cancelled;
    r->onComplete = nullptr;
  }
  if (s.multi) {
    curl_multi_cleanup(s.multi);
    s.multi = nullptr;
  }
}

void Http::setTimeSource(std::function<double()> source) {
  // A running request keeps the start time read from the former clock, so change the source while
  // nothing is in flight.
  multiState().timeSource = std::move(source);
}

}  // namespace engine
