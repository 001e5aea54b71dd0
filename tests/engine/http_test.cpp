/*
 * Tests the HTTP client against a local server running on its own thread. Requests are started on
 * the test thread and make progress when Http::poll is called; callbacks are expected from there
 * and never from inside the call that sends. Time-outs are measured on a clock the test moves by
 * hand, and the "/hang" route lets a test keep requests open for as long as it needs. The URL
 * encoder has a table test at the end.
 */
#include "engine/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "engine/url_encode.h"

using engine::Http;
using engine::HttpRequest;

namespace {

// A loopback server on an ephemeral port. "/hang" holds its reply until the test releases it, so slow
// servers are played without waiting on real time.
class HttpTest : public ::testing::Test {
 protected:
  // The routes are registered and the port is bound before the thread starts, so the port is known
  // and the server is ready for connections when a test sends its first request.
  void SetUp() override {
    server_.set_tcp_nodelay(true);
    server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("get:" + req.get_param_value("v"), "text/plain");
    });
    // Joins the fields with colons, so a header that was not sent shows as an empty field:
    // "post:text/json::" means no X-Extra and no body.
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("post:" + req.get_header_value("Content-Type") + ":" + req.get_header_value("X-Extra") +
                          ":" + req.body,
                      "text/plain");
    });
    server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      // A 204 carries no body; one sent anyway would be read as the next reply on a reused connection.
      if (res.status != 204) res.set_content("body of " + std::string(req.matches[1]), "text/plain");
    });
    server_.Get("/redirect",
                [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo?v=moved"); });
    server_.Get("/redirect-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    server_.Get("/hang", [this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      // Counted under the lock before waiting, so once waiting() reports this request the server
      // has really received it. The wait itself gives up the lock, which lets other hanging
      // requests in.
      ++waiting_;
      changed_.notify_all();
      // Bounded so a broken test cannot hang the run.
      changed_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
      --waiting_;
      res.set_content("late:" + req.get_param_value("id"), "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The lambda reads clock_ through this, so adding to clock_ in a test is all it takes to let
    // time pass.
    Http::setTimeSource([this] { return clock_; });
  }

  // The order matters. Hanging handlers are released first, or the server thread could be held up
  // until their wait runs out. The thread is joined before the members it uses are destroyed, and
  // the time source is dropped because it captures this fixture.
  void TearDown() override {
    release();
    Http::shutdown();
    server_.stop();
    thread_.join();
    Http::setTimeSource(nullptr);
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  void release() {
    std::lock_guard lock(mutex_);
    // Stays true for the rest of the test, so a later "/hang" request is answered at once.
    released_ = true;
    changed_.notify_all();
  }
  // Handlers change the counter on server threads, so reading it needs the lock as well.
  int waiting() {
    std::lock_guard lock(mutex_);
    return waiting_;
  }

  // Polls as a frame loop would until the condition holds; waits only on sockets, never sleeps.
  template <typename Pred>
  bool pollUntil(Pred pred) {
    // The round limit turns a condition that never comes true into a failed test instead of an
    // endless loop. The condition is tested several times per round, so it must have no side
    // effects.
    for (int i = 0; i < 4000 && !pred(); ++i) {
      Http::poll();
      if (!pred()) Http::waitForActivity(5);
    }
    return pred();
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  double clock_ = 100.0;
  std::mutex mutex_;
  std::condition_variable changed_;
  int waiting_ = 0;
  bool released_ = false;
};

}  // namespace

TEST_F(HttpTest, GetAndPostCarryValuesBodiesAndHeaders) {
  // Left unencoded, the ampersand, hash, plus and percent sign would cut or change the query; the
  // last three bytes are one UTF-8 character.
  const std::string value = "a b&c=d/e?f#g%h+i\xE6\x9D\x91";
  std::map<std::string, std::string> got;
  std::map<std::string, int> calls;
  // The name is captured by value because the parameter refers to a temporary that is gone before
  // the callback runs.
  auto keep = [&](const std::string& name) {
    return [&, name](HttpRequest& r) {
      calls[name]++;
      got[name] = r.succeeded() ? r.responseBody() : "failed: " + r.error();
    };
  };
  Http::get(url("/echo?v=" + engine::urlEncode(value)), keep("get"));
  Http::post(url("/echo"), "", {{"Content-Type", "text/json"}}, keep("empty post"));
  Http::post(url("/echo"), "{\"k\":1}", {{"Content-Type", "text/json"}, {"X-Extra", "yes"}}, keep("post"));
  std::string big(5000, 'x');
  // Sent without headers, so the reply also shows the default Content-Type.
  Http::post(url("/echo"), big, {}, keep("big post"));
  Http::get(url("/redirect"), keep("redirect"));
  EXPECT_TRUE(calls.empty());  // never from inside the send
  ASSERT_TRUE(pollUntil([&] { return Http::inFlight() == 0; }));

  EXPECT_EQ(got["get"], "get:" + value);
  EXPECT_EQ(got["empty post"], "post:text/json::");
  EXPECT_EQ(got["post"], "post:text/json:yes:{\"k\":1}");
  EXPECT_EQ(got["big post"], "post:application/x-www-form-urlencoded::" + big);
  EXPECT_EQ(got["redirect"], "get:moved");
  // got keeps just the last reply for a name; the counters are what would reveal a callback made
  // twice.
  for (auto& [name, n] : calls) EXPECT_EQ(n, 1) << name;
  EXPECT_EQ(calls.size(), 5u);
}

TEST_F(HttpTest, StatusesFromFourHundredUpAreFailures) {
  struct Case {
    int status;
    bool ok;
    std::string error;
  };
  // The limit lies between 399 and 400. A success has an empty error, and a failure carries the
  // server's status line.
  const Case cases[] = {
      {200, true, ""},  // MARK//MARK
      {204, true, ""},
      {399, true, ""},
      {400, false, "HTTP/1.1 400 Bad Request"},
      {404, false, "HTTP/1.1 404 Not Found"},
      {500, false, "HTTP/1.1 500 Internal Server Error"},
      {503, false, "HTTP/1.1 503 Service Unavailable"},
  };
  // One at a time: a burst of new connections overflows the test server's small accept backlog.
  std::vector<Http::Request> reqs;
  for (const auto& c : cases) {
    reqs.push_back(Http::get(url("/status/" + std::to_string(c.status))));
    ASSERT_TRUE(pollUntil([&] { return Http::inFlight() == 0; }));
  }
  for (size_t i = 0; i < reqs.size(); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(reqs[i]->status(), c.status);
    EXPECT_EQ(reqs[i]->succeeded(), c.ok) << c.status;
    EXPECT_EQ(reqs[i]->error(), c.error);
    EXPECT_TRUE(reqs[i]->isDone());
  }
  // Index 4 is the 404 row.
  EXPECT_EQ(reqs[4]->responseBody(), "body of 404");  // the body of a failure is still readable
}

TEST_F(HttpTest, ThreeRequestsInFlightEachReportToTheirOwnCallback) {
  std::map<std::string, std::vector<std::string>> seen;
  // id is captured by value, since the loop variable no longer exists when the replies arrive.
  for (std::string id : {"1", "2", "3"})
    Http::get(url("/hang?id=" + id), [&, id](HttpRequest& r) { seen[id].push_back(r.responseBody()); });
  // All three reach the server before any is answered.
  ASSERT_TRUE(pollUntil([&] { return waiting() == 3; }));
  EXPECT_EQ(Http::inFlight(), 3);
  EXPECT_TRUE(seen.empty());
  release();
  ASSERT_TRUE(pollUntil([&] { return Http::inFlight() == 0; }));
  // Comparing with a one-element list checks the body and the number of calls together.
  for (std::string id : {"1", "2", "3"}) EXPECT_EQ(seen[id], std::vector<std::string>{"late:" + id});
}

TEST_F(HttpTest, TimeOutEndsRequestOnceAndIgnoresLateReply) {
  int calls = 0;
  auto slow = Http::get(
      url("/hang?id=slow"), [&](HttpRequest&) { ++calls; }, 7.0);
  auto patient = Http::get(url("/hang?id=patient"));  // no limit of its own
  // Both requests must be held by the server before the clock moves, so that the time-out hits a
  // running transfer.
  ASSERT_TRUE(pollUntil([&] { return waiting() == 2; }));
  // The clock starts at 100, so the limit is reached at 107: at 106.99 the request is still
  // running, and the next 0.01 ends it.
  clock_ += 6.99;
  Http::poll();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(slow->state(), HttpRequest::State::Running);
  clock_ += 0.01;
  Http::poll();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(slow->timedOut());
  EXPECT_FALSE(slow->succeeded());
  EXPECT_EQ(slow->error(), "timeout");
  EXPECT_EQ(slow->status(), 0);

  // A huge jump shows that a request without a limit does not time out under some default.
  clock_ += 1e6;
  release();
  // The release frees both handlers, so the slow request's late reply has a chance to arrive while
  // this one completes.
  ASSERT_TRUE(pollUntil([&] { return patient->isDone(); }));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(slow->responseBody().empty());
  EXPECT_FALSE(patient->timedOut());
  EXPECT_EQ(patient->responseBody(), "late:patient");
}

TEST_F(HttpTest, CancelStopsTransferWithoutCallback) {
  int cancelledCalls = 0, otherCalls = 0;
  auto doomed = Http::get(url("/hang?id=doomed"), [&](HttpRequest&) { ++cancelledCalls; });
  // Declared outside because the callback stores the new request here, and it is examined after
  // that callback has returned.
  Http::Request fromCallback;
  auto quick = Http::get(url("/echo?v=q"), [&](HttpRequest&) {
    ++otherCalls;
    doomed->cancel();  // cancelling another request from a callback
    fromCallback = Http::get(url("/echo?v=second"), [&](HttpRequest&) { ++otherCalls; });
  });
  // Two calls: one for quick and one for the request started inside its callback.
  ASSERT_TRUE(pollUntil([&] { return otherCalls == 2; }));
  EXPECT_EQ(doomed->state(), HttpRequest::State::Cancelled);
  EXPECT_EQ(fromCallback->responseBody(), "get:second");
  release();
  // The server has just let the cancelled request go; these extra polls give a stray reply time to
  // reach the callback, which must not happen.
  for (int i = 0; i < 20; ++i) Http::poll();
  EXPECT_EQ(cancelledCalls, 0);
  EXPECT_EQ(Http::inFlight(), 0);
  quick->cancel();  // already ended: nothing changes
  EXPECT_TRUE(quick->succeeded());
}

TEST_F(HttpTest, TransportFailuresAndRefusedRequestsReportError) {
  // A port nobody listens on: bind one and close it again.
  int closedPort = 0;
  {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The port in addr is zero, so the system picks a free one, and getsockname then reads it
    // back.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    closedPort = ntohs(addr.sin_port);
    ::close(fd);  // bound but never listening: connections are refused
  }
  std::vector<std::pair<std::string, Http::Request>> reqs;
  int calls = 0;
  auto count = [&](HttpRequest&) { ++calls; };
  reqs.emplace_back("refused", Http::get("http://127.0.0.1:" + std::to_string(closedPort) + "/", count));
  reqs.emplace_back("file scheme", Http::get("file:///etc/hostname", count));
  // Starts as an ordinary http request, so the scheme has to be checked again when the redirect is
  // followed.
  reqs.emplace_back("redirect to file", Http::get(url("/redirect-file"), count));
  reqs.emplace_back("malformed", Http::get("http://[::1/", count));
  // The line break in the value would start a second header, so the request must fail instead of
  // being sent like that.
  reqs.emplace_back("header injection",
                    Http::post(url("/echo"), "x", {{"X-Extra", "a\r\nX-Evil: 1"}}, count));
  // Requests that are refused straight away also report later, from a poll, as the others do.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(pollUntil([&] { return Http::inFlight() == 0; }));
  EXPECT_EQ(calls, static_cast<int>(reqs.size()));
  for (auto& [name, r] : reqs) {
    EXPECT_TRUE(r->isDone()) << name;
    EXPECT_FALSE(r->succeeded()) << name << " " << r->responseBody();
    EXPECT_FALSE(r->error().empty()) << name;
    // A redirect reply may have a body of its own, which is allowed with a status of 300 or more;
    // otherwise the body must be empty, so no file content can have come through.
    EXPECT_TRUE(r->responseBody().empty() || r->status() >= 300) << name;
  }
}

TEST(UrlEncode, EncodesEverythingButUnreserved) {
  struct Case {
    std::string in, out;
  };
  // Encoding works byte by byte, so a three-byte character becomes three escapes. A blank turns
  // into %20, not a plus sign, and the string with a NUL needs its explicit length.
  const Case cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"+&=?/#%", "%2B%26%3D%3F%2F%23%25"},
      {"\xE6\x9D\x91", "%E6%9D%91"},
      {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
      {"user@mail.test", "user%40mail.test"},
      {"x y/z?&=#%", "x%20y%2Fz%3F%26%3D%23%25"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::urlEncode(c.in), c.out) << c.in;
}
