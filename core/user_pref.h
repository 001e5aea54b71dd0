#pragma once
// Small values that belong to the device rather than to a saved game, over the engine's preference
// store. Nothing is cached: every getter reads the store again. The account's player token is a
// credential and lives in the engine's credential file (mode 0600), never in the preference file.
// Texts that read as "none" (a missing or empty value) come back as the empty text.
#include <string>
#include <string_view>

#include "core/utils_time.h"
#include "engine/object_math.h"

class UserPref {
 public:
  static constexpr const char* PREF_DEVELOPER_MODE = "DEVELOPER_MODE";
  static constexpr const char* PREF_DEVICE_ID = "DEVICE_ID";
  static constexpr const char* PREF_LANGUAGE_CODE = "LANGUAGE_CODE";
  static constexpr const char* PREF_BGM_VOLUME = "BGM_VOLUME";
  static constexpr const char* PREF_SFX_VOLUME = "SFX_VOLUME";
  static constexpr const char* PREF_SHOW_TIP = "SHOW_TIP";
  static constexpr const char* PREF_UID = "UID";
  static constexpr const char* PREF_TOKEN = "TOKEN";
  static constexpr const char* PREF_NICKNAME = "NICKNAME";
  static constexpr const char* PREF_VERIFIED = "VERIFIED";
  static constexpr const char* PREF_REGISTERED = "REGISTERED";
  static constexpr const char* PREF_LAST_SAVE_DATA_TIME = "LAST_SAVE_DATA_TIME";
  static constexpr const char* PREF_LAST_LOAD_DATA_TIME = "LAST_LOAD_DATA_TIME";
  static constexpr const char* PREF_DID_VIEW_CREDIT = "DID_VIEW_CREDIT";
  static constexpr const char* PREF_DID_VIEW_STORY = "DID_VIEW_STORY";
  static constexpr const char* PREF_UI_DIPLSAY_MODE_NOTCHED = "UI_DIPLSAY_MODE_NOTCHED";
  static constexpr const char* PREF_STATUS_BAR_SHIFT_DISTANCE = "STATUS_BAR_SHIFT_DISTANCE";
  static constexpr const char* PREF_ENABLE_NOTIFICATIONS = "ENABLE_NOTIFICATIONS";
  static constexpr const char* PREF_ASK_REGISTER = "PREF_ASK_REGISTER";
  static constexpr const char* PREF_REMAIN_CHANGE_NICKNAME = "PREF_REMAIN_CHANGE_NICKNAME";
  // The panel keys name the map, unlike their constants; stored values depend on these texts.
  static constexpr const char* PREF_CARRIAGE_PANEL_WIDTH = "PREF_MAP_CARRIAGE_PANEL_WIDTH";
  static constexpr const char* PREF_CARRIAGE_PANEL_HEIGHT = "PREF_MAP_CARRIAGE_PANEL_HEIGHT";
  static constexpr const char* PREF_VILLAGE_PANEL_WIDTH = "PREF_MAP_VILLAGE_PANEL_WIDTH";
  static constexpr const char* PREF_VILLAGE_PANEL_HEIGHT = "PREF_MAP_VILLAGE_PANEL_HEIGHT";
  static constexpr const char* PREF_CARRIAGE_LIST_SORTING_MODE = "PREF_CARRIAGE_LIST_SORTING_MODE";
  static constexpr const char* PREF_CARRIAGE_LIST_SORTING_DIR = "PREF_CARRIAGE_LIST_SORTING_DIR";
  static constexpr const char* PREF_VILLAGE_LIST_SORTING_MODE = "PREF_VILLAGE_LIST_SORTING_MODE";
  static constexpr const char* PREF_VILLAGE_LIST_SORTING_DIR = "PREF_VILLAGE_LIST_SORTING_DIR";

  static bool isDeveloperMode();
  static void setDeveloperMode(bool b);
  static std::string getDeviceId();
  static void setDeviceId(std::string_view id);
  static std::string getLanguageCode();
  // An unchanged code without bForce is only logged; otherwise stored, flushed, and the texts switch.
  static void setLanguageCode(std::string_view langCode, bool bForce = false);
  static float getBGMVolume();
  static void setBGMVolume(float v);
  static float getSFXVolume();
  static void setSFXVolume(float v);
  static bool isTipOn();
  static void setTipOn(bool b);

  static std::string getUserId();
  static void setUserId(std::string_view uid);
  static std::string getToken();
  static void setToken(std::string_view token);
  static std::string getNickname();
  static void setNickname(std::string_view nickname);
  static bool isVerifiedAccount();
  static void setVerifiedAccount(bool b);
  static bool isRegisteredAccount();
  static void setRegisteredAccount(bool b);

  static DateTime getLastSaveDataTime();
  static void updateLastSaveDataTime();
  static void resetLastSaveDataTime();
  static DateTime getLastLoadDataTime();
  static void updateLastLoadDataTime();
  static void resetLastLoadDataTime();

  static bool isDidViewCredit();
  static void setDidViewCredit(bool b);
  static bool isDidViewStory();
  static void setDidViewStory(bool b);
  static bool isUIDisplayModeNotched();
  static void setUIDisplayModeAsNotched(bool b);
  static int getStatusBarShiftDistance();
  static void setStatusBarShiftDistance(int distance);
  static bool isEnableNotifications();
  static void setEnableNotifications(bool b);
  static bool isAskedRegister();
  static void setAskedRegister(bool b);
  static int getRemainChangeNickname();
  static void setRemainChangeNickname(int n);

  // Float setters of int keys store the value truncated toward zero.
  static int getCarriagePanelWidth();
  static void setCarriagePanelWidth(float w);
  static int getCarriagePanelHeight();
  static void setCarriagePanelHeight(float h);
  static int getVillagePanelWidth();
  static void setVillagePanelWidth(float w);
  static int getVillagePanelHeight();
  static void setVillagePanelHeight(float h);
  static int getCarriageListSortingMode();
  static void setCarriageListSortingMode(float mode);
  static bool getCarriageListSortingDir();
  static void setCarriageListSortingDir(bool b);
  static int getVillageListSortingMode();
  static void setVillageListSortingMode(float mode);
  static bool getVillageListSortingDir();
  static void setVillageListSortingDir(bool b);

  // A dialog's dropped position under its object name; -9999 when none is stored.
  static float getDialogPosX(std::string_view dlgName);
  static float getDialogPosY(std::string_view dlgName);
  static void setDialogPosX(std::string_view dlgName, float x);
  static void setDialogPosY(std::string_view dlgName, float y);

  // Where the map's camera was when the map was last left; -9999 each when never.
  static engine::Vec2 getMapCameraPos();
  static void setMapCameraPos(engine::Vec2 pos);

  // One-shot flags and other ints under any key.
  static int get(std::string_view key, int defaultValue = 0);
  static void set(std::string_view key, int val);
  static bool getBool(std::string_view key, bool defaultValue = false);
  static void setBool(std::string_view key, bool flag);

  static void savePeference();
  // Deletes every preference and the stored token.
  static void reset();
};
