// Token sealing, the server key file, schema versions and concurrent writers.
#include <sqlite3.h>
#include <sys/stat.h>

#include "server/database.h"
#include "server/token_cipher.h"
#include "tests/server/server_fixture.h"

namespace wm::server::testing {
namespace {

TEST(TokenCipher, SealedTokensOpenOnlyWithTheirKeyAndAccount) {
  const TokenCipher cipher(std::string(32, 'k'));
  const std::string token = "0123456789abcdef0123456789abcdef";
  const std::string sealed = cipher.seal(token, "player-token:a@b.c");
  ASSERT_FALSE(sealed.empty());
  EXPECT_EQ(sealed.find(token), std::string::npos);
  EXPECT_NE(cipher.seal(token, "player-token:a@b.c"), sealed) << "a fresh nonce every time";
  ASSERT_TRUE(cipher.open(sealed, "player-token:a@b.c"));
  EXPECT_EQ(*cipher.open(sealed, "player-token:a@b.c"), token);

  EXPECT_FALSE(cipher.open(sealed, "player-token:x@b.c")) << "copied onto another account";
  EXPECT_FALSE(TokenCipher(std::string(32, 'j')).open(sealed, "player-token:a@b.c")) << "another key";
  for (std::size_t at : {std::size_t{0}, std::size_t{12}, sealed.size() - 1}) {
    std::string tampered = sealed;
    tampered[at] ^= 1;
    EXPECT_FALSE(cipher.open(tampered, "player-token:a@b.c")) << at;
  }
  EXPECT_FALSE(cipher.open(sealed.substr(0, 20), "player-token:a@b.c"));
}

TEST(TokenCipher, TheKeyFileIsCreatedPrivateAndReadBack) {
  char pattern[] = "/tmp/wm-key-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  std::string error;
  auto created = TokenCipher::loadOrCreateKey(dir + "/server.key", error);
  ASSERT_TRUE(created) << error;
  EXPECT_EQ(created->size(), TokenCipher::kKeyBytes);
  struct stat st {};
  ASSERT_EQ(::stat((dir + "/server.key").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  auto read = TokenCipher::loadOrCreateKey(dir + "/server.key", error);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, *created);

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
    auto db = Database::open(dir + "/a.db", error);
    ASSERT_TRUE(db) << error;
    EXPECT_EQ(db->schemaVersion(), Database::kSchemaVersion);
    auto lease = db->acquire();
    auto mode = lease->prepare("PRAGMA journal_mode");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.text(0), "wal");
    auto sync = lease->prepare("PRAGMA synchronous");
    ASSERT_TRUE(sync.step());
    EXPECT_EQ(sync.integer(0), 2) << "FULL";
  }
  {
    auto db = Database::open(dir + "/a.db", error);
    ASSERT_TRUE(db) << "reopening migrates nothing twice: " << error;
  }
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open((dir + "/a.db").c_str(), &raw), SQLITE_OK);
  sqlite3_exec(raw, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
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
    threads.emplace_back([&, i] {
      httplib::Client c("127.0.0.1", server->port());
      c.set_tcp_nodelay(true);
      for (int n = 0; n < 10; ++n) {
        const json body = n % 2 ? loginBody(accounts[i]) : saveBody(accounts[i], record(i * 100 + n));
        auto res = c.Post(std::string(proto::kBasePath) + (n % 2 ? proto::kPathLogin : proto::kPathSave),
                          body.dump(), "text/json");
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

}  // namespace
}  // namespace wm::server::testing
