// Requests per second and latency of the game server on loopback, at 1, 8 and 32 clients at once.
#include <benchmark/benchmark.h>
#include <build_settings.h>
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/game_server.h"
#include "server/protocol.h"
#include "server/util.h"

namespace {

using nlohmann::json;
namespace proto = wm::protocol;
using namespace wm::server;

// Runs one game server inside this process and loads it over loopback with HTTP clients, one
// thread each. BenchServer starts it on first use and registers two accounts per client slot, one
// holding the shared record and one empty. serverRequests sends the bodies from requestBody, times
// every request and turns the merged latencies into throughput, percentiles and a failure count.
// The server and its accounts stay up from one benchmark to the next.
constexpr int kMaxClients = 32;
// A lower bound for the finished base64 text: 102,400 characters stand for about 76,800 bytes of
// gzip output.
constexpr std::size_t kRecordBytes = 100 * 1024;

std::int64_t unixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A compressed record of about 100 KB: seeded noise so that gzip cannot shrink it away.
std::string makeRecord() {
  std::mt19937 rng(12345);
  json villages = json::array();
  std::string data;
  while (data.size() < kRecordBytes) {
    for (int i = 0; i < 200; ++i)
      villages.push_back({{"id", static_cast<int>(rng() % 30)}, {"stock", rng()}, {"price", rng() % 100000}});
    // Each pass compresses the whole grown list again, so the result overshoots the bound by no
    // more than the last 200 entries add.
    data = base64Encode(gzip(json{{"money", 123456}, {"villages", villages}}.dump()));
  }
  return data;
}

struct Account {
  std::string uid;
  std::string token;
  std::string deviceId;
};

class BenchServer {
 public:
  static BenchServer& get() {
    static BenchServer instance;
    return instance;
  }

  int port() const { return server_->port(); }
  const std::string& record() const { return record_; }
  // i must be below kMaxClients, the number of accounts registered; the index is not checked.
  const Account& withRecord(int i) const { return withRecord_[i]; }
  const Account& withoutRecord(int i) const { return withoutRecord_[i]; }

  ~BenchServer() {
    // The order matters: stop() lets listen() return so that join() can finish, the server goes
    // only after its thread has ended, and the folder with the database goes last.
    server_->stop();
    serving_.join();
    server_.reset();
    std::filesystem::remove_all(dir_);
  }

 private:
  BenchServer() : record_(makeRecord()) {
    char pattern[] = "/tmp/wm-server-bench-XXXXXX";
    // mkdtemp writes the final name into the array, which is why pattern is not a const string.
    dir_ = mkdtemp(pattern);
    ServerOptions o;
    o.dbPath = dir_ + "/bench.db";
    o.outboxDir = dir_ + "/outbox";
    o.settings.threads = 2 * kMaxClients;
    // An empty logger keeps log output out of the timings.
    o.log = [](std::string_view) {};
    std::string error;
    server_ = GameServer::create(std::move(o), error);
    // Port 0 lets the system pick a free port. Binding before the thread starts means port() is
    // known when the client below is made.
    if (!server_ || server_->bind("127.0.0.1", 0) < 0) std::abort();
    serving_ = std::thread([this] { server_->listen(); });
    httplib::Client c("127.0.0.1", port());
    c.set_tcp_nodelay(true);
    for (int i = 0; i < kMaxClients; ++i) {
      const std::string suffix = std::to_string(i) + "@bench.example";
      withRecord_.push_back(add(c, std::string("r").append(suffix), record_));
      withoutRecord_.push_back(add(c, std::string("n").append(suffix), ""));
    }
  }

  static Account add(httplib::Client& c, const std::string& uid, const std::string& data) {
    Account a{uid, proto::playerToken(uid, "password", wm::build::kPlayerTokenSalt), "DEVICE-" + uid};
    const json body = {{"uid", uid},
                       {"token", a.token},
                       {"nickname", ""},
                       {"timestamp", proto::formatTimestamp(unixNow())},
                       {"verified", false},
                       {"platform", "android"},
                       {"device", "Bench"},
                       {"device_id", a.deviceId},
                       {"os_version", "Linux"},
                       {"app_version", "1.0.0"},
                       {"lang", "en"},
                       {"data", data}};
    auto res = c.Post(std::string(proto::kBasePath) + proto::kPathRegister, body.dump(), "text/json");
    // The null check comes first, since a failed request has no body to parse. A missing account
    // would spoil the later figures, so the run ends here.
    if (!res || json::parse(res->body)["code"] != 0) std::abort();
    return a;
  }

  std::string dir_;
  std::string record_;
  std::unique_ptr<GameServer> server_;
  std::thread serving_;
  std::vector<Account> withRecord_;
  std::vector<Account> withoutRecord_;
};

// Both login kinds send the same path and fields; they differ only in the account that
// serverRequests picks.
enum class Kind { LoginWithoutRecord, LoginWithRecord, SaveRecord };

std::string requestBody(Kind kind, const Account& a, const std::string& record) {
  // The access token is derived from this very timestamp, so both must come from the same ts.
  const std::string ts = proto::formatTimestamp(unixNow());
  json b = {{"uid", a.uid},
            {"access_token", proto::accessToken(a.token, wm::build::kAccessTokenSalt, ts)},
            {"timestamp", ts}};
  if (kind == Kind::SaveRecord) {
    b["device_id"] = a.deviceId;
    b["check_device_id"] = true;
    b["data"] = record;
  } else {
    b["platform"] = "android";
    b["device"] = "Bench";
    b["device_id"] = a.deviceId;
    b["os_version"] = "Linux";
    b["app_version"] = "1.0.0";
    b["lang"] = "en";
    b["check_device_id"] = true;
    b["should_load_data"] = true;
  }
  return b.dump();
}

void serverRequests(benchmark::State& state, Kind kind) {
  BenchServer& srv = BenchServer::get();
  const int clients = static_cast<int>(state.range(0));
  // Saves wait for the disk sync of every commit, so they get fewer requests per round.
  const int perRound = kind == Kind::SaveRecord ? 400 : 1600;
  // 400 saves over 32 clients give 12 each, 384 in all, because the division drops the rest.
  const int perClient = std::max(10, perRound / clients);
  const std::string path =
      std::string(proto::kBasePath) + (kind == Kind::SaveRecord ? proto::kPathSave : proto::kPathLogin);
  std::vector<double> latencies;
  double seconds = 0;
  std::int64_t failures = 0;
  for (auto _ : state) {
    // Each thread writes only to its own slot and the outer vectors keep their size meanwhile, so
    // no lock is needed.
    std::vector<std::vector<double>> perThread(clients);
    std::vector<std::int64_t> failed(clients, 0);
    std::vector<std::unique_ptr<httplib::Client>> conns;
    for (int i = 0; i < clients; ++i) {
      conns.push_back(std::make_unique<httplib::Client>("127.0.0.1", srv.port()));
      conns.back()->set_tcp_nodelay(true);
      conns.back()->set_keep_alive(true);
      conns.back()->set_read_timeout(60, 0);
    }
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
      // i is copied because the loop changes it; the references stay valid because the threads are
      // joined within this iteration.
      threads.emplace_back([&, i] {
        const Account& a = kind == Kind::LoginWithoutRecord ? srv.withoutRecord(i) : srv.withRecord(i);
        for (int n = 0; n < perClient; ++n) {
          const std::string body = requestBody(kind, a, srv.record());
          // Taken after the body is built, so that work counts in the round's time and req_per_s
          // but not in the latency.
          const auto t0 = std::chrono::steady_clock::now();
          auto res = conns[i]->Post(path, body, "text/json");
          perThread[i].push_back(
              std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
          // A text search is cheaper than parsing a large reply, but relies on the code being
          // written without spaces and followed by another member. Failed requests keep their
          // latency in the list.
          if (!res || res->body.find("\"code\":0,") == std::string::npos) {
            if (!failed[i]++)
              std::fprintf(stderr, "failed: %s\n",
                           res ? res->body.substr(0, 120).c_str() : httplib::to_string(res.error()).c_str());
          }
        }
      });
    }
    for (auto& t : threads) t.join();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    for (int i = 0; i < clients; ++i) {
      latencies.insert(latencies.end(), perThread[i].begin(), perThread[i].end());
      failures += failed[i];
    }
  }
  std::sort(latencies.begin(), latencies.end());
  // Needs the sorted list. With 4800 latencies, p = 0.99 gives 4751.01, cut to index 4751.
  auto percentile = [&](double p) { return latencies[static_cast<std::size_t>(p * (latencies.size() - 1))]; };
  state.counters["req_per_s"] = static_cast<double>(latencies.size()) / seconds;
  state.counters["p50_us"] = percentile(0.50);
  state.counters["p99_us"] = percentile(0.99);
  state.counters["failed"] = static_cast<double>(failures);
  state.SetItemsProcessed(static_cast<std::int64_t>(latencies.size()));
}

void applyArgs(benchmark::internal::Benchmark* b) {
  // Client counts must not exceed kMaxClients, as client i uses account i.
  b->Arg(1)->Arg(8)->Arg(32)->ArgName("clients")->UseManualTime()->Iterations(3)->Unit(
      benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(serverRequests, login_without_record, Kind::LoginWithoutRecord)->Apply(applyArgs);
BENCHMARK_CAPTURE(serverRequests, login_with_100KB_record, Kind::LoginWithRecord)->Apply(applyArgs);
BENCHMARK_CAPTURE(serverRequests, save_100KB_record, Kind::SaveRecord)->Apply(applyArgs);

}  // namespace
