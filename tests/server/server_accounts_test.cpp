// Registration, login, saving, device binding, tokens and the e-mail links.
#include <sys/stat.h>

#include "tests/server/server_fixture.h"

namespace wm::server::testing {
namespace {

// Plain data: neither account exists on the server until a test registers it. The device id given
// here is the one that registration binds.
const Account kAlice{"alice@example.com", "secret1", "DEVICE-A"};
const Account kBob{"bob@example.com", "hunter22", "DEVICE-B"};

using AccountFlow = ServerFixture;

TEST_F(AccountFlow, RegisterLoginSaveAndRestoreTheRecord) {
  // Kept in a variable because the server must hand back the very same text, not merely an
  // equivalent record.
  const std::string first = record(100);
  json r = registerAccount(kAlice, "Alice", first);
  ASSERT_EQ(r["code"], 0) << r;
  EXPECT_EQ(r["path"], "/player/register");
  EXPECT_EQ(r["data"]["uid"], kAlice.uid);

  r = login(kAlice);
  ASSERT_EQ(r["code"], 0) << r;
  EXPECT_EQ(r["data"]["nickname"], "Alice");
  EXPECT_EQ(r["data"]["verified"], 0);
  EXPECT_EQ(r["data"]["record"], first);
  // The test clock moves only when a test moves it, so the time of saving can be compared exactly
  // with now().
  EXPECT_EQ(r["data"]["record_time"], now());

  // An hour passes so that the second save gets a different time; otherwise a record_time left
  // over from registration would pass the check below.
  clock += 3600;
  const std::string second = record(250);
  r = save(kAlice, second);
  ASSERT_EQ(r["code"], 0) << r;
  EXPECT_TRUE(r["data"].is_null());

  r = login(kAlice);
  EXPECT_EQ(r["data"]["record"], second);
  EXPECT_EQ(r["data"]["record_time"], now());

  // The second argument asks for the device check, the third for the record. Without the record
  // both keys are absent rather than null.
  r = login(kAlice, true, false);
  ASSERT_EQ(r["code"], 0);
  EXPECT_FALSE(r["data"].contains("record"));
  EXPECT_FALSE(r["data"].contains("record_time"));
}

TEST_F(AccountFlow, ARegistrationWithoutAGameHasNoRecordUntilTheFirstSave) {
  // The packed empty text is a valid upload with no game in it. It must count as no record: login
  // succeeds without the key, and loading answers with the no-data code.
  ASSERT_EQ(registerAccount(kAlice, "", compress(""))["code"], 0);
  json r = login(kAlice);
  ASSERT_EQ(r["code"], 0);
  EXPECT_FALSE(r["data"].contains("record"));
  r = post(proto::kPathLoad, signing(kAlice));
  EXPECT_EQ(r["code"], proto::RESP_CODE_NO_DATA);
}

TEST_F(AccountFlow, TheAddressCanBeRegisteredOnce) {
  ASSERT_EQ(registerAccount(kAlice)["code"], 0);
  for (const char* uid : {"alice@example.com", "ALICE@Example.com", "  alice@example.com "}) {
    // Another password and device are used on purpose: had a refused registration overwritten the
    // account, the login after the loop would fail.
    Account again{uid, "other", "DEVICE-X"};
    EXPECT_EQ(registerAccount(again)["code"], proto::RESP_CODE_EMIAL_HAS_TAKEN) << uid;
  }
  // The original password still logs in: nothing was overwritten.
  EXPECT_EQ(login(kAlice)["code"], 0);
}

TEST_F(AccountFlow, UserIdsAreComparedTrimmedAndLowerCased) {
  // The account is created with the untidy spelling, so the logins below prove that registration
  // normalizes the id as well as login does.
  ASSERT_EQ(registerAccount(Account{"  Carol@Example.COM", "pw1234", "D"})["code"], 0);
  const Account carol{"carol@example.com", "pw1234", "D"};
  EXPECT_EQ(login(carol)["code"], 0);
  EXPECT_EQ(login(Account{"CAROL@example.com ", "pw1234", "D"})["code"], 0);
  EXPECT_EQ(get(std::string(proto::kPathPlayerExist) + proto::urlEncode(" CAROL@EXAMPLE.COM"))["code"], 0);
}

TEST_F(AccountFlow, InvalidIdsAreRefusedAndTestIdsAreAccountsLikeAnyOther) {
  // Refused are an id without "@", one with a blank inside and one with a line break. In a mail
  // header a line break starts a new header line, so such an id must be turned away before
  // anything is mailed.
  EXPECT_EQ(registerAccount(Account{"not-an-address", "pw12", "D"})["code"], proto::RESP_CODE_INVALID_UID);
  EXPECT_EQ(registerAccount(Account{"a b@c.d", "pw12", "D"})["code"], proto::RESP_CODE_INVALID_UID);
  EXPECT_EQ(registerAccount(Account{"x@y.z\r\nBcc: all@y.z", "pw12", "D"})["code"],
            proto::RESP_CODE_INVALID_UID);
  EXPECT_TRUE(mails().empty());

  const Account tester{wm::build::kTestUids[0], "pw12", "D"};
  // No account yet: a test id gets nothing for free.
  EXPECT_EQ(login(tester)["code"], proto::RESP_CODE_USER_NOT_EXISTED);
  ASSERT_EQ(registerAccount(tester)["code"], 0);
  // Once registered, a test id still needs its right password, and the login after this one shows
  // it is not verified by itself.
  EXPECT_EQ(login(Account{wm::build::kTestUids[0], "wrong", "D"})["code"],
            proto::RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED);
  json r = login(tester);
  ASSERT_EQ(r["code"], 0);
  EXPECT_EQ(r["data"]["verified"], 0);
}

TEST_F(AccountFlow, UnknownUsersGetTheirCodes) {
  const Account ghost{"ghost@example.com", "boo1", "D"};
  EXPECT_EQ(login(ghost)["code"], proto::RESP_CODE_USER_NOT_EXISTED);
  EXPECT_EQ(save(ghost, record(1))["code"], proto::RESP_CODE_USER_NOT_EXISTED);
  EXPECT_EQ(get(std::string(proto::kPathPlayerExist) + "ghost%40example.com")["code"],
            proto::RESP_CODE_USER_NOT_EXISTED);
  EXPECT_EQ(get(std::string(proto::kPathDeviceId) + signedQuery(ghost))["code"],
            proto::RESP_CODE_USER_NOT_EXISTED);
  // The two requests that would send a mail answer with the no-data code, unlike the lookups
  // above, and neither may leave a mail behind.
  EXPECT_EQ(post(proto::kPathForgetLogin, json{{"uid", ghost.uid}, {"lang", "en"}})["code"],
            proto::RESP_CODE_NO_DATA);
  json del = signing(ghost);
  del["lang"] = "en";
  del["nickname"] = "";
  del["platform"] = "Android";
  EXPECT_EQ(post(proto::kPathDeleteAccountRequest, del)["code"], proto::RESP_CODE_NO_DATA);
  EXPECT_TRUE(mails().empty());
}

TEST_F(AccountFlow, NicknamesAreUnique) {
  ASSERT_EQ(registerAccount(kAlice, "Sunny")["code"], 0);
  // The comparison ignores case. The refusal must leave no half-made account, which the next
  // registration of the same address proves.
  EXPECT_EQ(registerAccount(kBob, "sunny")["code"], proto::RESP_CODE_NICKNAME_HAS_TAKEN);
  ASSERT_EQ(registerAccount(kBob, "")["code"], 0);

  // Signs a fresh request for the given account on each call and returns the whole answer, so
  // callers can check its code.
  auto rename = [&](const Account& a, const std::string& nickname) {
    json b = signing(a);
    b["nickname"] = nickname;
    return post(proto::kPathUpdateNickname, b);
  };
  // Trimmed and compared without case, "SUNNY " equals "Sunny". A nickname that is blank after
  // trimming is a wrong parameter instead of a taken name.
  EXPECT_EQ(rename(kBob, "SUNNY ")["code"], proto::RESP_CODE_NICKNAME_HAS_TAKEN);
  EXPECT_EQ(rename(kBob, "   ")["code"], proto::RESP_CODE_PARAMETER_WRONG);
  // The search for a taken nickname has to leave out the player's own account, or this change of
  // case would collide with itself.
  EXPECT_EQ(rename(kAlice, "sunny")["code"], 0) << "a player may change the case of their own nickname";
  EXPECT_EQ(rename(kBob, "Cloudy")["code"], 0);
  EXPECT_EQ(login(kBob)["data"]["nickname"], "Cloudy");
  // Names are compared without case but stored as typed, so the new spelling comes back.
  EXPECT_EQ(login(kAlice)["data"]["nickname"], "sunny");
}

// The device that registers is bound; a login without the device check takes the account over.
TEST_F(AccountFlow, ASecondDeviceIsRefusedUntilTheForcedLogin) {
  ASSERT_EQ(registerAccount(kAlice, "", record(1))["code"], 0);
  // The signature is right in both requests; the device id alone causes the refusal.
  EXPECT_EQ(login(kAlice, true, true, "DEVICE-OTHER")["code"], proto::RESP_CODE_INVALID_DEVICE_ID);
  EXPECT_EQ(save(kAlice, record(2), "DEVICE-OTHER")["code"], proto::RESP_CODE_INVALID_DEVICE_ID);
  EXPECT_EQ(login(kAlice)["data"]["record"], record(1)) << "the refused save stored nothing";

  // Skipping the device check moves the binding from DEVICE-A to DEVICE-OTHER. From here on the
  // roles are swapped, and the checks below depend on that order.
  ASSERT_EQ(login(kAlice, false, true, "DEVICE-OTHER")["code"], 0);
  EXPECT_EQ(get(std::string(proto::kPathDeviceId) + signedQuery(kAlice))["data"], "DEVICE-OTHER");
  EXPECT_EQ(login(kAlice)["code"], proto::RESP_CODE_INVALID_DEVICE_ID)
      << "the first device is now the other one";
  EXPECT_EQ(save(kAlice, record(3))["code"], proto::RESP_CODE_INVALID_DEVICE_ID);
  EXPECT_EQ(save(kAlice, record(3), "DEVICE-OTHER")["code"], 0);
  // A save that skips the check is stored but moves no binding.
  json b = saveBody(kAlice, record(4), "DEVICE-THIRD");
  // Only the flag differs from a normal save. Login and save treat it differently: a login without
  // the check rebinds the account, a save does not.
  b["check_device_id"] = false;
  EXPECT_EQ(post(proto::kPathSave, b)["code"], 0);
  EXPECT_EQ(get(std::string(proto::kPathDeviceId) + signedQuery(kAlice))["data"], "DEVICE-OTHER");
}

// Every signed request checks the digest against the stored token and the timestamp against the clock.
TEST_F(AccountFlow, AccessTokensAreCheckedOnEverySignedRequest) {
  ASSERT_EQ(registerAccount(kAlice, "Al", record(1))["code"], 0);
  // Bob supplies a token that is genuine but belongs to another player, and he is the target of
  // the report request below.
  ASSERT_EQ(registerAccount(kBob)["code"], 0);

  // One way to spoil a signature: offset shifts the timestamp by that many seconds from the test
  // clock, and code is the answer expected from every request.
  struct Fault {
    const char* name;
    std::int64_t offset;
    std::string token;
    int code;
  };
  // The window reaches 600 seconds both ways, limits included: 600 passes and 601 fails. The two
  // passing rows also prove that each request is otherwise in order, so the refusals above them
  // come from the signature and not from a bad body.
  const std::vector<Fault> faults = {
      {"another player's token", 0, kBob.token(), proto::RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED},
      {"a wrong password", 0, Account{kAlice.uid, "wrong", ""}.token(),
       proto::RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED},
      {"ten minutes and a second old", -601, "", proto::RESP_CODE_VERIFY_TIMESTAMP_FAILED},
      {"ten minutes and a second ahead", 601, "", proto::RESP_CODE_VERIFY_TIMESTAMP_FAILED},
      {"a day old", -86400, "", proto::RESP_CODE_VERIFY_TIMESTAMP_FAILED},
      {"just ten minutes old", -600, "", 0},
      {"just ten minutes ahead", 600, "", 0},
  };
  struct Op {
    const char* path;
    json extra;
  };
  // Each request has to succeed more than once, as both passing rows run the whole list. Renaming
  // to "Al" keeps Alice's own name, and the deletion request only mails a link. Loading works
  // right after logout, so logging out does not end the validity of signatures.
  const std::vector<Op> posts = {
      {proto::kPathLogin, loginBody(kAlice)},
      {proto::kPathSave, saveBody(kAlice, record(9))},
      {proto::kPathLogout, json::object()},
      {proto::kPathLoad, json::object()},
      {proto::kPathRecords, json::object()},
      {proto::kPathUpdateNickname, json{{"nickname", "Al"}}},
      {proto::kPathSendVerifyEmail, json{{"lang", "en"}}},
      {proto::kPathReportPlayer, json{{"target_uid", kBob.uid}}},
      {proto::kPathUpdatePriceChange, json{{"data", "{}"}}},
      {proto::kPathDeleteAccountRequest, json{{"lang", "en"}, {"nickname", "Al"}, {"platform", "Android"}}},
  };
  for (const Fault& f : faults) {
    for (const Op& op : posts) {
      // The login and save bodies already carry a good signature. update overwrites those fields
      // with the spoiled ones, so it must come after the copy.
      json body = op.extra;
      body.update(signing(kAlice, f.offset, f.token));
      EXPECT_EQ(post(op.path, body)["code"], f.code) << op.path << " with " << f.name;
    }
    for (const char* path : {proto::kPathDeviceId, proto::kPathCheckVerifyStatus})
      EXPECT_EQ(get(std::string(path) + signedQuery(kAlice, f.offset, f.token))["code"], f.code)
          << path << " with " << f.name;
    // Here the id is part of the path and the signature follows as a query, so this request is
    // built apart from the two above.
    EXPECT_EQ(get(std::string(proto::kPathRecordTime) + "alice%40example.com" +
                  signedQuery(kAlice, f.offset, f.token))["code"],
              f.code)
        << "record time with " << f.name;
  }
  // Refused saves and renames stored nothing.
  EXPECT_EQ(login(kAlice)["data"]["nickname"], "Al");

  // Malformed timestamps and tokens.
  for (const char* ts : {"", "yesterday", "2026-03-01T12:00:00", "2026-03-01 12:00"}) {
    json b = loginBody(kAlice);
    b["timestamp"] = ts;
    // The digest is computed over the malformed timestamp itself and is therefore correct, leaving
    // the timestamp as the only fault.
    b["access_token"] = proto::accessToken(kAlice.token(), wm::build::kAccessTokenSalt, ts);
    EXPECT_EQ(post(proto::kPathLogin, b)["code"], proto::RESP_CODE_VERIFY_TIMESTAMP_FAILED) << ts;
  }
  for (const char* token : {"", "00", "not hex at all"}) {
    json b = loginBody(kAlice);
    b["access_token"] = token;
    EXPECT_EQ(post(proto::kPathLogin, b)["code"], proto::RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED) << token;
  }
  // Registration's own player token never signs: sending it as the access token is refused.
  json b = loginBody(kAlice);
  // The access token is a digest made from the player token, a salt and the time. The bare player
  // token lacks the time and would never expire, so it must not pass.
  b["access_token"] = kAlice.token();
  EXPECT_EQ(post(proto::kPathLogin, b)["code"], proto::RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED);
}

TEST_F(AccountFlow, SignedQueriesAreRefusedWithoutASignature) {
  const Account plus{"Dave+Games@Example.com", "pw1234", "DEVICE-D"};
  ASSERT_EQ(registerAccount(plus)["code"], 0);
  // An unsigned query with nothing but the encoded id.
  const std::string uid = "?uid=" + proto::urlEncode(plus.uid);
  for (const char* path : {proto::kPathDeviceId, proto::kPathCheckVerifyStatus}) {
    EXPECT_EQ(get(std::string(path) + uid)["code"], proto::RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED) << path;
    // The timestamp is current, so the empty token is what gets refused. Without any id, as in the
    // last check of the loop, the answer is a wrong parameter instead.
    EXPECT_EQ(get(std::string(path) + uid + "&access_token=&timestamp=" + proto::urlEncode(now()))["code"],
              proto::RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED)
        << path;
    EXPECT_EQ(get(std::string(path))["code"], proto::RESP_CODE_PARAMETER_WRONG) << path;
  }
  // The encoded "+" arrives as a plus, not as a space.
  json r = get(std::string(proto::kPathDeviceId) + signedQuery(plus));
  ASSERT_EQ(r["code"], 0) << r;
  EXPECT_EQ(r["data"], "DEVICE-D");
  r = get(std::string(proto::kPathCheckVerifyStatus) + signedQuery(plus));
  ASSERT_EQ(r["code"], 0);
  // This request reports the state as a boolean, whereas login reports it as 0 or 1.
  EXPECT_EQ(r["data"], false);
  // Existence stays public: registration asks it before there is any token.
  EXPECT_EQ(get(std::string(proto::kPathPlayerExist) + proto::urlEncode(plus.uid))["code"], 0);
  // "dave games" is what the id would become if its plus were read as a space; no such account may
  // be found.
  EXPECT_EQ(get(std::string(proto::kPathPlayerExist) + "dave%20games%40example.com")["code"],
            proto::RESP_CODE_USER_NOT_EXISTED);
}

TEST_F(AccountFlow, OnlyTheServersOwnLinkVerifiesAnAccount) {
  // The last argument makes the client claim that it is already verified.
  ASSERT_EQ(post(proto::kPathRegister, registerBody(kAlice, "", "", true))["code"], 0);
  EXPECT_EQ(login(kAlice)["data"]["verified"], 0) << "the client's verified flag is ignored";

  const std::string link = mailLink("verify", kAlice.uid);
  ASSERT_FALSE(link.empty()) << "registration writes the verification mail";
  // find must return 0, meaning that the link starts with the server's own path and can be passed
  // to the client as it is.
  EXPECT_EQ(link.find(std::string(proto::kBasePath) + proto::kPathVerifyLink + "?key="), 0u) << link;

  // A guessed or altered key does nothing.
  auto res =
      client->Get(std::string(proto::kBasePath) + proto::kPathVerifyLink + "?key=" + std::string(64, '0'));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
  EXPECT_EQ(get(std::string(proto::kPathCheckVerifyStatus) + signedQuery(kAlice))["data"], false);

  // Opening the link is enough to verify, unlike the reset and deletion links, whose pages change
  // nothing until a form is posted.
  res = client->Get(link);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_NE(res->body.find("verified"), std::string::npos);
  EXPECT_EQ(login(kAlice)["data"]["verified"], 1);
  EXPECT_EQ(get(std::string(proto::kPathCheckVerifyStatus) + signedQuery(kAlice))["data"], true);

  res = client->Get(link);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404) << "a link works once";
}

TEST_F(AccountFlow, VerificationMailsCanBeResentAndExpire) {
  ASSERT_EQ(registerAccount(kAlice)["code"], 0);
  const std::string first = mailLink("verify", kAlice.uid);
  clock += 10;
  json b = signing(kAlice);
  b["lang"] = "en";
  ASSERT_EQ(post(proto::kPathSendVerifyEmail, b)["code"], 0);
  const std::string second = mailLink("verify", kAlice.uid);
  // The links must differ, or the 404 for the first one would say nothing about replacement.
  ASSERT_NE(first, second);
  EXPECT_EQ(client->Get(first)->status, 404) << "a new mail replaces the old link";

  // One second more than a day: 86401 seconds after the second mail.
  clock += 24 * 3600 + 1;
  EXPECT_EQ(client->Get(second)->status, 404) << "an expired link";
  // The request is signed anew because the clock has moved by a day, far outside the ten minutes
  // allowed for a timestamp.
  b = signing(kAlice);
  b["lang"] = "en";
  ASSERT_EQ(post(proto::kPathSendVerifyEmail, b)["code"], 0);
  EXPECT_EQ(client->Get(mailLink("verify", kAlice.uid))->status, 200);
  EXPECT_EQ(login(kAlice)["data"]["verified"], 1);
}

TEST_F(AccountFlow, AForgottenLoginIsResetThroughTheMailedForm) {
  ASSERT_EQ(registerAccount(kAlice, "", record(7))["code"], 0);
  // The request carries no signature, since a player without the password cannot make one. The
  // capitals show that the id is normalized before the account is looked up.
  ASSERT_EQ(post(proto::kPathForgetLogin, json{{"uid", "ALICE@example.com"}, {"lang", "en"}})["code"], 0);
  const std::string link = mailLink("reset", kAlice.uid);
  ASSERT_FALSE(link.empty());
  const std::string path = link.substr(0, link.find('?'));
  // The four skipped characters are "key=". The form sends the key in its body, so path and key
  // are needed separately.
  const std::string key = link.substr(link.find("key=") + 4);

  auto res = client->Get(link);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_NE(res->body.find("<form"), std::string::npos);

  struct Try {
    const char* password;
    const char* confirm;
    int status;
  };
  // Three characters are too few and 21 too many; the third pair has a fitting length but differs
  // in one letter.
  for (const Try& t : {Try{"abc", "abc", 400}, Try{"abcdefghijklmnopqrstu", "abcdefghijklmnopqrstu", 400},
                       Try{"newpass", "newpasz", 400}}) {
    res = client->Post(path, httplib::Params{{"key", key}, {"password", t.password}, {"confirm", t.confirm}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, t.status) << t.password;
  }
  EXPECT_EQ(login(kAlice)["code"], 0) << "refused forms changed nothing";

  // The same key still works after three refused forms, so a mistake in the form does not use up
  // the link.
  res = client->Post(path, httplib::Params{{"key", key}, {"password", "newpass"}, {"confirm", "newpass"}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  // The device stays the same: a reset changes the password but not the binding, and the login
  // below passes the device check.
  const Account renewed{kAlice.uid, "newpass", kAlice.deviceId};
  EXPECT_EQ(login(kAlice)["code"], proto::RESP_CODE_VERIFY_ACCESS_TOKEN_FAILED);
  json r = login(renewed);
  ASSERT_EQ(r["code"], 0);
  EXPECT_EQ(r["data"]["record"], record(7));
  res = client->Post(path, httplib::Params{{"key", key}, {"password", "again1"}, {"confirm", "again1"}});
  EXPECT_EQ(res->status, 404) << "a link works once";
}

TEST_F(AccountFlow, AnAccountIsDeletedOnlyThroughTheConfirmationLink) {
  ASSERT_EQ(registerAccount(kAlice, "Al", record(1))["code"], 0);
  json b = signing(kAlice);
  b["lang"] = "en";
  b["nickname"] = "Al";
  b["platform"] = "Android";
  ASSERT_EQ(post(proto::kPathDeleteAccountRequest, b)["code"], 0);
  EXPECT_EQ(login(kAlice)["code"], 0) << "the request alone deletes nothing";

  const std::string link = mailLink("delete", kAlice.uid);
  ASSERT_FALSE(link.empty());
  auto res = client->Get(link);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(login(kAlice)["code"], 0) << "opening the page deletes nothing";

  // Deletion takes a POST with the key, so a program that merely opens links in mails cannot
  // delete an account.
  res = client->Post(link.substr(0, link.find('?')),
                     httplib::Params{{"key", link.substr(link.find("key=") + 4)}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(login(kAlice)["code"], proto::RESP_CODE_USER_NOT_EXISTED);
  EXPECT_EQ(get(std::string(proto::kPathPlayerExist) + "alice%40example.com")["code"],
            proto::RESP_CODE_USER_NOT_EXISTED);
  // The address and the nickname are free again.
  EXPECT_EQ(registerAccount(kAlice, "Al")["code"], 0);
  // A new account at the old address must not inherit the deleted one's record.
  EXPECT_FALSE(login(kAlice)["data"].contains("record"));
}

TEST_F(AccountFlow, SecretsAreNeitherStoredInClearNorLogged) {
  const std::string rec = record(123456);
  ASSERT_EQ(registerAccount(kAlice, "", rec)["code"], 0);
  // Kept so that the very access token sent to the server can be searched for in the log later.
  const json signedLogin = loginBody(kAlice);
  ASSERT_EQ(post(proto::kPathLogin, signedLogin)["code"], 0);
  ASSERT_EQ(get(std::string(proto::kPathDeviceId) + signedQuery(kAlice))["code"], 0);
  stopServer();

  struct stat st {};
  ASSERT_EQ(::stat((dir + "/server.db.key").c_str(), &st), 0);
  // The mask drops the file type bits. What remains must let the owner alone read and write the
  // key file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  std::string stored;
  // SQLite may still hold recent pages in its write-ahead log, so that file is searched too; it
  // can be absent after the database is closed.
  for (const char* f : {"/server.db", "/server.db-wal"})
    if (std::filesystem::exists(dir + f)) stored += readFile(dir + f);
  // Finding the id proves that the search reaches the stored account. Without it, the missing
  // token below would mean nothing.
  ASSERT_NE(stored.find(kAlice.uid), std::string::npos) << "the test reads the real files";
  EXPECT_EQ(stored.find(kAlice.token()), std::string::npos);

  const std::string text = log();
  // The log must contain the login request, or the absence of secrets would be proved on an empty
  // text.
  ASSERT_NE(text.find("/player/login"), std::string::npos);
  for (const std::string& secret :
       {kAlice.token(), signedLogin["access_token"].get<std::string>(), rec, std::string(kAlice.password)})
    EXPECT_EQ(text.find(secret), std::string::npos);

  // The same key opens the tokens after a restart; the schema is migrated once.
  start(defaultSettings());
  // The restarted server has to recover the stored token from the files in the same folder, so
  // this fails if the key file is replaced at start.
  EXPECT_EQ(login(kAlice)["code"], 0);
}

}  // namespace
}  // namespace wm::server::testing
