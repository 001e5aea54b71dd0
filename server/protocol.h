#pragma once
// The game-server protocol as both ends speak it: paths, response codes, the token digests,
// timestamps and URL encoding. Header-only so the game client can include it without the server.
#include <openssl/evp.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/url_encode.h"

namespace wm::protocol {

// Every operation lives under this segment of the server root.
inline constexpr const char* kBasePath = "/game";

inline constexpr const char* kPathServiceInfo = "/service_info/";  // + platform
inline constexpr const char* kPathNews = "/news/";                 // ?platform=
inline constexpr const char* kPathRedeemCode = "/api/redeem_code";
inline constexpr const char* kPathPlayerExist = "/player/exist/";  // + uid
inline constexpr const char* kPathRegister = "/player/register";
inline constexpr const char* kPathLogin = "/player/login";
inline constexpr const char* kPathLogout = "/player/logout";
inline constexpr const char* kPathSave = "/player/save";
inline constexpr const char* kPathLoad = "/player/load";
inline constexpr const char* kPathRecords = "/player/records";
inline constexpr const char* kPathRecordTime = "/player/record_time/";  // + uid, signed query
inline constexpr const char* kPathUpdateNickname = "/player/update_nickname";
inline constexpr const char* kPathDeleteAccountRequest = "/player/delete_account_request";
inline constexpr const char* kPathForgetLogin = "/player/forget_login";
inline constexpr const char* kPathSendVerifyEmail = "/player/send_verify_email";
inline constexpr const char* kPathCheckVerifyStatus = "/player/check_verify_status";  // signed query
inline constexpr const char* kPathDeviceId = "/player/device_id";                     // signed query
inline constexpr const char* kPathLoadStocks = "/api/load_stocks";
inline constexpr const char* kPathLoadStockHistory = "/api/load_stock_history";  // ?index=
inline constexpr const char* kPathReportPlayer = "/api/report_player";
inline constexpr const char* kPathUpdatePriceChange = "/api/update_price_change";
inline constexpr const char* kPathLoadPriceChange = "/api/load_price_change";

// Pages reached from the links of the server's e-mails.
inline constexpr const char* kPathVerifyLink = "/mail/verify";
inline constexpr const char* kPathResetLoginLink = "/mail/reset_login";
inline constexpr const char* kPathDeleteAccountLink = "/mail/delete_account";

// Response codes; the two negative ones never come from the server.
inline constexpr int RESP_CODE_NETWORK_NOT_AVAILABLE = -2;
inline constexpr int RESP_CODE_UNKNOWN = -1;
inline constexpr int RESP_CODE_SUCCESS = 0;
inline constexpr int RESP_CODE_INTERNAL_ERROR = 1;
inline constexpr int RESP_CODE_PARAMETER_WRONG = 2;
inline constexpr int RESP_CODE_NO_DATA = 3;
inline constexpr int RESP_CODE_ACCESS_DB_ERROR = 4;
inline constexpr int RESP_CODE_REQUEST_DENY = 5;
inline constexpr int RESP_CODE_JSON_DATA_WRONG = 6;
inline constexpr int RESP_CODE_WRONG_REQUEST_METHOD = 7;
inline constexpr int RESP_CODE_WRONG_API_VERSION = 8;
inline constexpr int RESP_CODE_DATA_DUPLICATED = 9;
inline constexpr int RESP_CODE_SEND_MAIL_FAILED = 60;
inline constexpr int RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED = 70;
inline constexpr int RESP_CODE_VERIFY_TIMESTAMP_FAILED = 71;
inline constexpr int RESP_CODE_RESGISTER_DENY = 98;
inline constexpr int RESP_CODE_LOGIN_DENY = 99;
inline constexpr int RESP_CODE_USER_NOT_EXISTED = 300;
inline constexpr int RESP_CODE_INVALID_UID = 301;
inline constexpr int RESP_CODE_INVALID_DEVICE_ID = 302;
inline constexpr int RESP_CODE_EMIAL_HAS_TAKEN = 303;
inline constexpr int RESP_CODE_NICKNAME_HAS_TAKEN = 304;
inline constexpr int RESP_CODE_DIFFERENT_PLATFORM = 305;
inline constexpr int RESP_CODE_EMIAL_NOT_VERIFIED = 306;
inline constexpr int RESP_CODE_LOGIN_REQUIRED = 307;
inline constexpr int RESP_CODE_BLACKLIST = 666;
inline constexpr int RESP_CODE_ARENA_DATA_HAS_EXISTED = 5001;
inline constexpr int RESP_CODE_GAME_DATA_NOT_COMPATIBLE = 9000;

// An access token is accepted when its timestamp is this close to the server's clock.
inline constexpr std::int64_t kAccessTokenWindowSeconds = 600;

// Lower-case hexadecimal MD5 of the UTF-8 bytes of `text`.
inline std::string md5Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 15]);
  }
  return out;
}

// The one form of a user id, on both ends: blanks trimmed at both ends and ASCII letters
// lower-cased. Accounts are stored and looked up under it, and every player token is made from it,
// so "Mira@Example.com" and "mira@example.com " are one account with one token.
inline std::string normalizeUid(std::string_view uid) {
  constexpr std::string_view kBlanks = " \t\r\n\f\v";
  const auto first = uid.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = uid.find_last_not_of(kBlanks);
  std::string out(uid.substr(first, last - first + 1));
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The token from the id exactly as given. Accounts made before the normal form may hold one made
// from the id as it was typed; new tokens always come from playerToken.
inline std::string playerTokenAsTyped(std::string_view uid, std::string_view password,
                                      std::string_view playerSalt) {
  std::string text;
  text.reserve(uid.size() + password.size() + playerSalt.size() + 1);
  text.append(uid).append("_").append(password).append(playerSalt);
  return md5Hex(text);
}

// The password-equivalent token, made from the normal form of the id: the password itself never
// leaves the device.
inline std::string playerToken(std::string_view uid, std::string_view password, std::string_view playerSalt) {
  return playerTokenAsTyped(normalizeUid(uid), password, playerSalt);
}

// What signed requests carry instead of the player token; the user id does not enter it.
inline std::string accessToken(std::string_view playerToken, std::string_view accessSalt,
                               std::string_view timestamp) {
  std::string text;
  text.reserve(playerToken.size() + accessSalt.size() + timestamp.size());
  text.append(playerToken).append(accessSalt).append(timestamp);
  return md5Hex(text);
}

// Days since 1970-01-01 of a proleptic Gregorian date.
inline std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// UTC "yyyy-MM-dd HH:mm:ss".
inline std::string formatTimestamp(std::int64_t unixSeconds) {
  std::int64_t days = unixSeconds / 86400;
  std::int64_t rest = unixSeconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u %02d:%02d:%02d", static_cast<long long>(y), m, d,
                static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
  return buf;
}

// Reads exactly "yyyy-MM-dd HH:mm:ss" as UTC; anything else gives no value.
inline std::optional<std::int64_t> parseTimestamp(std::string_view text) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  auto number = [&](std::size_t pos, std::size_t len, int& out) {
    out = 0;
    for (std::size_t i = pos; i < pos + len; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  int y, mo, d, h, mi, s;
  if (!number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) || !number(14, 2, mi) ||
      !number(17, 2, s))
    return std::nullopt;
  static constexpr int kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mo < 1 || mo > 12 || d < 1 || d > kDaysInMonth[mo - 1] || h > 23 || mi > 59 || s > 59)
    return std::nullopt;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (mo == 2 && d == 29 && !leap) return std::nullopt;
  return daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 +
         s;
}

using engine::urlEncode;

// Query of the signed GET queries: "uid=...&access_token=...&timestamp=...", every value encoded.
inline std::string signedQuery(std::string_view uid, std::string_view accessToken,
                               std::string_view timestamp) {
  std::string q = "uid=";
  q.append(urlEncode(uid)).append("&access_token=").append(urlEncode(accessToken));
  q.append("&timestamp=").append(urlEncode(timestamp));
  return q;
}

}  // namespace wm::protocol
