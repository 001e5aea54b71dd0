#pragma once
// SQLite storage: WAL with full syncs, versioned schema, prepared statements only, a pool of
// connections so that the server's worker threads can read at the same time.
#include <sqlite3.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace wm::server {

class DbError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Connection;

// One prepared statement in use; reset and unbound when it goes out of scope.
class Statement {
 public:
  Statement(sqlite3_stmt* stmt, sqlite3* db) : stmt_(stmt), db_(db) {}
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, std::int64_t value);
  Statement& bindBlob(int index, std::string_view bytes);
  Statement& bindNull(int index);

  // True while a row is available.
  bool step();
  // Runs a statement that returns no rows.
  void run();

  std::int64_t integer(int column) const;
  std::string text(int column) const;
  bool isNull(int column) const;

 private:
  sqlite3_stmt* stmt_;
  sqlite3* db_;
};

class Connection {
 public:
  explicit Connection(sqlite3* db) : db_(db) {}
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Prepared once per connection and reused.
  Statement prepare(const char* sql);
  void exec(const char* sql);
  int changes() const { return sqlite3_changes(db_); }
  std::int64_t lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_;
  std::unordered_map<const char*, sqlite3_stmt*> cache_;
};

class Database {
 public:
  static constexpr int kSchemaVersion = 1;

  // Opens (creating when missing) and migrates the database; no value, with `error`, on failure.
  static std::unique_ptr<Database> open(const std::string& path, std::string& error);
  ~Database();

  class Lease {
   public:
    Lease(Database& db, std::unique_ptr<Connection> c) : db_(&db), conn_(std::move(c)) {}
    Lease(Lease&& other) noexcept = default;
    ~Lease();
    Connection& operator*() { return *conn_; }
    Connection* operator->() { return conn_.get(); }

   private:
    Database* db_;
    std::unique_ptr<Connection> conn_;
  };
  Lease acquire();

  // The one connection that group commits run on, so its page cache holds what was just written;
  // use it only under the server's writer lock.
  Connection& writer() { return *writer_; }

  int schemaVersion();
  const std::string& path() const { return path_; }

 private:
  explicit Database(std::string path) : path_(std::move(path)) {}
  std::unique_ptr<Connection> connect();
  void migrate(Connection& c);

  // Commits only append to the WAL; this thread copies it into the database once it grew, so no
  // commit waits for a checkpoint.
  static int walHook(void* self, sqlite3*, const char*, int pages);
  void checkpointLoop();

  std::string path_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;

  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool checkpointDue_ = false;
  bool stopping_ = false;
  std::unique_ptr<Connection> checkpointer_;
  std::unique_ptr<Connection> writer_;
  std::thread checkpointThread_;
};

// One transaction: rolled back unless committed. Writers take the lock at the start, so two
// writers never deadlock on an upgrade.
class Transaction {
 public:
  Transaction(Connection& c, bool write);
  ~Transaction();
  void commit();

 private:
  Connection& c_;
  bool done_ = false;
};

}  // namespace wm::server
