// Token sealing, the server key file, schema versions, concurrent writers and saves that outlive
// the server's death.
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include "server/database.h"
#include "server/token_cipher.h"
#include "tests/server/server_fixture.h"

namespace wm::server::testing {
namespace {

// Exercises stored state from single classes up to a whole server process. The cipher and schema
// tests call TokenCipher and Database directly on temporary folders, while the fixture tests send
// HTTP requests to a running GameServer and compare a later login with what was saved. Durability
// forks the server into a child, kills it, and starts another one over the same folder to read the
// data back. Client threads write their results into per-client slots sized before the threads
// start, and the main thread checks those slots after joining them.
TEST(TokenCipher, SealedTokensOpenOnlyWithTheirKeyAndAccount) {
  const TokenCipher cipher(std::string(32, 'k'));
  const std::string token = "0123456789abcdef0123456789abcdef";
  // The second argument is bound to the sealed bytes without being readable from the result, so
  // open must be given the same string again.
  const std::string sealed = cipher.seal(token, "player-token:a@b.c");
  ASSERT_FALSE(sealed.empty());
  EXPECT_EQ(sealed.find(token), std::string::npos);
  EXPECT_NE(cipher.seal(token, "player-token:a@b.c"), sealed) << "a fresh nonce every time";
  ASSERT_TRUE(cipher.open(sealed, "player-token:a@b.c"));
  EXPECT_EQ(*cipher.open(sealed, "player-token:a@b.c"), token);

  EXPECT_FALSE(cipher.open(sealed, "player-token:x@b.c")) << "copied onto another account";
  EXPECT_FALSE(TokenCipher(std::string(32, 'j')).open(sealed, "player-token:a@b.c")) << "another key";
  // A flipped bit must be noticed wherever it falls, so the first byte, an inner byte and the last
  // byte are tried one by one.
  for (std::size_t at : {std::size_t{0}, std::size_t{12}, sealed.size() - 1}) {
    std::string tampered = sealed;
    // XOR with 1 changes the byte whatever its value; writing a fixed character could by chance
    // leave it as it was.
    tampered[at] ^= 1;
    EXPECT_FALSE(cipher.open(tampered, "player-token:a@b.c")) << at;
  }
  // Input cut to 20 bytes, less than the 32 of the token itself, has to come back as a failure.
  EXPECT_FALSE(cipher.open(sealed.substr(0, 20), "player-token:a@b.c"));
}

TEST(TokenCipher, TheKeyFileIsCreatedPrivateAndReadBack) {
  // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char pattern[] = "/tmp/wm-key-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  std::string error;
  auto created = TokenCipher::loadOrCreateKey(dir + "/server.key", error);
  ASSERT_TRUE(created) << error;
  EXPECT_EQ(created->size(), TokenCipher::kKeyBytes);
  struct stat st {};
  ASSERT_EQ(::stat((dir + "/server.key").c_str(), &st), 0);
  // st_mode also holds the file type; the mask leaves just the permission bits, read and write for
  // the owner.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The second call must take the reading path. A new key here would leave every token sealed
  // under the first one impossible to open.
  auto read = TokenCipher::loadOrCreateKey(dir + "/server.key", error);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, *created);

  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // key is loaded. A file with unusable content is refused, not replaced by a new key.
  std::ofstream(dir + "/bad.key") << "not a key\n";
  EXPECT_FALSE(TokenCipher::loadOrCreateKey(dir + "/bad.key", error));
  EXPECT_FALSE(TokenCipher::loadOrCreateKey(dir + "/missing/dir/server.key", error));
  std::filesystem::remove_all(dir);
}

TEST(DatabaseSchema, MigratesOnceAndRefusesANewerSchema) {
  char pattern[] = "/tmp/wm-db-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  std::string error;
  {
    // The scope ends the first Database before the file is opened again. Within it the statements
    // go first, then the lease, then the database, by reverse order of declaration.
    auto db = Database::open(dir + "/a.db", error);
    ASSERT_TRUE(db) << error;
    EXPECT_EQ(db->schemaVersion(), Database::kSchemaVersion);
    auto lease = db->acquire();
    auto mode = lease->prepare("PRAGMA journal_mode");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.text(0), "wal");
    // synchronous belongs to a connection and is not stored in the file, so it has to be asked on
    // a leased connection; a separate sqlite3 handle would report its own setting.
    auto sync = lease->prepare("PRAGMA synchronous");
    ASSERT_TRUE(sync.step());
    EXPECT_EQ(sync.integer(0), 2) << "FULL";
  }
  {
    auto db = Database::open(dir + "/a.db", error);
    ASSERT_TRUE(db) << "reopening migrates nothing twice: " << error;
  }
  // A plain SQLite handle changes the version behind Database's back, as a later schema would have
  // left it.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open((dir + "/a.db").c_str(), &raw), SQLITE_OK);
  sqlite3_exec(raw, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  // Clears older text so that the search for "newer" can match only what this open reports.
  error.clear();
  EXPECT_FALSE(Database::open(dir + "/a.db", error));
  EXPECT_NE(error.find("newer"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

using Concurrency = ServerFixture;

// Writers from many connections wait for each other instead of failing with a database error.
TEST_F(Concurrency, ParallelSavesAndLoginsAllSucceed) {
  constexpr int kClients = 8;
  std::vector<Account> accounts;
  for (int i = 0; i < kClients; ++i) {
    accounts.push_back(Account{"p" + std::to_string(i) + "@example.com", "pw1234", "D" + std::to_string(i)});
    ASSERT_EQ(registerAccount(accounts.back())["code"], 0);
  }
  std::vector<std::vector<int>> codes(kClients);
  std::vector<std::thread> threads;
  for (int i = 0; i < kClients; ++i) {
    // i is captured by value because the loop goes on changing it while the thread runs; the rest
    // is captured by reference and outlives the join below.
    threads.emplace_back([&, i] {
      httplib::Client c("127.0.0.1", server->port());
      c.set_tcp_nodelay(true);
      // Even rounds save and odd rounds log in, so the saves are rounds 0, 2, 4, 6 and 8. That is
      // why the final check expects record(i * 100 + 8).
      for (int n = 0; n < 10; ++n) {
        const json body = n % 2 ? loginBody(accounts[i]) : saveBody(accounts[i], record(i * 100 + n));
        auto res = c.Post(std::string(proto::kBasePath) + (n % 2 ? proto::kPathLogin : proto::kPathSave),
                          body.dump(), "text/json");
        // A request without a response is kept as -1 and so fails the comparison with 0 after the
        // join.
        codes[i].push_back(res ? json::parse(res->body, nullptr, false).value("code", -1) : -1);
      }
    });
  }
  for (auto& t : threads) t.join();
  for (int i = 0; i < kClients; ++i) {
    for (int code : codes[i]) EXPECT_EQ(code, 0) << "client " << i;
    EXPECT_EQ(login(accounts[i])["data"]["record"], record(i * 100 + 8));
  }
}

// Saves that arrive together are committed together; a refused one among them undoes only itself,
// and every answer comes after the commit that holds its save.
TEST_F(Concurrency, SavesCommittedTogetherKeepTheirOwnOutcome) {
  constexpr int kClients = 8;
  constexpr int kRounds = 6;
  std::vector<Account> accounts;
  for (int i = 0; i < kClients; ++i) {
    accounts.push_back(Account{"g" + std::to_string(i) + "@example.com", "pw1234", "G" + std::to_string(i)});
    ASSERT_EQ(registerAccount(accounts.back())["code"], 0);
  }
  std::vector<std::vector<int>> codes(kClients);
  std::vector<std::thread> threads;
  for (int i = 0; i < kClients; ++i) {
    threads.emplace_back([&, i] {
      httplib::Client c("127.0.0.1", server->port());
      c.set_tcp_nodelay(true);
      for (int n = 0; n < kRounds; ++n) {
        // Every third client saves from another device in its last round: refused with 302.
        const bool refused = i % 3 == 0 && n == kRounds - 1;
        const json body = saveBody(accounts[i], record(i * 100 + n), refused ? "OTHER" : "");
        auto res = c.Post(std::string(proto::kBasePath) + proto::kPathSave, body.dump(), "text/json");
        const int code = res ? json::parse(res->body, nullptr, false).value("code", -1) : -1;
        // An accepted round adds two entries, its own code and the check below, and a refused one
        // adds a single entry. Client 1 ends with 12 entries, client 3 with 11, the refusal being
        // the last.
        codes[i].push_back(code);
        // Answered only after the commit: a fresh connection sees the save at once.
        if (code == 0) {
          httplib::Client check("127.0.0.1", server->port());
          auto seen = check.Post(std::string(proto::kBasePath) + proto::kPathLogin,
                                 loginBody(accounts[i]).dump(), "text/json");
          // -2 tells a save that was answered but not visible apart from one that got no answer
          // (-1).
          codes[i].push_back(seen && json::parse(seen->body)["data"]["record"] == record(i * 100 + n) ? 0
                                                                                                      : -2);
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  for (int i = 0; i < kClients; ++i) {
    const bool refusedLast = i % 3 == 0;
    // Written as k + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // list.
    for (std::size_t k = 0; k + 1 < codes[i].size(); ++k)
      EXPECT_EQ(codes[i][k], 0) << "client " << i << " #" << k;
    EXPECT_EQ(codes[i].back(), refusedLast ? proto::RESP_CODE_INVALID_DEVICE_ID : 0) << "client " << i;
    // A refused last round leaves the round before it in place: client 3 keeps record(304), while
    // client 1 has record(105).
    EXPECT_EQ(login(accounts[i])["data"]["record"], record(i * 100 + kRounds - (refusedLast ? 2 : 1))) << i;
  }
}

// The server runs in a child process that is killed (SIGKILL) while eight clients save 100 KB
// records, or once every save was answered; the database read again holds every answered save: each
// account's record is its last answered one, or the one whose answer the kill cut off.
class Durability : public ServerFixture {
 protected:
  // Does not call the base SetUp, so no server threads exist in this process when startChild
  // forks.
  void SetUp() override {
    char pattern[] = "/tmp/wm-server-kill-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }

  // Forks the server (this process has no other thread then); its port, or 0.
  int startChild(const std::string& at) {
    // The pipe carries the port from the child, where the system picks it, to the parent.
    int fds[2];
    if (::pipe(fds) != 0) return 0;
    child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      ServerOptions o;
      o.dbPath = at + "/server.db";
      o.outboxDir = at + "/outbox";
      o.settings = defaultSettings();
      o.settings.threads = 8;
      o.clock = [] { return kStartTime; };
      o.log = [](std::string_view) {};
      std::string error;
      auto s = GameServer::create(std::move(o), error);
      int port = 0;
      // Port 0 lets the system choose a free one. The port is reported only after both bind and
      // open succeeded, so a failure in any step sends 0.
      if (s && s->bind("127.0.0.1", 0) > 0 && s->open(error)) port = s->port();
      (void)!::write(fds[1], &port, sizeof port);
      // Serves until the kill. Should it return, the child leaves through _exit and does not run
      // the rest of the test program a second time.
      if (port > 0) s->listen();
      ::_exit(0);
    }
    ::close(fds[1]);
    int port = 0;
    // Blocks until the child reports. If the child dies first, the pipe has no writer left and
    // read returns 0 bytes, which becomes port 0.
    if (child < 0 || ::read(fds[0], &port, sizeof port) != sizeof port) port = 0;
    ::close(fds[0]);
    return port;
  }

  // 100 KB that gzip cannot shrink away, different for every save.
  static std::string bigRecord(int client, int n) {
    std::string noise;
    // The seed depends on client and round alone, so the final check can rebuild a record from its
    // numbers instead of keeping each one sent.
    std::uint32_t x = static_cast<std::uint32_t>(client * 100003 + n * 7919 + 1);
    while (noise.size() < 75 * 1024) {
      x = x * 1664525u + 1013904223u;
      // Takes the top eight bits, since the low bits of such a generator repeat after short
      // periods and would compress well.
      noise += static_cast<char>('a' + (x >> 24) % 26);
    }
    return compress(json{{"money", client * 100000 + n}, {"noise", noise}}.dump());
  }

  pid_t child = -1;
};

TEST_F(Durability, EveryAnsweredSaveOutlivesTheServersKill) {
  constexpr int kClients = 8;
  const std::string root = dir;
  for (const bool bInFlight : {true, false}) {
    SCOPED_TRACE(bInFlight ? "killed while saving" : "killed after the answers");
    // Each pass has its own folder, so the second one can register the same addresses again.
    dir = root + (bInFlight ? "/in-flight" : "/quiet");
    std::filesystem::create_directories(dir);
    const int port = startChild(dir);
    ASSERT_GT(port, 0);
    std::vector<Account> accounts;
    {
      httplib::Client c("127.0.0.1", port);
      for (int i = 0; i < kClients; ++i) {
        accounts.push_back(
            Account{"k" + std::to_string(i) + "@example.com", "pw1234", "K" + std::to_string(i)});
        auto res = c.Post(std::string(proto::kBasePath) + proto::kPathRegister,
                          registerBody(accounts.back()).dump(), "text/json");
        ASSERT_TRUE(res && json::parse(res->body)["code"] == 0);
      }
    }
    // Per client: the last save answered and the one sent after it (-1: none).
    std::vector<int> answered(kClients, -1), sent(kClients, -1);
    std::mutex m;
    std::condition_variable progress;
    int answers = 0, stopped = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i)
      threads.emplace_back([&, i] {
        httplib::Client c("127.0.0.1", port);
        c.set_tcp_nodelay(true);
        // The large bound stands for "until the kill": the loop then ends when a request gets no
        // response. The quiet pass stops by itself after six saves.
        for (int n = 0; n < (bInFlight ? 100000 : 6); ++n) {
          // Noted before the request goes out, so a save whose answer is cut off is still known:
          // sent[i] is then one ahead of answered[i].
          sent[i] = n;
          auto res = c.Post(std::string(proto::kBasePath) + proto::kPathSave,
                            saveBody(accounts[i], bigRecord(i, n)).dump(), "text/json");
          if (!res) break;
          const json e = json::parse(res->body, nullptr, false);
          if (!e.is_object() || e.value("code", -1) != 0) break;
          // Locked only after the answer is in; holding it during the request would make the
          // clients save one at a time.
          std::lock_guard lock(m);
          answered[i] = n;
          ++answers;
          progress.notify_all();
        }
        std::lock_guard lock(m);
        ++stopped;
        progress.notify_all();
      });
    if (bInFlight) {
      // Killed with saves of every client on their way.
      {
        std::unique_lock lock(m);
        // Wakes after 32 answers in total. The second condition keeps the test from hanging if
        // every client has given up.
        progress.wait(lock, [&] { return answers >= kClients * 4 || stopped == kClients; });
        EXPECT_LT(stopped, kClients) << "the saves stopped before the kill";
      }
      // The kill must come before the join here, since the threads leave their loops only once the
      // server stops answering.
      ASSERT_EQ(::kill(child, SIGKILL), 0);
      for (auto& t : threads) t.join();
    } else {
      // Joined first, so no request is open at the kill and the last answered record is the only
      // acceptable one.
      for (auto& t : threads) t.join();
      ASSERT_EQ(::kill(child, SIGKILL), 0);
    }
    int status = 0;
    // Waits until the child is really gone, with its files closed and its locks released, before
    // the database is opened again.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    start(defaultSettings());
    for (int i = 0; i < kClients; ++i) {
      ASSERT_GE(answered[i], 0) << "client " << i;
      const json stored = login(accounts[i])["data"]["record"];
      // With 4 answered and 5 sent, record 4 or record 5 may be stored, as the commit may have
      // happened before its answer got out. Record 3 would be a lost save.
      if (bInFlight && stored != bigRecord(i, answered[i]))
        EXPECT_TRUE(sent[i] > answered[i] && stored == bigRecord(i, sent[i])) << "client " << i;
      else
        EXPECT_TRUE(stored == bigRecord(i, answered[i])) << "client " << i;
    }
    // The next pass forks again, which needs this process to be free of server threads.
    stopServer();
  }
  dir = root;
}

using Startup = ServerFixture;

// A second server on a port in use fails at start with the reason instead of sharing the port.
TEST_F(Startup, APortInUseIsRefusedWithTheReason) {
  ServerOptions o;
  o.dbPath = dir + "/second.db";
  o.outboxDir = dir + "/outbox2";
  o.log = [](std::string_view) {};
  std::string error;
  auto second = GameServer::create(std::move(o), error);
  ASSERT_TRUE(second) << error;
  // The first server already listens on this port, so bind must fail here, before open is ever
  // called on the second one.
  EXPECT_EQ(second->bind("127.0.0.1", server->port(), &error), -1);
  EXPECT_NE(error.find("in use"), std::string::npos) << error;
  EXPECT_EQ(get(std::string(proto::kPathServiceInfo) + "android")["code"], 0) << "the first server goes on";
  // It left nothing on disk.
  for (const char* left : {"/second.db", "/second.db.key", "/outbox2"})
    EXPECT_FALSE(std::filesystem::exists(dir + left)) << left;
}

// The database, its key and the outbox are made once the port is taken, not before.
TEST_F(Startup, TheFilesAreMadeOnlyOnceThePortIsBound) {
  ServerOptions o;
  o.dbPath = dir + "/second.db";
  o.outboxDir = dir + "/outbox2";
  o.log = [](std::string_view) {};
  std::string error;
  auto second = GameServer::create(std::move(o), error);
  ASSERT_TRUE(second) << error;
  const char* made[] = {"/second.db", "/second.db.key", "/outbox2"};
  for (const char* f : made) EXPECT_FALSE(std::filesystem::exists(dir + f)) << "created: " << f;
  ASSERT_GT(second->bind("127.0.0.1", 0, &error), 0) << error;
  for (const char* f : made) EXPECT_FALSE(std::filesystem::exists(dir + f)) << "bound: " << f;
  ASSERT_TRUE(second->open(error)) << error;
  for (const char* f : made) EXPECT_TRUE(std::filesystem::exists(dir + f)) << "opened: " << f;
  // Calling open on a server that is already open reports success.
  EXPECT_TRUE(second->open(error)) << "a second open changes nothing";
}

// The database and the files SQLite keeps beside it are private to the server's user.
TEST_F(Startup, TheDatabaseAndItsLogsAreCreatedPrivate) {
  // Registering with a record makes the server write, so the log files exist when their
  // permissions are checked.
  ASSERT_EQ(registerAccount(Account{"p@example.com", "pw1234", "D"}, "", record(1))["code"], 0);
  // Counts the files really looked at; without it the loop would pass even if it found none of
  // them.
  int checked = 0;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::filesystem::path p = dir + "/server.db" + suffix;
    if (!std::filesystem::exists(p)) continue;
    ++checked;
    EXPECT_EQ(std::filesystem::status(p).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << p;
  }
  EXPECT_GE(checked, 2) << "the database and its WAL";
}

TEST(DatabaseErrors, NameThePath) {
  std::string error;
  EXPECT_FALSE(Database::open("/nonexistent-folder/x/game.db", error));
  EXPECT_NE(error.find("/nonexistent-folder/x/game.db"), std::string::npos) << error;
  // A string of its own, so the database's message above cannot satisfy the check on the settings
  // path.
  std::string settingsError;
  EXPECT_FALSE(Settings::load("/nonexistent-folder/settings.json", settingsError));
  EXPECT_NE(settingsError.find("/nonexistent-folder/settings.json"), std::string::npos) << settingsError;
}

}  // namespace
}  // namespace wm::server::testing
