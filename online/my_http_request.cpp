#include "online/my_http_request.h"

#include <exception>

#include "core/temp_object.h"
#include "core/utils_log.h"
#include "engine/object.h"

void MyHttpRequest::send(const std::string& aUrl, std::optional<std::string> aPostData,
                         OnResponseDelegate aCallback, OnErrorDelegate aErrorCB) {
  getInstance()->_send(aUrl, std::move(aPostData), std::move(aCallback), std::move(aErrorCB));
}

std::shared_ptr<MyHttpRequest> MyHttpRequest::getInstance() {
  return std::make_shared<MyHttpRequest>();
}

MyHttpRequest::~MyHttpRequest() {
  Dispose();
}

void MyHttpRequest::_send(const std::string& aUrl, std::optional<std::string> aPostData,
                          OnResponseDelegate aCallback, OnErrorDelegate aErrorCB) {
  url = aUrl;
  postData = std::move(aPostData);
  onResponseCB = std::move(aCallback);
  onErrorCB = std::move(aErrorCB);
  elapsedTime = 0.0f;
  keepAlive_ = shared_from_this();
  engine::GameObject& obj = engine::GameObject::create(TEMP_OBJECT_NAME);
  // A request answers even when the scene that sent it has gone.
  obj.setSurvivesSceneChange(true);
  _tempObj = &obj.addComponent<TempObject>();
  currRoutine = engine::startRoutine(*_tempObj, transferRoutine());
  startPeriodCall();
}

engine::Routine MyHttpRequest::transferRoutine() {
  auto self = shared_from_this();
  bConnecting = true;
  auto request = std::make_shared<engine::HttpRequest>();
  request->url = url;
  if (postData) {
    request->method = engine::HttpRequest::Method::Post;
    request->body = *postData;
    request->headers.emplace_back("Content-Type", "text/json");
  }
  transfer_ = engine::Http::send(request);
  // The engine polls its transfers every frame; the first look is a frame later, so nothing
  // answers before send() returns.
  do {
    co_await engine::nextFrame();
  } while (!request->isDone());
  transfer_.reset();
  handleRequestResult(*request);
}

void MyHttpRequest::handleRequestResult(const engine::HttpRequest& request) {
  if (request.succeeded()) {
    OnResponseDelegate cb = onResponseCB;
    try {
      if (cb) cb(request.responseBody());
    } catch (const std::exception& e) {
      // Unreadable reply: the time-out will report it.
      logError(std::string("error while handling the reply: ") + e.what());
      return;
    } catch (...) {
      logError("error while handling the reply");
      return;
    }
  } else {
    const std::string error = request.error().empty() ? std::string("transfer failed") : request.error();
    logWarning("there is an error: " + error);
    OnErrorDelegate cb = onErrorCB;
    try {
      if (cb) cb(error);
    } catch (...) {
      logError("error while handling a failed request");
    }
  }
  reset();
}

void MyHttpRequest::startPeriodCall() {
  if (_tempObj) periodCallRoutine = engine::startRoutine(*_tempObj, processPeriodCallRoutine());
}

void MyHttpRequest::stopPeriodCall() {
  if (_tempObj && periodCallRoutine) {
    periodCallRoutine.stop();
    periodCallRoutine = {};
  }
}

engine::Routine MyHttpRequest::processPeriodCallRoutine() {
  auto self = shared_from_this();
  for (;;) {
    // Real time: a paused scene must not hold a request open.
    co_await engine::waitRealtime(PERIOD_CALL_INTERVAL);
    periodCall();
    if (!bConnecting) co_return;
  }
}

void MyHttpRequest::periodCall() {
  elapsedTime += PERIOD_CALL_INTERVAL;
  if (elapsedTime > TIMEOUT && bConnecting) {
    logWarning("connection timeout! url: " + url);
    OnErrorDelegate cb = onErrorCB;
    // The abandoned transfer delivers nothing.
    if (transfer_) transfer_->cancel();
    transfer_.reset();
    try {
      if (cb) cb("timeout!");
    } catch (...) {
      logError("error while handling a time-out");
    }
    reset();
  }
}

void MyHttpRequest::reset() {
  if (_tempObj && currRoutine) {
    currRoutine.stop();
    currRoutine = {};
    stopPeriodCall();
  }
  if (engine::Component* host = _tempObj.get()) engine::destroy(host->gameObject());
  if (transfer_) transfer_->cancel();
  transfer_.reset();
  onResponseCB = nullptr;
  onErrorCB = nullptr;
  elapsedTime = 0.0f;
  bConnecting = false;
  Dispose();
  keepAlive_.reset();
}

void MyHttpRequest::Dispose() {
  url.clear();
  postData.reset();
  _tempObj = nullptr;
}

void MyHttpRequest::log(const std::string& str) {
  MyUtilsLog::log(str);
}
void MyHttpRequest::logWarning(const std::string& str) {
  MyUtilsLog::logWarning(str);
}
void MyHttpRequest::logError(const std::string& str) {
  MyUtilsLog::logError(str);
}
