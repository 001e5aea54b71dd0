/*
 * Answers the HTTP requests for accounts, saved records and mail-link pages. handle() passes a
 * request to a site page, to handleMail or to handleApi, which finds the Route, parses the body
 * and runs the handler in a transaction. A handler returns a Reply or throws a Refusal, and both
 * end in the JSON envelope of writeEnvelope. Writes gather in a queue and commit as a batch, while
 * reads run on leased connections; the mail-link pages share the writer mutex with the batches.
 * The order of use is create(), bind(), then listen(), which calls open() itself.
 */
#include "server/game_server.h"

#include <build_settings.h>
#include <httplib.h>
#include <netdb.h>
#include <openssl/crypto.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <vector>

#include "server/database.h"
#include "server/outbox.h"
#include "server/protocol.h"
#include "server/site_pages.h"
#include "server/token_cipher.h"
#include "server/util.h"

namespace wm::server {

using nlohmann::json;
namespace proto = wm::protocol;

namespace {

// A refusal unwinds the request: the transaction rolls back and the envelope carries the code.
struct Refusal {
  int code;
  std::string message;
};

// Refusal and NeedWrite do not derive from std::exception, so they pass a catch for it; handleApi
// catches Refusal by its own type and copies code and message into the reply. As this function
// does not return, callers may use a value right after the check that refuses its absence.
[[noreturn]] void refuse(int code, std::string message) {
  throw Refusal{code, std::move(message)};
}

// Counts the bytes that do not continue a character, so each code point counts once: "é" is C3 A9,
// where C3 counts and A9 (10xxxxxx) does not, giving 1. The password page measures its 4 to 20
// characters with this.
std::size_t utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Members of a request body; a missing member or a wrong type is a bad parameter.
class Body {
 public:
  // Keeps a reference, so the JSON value must outlive the Body.
  explicit Body(const json& node) : node_(node) {}

  std::string text(const char* key) const {
    const json* v = find(key);
    if (!v || !v->is_string())
      refuse(proto::RESP_CODE_PARAMETER_WRONG, std::string("\"") + key + "\" must be a text");
    return v->get<std::string>();
  }
  // A text the client may send as null.
  std::string textOrNull(const char* key) const {
    // Missing and null differ here: the client must name the member even when it has no value, and
    // null becomes an empty string.
    const json* v = find(key);
    if (!v) refuse(proto::RESP_CODE_PARAMETER_WRONG, std::string("\"") + key + "\" is missing");
    if (v->is_null()) return {};
    if (!v->is_string())
      refuse(proto::RESP_CODE_PARAMETER_WRONG, std::string("\"") + key + "\" must be a text");
    return v->get<std::string>();
  }
  // A text that may be left out; empty when it is.
  std::string optionalText(const char* key) const {
    const json* v = find(key);
    if (!v || v->is_null()) return {};
    if (!v->is_string())
      refuse(proto::RESP_CODE_PARAMETER_WRONG, std::string("\"") + key + "\" must be a text");
    return v->get<std::string>();
  }
  bool boolean(const char* key) const {
    const json* v = find(key);
    if (!v || !v->is_boolean())
      refuse(proto::RESP_CODE_PARAMETER_WRONG, std::string("\"") + key + "\" must be true or false");
    return v->get<bool>();
  }

 private:
  // A GET request has a null body; find() on something that is not an object yields end(), so the
  // member counts as missing and no type error is raised.
  const json* find(const char* key) const {
    auto it = node_.find(key);
    return it == node_.end() ? nullptr : &*it;
  }
  const json& node_;
};

// One row of players. findPlayer, linkOwner and registerPlayer fill it by position, so a new field
// or a changed order has to be followed in all three; many neighbours are strings, and a swap
// would still compile. sealedToken holds what the cipher made of the token, not the token itself.
struct Player {
  std::int64_t id = 0;
  std::string uid;
  std::string sealedToken;
  std::string nickname;
  bool verified = false;
  std::string deviceId;
  // The device values of the last registration or login.
  std::string platform, device, osVersion, appVersion, lang;
};

// Thrown by a handler in a read transaction that finds it must write; the call runs again as a writer.
struct NeedWrite {};

// The library listens with a backlog of five, so a burst of clients would wait for SYN retries;
// this gives access to the socket to widen it.
class HttpServer : public httplib::Server {
 public:
  int socket() const { return svr_sock_; }
  // The library closes its socket only when it stops listening; one bound and never served is
  // closed here.
  void closeUnserved() {
    // exchange leaves INVALID_SOCKET behind, so the descriptor is closed once at most, and not at
    // all when the library has closed it already.
    const socket_t sock = svr_sock_.exchange(INVALID_SOCKET);
    if (sock != INVALID_SOCKET) ::close(sock);
  }
};

struct Reply {
  // The defaults describe a success without data, so a handler with nothing to report returns {}.
  int code = proto::RESP_CODE_SUCCESS;
  std::string message = "success";
  json data = nullptr;
  // A stored record, the "record" member of the object `data`. Kept out of the JSON tree: a record
  // is Base64 and goes into the reply as it is, without a pass through the JSON writer.
  std::optional<std::string> record;
};

// Base64 needs no escaping in a JSON text.
bool isBase64Text(std::string_view text) {
  // Built at compile time, one flag per byte value. Only the alphabet is checked, not length or
  // padding, as that is all it takes to put the text between quotes unescaped; an empty text
  // passes.
  static constexpr auto kAllowed = [] {
    std::array<bool, 256> t{};
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = true;
    for (int c = 'a'; c <= 'z'; ++c) t[c] = true;
    for (int c = '0'; c <= '9'; ++c) t[c] = true;
    t['+'] = t['/'] = t['='] = true;
    return t;
  }();
  for (unsigned char c : text)
    if (!kAllowed[c]) return false;
  return true;
}

}  // namespace

// db, cipher and outbox stay null until GameServer::open fills them, and publicUrl is empty until
// bind(). The handlers use them unchecked, which is why listen() opens before it serves.
struct GameServer::Impl {
  ServerOptions options;
  std::unique_ptr<Database> db;
  std::unique_ptr<TokenCipher> cipher;
  std::unique_ptr<Outbox> outbox;
  std::string publicUrl;
  std::mutex logMutex;

  // What one call sees.
  struct Call {
    // The references belong to the request being handled, and a Call lives for one run of a
    // handler. The time is read once per request, so the timestamp check, the stored times and the
    // envelope agree, even when the call runs a second time as a writer.
    const httplib::Request& req;
    Connection& db;
    const json& body;
    std::int64_t now;
    std::string nowText;
    bool writable;
    Body fields() const { return Body(body); }
    // A handler on a read route calls this before its first change. The exception ends the read
    // transaction and handleApi starts the whole handler again with writable set, so nothing done
    // before this call may have an effect outside the database.
    void needWrite() const {
      if (!writable) throw NeedWrite{};
    }
  };
  using Handler = Reply (Impl::*)(Call&);
  struct Route {
    const char* method;
    const char* path;
    bool prefix;  // the rest of the path is a value
    // False means that the handler starts in a read transaction on the leased connection; it can
    // still become a writer through needWrite().
    bool write;
    Handler handler;
    // Runs before the transaction, outside the writers' queue: checks of the body alone.
    void (*precheck)(const json& body) = nullptr;
  };

  std::int64_t now() const { return options.clock(); }

  // options.log runs with logMutex held, so lines do not mix, but a callback that calls log()
  // again would deadlock.
  void log(const std::string& line) {
    std::lock_guard lock(logMutex);
    if (options.log)
      options.log(line);
    else
      std::fprintf(stderr, "%s\n", line.c_str());
  }

  // ---- accounts -------------------------------------------------------------------------------

  static bool isTestUid(const std::string& uid) {
    // uid must already be in normal form; only the listed ids are normalized here. registerPlayer
    // accepts these ids without asking that they look like e-mail addresses.
    for (const char* t : wm::build::kTestUids)
      if (uid == normalizeUid(t)) return true;
    return uid == normalizeUid(wm::build::kReviewUid);
  }

  // Matches the uid exactly, so callers pass the result of normalizeUid; registerPlayer stores ids
  // in that form.
  std::optional<Player> findPlayer(Connection& c, const std::string& uid) {
    auto st = c.prepare(
        "SELECT id, uid, token, nickname, verified, device_id, platform, device, os_version, app_version, "
        "lang "
        "FROM players WHERE uid = ?1");
    st.bind(1, uid);
    if (!st.step()) return std::nullopt;
    return Player{st.integer(0), st.text(1), st.text(2), st.text(3), st.integer(4) != 0, st.text(5),
                  st.text(6),    st.text(7), st.text(8), st.text(9), st.text(10)};
  }

  // missingCode lets an operation choose how an unknown player is reported: deleteAccountRequest
  // and forgetLogin answer with RESP_CODE_NO_DATA, the others with the default.
  Player requirePlayer(Connection& c, const std::string& rawUid,
                       int missingCode = proto::RESP_CODE_USER_NOT_EXISTED) {
    const std::string uid = normalizeUid(rawUid);
    if (uid.empty()) refuse(proto::RESP_CODE_PARAMETER_WRONG, "uid is empty");
    auto p = findPlayer(c, uid);
    if (!p) refuse(missingCode, "no such player");
    return *p;
  }

  // seal() and open() are given the same text for a player, so registration, login, password reset
  // and checkAccess all build it here, from the normalized uid.
  std::string tokenAad(const std::string& uid) const { return "player-token:" + uid; }

  // The access token must be the digest of the stored token and the timestamp it came with, and the
  // timestamp close to our clock.
  void checkAccess(const Call& call, const Player& p, const std::string& accessToken,
                   const std::string& timestamp) {
    const auto token = cipher->open(p.sealedToken, tokenAad(p.uid));
    if (!token) refuse(proto::RESP_CODE_INTERNAL_ERROR, "stored token cannot be read");
    // The digest covers the timestamp as the text the client sent. It is parsed only afterwards,
    // and it must not be trimmed or reformatted before this point, or a correct token would no
    // longer match.
    const std::string expected = proto::accessToken(*token, wm::build::kAccessTokenSalt, timestamp);
    // Sizes are compared first because CRYPTO_memcmp reads expected.size() bytes from both sides;
    // its running time does not depend on where the first difference lies.
    if (accessToken.size() != expected.size() ||
        CRYPTO_memcmp(accessToken.data(), expected.data(), expected.size()) != 0)
      refuse(proto::RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED, "access token refused");
    const auto ts = proto::parseTimestamp(timestamp);
    // Both ends are inclusive. With a window of W seconds and a clock at 1000, the stamps 1000 - W
    // and 1000 + W pass, and one second further on either side is refused. A text that does not
    // parse is refused too.
    if (!ts || *ts < call.now - proto::kAccessTokenWindowSeconds ||
        *ts > call.now + proto::kAccessTokenWindowSeconds)
      refuse(proto::RESP_CODE_VERIFY_TIMESTAMP_FAILED, "timestamp refused");
  }

  // Signed POST bodies: uid, access_token, timestamp.
  Player signedBody(Call& call, int missingCode = proto::RESP_CODE_USER_NOT_EXISTED) {
    // All three members are checked for presence and type before the database is read, so a
    // malformed body is reported as a wrong parameter and not as an account error. Handlers go on
    // with the returned row instead of reading it again.
    const Body b = call.fields();
    const std::string uid = b.text("uid");
    const std::string accessToken = b.text("access_token");
    const std::string timestamp = b.text("timestamp");
    Player p = requirePlayer(call.db, uid, missingCode);
    checkAccess(call, p, accessToken, timestamp);
    return p;
  }

  // Signed GET queries: the same three values as query parameters.
  Player signedQuery(Call& call, const std::string& uid) {
    // A query without these two values counts as a failed access check, not as a wrong parameter.
    if (!call.req.has_param("access_token") || !call.req.has_param("timestamp"))
      refuse(proto::RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED, "the query is not signed");
    Player p = requirePlayer(call.db, uid);
    checkAccess(call, p, call.req.get_param_value("access_token"), call.req.get_param_value("timestamp"));
    return p;
  }

  std::string queryValue(const Call& call, const char* key) {
    if (!call.req.has_param(key))
      refuse(proto::RESP_CODE_PARAMETER_WRONG, std::string("\"") + key + "\" is missing");
    return call.req.get_param_value(key);
  }

  // Anything but a compressed JSON object would later be restored as a broken game.
  static void requireRecord(const std::string& data) {
    std::string why;
    if (checkRecord(data, &why) != RecordContent::Object)
      refuse(proto::RESP_CODE_PARAMETER_WRONG, "the record is not a compressed game: " + why);
  }

  // player_id is the primary key of records, so the upsert keeps one row per player: the first
  // save inserts it, later ones overwrite both data and saved_at. The content is not checked here;
  // both callers have done that before.
  void storeRecord(Connection& c, std::int64_t playerId, const std::string& data, const std::string& when) {
    c.prepare(
         "INSERT INTO records (player_id, data, saved_at) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (player_id) DO UPDATE SET data = excluded.data, saved_at = excluded.saved_at")
        .bind(1, playerId)
        .bind(2, data)
        .bind(3, when)
        .run();
  }

  // exceptId is the player's own id, so a change from "Ann" to "ANN" is allowed. Registration
  // passes 0, which matches no row because SQLite hands out ids from 1. NOCASE folds only the
  // letters A to Z, just like the unique index players_nickname, which leaves empty nicknames out.
  bool nicknameTaken(Connection& c, const std::string& nickname, std::int64_t exceptId) {
    auto st = c.prepare("SELECT 1 FROM players WHERE nickname = ?1 COLLATE NOCASE AND id <> ?2");
    st.bind(1, nickname).bind(2, exceptId);
    return st.step();
  }

  // ---- e-mails --------------------------------------------------------------------------------

  // Makes a one-time link (only its digest is stored) and writes the e-mail that carries it.
  bool sendLinkMail(Call& call, const Player& p, const std::string& kind, const char* linkPath,
                    const std::string& subject, const std::string& intro) {
    // linkOwner hashes the key that comes back and looks for the same digest, so both sides must
    // hash this hex text unchanged.
    const std::string key = randomHex(32);
    // A new link of a kind replaces the older ones.
    call.db.prepare("DELETE FROM mail_links WHERE player_id = ?1 AND kind = ?2")
        .bind(1, p.id)
        .bind(2, kind)
        .run();
    call.db.prepare("INSERT INTO mail_links (key_hash, player_id, kind, expires_at) VALUES (?1, ?2, ?3, ?4)")
        .bind(1, sha256Hex(key))
        .bind(2, p.id)
        .bind(3, kind)
        .bind(4, call.now + options.settings.mailLinkSeconds)
        .run();
    const std::string link = publicUrl + proto::kBasePath + linkPath + "?key=" + key;
    const std::string body = "Hello,\r\n\r\n" + intro + "\r\n\r\n" + link +
                             "\r\n\r\nThe link works once, until " +
                             proto::formatTimestamp(call.now + options.settings.mailLinkSeconds) +
                             " UTC. If you did not ask for this, ignore this e-mail.\r\n\r\nWaymarket\r\n";
    // The rows written above stay in the transaction when this fails. A caller that refuses on
    // false has them rolled back, so the player's earlier link works again; registerPlayer ignores
    // the result and keeps them.
    if (!outbox->send(p.uid, subject, body, call.now, kind)) {
      log("[server] cannot write an e-mail into " + outbox->dir());
      return false;
    }
    return true;
  }

  bool sendVerifyMail(Call& call, const Player& p) {
    return sendLinkMail(call, p, "verify", proto::kPathVerifyLink, "Waymarket: verify your e-mail address",
                        "Open this link to verify the e-mail address of your Waymarket account:");
  }

  // ---- operations -----------------------------------------------------------------------------

  Reply serviceInfo(Call& call) {
    // findRoute matched a prefix route, so the path is longer than both prefixes together and
    // substr cannot start past its end. What is left may still be nothing but blanks, hence the
    // trim. The platform is only required, it does not change the answer.
    const std::string platform =
        call.req.path.substr(std::strlen(proto::kBasePath) + std::strlen(proto::kPathServiceInfo));
    if (trim(platform).empty()) refuse(proto::RESP_CODE_PARAMETER_WRONG, "platform is missing");
    const Settings& s = options.settings;
    Reply r;
    r.data = {{"version", s.version},
              {"force_update", s.forceUpdate},
              {"ad_rewarded_video", s.adRewardedVideo},
              {"ad_interstitial", s.adInterstitial},
              {"ad_banner", s.adBanner}};
    return r;
  }

  Reply news(Call& call) {
    const std::string platform = normalizeUid(call.req.get_param_value("platform"));
    // An item without a platform is for everyone; otherwise both names are compared in normal
    // form. Of fitting items with the pkeys 3, 7 and 5, 7 wins whatever their order in the
    // settings, and on a tie the earlier one stays.
    const NewsItem* newest = nullptr;
    for (const NewsItem& n : options.settings.news)
      if ((n.platform.empty() || normalizeUid(n.platform) == platform) && (!newest || n.pkey > newest->pkey))
        newest = &n;
    if (!newest) refuse(proto::RESP_CODE_NO_DATA, "no news");
    Reply r;
    r.data = {{"pkey", newest->pkey}, {"message", newest->message}, {"message_zh", newest->messageZh}};
    return r;
  }

  Reply redeemCode(Call& call) {
    const std::string code = trim(call.fields().text("code"));
    if (code.empty()) refuse(proto::RESP_CODE_PARAMETER_WRONG, "code is empty");
    auto it = options.settings.redeemCodes.find(code);
    if (it == options.settings.redeemCodes.end()) refuse(proto::RESP_CODE_NO_DATA, "no such code");
    int status = 99;  // Forever
    if (!it->second.forever) {
      // The insert itself decides who is first: code is the primary key, so a repeated code
      // inserts nothing and changes() is 0. changes() must be read before another write on this
      // connection. A code marked forever leaves no row.
      call.db.prepare("INSERT INTO redeemed_codes (code, redeemed_at) VALUES (?1, ?2) ON CONFLICT DO NOTHING")
          .bind(1, code)
          .bind(2, call.nowText)
          .run();
      status = call.db.changes() == 1 ? 0 : 1;  // Available the first time, Received after
    }
    Reply r;
    r.data = {{"status", status}, {"code", code}, {"type", it->second.type}, {"amount", it->second.amount}};
    return r;
  }

  Reply playerExist(Call& call) {
    const std::string uid = normalizeUid(
        call.req.path.substr(std::strlen(proto::kBasePath) + std::strlen(proto::kPathPlayerExist)));
    if (uid.empty()) refuse(proto::RESP_CODE_PARAMETER_WRONG, "uid is empty");
    if (!findPlayer(call.db, uid)) refuse(proto::RESP_CODE_USER_NOT_EXISTED, "no such player");
    return {};
  }

  Reply registerPlayer(Call& call) {
    const Body b = call.fields();
    // Every member is read before any value is judged, so a wrong type anywhere is reported ahead
    // of a taken address or nickname.
    const std::string uid = normalizeUid(b.text("uid"));
    const std::string token = b.text("token");
    const std::string nickname = trim(b.textOrNull("nickname"));
    const std::string timestamp = b.text("timestamp");
    b.boolean("verified");  // read for its type only: verification is ours alone
    const std::string platform = b.textOrNull("platform");
    const std::string device = b.textOrNull("device");
    const std::string deviceId = b.textOrNull("device_id");
    const std::string osVersion = b.textOrNull("os_version");
    const std::string appVersion = b.textOrNull("app_version");
    const std::string lang = b.textOrNull("lang");
    const std::string data = b.textOrNull("data");
    if (uid.empty() || timestamp.empty())
      refuse(proto::RESP_CODE_PARAMETER_WRONG, "uid or timestamp is empty");
    if (!looksLikeEmail(uid) && !isTestUid(uid))
      refuse(proto::RESP_CODE_INVALID_UID, "uid is not an e-mail address");
    if (!isLowerHex(token, 32)) refuse(proto::RESP_CODE_PARAMETER_WRONG, "token is malformed");
    // No other registration can slip in between these lookups and the insert: the route is a
    // writer, the write lock is held from the start of the transaction, and the jobs of a batch
    // run one after another.
    if (findPlayer(call.db, uid))
      refuse(proto::RESP_CODE_EMIAL_HAS_TAKEN, "the address is already registered");
    if (!nickname.empty() && nicknameTaken(call.db, nickname, 0))
      refuse(proto::RESP_CODE_NICKNAME_HAS_TAKEN, "the nickname is taken");
    // An empty game compresses to a record without JSON; such a registration simply has no record yet.
    std::optional<std::string> record;
    // There are three outcomes: empty data or a record without a JSON object stores nothing, an
    // invalid record refuses the registration, and an object is kept until the new player's id is
    // known.
    if (!data.empty()) {
      std::string why;
      const RecordContent content = checkRecord(data, &why);
      if (content == RecordContent::Invalid)
        refuse(proto::RESP_CODE_PARAMETER_WRONG, "the record is not a compressed game: " + why);
      if (content == RecordContent::Object) record = data;
    }

    // The device registering becomes the account's device.
    call.db
        .prepare(
            "INSERT INTO players (uid, token, nickname, verified, platform, device, device_id, os_version, "
            "app_version, lang, created_at) VALUES (?1, ?2, ?3, 0, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")
        .bind(1, uid)
        .bindBlob(2, cipher->seal(token, tokenAad(uid)))
        .bind(3, nickname)
        .bind(4, platform)
        .bind(5, device)
        .bind(6, deviceId)
        .bind(7, osVersion)
        .bind(8, appVersion)
        .bind(9, lang)
        .bind(10, call.nowText)
        .run();
    // lastInsertId must be read before storeRecord and sendLinkMail insert rows of their own. The
    // sealed token is left empty, since the mail needs only the id and the uid.
    Player p{call.db.lastInsertId(),
             uid,
             {},
             nickname,
             false,
             deviceId,
             platform,
             device,
             osVersion,
             appVersion,
             lang};
    if (record) storeRecord(call.db, p.id, *record, call.nowText);
    // The account stands even when the mail cannot be written: the player can ask again.
    sendVerifyMail(call, p);
    Reply r;
    r.data = {{"uid", uid}};
    return r;
  }

  Reply login(Call& call) {
    const Body b = call.fields();
    const std::string platform = b.textOrNull("platform");
    const std::string device = b.textOrNull("device");
    const std::string deviceId = b.textOrNull("device_id");
    const std::string osVersion = b.textOrNull("os_version");
    const std::string appVersion = b.textOrNull("app_version");
    const std::string lang = b.textOrNull("lang");
    const bool checkDevice = b.boolean("check_device_id");
    const bool loadData = b.boolean("should_load_data");
    // A client that signed with a token made from the id as once typed sends the token of the
    // normal form here, and from now on the account holds that one.
    const std::string newToken = b.optionalText("new_token");
    if (!newToken.empty() && !isLowerHex(newToken, 32))
      refuse(proto::RESP_CODE_PARAMETER_WRONG, "new_token is malformed");
    Player p = signedBody(call);
    // signedBody has checked this request against the old token; the new one counts from the next
    // request on. If the device check below refuses, the job's savepoint is rolled back and the
    // old token stays.
    if (!newToken.empty()) {
      call.needWrite();
      call.db.prepare("UPDATE players SET token = ?2 WHERE id = ?1")
          .bind(1, p.id)
          .bindBlob(2, cipher->seal(newToken, tokenAad(p.uid)))
          .run();
    }
    if (checkDevice && !p.deviceId.empty() && p.deviceId != deviceId)
      refuse(proto::RESP_CODE_INVALID_DEVICE_ID, "the account is bound to another device");
    // A login that skips the device check is the player taking the account over: bind it here.
    // A login that changes nothing stays a reader, so the common case waits for no writer.
    const std::string boundDevice = checkDevice && !p.deviceId.empty() ? p.deviceId : deviceId;
    if (boundDevice != p.deviceId || platform != p.platform || device != p.device ||
        osVersion != p.osVersion || appVersion != p.appVersion || lang != p.lang) {
      call.needWrite();
      call.db
          .prepare(
              "UPDATE players SET device_id = ?2, platform = ?3, device = ?4, os_version = ?5, app_version = "
              "?6, "
              "lang = ?7 WHERE id = ?1")
          .bind(1, p.id)
          .bind(2, boundDevice)
          .bind(3, platform)
          .bind(4, device)
          .bind(5, osVersion)
          .bind(6, appVersion)
          .bind(7, lang)
          .run();
    }
    Reply r;
    r.data = {{"nickname", p.nickname}, {"verified", p.verified ? 1 : 0}};
    if (loadData) {
      auto st = call.db.prepare("SELECT data, saved_at FROM records WHERE player_id = ?1");
      st.bind(1, p.id);
      if (st.step()) {
        // writeEnvelope puts the record into the data object next to record_time. A player without
        // a stored record gets neither member, and the login still succeeds.
        r.record = st.text(0);
        r.data["record_time"] = st.text(1);
      }
    }
    return r;
  }

  Reply logout(Call& call) {
    signedBody(call);
    return {};
  }

  Reply save(Call& call) {
    const Body b = call.fields();
    const std::string deviceId = b.textOrNull("device_id");
    const bool checkDevice = b.boolean("check_device_id");
    const std::string data = b.text("data");
    Player p = signedBody(call);
    // The same test as in login, but a save does not bind a device: with the check on, the sent id
    // must equal the stored one unless none is stored; with it off, the ids are not compared.
    if (checkDevice && !p.deviceId.empty() && p.deviceId != deviceId)
      refuse(proto::RESP_CODE_INVALID_DEVICE_ID, "the account is bound to another device");
    storeRecord(call.db, p.id, data, call.nowText);  // checkSaveRecord has read it
    return {};
  }

  // Runs from handleApi before a connection is leased, so checking a large record holds up no
  // writer. get_ref gives access to the string inside the JSON value without copying it.
  static void checkSaveRecord(const json& body) {
    auto it = body.find("data");
    if (it == body.end() || !it->is_string())
      refuse(proto::RESP_CODE_PARAMETER_WRONG, "\"data\" must be a text");
    requireRecord(it->get_ref<const std::string&>());
  }

  std::optional<std::pair<std::string, std::string>> loadRecord(Connection& c, std::int64_t playerId) {
    auto st = c.prepare("SELECT data, saved_at FROM records WHERE player_id = ?1");
    st.bind(1, playerId);
    if (!st.step()) return std::nullopt;
    return std::make_pair(st.text(0), st.text(1));
  }

  Reply load(Call& call) {
    Player p = signedBody(call);
    auto rec = loadRecord(call.db, p.id);
    if (!rec) refuse(proto::RESP_CODE_NO_DATA, "no record");
    Reply r;
    r.data = {{"record_time", rec->second}};
    r.record = std::move(rec->first);
    return r;
  }

  Reply records(Call& call) {
    Player p = signedBody(call);
    Reply r;
    // The empty array is a success: unlike load, this does not refuse a player without a record.
    // size is the length of the stored text, not of the unpacked game.
    r.data = json::array();
    // One record is kept per player: the last one saved.
    auto st = call.db.prepare("SELECT saved_at, length(data) FROM records WHERE player_id = ?1");
    st.bind(1, p.id);
    if (st.step()) r.data.push_back({{"record_time", st.text(0)}, {"size", st.integer(1)}});
    return r;
  }

  Reply recordTime(Call& call) {
    // Here the uid is the rest of the path; only the access token and the timestamp come from the
    // query.
    const std::string uid =
        call.req.path.substr(std::strlen(proto::kBasePath) + std::strlen(proto::kPathRecordTime));
    Player p = signedQuery(call, uid);
    auto rec = loadRecord(call.db, p.id);
    if (!rec) refuse(proto::RESP_CODE_NO_DATA, "no record");
    Reply r;
    r.data = rec->second;
    return r;
  }

  Reply updateNickname(Call& call) {
    const std::string nickname = trim(call.fields().text("nickname"));
    Player p = signedBody(call);
    if (nickname.empty()) refuse(proto::RESP_CODE_PARAMETER_WRONG, "nickname is empty");
    if (nicknameTaken(call.db, nickname, p.id))
      refuse(proto::RESP_CODE_NICKNAME_HAS_TAKEN, "the nickname is taken");
    call.db.prepare("UPDATE players SET nickname = ?2 WHERE id = ?1").bind(1, p.id).bind(2, nickname).run();
    Reply r;
    r.data = {{"nickname", nickname}};
    return r;
  }

  Reply deleteAccountRequest(Call& call) {
    const Body b = call.fields();
    // These three members are read for their presence and type alone; the values are not used.
    b.textOrNull("lang");
    b.textOrNull("nickname");
    b.textOrNull("platform");
    Player p = signedBody(call, proto::RESP_CODE_NO_DATA);
    // Deleting is final, so the owner of the mailbox confirms it through the link.
    if (!sendLinkMail(
            call, p, "delete", proto::kPathDeleteAccountLink, "Waymarket: delete your account",
            "Someone asked to delete your Waymarket account and its saved game. Open this link to confirm:"))
      refuse(proto::RESP_CODE_SEND_MAIL_FAILED, "cannot send the e-mail");
    return {};
  }

  Reply forgetLogin(Call& call) {
    const Body b = call.fields();
    const std::string uid = b.text("uid");
    b.textOrNull("lang");
    // No signature is asked for, because a player who has lost the password cannot make one.
    // Reading the mailbox, and so having the key of the link, takes its place.
    Player p = requirePlayer(call.db, uid, proto::RESP_CODE_NO_DATA);
    if (!sendLinkMail(call, p, "reset", proto::kPathResetLoginLink, "Waymarket: choose a new password",
                      "Open this link to choose a new password for your Waymarket account:"))
      refuse(proto::RESP_CODE_SEND_MAIL_FAILED, "cannot send the e-mail");
    return {};
  }

  Reply sendVerifyEmail(Call& call) {
    call.fields().textOrNull("lang");
    Player p = signedBody(call);
    // An already verified player gets a success and no mail.
    if (!p.verified && !sendVerifyMail(call, p))
      refuse(proto::RESP_CODE_SEND_MAIL_FAILED, "cannot send the e-mail");
    return {};
  }

  Reply checkVerifyStatus(Call& call) {
    Player p = signedQuery(call, queryValue(call, "uid"));
    Reply r;
    r.data = p.verified;
    return r;
  }

  Reply deviceId(Call& call) {
    Player p = signedQuery(call, queryValue(call, "uid"));
    Reply r;
    r.data = p.deviceId;
    return r;
  }

  Reply loadStocks(Call&) { refuse(proto::RESP_CODE_NO_DATA, "no stock data"); }

  Reply loadStockHistory(Call& call) {
    const std::string index = queryValue(call, "index");
    // Digits only: "12" passes, while "-1", "1.5" and an empty value are refused. A valid index is
    // then answered with RESP_CODE_NO_DATA.
    if (index.empty() || index.find_first_not_of("0123456789") != std::string::npos)
      refuse(proto::RESP_CODE_PARAMETER_WRONG, "index must be a whole number");
    refuse(proto::RESP_CODE_NO_DATA, "no stock data");
  }

  Reply reportPlayer(Call& call) {
    const std::string target = normalizeUid(call.fields().text("target_uid"));
    Player p = signedBody(call);
    if (target.empty()) refuse(proto::RESP_CODE_PARAMETER_WRONG, "target_uid is empty");
    // The target is not looked up, and target_uid has no foreign key, so a report may name an
    // unknown id and outlasts the target's account. It is deleted with the reporter's account
    // through ON DELETE CASCADE.
    call.db.prepare("INSERT INTO reports (player_id, target_uid, created_at) VALUES (?1, ?2, ?3)")
        .bind(1, p.id)
        .bind(2, target)
        .bind(3, call.nowText)
        .run();
    return {};
  }

  Reply updatePriceChange(Call& call) {
    const std::string data = call.fields().text("data");
    Player p = signedBody(call);
    call.db
        .prepare(
            "INSERT INTO price_changes (player_id, data, updated_at) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (player_id) DO UPDATE SET data = excluded.data, updated_at = excluded.updated_at")
        .bind(1, p.id)
        .bind(2, data)
        .bind(3, call.nowText)
        .run();
    return {};
  }

  Reply loadPriceChange(Call& call) {
    // Takes the newest row over all players; on equal times the higher player_id wins. updated_at
    // is compared as text, so the order follows time only while the formatted stamps sort that
    // way. The data goes out as a JSON string, not as nested JSON.
    auto st =
        call.db.prepare("SELECT data FROM price_changes ORDER BY updated_at DESC, player_id DESC LIMIT 1");
    if (!st.step()) refuse(proto::RESP_CODE_NO_DATA, "no price changes");
    Reply r;
    r.data = st.text(0);
    return r;
  }

  // Built on the first call, which C++ guards against several threads arriving at once. The
  // columns are method, path, prefix, write, handler and precheck. login starts as a reader and
  // may turn into a writer; a handler listed with write false has to call needWrite() before it
  // changes anything.
  static const std::vector<Route>& routes() {
    static const std::vector<Route> table = {
        {"GET", proto::kPathServiceInfo, true, false, &Impl::serviceInfo},
        {"GET", proto::kPathNews, false, false, &Impl::news},
        {"POST", proto::kPathRedeemCode, false, true, &Impl::redeemCode},
        {"GET", proto::kPathPlayerExist, true, false, &Impl::playerExist},
        {"POST", proto::kPathRegister, false, true, &Impl::registerPlayer},
        {"POST", proto::kPathLogin, false, false, &Impl::login},
        {"POST", proto::kPathLogout, false, false, &Impl::logout},
        {"POST", proto::kPathSave, false, true, &Impl::save, &Impl::checkSaveRecord},
        {"POST", proto::kPathLoad, false, false, &Impl::load},
        {"POST", proto::kPathRecords, false, false, &Impl::records},
        {"GET", proto::kPathRecordTime, true, false, &Impl::recordTime},
        {"POST", proto::kPathUpdateNickname, false, true, &Impl::updateNickname},
        {"POST", proto::kPathDeleteAccountRequest, false, true, &Impl::deleteAccountRequest},
        {"POST", proto::kPathForgetLogin, false, true, &Impl::forgetLogin},
        {"POST", proto::kPathSendVerifyEmail, false, true, &Impl::sendVerifyEmail},
        {"GET", proto::kPathCheckVerifyStatus, false, false, &Impl::checkVerifyStatus},
        {"GET", proto::kPathDeviceId, false, false, &Impl::deviceId},
        {"GET", proto::kPathLoadStocks, false, false, &Impl::loadStocks},
        {"GET", proto::kPathLoadStockHistory, false, false, &Impl::loadStockHistory},
        {"POST", proto::kPathReportPlayer, false, true, &Impl::reportPlayer},
        {"POST", proto::kPathUpdatePriceChange, false, true, &Impl::updatePriceChange},
        {"GET", proto::kPathLoadPriceChange, false, false, &Impl::loadPriceChange},
    };
    return table;
  }

  static const Route* findRoute(const std::string& op) {
    for (const Route& r : routes()) {
      // A prefix must be followed by at least one character: "/player/exist/a" matches
      // "/player/exist/", but the bare prefix does not and ends as an unknown operation. The
      // handlers rely on this when they cut the value out of the path. Other routes need the exact
      // path, and the first match wins.
      if (r.prefix ? op.size() > std::strlen(r.path) && op.compare(0, std::strlen(r.path), r.path) == 0
                   : op == r.path)
        return &r;
    }
    return nullptr;
  }

  static void writeEnvelope(httplib::Response& res, const std::string& path, const Reply& reply,
                            std::int64_t now) {
    // With replace, invalid UTF-8 in a path or a value becomes U+FFFD; the default setting would
    // throw while the reply is being built.
    constexpr auto kReplace = json::error_handler_t::replace;
    std::string text = "{\"path\":" + json(path).dump(-1, ' ', false, kReplace) +
                       ",\"message\":" + json(reply.message).dump(-1, ' ', false, kReplace) +
                       ",\"code\":" + std::to_string(reply.code) + ",\"time\":\"" +
                       proto::formatTimestamp(now) + "\",\"data\":";
    if (reply.record && reply.data.is_object() && isBase64Text(*reply.record)) {
      std::string data = reply.data.dump(-1, ' ', false, kReplace);
      // Reopens the dumped object to append the record: {"record_time":"T"} loses its brace and
      // continues with ,"record":"...". An empty {} leaves a single brace, size 1, and needs no
      // comma. The 16 spare bytes cover the member name, its quotes and comma, and the closing
      // braces.
      data.pop_back();  // the closing brace
      text.reserve(text.size() + data.size() + reply.record->size() + 16);
      text += data;
      text += data.size() > 1 ? ",\"record\":\"" : "\"record\":\"";
      text += *reply.record;
      text += "\"}";
    } else if (reply.record) {
      // Text outside the Base64 alphabet takes this way, where the JSON writer escapes it.
      json data = reply.data.is_object() ? reply.data : json::object();
      data["record"] = *reply.record;
      text += data.dump(-1, ' ', false, kReplace);
    } else {
      text += reply.data.dump(-1, ' ', false, kReplace);
    }
    text += "}";
    // The HTTP status is 200 whatever reply.code says, so a client reads the outcome from the
    // envelope.
    res.status = 200;
    res.body = std::move(text);
    res.set_header("Content-Type", "application/json");
  }

  // Writers queue here rather than in SQLite's busy handler, whose sleeps would stretch the waits.
  std::mutex writerMutex;

  // Group commit: the writes waiting at one moment run in one transaction, each in its own
  // savepoint so that a refusal undoes only its own changes, and share one commit (one sync).
  // Every write is answered only after the commit that holds it.
  struct WriteJob {
    // A job lives on the stack of the thread waiting in runWrite, which leaves only once done is
    // set, so the pointers in the queue and the references here stay valid until then. reply and
    // error are filled in by the thread that commits.
    const httplib::Request& req;
    const json& body;
    std::int64_t t;
    Handler handler;
    Reply reply;
    std::exception_ptr error;
    bool done = false;
  };
  // Guards queue, committing and the done flag of the jobs. It is let go while a batch runs, so
  // that new writes can line up for the next one.
  std::mutex queueMutex;
  std::condition_variable queueDone;
  std::vector<WriteJob*> queue;
  bool committing = false;

  // Failures are reported through job->error and do not leave this function: an exception reaching
  // runWrite would leave committing set, and later writes would wait forever.
  void runBatch(Connection& c, const std::vector<WriteJob*>& batch) {
    std::lock_guard writer(writerMutex);
    try {
      Transaction tx(c, true);
      for (WriteJob* job : batch) {
        // With the jobs A, B and C, a refusal in B goes back to B's savepoint, and the changes of
        // A and C are still committed.
        c.exec("SAVEPOINT write_job");
        try {
          Call call{job->req, c, job->body, job->t, proto::formatTimestamp(job->t), true};
          job->reply = (this->*job->handler)(call);
          c.exec("RELEASE write_job");
        } catch (...) {
          job->error = std::current_exception();
          // Some failures end the whole transaction; then nothing of the batch can be kept.
          if (sqlite3_get_autocommit(c.handle())) throw;
          // ROLLBACK TO undoes the changes but leaves the savepoint open, so it is released as
          // well before the next job sets its own.
          c.exec("ROLLBACK TO write_job");
          c.exec("RELEASE write_job");
        }
      }
      tx.commit();
    } catch (...) {
      // Reached when the transaction could not begin, was ended by SQLite or failed to commit. No
      // write of the batch was kept, so each job gets this failure, even one that already had a
      // reply or a refusal of its own.
      const std::exception_ptr failure = std::current_exception();
      for (WriteJob* job : batch) job->error = failure;
    }
  }

  Reply runWrite(const httplib::Request& req, const json& body, std::int64_t t, Handler handler) {
    WriteJob job{req, body, t, handler, {}, nullptr};
    std::unique_lock lock(queueMutex);
    queue.push_back(&job);
    // When nobody is committing and the job is not done, it must still be in the queue: a thread
    // sets committing before it takes the queue, and marks its jobs done before it clears
    // committing, both under the lock. So whichever waiter wakes first can take over the whole
    // queue. The loop also absorbs spurious wakeups.
    while (!job.done) {
      if (committing) {
        queueDone.wait(lock);
        continue;
      }
      // Nobody is committing: this thread commits everything that waits, its own write among it.
      committing = true;
      std::vector<WriteJob*> batch;
      // The swap empties the queue for newcomers. If Y and Z arrive while X commits, both wait;
      // afterwards one of them takes Y and Z together and commits them with one sync.
      batch.swap(queue);
      lock.unlock();
      runBatch(db->writer(), batch);
      lock.lock();
      for (WriteJob* j : batch) j->done = true;
      committing = false;
      queueDone.notify_all();
    }
    // Thrown again in the thread that owns the request, so handleApi treats it as if the handler
    // had run here.
    if (job.error) std::rethrow_exception(job.error);
    return job.reply;
  }

  Reply runTransaction(Connection& c, bool write, const httplib::Request& req, const json& body,
                       std::int64_t t, Handler handler) {
    // A write is handed to the queue and leaves the leased connection c unused.
    if (write) return runWrite(req, body, t, handler);
    // The read transaction gives the handler's queries one snapshot, so a player row and its
    // record belong together even when a save commits between the two reads.
    Transaction tx(c, false);
    Call call{req, c, body, t, proto::formatTimestamp(t), false};
    Reply reply = (this->*handler)(call);
    tx.commit();
    return reply;
  }

  void handleApi(const httplib::Request& req, const std::string& requestBody, httplib::Response& res) {
    const auto started = std::chrono::steady_clock::now();
    const std::int64_t t = now();
    const std::string op = req.path.substr(std::strlen(proto::kBasePath));
    const Route* route = findRoute(op);
    std::string opName = route ? route->path : op;
    if (route && route->prefix && opName.size() > 1)
      opName.pop_back();  // "/player/exist/" names the operation
    Reply reply;
    // The route lookup and the parsing are inside the try, so their refusals end in the same
    // envelope as those of a handler.
    try {
      if (!route) refuse(proto::RESP_CODE_REQUEST_DENY, "no such operation");
      if (req.method != route->method) refuse(proto::RESP_CODE_WRONG_REQUEST_METHOD, "wrong request method");
      json body;
      if (std::string_view(route->method) == "POST") {
        std::optional<json> parsed = parseBody(requestBody);
        if (!parsed) refuse(proto::RESP_CODE_JSON_DATA_WRONG, "the body is not a JSON object");
        body = std::move(*parsed);
      }
      if (route->precheck) route->precheck(body);
      auto lease = db->acquire();
      // Two rounds at most: a handler on a read route that throws NeedWrite runs again from the
      // start with write set. The transaction of the first round has been rolled back by then, so
      // rows are read afresh, while the request time t stays the same.
      for (bool write = route->write;; write = true) {
        try {
          reply = runTransaction(*lease, write, req, body, t, route->handler);
          break;
        } catch (const NeedWrite&) {
          if (write) throw std::logic_error("a writer asked to write");
        }
      }
    } catch (const Refusal& r) {
      reply.code = r.code;
      reply.message = r.message;
      reply.data = nullptr;
      reply.record.reset();
    } catch (const DbError& e) {
      // The client gets a general text only; what SQLite reported goes to the log.
      log(std::string("[server] database error in ") + opName + " (" + db->path() + "): " + e.what());
      reply = Reply{proto::RESP_CODE_ACCESS_DB_ERROR, "database error", nullptr, std::nullopt};
    } catch (const std::exception& e) {
      log(std::string("[server] error in ") + opName + ": " + e.what());
      reply = Reply{proto::RESP_CODE_INTERNAL_ERROR, "internal error", nullptr, std::nullopt};
    }
    writeEnvelope(res, opName, reply, t);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // snprintf cuts a longer line off and still ends it with a zero byte, so a long path cannot
    // overrun the buffer.
    char line[256];
    // Only the operation's name: queries and bodies carry tokens and records.
    std::snprintf(line, sizeof line, "[server] %s %s -> %d (%.1f ms)", req.method.c_str(), opName.c_str(),
                  reply.code, ms);
    log(line);
  }

  // ---- pages of the e-mail links ----------------------------------------------------------------

  static void page(httplib::Response& res, int status, const std::string& title,
                   const std::string& bodyHtml) {
    // title is escaped here, but bodyHtml is inserted as it stands, so callers must pass values
    // such as a uid through htmlEscape first. form() has the same split: its fields argument is
    // raw HTML, the other values are escaped.
    res.status = status;
    res.set_content("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + htmlEscape(title) +
                        "</title></head><body><h1>" + htmlEscape(title) + "</h1>" + bodyHtml +
                        "</body></html>",
                    "text/html; charset=utf-8");
  }

  // The player the link names, when the link is known, of its kind and not expired.
  std::optional<Player> linkOwner(Connection& c, const std::string& key, const char* kind, std::int64_t t) {
    // The expiry is inclusive: a link made at 1000 with a life of 3600 seconds still works at 4600
    // and no longer at 4601. The kind is part of the test, so a verification key does not open the
    // reset or the delete page.
    auto st = c.prepare(
        "SELECT p.id, p.uid, p.token, p.nickname, p.verified, p.device_id, p.platform, p.device, "
        "p.os_version, "
        "p.app_version, p.lang FROM mail_links l "
        "JOIN players p ON p.id = l.player_id WHERE l.key_hash = ?1 AND l.kind = ?2 AND l.expires_at >= ?3");
    st.bind(1, sha256Hex(key)).bind(2, kind).bind(3, t);
    if (!st.step()) return std::nullopt;
    return Player{st.integer(0), st.text(1), st.text(2), st.text(3), st.integer(4) != 0, st.text(5),
                  st.text(6),    st.text(7), st.text(8), st.text(9), st.text(10)};
  }

  void dropLinks(Connection& c, std::int64_t playerId, const char* kind) {
    c.prepare("DELETE FROM mail_links WHERE player_id = ?1 AND kind = ?2")
        .bind(1, playerId)
        .bind(2, kind)
        .run();
  }

  static std::string form(const std::string& action, const std::string& key, const std::string& fields,
                          const std::string& button) {
    return "<form method=\"post\" action=\"" + htmlEscape(action) +
           "\"><input type=\"hidden\" name=\"key\" value=\"" + htmlEscape(key) + "\">" + fields +
           "<p><button type=\"submit\">" + htmlEscape(button) + "</button></p></form>";
  }

  void handleMail(const httplib::Request& req, const std::string& requestBody, httplib::Response& res) {
    const std::int64_t t = now();
    const std::string op = req.path.substr(std::strlen(proto::kBasePath));
    // The pages' forms post their fields in the body; the links carry the key in the query.
    const auto posted = req.method == "POST" ? parseForm(requestBody) : std::map<std::string, std::string>();
    auto param = [&](const char* name) {
      // A posted field wins over a query value of the same name; a POST without the field falls
      // back to the query.
      const auto it = posted.find(name);
      return it != posted.end() ? it->second : req.get_param_value(name);
    };
    const std::string key = param("key");
    const char* bad = "<p>This link is unknown, used or expired.</p>";
    try {
      // These three unwind in reverse: the transaction ends first, then the writer mutex is
      // unlocked, then the connection goes back to the pool. A return before tx.commit() rolls
      // back, which suits the pages that only show a form or an error. Holding writerMutex keeps
      // this transaction and the batches from competing for SQLite's write lock.
      auto lease = db->acquire();
      std::lock_guard writer(writerMutex);
      Transaction tx(*lease, true);
      if (op == proto::kPathVerifyLink && req.method == "GET") {
        auto p = linkOwner(*lease, key, "verify", t);
        if (!p) return page(res, 404, "Waymarket", bad);
        // Marking the address and dropping the link commit together, so the link is used up
        // exactly when the address is verified, and a second visit gets the 404 page. Links of the
        // other kinds are left alone.
        lease->prepare("UPDATE players SET verified = 1 WHERE id = ?1").bind(1, p->id).run();
        dropLinks(*lease, p->id, "verify");
        tx.commit();
        log("[server] e-mail verified");
        return page(res, 200, "E-mail address verified",
                    "<p>" + htmlEscape(p->uid) + " is verified. You can go back to the game.</p>");
      }
      if (op == proto::kPathResetLoginLink) {
        auto p = linkOwner(*lease, key, "reset", t);
        if (!p) return page(res, 404, "Waymarket", bad);
        const std::string action = std::string(proto::kBasePath) + proto::kPathResetLoginLink;
        const std::string fields =
            "<p>New password (4 to 20 characters): <input type=\"password\" name=\"password\"></p>"
            "<p>Once more: <input type=\"password\" name=\"confirm\"></p>";
        // Showing the form leaves the link in place, so it can be opened again. A rejected
        // password keeps it as well; it is used up only when a new password is saved.
        if (req.method == "GET")
          return page(res, 200, "Choose a new password",
                      "<p>Account: " + htmlEscape(p->uid) + "</p>" + form(action, key, fields, "Save"));
        const std::string password = param("password");
        const std::size_t len = utf8Length(password);
        if (len < 4 || len > 20 || password != param("confirm"))
          return page(res, 400, "Choose a new password",
                      "<p>The passwords must match and have 4 to 20 characters.</p>" +
                          form(action, key, fields, "Save"));
        // From the normal form of the id, as the game makes every token.
        const std::string token = proto::playerToken(p->uid, password, wm::build::kPlayerTokenSalt);
        // Once this commits, access tokens made from the old password's token no longer match in
        // checkAccess.
        lease->prepare("UPDATE players SET token = ?2 WHERE id = ?1")
            .bind(1, p->id)
            .bindBlob(2, cipher->seal(token, tokenAad(p->uid)))
            .run();
        dropLinks(*lease, p->id, "reset");
        tx.commit();
        log("[server] password changed through a reset link");
        return page(res, 200, "Password changed", "<p>Log in to the game with your new password.</p>");
      }
      if (op == proto::kPathDeleteAccountLink) {
        auto p = linkOwner(*lease, key, "delete", t);
        if (!p) return page(res, 404, "Waymarket", bad);
        const std::string action = std::string(proto::kBasePath) + proto::kPathDeleteAccountLink;
        if (req.method == "GET")
          return page(res, 200, "Delete your account",
                      "<p>This deletes the account " + htmlEscape(p->uid) +
                          " and its saved game for good.</p>" + form(action, key, "", "Delete my account"));
        // Connections are opened with foreign keys on, so the record, the mail links, the reports
        // made and the price changes go with the row through ON DELETE CASCADE, the link just used
        // among them. redeemed_codes names no player and stays.
        lease->prepare("DELETE FROM players WHERE id = ?1").bind(1, p->id).run();
        tx.commit();
        log("[server] account deleted through a confirmation link");
        return page(res, 200, "Account deleted", "<p>Your account and its saved game are deleted.</p>");
      }
      return page(res, 404, "Waymarket", "<p>No such page.</p>");
    } catch (const DbError& e) {
      log(std::string("[server] database error on a mail link (") + db->path() + "): " + e.what());
      return page(res, 500, "Waymarket", "<p>Something went wrong; try the link again later.</p>");
    } catch (const std::exception& e) {
      log(std::string("[server] error on a mail link: ") + e.what());
      return page(res, 500, "Waymarket", "<p>Something went wrong; try the link again later.</p>");
    }
  }

  void handle(const httplib::Request& req, const std::string& body, httplib::Response& res) {
    // The game's own pages: the home page, the terms of use, the privacy notice, the translation help.
    if (req.method == "GET") {
      // Site pages are tried first, so a GET for a path that sitePage knows does not reach the
      // mail or API code.
      if (std::optional<SitePage> p = sitePage(req.path, req.get_param_value("lang"))) {
        res.status = 200;
        res.set_content(p->html, "text/html; charset=utf-8");
        res.set_header("Content-Language", p->lang);
        return;
      }
    }
    // This test has to come before the API test, because mail paths also start with kBasePath and
    // handleApi would look for them among its routes. With methods other than GET and POST they do
    // go on to handleApi, which answers with an envelope.
    const std::string mailPrefix = std::string(proto::kBasePath) + "/mail/";
    if (req.path.compare(0, mailPrefix.size(), mailPrefix) == 0 &&
        (req.method == "GET" || req.method == "POST"))
      return handleMail(req, body, res);
    // The slash is part of the comparison, so a path that merely begins with the same letters as
    // kBasePath does not count as an API path. It also means that handleApi can cut the prefix off
    // without checking.
    if (req.path.compare(0, std::strlen(proto::kBasePath) + 1, std::string(proto::kBasePath) + "/") == 0)
      return handleApi(req, body, res);
    writeEnvelope(res, req.path,
                  Reply{proto::RESP_CODE_REQUEST_DENY, "no such operation", nullptr, std::nullopt}, now());
  }
};

std::unique_ptr<GameServer> GameServer::create(ServerOptions options, std::string& error) {
  std::unique_ptr<GameServer> server(new GameServer());
  auto impl = std::make_unique<Impl>();
  // A caller can supply its own clock; without one, whole seconds of the system clock are used.
  // Link expiry, the timestamp check and the stored times all follow it through Impl::now().
  if (!options.clock)
    options.clock = [] {
      return std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::system_clock::now().time_since_epoch())
          .count();
    };
  (void)error;
  impl->options = std::move(options);

  auto http = std::make_unique<HttpServer>();
  const int threads = impl->options.settings.threads;
  // The library takes ownership of the pool returned here and deletes it.
  http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  http->set_tcp_nodelay(true);
  // Not the library's SO_REUSEPORT: a second server on the same port must fail to start rather than
  // take half of the requests into another database.
  http->set_socket_options([](int sock) {
    const int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  http->set_keep_alive_max_count(1000);
  http->set_payload_max_length(impl->options.settings.maxBodyBytes);
  // The callbacks below keep this raw pointer. Moving the unique_ptr into server->impl_ further
  // down does not move the Impl itself, so the pointer stays valid while the server holds it.
  Impl* self = impl.get();
  auto handler = [self](const httplib::Request& req, httplib::Response& res) {
    self->handle(req, req.body, res);
  };
  // The library bounds only bodies of a stated length; the bytes of every body are counted here as
  // they arrive, so a chunked body cannot pass the limit either.
  const std::size_t limit = impl->options.settings.maxBodyBytes;
  auto reading = [self, limit](const httplib::Request& req, httplib::Response& res,
                               const httplib::ContentReader& content) {
    if (req.is_multipart_form_data()) {
      // No operation takes uploads; the body is left unread, so the connection ends here.
      Impl::writeEnvelope(
          res, req.path,
          Reply{proto::RESP_CODE_PARAMETER_WRONG, "uploads are not taken", nullptr, std::nullopt},
          self->now());
      res.set_header("Connection", "close");
      return;
    }
    std::string body;
    bool tooLarge = false;
    std::size_t dropped = 0;
    const bool read = content([&](const char* data, std::size_t length) {
      // body never grows past limit, so the subtraction cannot wrap. With a limit of 100 and 80
      // bytes kept, a chunk of 20 still fits and one of 21 does not.
      if (!tooLarge && length <= limit - body.size()) {
        body.append(data, length);
        return true;
      }
      // Past the limit nothing is kept; a modest excess is read to its end so that the client
      // gets the answer, a flood is cut off.
      if (!tooLarge) {
        // The flag stays set, so a later small chunk cannot start a new body after the old one was
        // thrown away.
        tooLarge = true;
        body.clear();
        body.shrink_to_fit();
      }
      dropped += length;
      // Returning false makes content() fail. With a limit of 100 the excess may reach 400 bytes,
      // and more than that cuts the reading off. Bytes that were kept before the limit was passed
      // are not counted in dropped.
      return dropped <= 4 * limit;
    });
    // tooLarge with read true means that the body was read to its end, so the connection can be
    // used again. read false covers both a flood cut off above and a client that broke off.
    if (tooLarge || !read) {
      const std::string base = proto::kBasePath;
      const std::string path =
          req.path.compare(0, base.size(), base) == 0 ? req.path.substr(base.size()) : req.path;
      Impl::writeEnvelope(
          res, path,
          tooLarge
              ? Reply{proto::RESP_CODE_PARAMETER_WRONG, "the body is too large", nullptr, std::nullopt}
              : Reply{proto::RESP_CODE_PARAMETER_WRONG, "the body could not be read", nullptr, std::nullopt},
          self->now());
      // The rest of a cut-off body is still on the wire: that connection cannot carry another request.
      if (!read) res.set_header("Connection", "close");
      self->log(
          "[server] " + req.method + " " + path + " refused: " +
          (tooLarge ? "the body is larger than " + std::to_string(limit) + " bytes" : "the body broke off"));
      return;
    }
    self->handle(req, body, res);
  };
  // The patterns match every path, so the routing is left to handle() and refusals keep the form
  // of the envelope. POST, PUT and PATCH go through the reader that counts the bytes.
  http->Get(".*", handler);
  http->Post(".*", reading);
  http->Put(".*", reading);
  http->Delete(".*", handler);
  http->Patch(".*", reading);
  // What the library refuses before any handler runs (an oversized body above all) still gets an envelope.
  http->set_error_handler(
      httplib::Server::HandlerWithResponse([self](const httplib::Request& req, httplib::Response& res) {
        // The library calls this for error statuses, so the 400, 404 and 500 pages of handleMail
        // arrive here too. They already have a body and must pass unchanged.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        // Taken before writeEnvelope, which sets the status to 200; the log line below needs the
        // original one.
        const int status = res.status;
        Reply reply{status == 413 ? proto::RESP_CODE_PARAMETER_WRONG : proto::RESP_CODE_REQUEST_DENY,
                    status == 413 ? "the body is too large" : "request refused", nullptr, std::nullopt};
        const std::string base = proto::kBasePath;
        const std::string path =
            req.path.compare(0, base.size(), base) == 0 ? req.path.substr(base.size()) : req.path;
        Impl::writeEnvelope(res, path, reply, self->now());
        self->log("[server] " + req.method + " refused with HTTP " + std::to_string(status));
        return httplib::Server::HandlerResponse::Handled;
      }));
  http->set_exception_handler(
      [self](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        // Answers for exceptions thrown outside the try blocks of handleApi and handleMail, for
        // instance while an envelope is being written.
        Impl::writeEnvelope(res, req.path,
                            Reply{proto::RESP_CODE_INTERNAL_ERROR, "internal error", nullptr, std::nullopt},
                            self->now());
      });
  server->impl_ = std::move(impl);
  server->http_ = std::move(http);
  return server;
}

bool GameServer::open(std::string& error) {
  Impl& impl = *impl_;
  // impl.db is set last, so a non-null db means that the cipher and the outbox are ready as well.
  // After a failure it is still null and open() may be called again; after a success a further
  // call does nothing.
  if (impl.db) return true;
  const ServerOptions& options = impl.options;
  std::error_code ec;
  std::filesystem::create_directories(options.outboxDir, ec);
  if (ec || !std::filesystem::is_directory(options.outboxDir)) {
    error = "cannot use the outbox folder " + options.outboxDir;
    return false;
  }
  auto db = Database::open(options.dbPath, error);
  if (!db) return false;
  // With the database "waymarket.db" and no configured file, the key is kept in
  // "waymarket.db.key". The stored tokens were sealed with that key, so the two files belong
  // together when the database is moved or restored.
  const std::string keyFile =
      options.settings.serverKeyFile.empty() ? options.dbPath + ".key" : options.settings.serverKeyFile;
  auto key = TokenCipher::loadOrCreateKey(keyFile, error);
  if (!key) return false;
  impl.cipher = std::make_unique<TokenCipher>(std::move(*key));
  impl.outbox = std::make_unique<Outbox>(options.outboxDir);
  impl.db = std::move(db);
  return true;
}

GameServer::~GameServer() {
  if (!http_) return;
  http_->stop();
  static_cast<HttpServer*>(http_.get())->closeUnserved();
}

namespace {

// Why the address cannot be bound, found by binding it once more the way the server does.
std::string bindFailure(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0)
    return std::string("the address cannot be resolved (") + gai_strerror(rc) + ")";
  std::string reason = "the address cannot be bound";
  // Goes through the resolved addresses until one cannot be bound, and reports that one. An
  // address that binds is closed again and passed over, so the general text remains when no
  // attempt fails this time.
  for (addrinfo* a = found; a; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (fd < 0) {
      reason = std::strerror(errno);
      continue;
    }
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const bool bound = ::bind(fd, a->ai_addr, a->ai_addrlen) == 0;
    // Saved at once, because close() may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (!bound) {
      reason = err == EADDRINUSE ? "the port is in use (" + std::string(std::strerror(err)) + ")"
                                 : std::strerror(err);
      break;
    }
  }
  freeaddrinfo(found);
  return reason;
}

}  // namespace

int GameServer::bind(const std::string& host, int port, std::string* error) {
  // Port 0 asks the system for a free port; bind_to_any_port returns the one it got, and that real
  // number goes into publicUrl_. In both branches a negative port_ means failure.
  if (port == 0) {
    port_ = http_->bind_to_any_port(host);
  } else {
    port_ = http_->bind_to_port(host, port) ? port : -1;
  }
  if (port_ < 0) {
    if (error) *error = bindFailure(host, port);
    return -1;
  }
  // Listening again on a listening socket only changes its backlog.
  ::listen(static_cast<HttpServer*>(http_.get())->socket(), SOMAXCONN);
  const std::string& configured = impl_->options.settings.publicUrl;
  publicUrl_ = configured.empty()
                   ? "http://" + (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" +
                         std::to_string(port_)
                   : configured;
  while (!publicUrl_.empty() && publicUrl_.back() == '/') publicUrl_.pop_back();
  impl_->publicUrl = publicUrl_;
  return port_;
}

bool GameServer::listen() {
  // Set before anything can fail, because stop() reads it to know whether to wait; each way out
  // sets returned_, which ends that wait.
  listening_ = true;
  if (std::string error; !open(error)) {
    impl_->log("[server] " + error);
    returned_ = true;
    return false;
  }
  // Catches a stop() that came before or during open(). The flag is not cleared here, so a server
  // that was told to stop does not begin to serve later.
  if (stopRequested_) {
    returned_ = true;
    return false;
  }
  const bool ok = http_->listen_after_bind();
  returned_ = true;
  return ok;
}

// The library ignores a stop that comes before its loop runs; wait for the loop so no stop is lost.
void GameServer::stop() {
  // Each side sets its own flag before it reads the other's. If listening_ is still false here, a
  // later listen() finds stopRequested_ and returns. If it is true, the wait below lasts until the
  // library's loop runs or listen() has returned, and only then is the library told to stop.
  stopRequested_ = true;
  if (listening_) {
    while (!returned_ && !http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  http_->stop();
}

}  // namespace wm::server
