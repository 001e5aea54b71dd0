#pragma once
// One HTTP exchange with the game server, reported through exactly one of two callbacks.
// The transfer runs as a routine on its own temporary scene object beside a second routine that
// counts the time-out in steps of 0.1 s: the first step whose single-precision sum exceeds 7 s (the
// 71st) ends the request with "timeout!", and a reply that arrives afterwards is dropped.
//
// A response callback that throws marks the reply as unreadable: the request stays connecting and
// its time-out reports it. A reply that was read is never followed by a time-out.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/http.h"
#include "engine/ref.h"
#include "engine/routine.h"

class MyHttpRequest : public std::enable_shared_from_this<MyHttpRequest> {
 public:
  using OnResponseDelegate = std::function<void(const std::string& responsedData)>;
  using OnErrorDelegate = std::function<void(const std::string& errorMsg)>;

  static constexpr float TIMEOUT = 7.0f;
  static constexpr float PERIOD_CALL_INTERVAL = 0.1f;
  static constexpr bool DEBUG_LOG = false;
  static constexpr const char* TEMP_OBJECT_NAME = "Temp Object for Http Request";

  // No body (nullopt) makes a GET; any body, the empty one included, a POST.
  static void send(const std::string& aUrl, std::optional<std::string> aPostData,
                   OnResponseDelegate aCallback, OnErrorDelegate aErrorCB);
  static std::shared_ptr<MyHttpRequest> getInstance();

  void _send(const std::string& aUrl, std::optional<std::string> aPostData, OnResponseDelegate aCallback,
             OnErrorDelegate aErrorCB);
  void startPeriodCall();
  void stopPeriodCall();
  void handleRequestResult(const engine::HttpRequest& request);
  void reset();
  void Dispose();

  virtual ~MyHttpRequest();
  virtual engine::Routine processPeriodCallRoutine();
  virtual void periodCall();

  static void log(const std::string& str);
  static void logWarning(const std::string& str);
  static void logError(const std::string& str);

  OnResponseDelegate onResponseCB;
  OnErrorDelegate onErrorCB;
  std::string url;
  std::optional<std::string> postData;
  float elapsedTime = 0.0f;
  bool bConnecting = false;
  engine::Ref<engine::Component> _tempObj;
  engine::RoutineHandle currRoutine;
  engine::RoutineHandle periodCallRoutine;

 private:
  engine::Routine transferRoutine();
  engine::Http::Request transfer_;
  std::shared_ptr<MyHttpRequest> keepAlive_;
};
