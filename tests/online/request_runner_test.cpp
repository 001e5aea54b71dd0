// The request runner and the client's one answer per call, against a loopback server whose replies
// the test holds back or garbles.
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "core/codec.h"
#include "core/utils_device.h"
#include "online/game_manager_account.h"
#include "online/my_http_request.h"
#include "online_test_support.h"

using namespace online_testing;

namespace {

// Runs a small server on its own threads beside the stepped client. The counter and the release
// flag are shared between the two sides and are read and written under mutex_.
class RequestRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stepping frames does not move this clock, so a timestamp computed in a test equals the one
    // the client puts into its request.
    engine::Clock::setFixedUnix(1772366400);
    world = std::make_unique<OnlineWorld>();
    server_.set_tcp_nodelay(true);
    // An idle connection can occupy a server thread until its keep-alive runs out, so a short
    // limit keeps the stop in TearDown quick.
    server_.set_keep_alive_timeout(1);
    server_.Get("/game/hang", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      ++waiting_;
      changed_.notify_all();
      // Waiting gives up the mutex, so the test can read the counter and set the flag meanwhile.
      // The limit of 20 s ends the handler even if nobody releases it.
      changed_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
      res.set_content(envelope(0), "text/json");
    });
    server_.Get("/game/html", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><body>Bad gateway</body></html>", "text/html");
    });
    server_.Get("/game/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(envelope(0), "text/json");
    });
    // The body is a valid success envelope on purpose: an error reported for this path can come
    // only from the status.
    server_.Get("/game/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content(envelope(0), "text/json");
    });
    // Returns the content type and the body joined by a bar, so one comparison covers both.
    server_.Post("/game/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    ConnManager::setServerRoot("http://127.0.0.1:" + std::to_string(port_));
  }
  void TearDown() override {
    // Comes first because a handler still held in "/game/hang" would keep the server from
    // stopping. The world goes next, ending the client's requests while the server is still there,
    // and the thread is joined last.
    release();
    world.reset();
    server_.stop();
    if (thread_.joinable()) thread_.join();
    engine::Clock::reset();
  }
  // The full shape of a readable reply. The tests of unreadable replies leave out a member, such
  // as the time or the data, or send something else altogether.
  static std::string envelope(int code) {
    return R"({"path":"/x","message":"m","code":)" + std::to_string(code) +
           R"(,"time":"2026-03-01 12:00:00","data":{"v":1}})";
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  // Frames that take no time until the server holds the request.
  void waitForServer() {
    for (int i = 0; i < 2000; ++i) {
      {
        std::lock_guard lock(mutex_);
        if (waiting_ > 0) return;
      }
      // A step of 0 s lets the request proceed without adding to its time-out, so a test can count
      // its steps from zero afterwards.
      engine::Http::waitForActivity(5);
      world->step(0.0);
    }
    FAIL() << "the request never reached the server";
  }
  std::string url(const std::string& path) { return ConnManager::getConnURL(path); }

  std::unique_ptr<OnlineWorld> world;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int waiting_ = 0;
  bool released_ = false;
};

// Both callbacks keep the address of this object, so it has to stay in place until the request has
// ended.
struct Outcome {
  int responses = 0;
  int errors = 0;
  std::string body, error;
  MyHttpRequest::OnResponseDelegate onResponse() {
    return [this](const std::string& b) {
      ++responses;
      body = b;
    };
  }
  MyHttpRequest::OnErrorDelegate onError() {
    return [this](const std::string& e) {
      ++errors;
      error = e;
    };
  }
};

// A server that never answers: "timeout!" at the 71st step of 0.1 s, not at the 70th, and the
// reply that comes afterwards is dropped.
TEST_F(RequestRunnerTest, TimesOutAtTheSeventyFirstStepAndDropsTheLateReply) {
  engine::LogCapture logs;
  Outcome o;
  MyHttpRequest::send(url("/hang"), std::nullopt, o.onResponse(), o.onError());
  waitForServer();
  // Adding 0.1 in binary floating point seventy times ends just under 7, so the limit is not
  // reached here. The next step brings the sum to about 7.1.
  for (int i = 1; i <= 70; ++i) world->step(0.1);
  EXPECT_EQ(o.errors, 0) << "after 70 steps the sum is still below 7";
  world->step(0.1);
  EXPECT_EQ(o.errors, 1);
  EXPECT_EQ(o.error, "timeout!");
  EXPECT_TRUE(logs.contains("connection timeout! url: " + url("/hang")));
  // The runner lives on a temporary object in the scene, and the time-out has to remove it as well
  // as report the error.
  EXPECT_EQ(world->harness().find(MyHttpRequest::TEMP_OBJECT_NAME), nullptr);

  // Lets the handler send its reply now, after the time-out. The frames below give it 2 s of
  // stepped time to arrive, so the zero responses are not just a matter of stopping too early.
  release();
  for (int i = 0; i < 200; ++i) {
    engine::Http::waitForActivity(5);
    world->step(0.01);
  }
  EXPECT_EQ(o.responses, 0);
  EXPECT_EQ(o.errors, 1);
}

TEST_F(RequestRunnerTest, BodiesMethodsAndStatuses) {
  struct Case {
    const char* name;
    std::string path;
    // Whether a body is present picks the method, not its length: an empty string is still posted,
    // while no value at all gives a GET.
    std::optional<std::string> body;
    bool ok;
    std::string reply;
  };
  const std::vector<Case> cases = {
      {"empty body is still a POST", "/echo", std::string(), true, "text/json|"},
      {"body sent as it is", "/echo", std::string(R"({"a":"é"})"), true, R"(text/json|{"a":"é"})"},
      {"no body is a GET", "/ok", std::nullopt, true, envelope(0)},
      {"404 is an error", "/missing", std::nullopt, false, ""},
  };
  // Sized before the first send, since the callbacks hold the addresses of the elements and
  // growing the vector would move them.
  std::vector<Outcome> outcomes(cases.size());
  // Sent in the same frame: each reports only to its own callbacks.
  for (size_t i = 0; i < cases.size(); ++i)
    MyHttpRequest::send(url(cases[i].path), cases[i].body, outcomes[i].onResponse(), outcomes[i].onError());
  for (const Outcome& o : outcomes)
    EXPECT_EQ(o.responses + o.errors, 0) << "nothing answers before send returns";
  ASSERT_TRUE(world->pumpUntil([&] {
    for (const Outcome& o : outcomes)
      if (o.responses + o.errors == 0) return false;
    return true;
  }));
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(outcomes[i].responses + outcomes[i].errors, 1);
    EXPECT_EQ(outcomes[i].responses == 1, cases[i].ok);
    if (cases[i].ok) {
      EXPECT_EQ(outcomes[i].body, cases[i].reply);
    } else {
      // Tells the refused status apart from a request that merely ran out of time.
      EXPECT_NE(outcomes[i].error, "timeout!");
    }
  }
}

// The client answers once per call: a reply it cannot read is answered (false, -1) at the
// time-out, not at once; a callback that throws never brings a second answer.
TEST_F(RequestRunnerTest, UnreadableRepliesAnswerOnceAtTheTimeOut) {
  server_.Get("/game/news/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html><body>Bad gateway</body></html>", "text/html");
  });
  server_.Get("/game/api/load_price_change", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"path":"/x","message":"m","code":0,"data":1})", "text/json");  // no time
  });
  server_.Get("/game/api/load_stock_history", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"([1,2,3])", "text/json");
  });
  // Success in every member but without "data": not an answer either.
  server_.Get("/game/api/load_stocks", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"path":"/x","message":"m","code":0,"time":"2026-03-01 12:00:00"})", "text/json");
  });
  ConnManager& conn = *ConnManager::Instance();
  std::vector<Answer> answers(4);
  conn.loadNews("android", answers[0].cb());
  conn.loadPriceChangeData(answers[1].cb(), true);
  conn.loadStockHistory(2, answers[2].cb());
  conn.loadStockData(answers[3].cb());
  // The replies arrive well inside the time-out.
  for (int i = 0; i < 400 && engine::Http::inFlight() > 0; ++i) {
    engine::Http::waitForActivity(5);
    world->step(0.001);
  }
  // With nothing in flight the replies have arrived, so the missing answers below are due to their
  // content and not to a slow server.
  ASSERT_EQ(engine::Http::inFlight(), 0);
  for (const Answer& a : answers) EXPECT_EQ(a.calls, 0) << "an unreadable reply is not answered at once";
  // 72 steps of 0.1 s make 7.2 s, just past the limit.
  for (int i = 0; i < 72; ++i) world->step(0.1);
  for (const Answer& a : answers) {
    EXPECT_EQ(a.calls, 1);
    EXPECT_FALSE(a.result);
    // An Answer starts with the code 99999, so this value must have come through the callback.
    EXPECT_EQ(a.code, ConnManager::RESP_CODE_UNKNOWN);
  }
}

// The reply is good and the fault lies in the caller. The exception has to end in the log, and the
// request has to count as answered even though its callback did not return normally.
TEST_F(RequestRunnerTest, AThrowingCallbackGetsNoSecondAnswer) {
  server_.Get("/game/api/load_stocks", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(envelope(0), "text/json");
  });
  ConnManager& conn = *ConnManager::Instance();
  int calls = 0;
  engine::LogCapture logs;
  conn.loadStockData([&](bool result, int code, const JSONNode& data) {
    ++calls;
    EXPECT_TRUE(result);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(data["v"].asInt(), 1);
    throw std::runtime_error("caller fault");
  });
  ASSERT_TRUE(world->pumpUntil([&] { return calls > 0; }));
  // 8 s of frames, longer than the time-out. A request still held open after the exception would
  // answer a second time here.
  for (int i = 0; i < 80; ++i) world->step(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(logs.contains("connection timeout!"));
  EXPECT_TRUE(logs.contains("caller fault"));
}

// Bodies are compact JSON with the keys in the protocol's order; the deletion request alone names
// the platform with its capital.
TEST_F(RequestRunnerTest, BodiesKeepTheirKeysInOrder) {
  std::map<std::string, std::string> bodies;
  std::mutex bodiesMutex;
  for (const char* path :
       {"/game/player/login", "/game/player/delete_account_request", "/game/player/save"}) {
    // The path is captured by value because the loop variable changes, while the map is shared by
    // reference. Handlers may run on different threads at once, hence the lock.
    server_.Post(path, [&, path](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(bodiesMutex);
      bodies[path] = req.body;
      res.set_content(envelope(0), "text/json");
    });
  }
  UserPref::setLanguageCode("en");
  const std::string ts = MyUtilsTime::getNow();
  // Signed from the same player token and the same second as the requests below, so the whole
  // bodies can be compared as text.
  const std::string access = GameManagerAccount::generateAccessToken("", "tok", ts);
  ConnManager& conn = *ConnManager::Instance();
  std::vector<Answer> answers(3);
  conn.loginUser("a@b.com", "tok", CommonConst::Platform::Android, true, false, answers[0].cb());
  conn.sendDeleteAccountRequest("a@b.com", "tok", "Mira", CommonConst::Platform::Android, answers[1].cb());
  conn.savePlayerData("a@b.com", "tok", "{}", true, answers[2].cb());
  // The three replies may arrive in any order, so the wait covers them all before the bodies are
  // read.
  ASSERT_TRUE(world->pumpUntil([&] { return answers[0].calls && answers[1].calls && answers[2].calls; }));
  std::lock_guard lock(bodiesMutex);
  // The login sends this whole block; the save sends just the device id out of it, and the
  // deletion request just the language.
  const std::string device = R"("device":")" + MyUtilsDevice::getDeviceName() +
                             R"(","device_id":"DEVICE-A","os_version":")" + MyUtilsDevice::getOSVersion() +
                             R"(","app_version":")" + MyUtilsDevice::getCurrVersion() + R"(","lang":"en")";
  const std::string signing =
      R"({"uid":"a@b.com","access_token":")" + access + R"(","timestamp":")" + ts + R"(")";
  EXPECT_EQ(bodies["/game/player/login"], signing + R"(,"platform":"android",)" + device +
                                              R"(,"check_device_id":true,"should_load_data":false})");
  EXPECT_EQ(bodies["/game/player/delete_account_request"],
            R"({"uid":"a@b.com","lang":"en","access_token":")" + access + R"(","timestamp":")" + ts +
                R"(","nickname":"Mira","platform":"Android"})");
  // The record "{}" is compressed before it is sent, so the expected text is built with the same
  // helper.
  EXPECT_EQ(bodies["/game/player/save"], signing +
                                             R"(,"device_id":"DEVICE-A","check_device_id":true,"data":")" +
                                             StringUtilsCodec::compress("{}").value_or("") + R"("})");
  EXPECT_TRUE(answers[2].result);
  EXPECT_TRUE(answers[2].data.isNone()) << "a save answers with no data whatever the server sent";
  EXPECT_EQ(answers[0].data["v"].asInt(), 1) << "a login answers with the data";
}

}  // namespace
