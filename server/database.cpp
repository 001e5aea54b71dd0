/*
 * Runs SQLite for the server: it opens and migrates the file, pools connections and turns SQLite
 * failures into DbError. Database::open checks WAL mode, migrates the schema and puts that first
 * connection into the idle pool. acquire() then lends a pooled connection or opens another, and
 * the Lease returns it on destruction under the same mutex. Work goes through Connection::prepare,
 * whose cached statement is lent out as a Statement. A Transaction must be destroyed before the
 * Lease it runs on, or the connection goes back to the pool with that transaction open.
 */
#include "server/database.h"

namespace wm::server {

namespace {

// Must run before any other call on db, since sqlite3_errmsg tells of the most recent one; a null
// handle gets a fixed text.
[[noreturn]] void fail(sqlite3* db, const char* what) {
  throw DbError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

// Each entry moves the schema one version up; never edit an entry once released.
const char* const kMigrations[] = {
    // 1: accounts, saved records, one-time mail links, redeemed codes, reports, price changes.
    R"sql(
CREATE TABLE players (
  id INTEGER PRIMARY KEY,
  uid TEXT NOT NULL UNIQUE,
  token BLOB NOT NULL,
  nickname TEXT NOT NULL DEFAULT '',
  verified INTEGER NOT NULL DEFAULT 0,
  platform TEXT NOT NULL DEFAULT '',
  device TEXT NOT NULL DEFAULT '',
  device_id TEXT NOT NULL DEFAULT '',
  os_version TEXT NOT NULL DEFAULT '',
  app_version TEXT NOT NULL DEFAULT '',
  lang TEXT NOT NULL DEFAULT '',
  created_at TEXT NOT NULL
);
CREATE UNIQUE INDEX players_nickname ON players (nickname COLLATE NOCASE) WHERE nickname <> '';
CREATE TABLE records (
  player_id INTEGER PRIMARY KEY REFERENCES players (id) ON DELETE CASCADE,
  data TEXT NOT NULL,
  saved_at TEXT NOT NULL
);
CREATE TABLE mail_links (
  key_hash TEXT PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
  kind TEXT NOT NULL,
  expires_at INTEGER NOT NULL
);
CREATE INDEX mail_links_player ON mail_links (player_id);
CREATE TABLE redeemed_codes (
  code TEXT PRIMARY KEY,
  redeemed_at TEXT NOT NULL
);
CREATE TABLE reports (
  id INTEGER PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players (id) ON DELETE CASCADE,
  target_uid TEXT NOT NULL,
  created_at TEXT NOT NULL
);
CREATE TABLE price_changes (
  player_id INTEGER PRIMARY KEY REFERENCES players (id) ON DELETE CASCADE,
  data TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
)sql",
};
static_assert(sizeof kMigrations / sizeof kMigrations[0] == Database::kSchemaVersion);

}  // namespace

Statement::~Statement() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary may be bound; the explicit size
// lets the view lack a closing zero.
Statement& Statement::bind(int index, std::string_view text) {
  if (sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
    fail(db_, "bind");
  return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail(db_, "bind");
  return *this;
}

Statement& Statement::bindBlob(int index, std::string_view bytes) {
  if (sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) != SQLITE_OK)
    fail(db_, "bind");
  return *this;
}

Statement& Statement::bindNull(int index) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) fail(db_, "bind");
  return *this;
}

bool Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail(db_, "step");
}

void Statement::run() {
  while (step()) {
  }
}

std::int64_t Statement::integer(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

std::string Statement::text(int column) const {
  const void* p = sqlite3_column_blob(stmt_, column);
  const int n = sqlite3_column_bytes(stmt_, column);
  return p ? std::string(static_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
}

bool Statement::isNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

Connection::~Connection() {
  for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
  sqlite3_close_v2(db_);
}

// The cache is keyed by the pointer, not by the characters, so sql must be a literal or another
// string that outlives the connection unchanged. Two live Statements for the same pointer would
// share one sqlite3_stmt and disturb each other.
Statement Connection::prepare(const char* sql) {
  auto it = cache_.find(sql);
  if (it == cache_.end()) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
      fail(db_, "prepare");
    it = cache_.emplace(sql, stmt).first;
  }
  return Statement(it->second, db_);
}

void Connection::exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : "exec failed";
    sqlite3_free(message);
    throw DbError(text);
  }
}

Database::~Database() = default;

// A moved-from Lease holds a null conn_ and gives nothing back.
Database::Lease::~Lease() {
  if (!conn_) return;
  std::lock_guard lock(db_->mutex_);
  db_->idle_.push_back(std::move(conn_));
}

std::unique_ptr<Connection> Database::connect() {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path_.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // Wrapped before rc is looked at, because SQLite usually hands out a handle even when opening
  // fails, and the Connection then closes it as fail() throws.
  auto c = std::make_unique<Connection>(raw);
  if (rc != SQLITE_OK) fail(raw, "open");
  sqlite3_busy_timeout(raw, 10000);
  c->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
  return c;
}

Database::Lease Database::acquire() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto c = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(c));
    }
  }
  return Lease(*this, connect());
}

// The write lock is taken before the version is read, so a second process starting on the same
// file waits and then sees the finished schema. A new file reads 0, so with kSchemaVersion 1 the
// loop runs kMigrations[0] and stores 1; a file at 1 skips the loop. Schema and number commit
// together or not at all.
void Database::migrate(Connection& c) {
  Transaction tx(c, true);
  int current = 0;
  {
    auto version = c.prepare("PRAGMA user_version");
    if (version.step()) current = static_cast<int>(version.integer(0));
  }
  if (current > kSchemaVersion)
    throw DbError("database schema " + std::to_string(current) + " is newer than this server's " +
                  std::to_string(kSchemaVersion));
  for (int v = current; v < kSchemaVersion; ++v) {
    c.exec(kMigrations[v]);
    // PRAGMA takes no bound values; the number is ours, not input.
    c.exec(("PRAGMA user_version=" + std::to_string(v + 1)).c_str());
  }
  tx.commit();
}

int Database::schemaVersion() {
  auto lease = acquire();
  auto st = lease->prepare("PRAGMA user_version");
  return st.step() ? static_cast<int>(st.integer(0)) : 0;
}

std::unique_ptr<Database> Database::open(const std::string& path, std::string& error) {
  std::unique_ptr<Database> db(new Database(path));
  try {
    auto c = db->connect();
    {
      auto mode = c->prepare("PRAGMA journal_mode");
      if (!mode.step() || mode.text(0) != "wal") throw DbError("the database cannot use WAL mode");
    }
    db->migrate(*c);
    std::lock_guard lock(db->mutex_);
    db->idle_.push_back(std::move(c));
  } catch (const DbError& e) {
    error = e.what();
    return nullptr;
  }
  return db;
}

Transaction::Transaction(Connection& c, bool write) : c_(c) {
  c_.exec(write ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
  if (!done_) sqlite3_exec(c_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
  c_.exec("COMMIT");
  // Set only after COMMIT succeeded; when it throws, the destructor still rolls back.
  done_ = true;
}

}  // namespace wm::server
