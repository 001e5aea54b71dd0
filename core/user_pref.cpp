#include "core/user_pref.h"

#include "core/localization_manager.h"
#include "core/numeric.h"
#include "engine/credentials.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace {

engine::Preferences& store() {
  return engine::Preferences::shared();
}

bool readFlag(std::string_view key, int defaultValue) {
  return store().getInt(key, defaultValue) == 1;
}
void writeFlag(std::string_view key, bool b) {
  store().setInt(key, b ? 1 : 0);
}

int truncateToInt(float v) {
  return numeric::toInt(v);
}

DateTime readDate(std::string_view key) {
  const std::string text = store().getString(key);
  if (text.empty()) return MyUtilsTime::getYesterdayDate();
  return MyUtilsTime::parseTimestamp(text, MyUtilsTime::TIMESTAMP_FORMAT, false);
}

}  // namespace

bool UserPref::isDeveloperMode() {
  return readFlag(PREF_DEVELOPER_MODE, 0);
}
void UserPref::setDeveloperMode(bool b) {
  writeFlag(PREF_DEVELOPER_MODE, b);
}
std::string UserPref::getDeviceId() {
  return store().getString(PREF_DEVICE_ID);
}
void UserPref::setDeviceId(std::string_view id) {
  store().setString(PREF_DEVICE_ID, id);
}
std::string UserPref::getLanguageCode() {
  return store().getString(PREF_LANGUAGE_CODE);
}

void UserPref::setLanguageCode(std::string_view langCode, bool bForce) {
  if (!bForce && langCode == getLanguageCode()) {
    engine::Log::info("same language, no need to change...");
    return;
  }
  store().setString(PREF_LANGUAGE_CODE, langCode);
  store().save();
  if (LocalizationManager* manager = LocalizationManager::Instance()) manager->init();
}

float UserPref::getBGMVolume() {
  return store().getFloat(PREF_BGM_VOLUME, 0.8f);
}
void UserPref::setBGMVolume(float v) {
  store().setFloat(PREF_BGM_VOLUME, v);
}
float UserPref::getSFXVolume() {
  return store().getFloat(PREF_SFX_VOLUME, 0.8f);
}
void UserPref::setSFXVolume(float v) {
  store().setFloat(PREF_SFX_VOLUME, v);
}
bool UserPref::isTipOn() {
  return readFlag(PREF_SHOW_TIP, 1);
}
void UserPref::setTipOn(bool b) {
  writeFlag(PREF_SHOW_TIP, b);
}

std::string UserPref::getUserId() {
  return store().getString(PREF_UID);
}
void UserPref::setUserId(std::string_view uid) {
  store().setString(PREF_UID, uid);
}

// The token signs every account request: it goes to the credential file, not the preferences.
std::string UserPref::getToken() {
  return engine::Credentials::shared().get(PREF_TOKEN).value_or("");
}
void UserPref::setToken(std::string_view token) {
  auto& credentials = engine::Credentials::shared();
  const bool ok = token.empty() ? credentials.erase(PREF_TOKEN) || !credentials.get(PREF_TOKEN)
                                : credentials.set(PREF_TOKEN, token);
  if (!ok) engine::Log::warning("cannot store the account credential");
}

std::string UserPref::getNickname() {
  return store().getString(PREF_NICKNAME);
}
void UserPref::setNickname(std::string_view nickname) {
  store().setString(PREF_NICKNAME, nickname);
}
bool UserPref::isVerifiedAccount() {
  return readFlag(PREF_VERIFIED, 0);
}
void UserPref::setVerifiedAccount(bool b) {
  writeFlag(PREF_VERIFIED, b);
}
bool UserPref::isRegisteredAccount() {
  return readFlag(PREF_REGISTERED, 0);
}
void UserPref::setRegisteredAccount(bool b) {
  writeFlag(PREF_REGISTERED, b);
}

DateTime UserPref::getLastSaveDataTime() {
  return readDate(PREF_LAST_SAVE_DATA_TIME);
}
void UserPref::updateLastSaveDataTime() {
  store().setString(PREF_LAST_SAVE_DATA_TIME, MyUtilsTime::getNow());
}
void UserPref::resetLastSaveDataTime() {
  store().setString(PREF_LAST_SAVE_DATA_TIME, MyUtilsTime::getTimestamp(MyUtilsTime::getYesterdayDate()));
}
DateTime UserPref::getLastLoadDataTime() {
  return readDate(PREF_LAST_LOAD_DATA_TIME);
}
void UserPref::updateLastLoadDataTime() {
  store().setString(PREF_LAST_LOAD_DATA_TIME, MyUtilsTime::getNow());
}
void UserPref::resetLastLoadDataTime() {
  store().setString(PREF_LAST_LOAD_DATA_TIME, MyUtilsTime::getTimestamp(MyUtilsTime::getYesterdayDate()));
}

bool UserPref::isDidViewCredit() {
  return readFlag(PREF_DID_VIEW_CREDIT, 0);
}
void UserPref::setDidViewCredit(bool b) {
  writeFlag(PREF_DID_VIEW_CREDIT, b);
}
bool UserPref::isDidViewStory() {
  return readFlag(PREF_DID_VIEW_STORY, 0);
}
void UserPref::setDidViewStory(bool b) {
  writeFlag(PREF_DID_VIEW_STORY, b);
}
bool UserPref::isUIDisplayModeNotched() {
  return readFlag(PREF_UI_DIPLSAY_MODE_NOTCHED, 0);
}
void UserPref::setUIDisplayModeAsNotched(bool b) {
  writeFlag(PREF_UI_DIPLSAY_MODE_NOTCHED, b);
}
int UserPref::getStatusBarShiftDistance() {
  return store().getInt(PREF_STATUS_BAR_SHIFT_DISTANCE, 0);
}
void UserPref::setStatusBarShiftDistance(int distance) {
  store().setInt(PREF_STATUS_BAR_SHIFT_DISTANCE, distance);
}
bool UserPref::isEnableNotifications() {
  return readFlag(PREF_ENABLE_NOTIFICATIONS, 1);
}
void UserPref::setEnableNotifications(bool b) {
  writeFlag(PREF_ENABLE_NOTIFICATIONS, b);
}
bool UserPref::isAskedRegister() {
  return readFlag(PREF_ASK_REGISTER, 0);
}
void UserPref::setAskedRegister(bool b) {
  writeFlag(PREF_ASK_REGISTER, b);
}
int UserPref::getRemainChangeNickname() {
  return store().getInt(PREF_REMAIN_CHANGE_NICKNAME, 3);
}
void UserPref::setRemainChangeNickname(int n) {
  store().setInt(PREF_REMAIN_CHANGE_NICKNAME, n);
}

int UserPref::getCarriagePanelWidth() {
  return store().getInt(PREF_CARRIAGE_PANEL_WIDTH, 0);
}
void UserPref::setCarriagePanelWidth(float w) {
  store().setInt(PREF_CARRIAGE_PANEL_WIDTH, truncateToInt(w));
}
int UserPref::getCarriagePanelHeight() {
  return store().getInt(PREF_CARRIAGE_PANEL_HEIGHT, 0);
}
void UserPref::setCarriagePanelHeight(float h) {
  store().setInt(PREF_CARRIAGE_PANEL_HEIGHT, truncateToInt(h));
}
int UserPref::getVillagePanelWidth() {
  return store().getInt(PREF_VILLAGE_PANEL_WIDTH, 0);
}
void UserPref::setVillagePanelWidth(float w) {
  store().setInt(PREF_VILLAGE_PANEL_WIDTH, truncateToInt(w));
}
int UserPref::getVillagePanelHeight() {
  return store().getInt(PREF_VILLAGE_PANEL_HEIGHT, 0);
}
void UserPref::setVillagePanelHeight(float h) {
  store().setInt(PREF_VILLAGE_PANEL_HEIGHT, truncateToInt(h));
}
int UserPref::getCarriageListSortingMode() {
  return store().getInt(PREF_CARRIAGE_LIST_SORTING_MODE, 0);
}
void UserPref::setCarriageListSortingMode(float mode) {
  store().setInt(PREF_CARRIAGE_LIST_SORTING_MODE, truncateToInt(mode));
}
bool UserPref::getCarriageListSortingDir() {
  return store().has(PREF_CARRIAGE_LIST_SORTING_DIR) && store().getInt(PREF_CARRIAGE_LIST_SORTING_DIR) == 1;
}
void UserPref::setCarriageListSortingDir(bool b) {
  writeFlag(PREF_CARRIAGE_LIST_SORTING_DIR, b);
}
int UserPref::getVillageListSortingMode() {
  return store().getInt(PREF_VILLAGE_LIST_SORTING_MODE, 0);
}
void UserPref::setVillageListSortingMode(float mode) {
  store().setInt(PREF_VILLAGE_LIST_SORTING_MODE, truncateToInt(mode));
}
bool UserPref::getVillageListSortingDir() {
  return store().has(PREF_VILLAGE_LIST_SORTING_DIR) && store().getInt(PREF_VILLAGE_LIST_SORTING_DIR) == 1;
}
void UserPref::setVillageListSortingDir(bool b) {
  writeFlag(PREF_VILLAGE_LIST_SORTING_DIR, b);
}

engine::Vec2 UserPref::getMapCameraPos() {
  return {store().getFloat("MAP_CAMERA_X", -9999.0f), store().getFloat("MAP_CAMERA_Y", -9999.0f)};
}
void UserPref::setMapCameraPos(engine::Vec2 pos) {
  store().setFloat("MAP_CAMERA_X", pos.x);
  store().setFloat("MAP_CAMERA_Y", pos.y);
}

float UserPref::getDialogPosX(std::string_view dlgName) {
  return store().getFloat(std::string(dlgName) + "_pos_x", -9999.0f);
}
float UserPref::getDialogPosY(std::string_view dlgName) {
  return store().getFloat(std::string(dlgName) + "_pos_y", -9999.0f);
}
void UserPref::setDialogPosX(std::string_view dlgName, float x) {
  store().setFloat(std::string(dlgName) + "_pos_x", x);
}
void UserPref::setDialogPosY(std::string_view dlgName, float y) {
  store().setFloat(std::string(dlgName) + "_pos_y", y);
}

int UserPref::get(std::string_view key, int defaultValue) {
  return store().getInt(key, defaultValue);
}
void UserPref::set(std::string_view key, int val) {
  store().setInt(key, val);
}
bool UserPref::getBool(std::string_view key, bool defaultValue) {
  return store().has(key) ? store().getInt(key) == 1 : defaultValue;
}
void UserPref::setBool(std::string_view key, bool flag) {
  writeFlag(key, flag);
}

void UserPref::savePeference() {
  store().save();
}

void UserPref::reset() {
  engine::Log::info("clear all preferneces!");
  store().deleteAll();
  engine::Credentials::shared().eraseAll();
}
