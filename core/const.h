/*
 * Holds the game's tuning numbers, keys, addresses, switches and enums as static members of one
 * struct. The numbers are constexpr and fixed when the program is built, while the strings are
 * inline objects constructed at start-up. The server address and the save pass phrase come from
 * the build settings; the other values are written here. Several numbers depend on each other
 * without the compiler checking it, such as the intervals against the longest catch-up, or a TOTAL
 * member against the members before it.
 */
#pragma once
// The game's limits, starting values, intervals, factors, keys, addresses and shared enums.
#include <array>
#include <string>

#include "build_settings.h"
#include "core/enum.h"

struct Const {
  // Starting values and currencies.
  static constexpr int INIT_MONEY = 100000;
  static constexpr int INIT_CRYSTAL = 30;
  static constexpr int INIT_INGREDIENTS = 100;
  static constexpr int INIT_VILLAGE_IDX = 30;
  // Equal to CRYSTAL_WORTH, so changing one of them alone also changes the rate between the two.
  static constexpr int GOLD_WORTH = 10000;
  static constexpr int CRYSTAL_WORTH = 10000;
  // Fits a 32-bit int with room for one addition: two such values sum to 1999999998, below the
  // limit of 2147483647. A sum of three does not fit and needs a wider type.
  static constexpr int MAX_VALUE = 999999999;
  static constexpr int MAP_DIMENSION = 100;

  // Limits.
  static constexpr int MIN_NICKNAME_LENGTH = 4;
  static constexpr int MAX_NICKNAME_LENGTH = 20;
  static constexpr int MIN_PWD_LENGTH = 4;
  static constexpr int MAX_PWD_LENGTH = 20;
  static constexpr int MAX_DAILY_REWARDS = 7;
  // The world clock benchmarks run with fifty carriages, so raising this limit takes the game
  // beyond the load they measure.
  static constexpr int MAX_CARRIAGES = 50;
  static constexpr int MAX_IDLE_TIME = 28800;
  static constexpr int MAX_NOTES = 30;
  // One day. The full-day benchmarks move the clock by, or feed, exactly this many seconds, so
  // they cover the longest catch-up and should change along with it.
  static constexpr int MAX_CHECK_PROGRESS_SECONDS = 86400;
  static constexpr int MAX_ITEM_PRICE_CHANGE = 30;
  static constexpr int MAX_ENEMIES = 40;
  static constexpr int MAX_MAP_EVENTS = 6;
  static constexpr int MAX_QUESTS = 10;
  static constexpr int MAX_LOOT_SPOTS = 20;
  static constexpr int MAX_HUMAN_ARMIES = 3;
  static constexpr int MAX_STAMINA = 100;

  // Durations in seconds.
  static constexpr float TINY_DURATION = 0.03f;
  // CommonConst repeats this value and three others of this group: TINY_DURATION,
  // TUTORIAL_DEFAULT_DURATION and AUTO_HIDE_INFO_DURATION. Change both copies together.
  static constexpr float PERIOD_CALL_INTERVAL = 0.1f;
  static constexpr float TUTORIAL_DEFAULT_DURATION = 2.0f;
  static constexpr float DEFAULT_POPUP_REMAIN_TIME = 3.0f;
  static constexpr float AUTO_HIDE_INFO_DURATION = 3.0f;
  static constexpr float DEFAULT_PROGRESS_DURATION = 3.0f;
  static constexpr float NEWS_DISPLAY_DURATION = 2.0f;

  // Intervals in whole seconds.
  static constexpr int CHECK_PROGRESS_INTERVAL = 1;
  // Three minutes, the same as CommonConst::AUTO_SAVE_INTERVAL; the two are separate constants.
  static constexpr int AUTO_SAVE_DATA_INTERVAL = 180;
  // Fifteen minutes, five times AUTO_SAVE_DATA_INTERVAL.
  static constexpr int SAVE_DATA_INTERVAL = 900;
  static constexpr int LOAD_DATA_INTERVAL = 900;
  // Ten minutes.
  static constexpr int SYSTEM_TIME_ERROR_BUFFER = 600;
  static constexpr int GENERATE_REWARD_VIDEO_INTERVAL = 3600;
  static constexpr int PLAY_AD_INTERVAL = 300;
  // Five days: 5 * 86400.
  static constexpr int ASK_FOR_REVIEW_APP_TIME = 432000;
  static constexpr int CREATE_NOTIFICATION_MIN_TIME = 600;
  static constexpr int LOGIN_SERIAL_DURATION = 180;
  // Four hours.
  static constexpr int INVESTMENT_DEFAULT_DURATION = 14400;
  // Three minutes. A full catch-up of 86400 seconds spans 480 of these intervals, so shortening it
  // adds to the work of that catch-up.
  static constexpr int VILLAGE_GEN_ITEMS_INTERVAL = 180;
  // Three hours, so at most eight of these intervals fit into one full catch-up.
  static constexpr int VILLAGE_DEVELOP_INTERVAL = 10800;
  static constexpr int GENERATE_MAP_EVENT_INTERVAL = 10800;
  static constexpr int CARRIAGE_TRIGGER_FIGHT_INTERVAL = 180;
  // As long as MAX_CHECK_PROGRESS_SECONDS, so one full catch-up can span a whole attack. The
  // interval below it is half a day.
  static constexpr int ARMY_ATTACK_VILLAGE_DURATION = 86400;
  static constexpr int ARMY_ATTACK_VILLAGE_INTERAVAL = 43200;

  // Chances, costs and rewards.
  static constexpr int WATCH_AD_RESTORE_STAMINA_PTS = 50;
  static constexpr int MONSTER_DIE_FOREVER_CHANCE = 3;
  static constexpr int TRIGGER_HUMAN_ARMY_CHANCE = 50;
  static constexpr int REFRESH_VILLAGE_MONSTERS_COST = 8;
  static constexpr int SHARE_REWARD = 30;
  static constexpr int BATTLE_WIN_CRYSTAL_REWARD = 5;
  static constexpr int BATTLE_WIN_HAPPINESS = 30;

  // Factors and units.
  static constexpr float RATE_BASE_VALUE = 1000.0f;
  static constexpr float WEIGHT_FACTOR = 0.1f;
  static constexpr float SIZE_FACTOR = 0.01f;
  inline static const std::string WEIGHT_UNIT = "kg";
  inline static const std::string SIZE_UNIT = "m3";
  // The range from 0.7 to 1.3 is centred on 1, so an even draw keeps the average at the base
  // value: 100 varies from 70 to 130. Moving one bound alone would shift that average.
  static constexpr float RANDOM_MIN_FACTOR = 0.7f;
  static constexpr float RANDOM_MAX_FACTOR = 1.3f;
  static constexpr float DEFAULT_BGM_VOLUME = 0.8f;
  static constexpr float TUTORIAL_GROWL_WIDTH = 300.0f;
  static constexpr float WATCH_AD_INCOME_FACTOR = 1.0f;
  static constexpr int ITEM_PRICE_CHANGE_VAL_BASE = 1000000;
  // A thousand times the remote factor below it; changing one without the other alters the balance
  // between them.
  static constexpr int SOLD_ITEM_PRICE_AFFECT_FACTOR_LOCAL = 1000;
  static constexpr int SOLD_ITEM_PRICE_AFFECT_FACTOR_REMOTE = 1;
  static constexpr int SOLD_ITEM_PRICE_MAX_OFFSET_FACTOR = 70000;
  static constexpr int HUMAN_GUID_OFFSET = 1000;
  static constexpr float LOADING_CAPACITY_RATIO = 2.0f;

  // Keys and resource names. The result keys lie above every item key.
  static constexpr int RESULT_EXP_BLOCK_KEY = 4000001;
  // The three result keys are consecutive numbers. A new item key must stay below
  // RESULT_EXP_BLOCK_KEY, or it could no longer be told from a result entry by its number.
  static constexpr int GOLD_KEY = 4000002;
  static constexpr int CRYSTAL_KEY = 4000003;
  inline static const std::string STATIC_DATA_DIRECTOR = "Data";
  inline static const std::string DEFAULT_FONT_NAME = "PixelFont_Cubic";
  // Names the same font as DEFAULT_FONT_NAME but is a separate string, so replacing the font
  // everywhere means editing both.
  inline static const std::string DEFAULT_ASIA_FONT_NAME = "PixelFont_Cubic";
  static constexpr int FLYING_TEXT_FONT_SIZE = 100;
  inline static const std::string SPRITE_SHEET_VILLAGE = "village_atlas";
  inline static const std::string SPRITE_SHEET_ITEM = "item_atlas";
  inline static const std::string SPRITE_SHEET_CREATURE = "creature_atlas";
  inline static const std::string NOTIFICATION_CHANNEL_DEFAULT = "game_channel0";

  // Addresses. The game server's paths are appended to SERVER_SITE_URL.
  inline static const std::string SERVER_SITE_URL = std::string(wm::build::kServerUrl) + "/game";
  // The loopback address, which reaches a server on the same machine. It ends in /game like
  // SERVER_SITE_URL, so the same paths can be appended to either.
  inline static const std::string SERVER_SITE_URL_TESTING = "http://127.0.0.1:8787/game";
  // Built from SERVER_SITE_URL, so it must stay below it: these strings are constructed in the
  // order they are declared, and an earlier one would read a string that does not exist yet.
  inline static const std::string LOGO_IMG_URL = SERVER_SITE_URL + "/static/logo.png";
  // Store and social pages: placeholders until the pages exist.
  inline static const std::string IOS_APP_URL = "https://waymarket.example/store/ios";
  inline static const std::string ANDROID_APP_URL = "https://waymarket.example/store/android";
  inline static const std::string STEAM_APP_URL = "https://waymarket.example/store/pc";
  inline static const std::string EULA_URL_IOS = "https://waymarket.example/legal/eula";
  // No social pages exist: an empty address hides its link.
  inline static const std::string FB_PAGE_URL = "";
  inline static const std::string TWITTER_PAGE_URL = "";
  inline static const std::string DISCORD_URL = "";

  // The pass phrase of every save file (a build setting; never log it).
  inline static const std::string PRIVATE_KEY = wm::build::kSavePassphrase;

  // Mail domains refused for new accounts (throw-away mail services), lower case.
  inline static const std::array<std::string, 3> INVALID_EMAIL_SUFFIX_LIST = {"mailinator.com", "yopmail.com",
                                                                              "guerrillamail.com"};

  // Build switches: the shipped configuration.
  static constexpr bool TESTING_ENABLE_LOG = true;
  // This switch and all those after it are off; TESTING_ENABLE_LOG is the one that is on. They are
  // constexpr, so changing one takes a rebuild.
  static constexpr bool TESTING_MODE = false;
  static constexpr bool TESTING_ENABLE_DEBUG_MSG = false;
  static constexpr bool TESTING_ENABLE_CONSOLE = false;
  static constexpr bool TESTING_CONNECT_API = false;
  static constexpr bool TESTING_FAKE_ITEM_DATA = false;
  // Some switches are spelled TESITNG and the others TESTING. The spelling is part of the name, so
  // a search for all switches has to cover both.
  static constexpr bool TESITNG_DISABLE_AD = false;
  static constexpr bool TESTING_DISABLE_LOGIN = false;
  static constexpr bool TESTING_DISABLE_REGISTER = false;
  static constexpr bool TESTING_SKIP_TUTORIAL = false;
  static constexpr bool TESITNG_SKIP_ENCRYPT_DATA = false;
  static constexpr bool TESTING_SKIP_COMPRESS_DATA = false;
  static constexpr bool TESTING_DISALBLE_CREATE_MONSTER = false;
  static constexpr bool TESITNG_FORCE_TRIGGER_APP_EVENT = false;
  static constexpr bool TESITNG_NOTIFICATIONS = false;
  static constexpr bool TESITNG_BETA = false;

  // Developer console words.
  inline static const std::string CONSOLE_CODE_DOWNGRADE = "downgrade";
  // None of these words is the beginning of another, so a partly typed word never equals a
  // different command.
  inline static const std::string CONSOLE_CODE_RESET_GAME = "resetgame";
  inline static const std::string CONSOLE_CODE_RESET_PREF = "resetpref";
  inline static const std::string CONSOLE_CODE_RESET_SAVE_LOAD = "resetsaveload";
  inline static const std::string CONSOLE_CODE_LOGOUT = "logout";
  inline static const std::string CONSOLE_CODE_FB_PROFILE = "fbprofile";
  inline static const std::string CONSOLE_CODE_FB_UID = "fbuid";
  inline static const std::string CONSOLE_CODE_ADVERTISING_ID = "adid";
  // The word is singular although the constant's name is plural, so "clearcrystals" does not match
  // it.
  inline static const std::string CONSOLE_CODE_CLEAR_CRYSTALS = "clearcrystal";

  // Numbered like CommonConst::Direction but a distinct type; the compiler does not convert
  // between them.
  enum class Direction { Unknown = 0, Left = 1, Right = 2, Down = 3, Up = 4 };
  WM_ENUM_NAMES(Direction, Unknown, Left, Right, Down, Up)

  enum class RedeemCodeType {
    // Zero is Unknown, so a value-initialised variable does not pass for a real code type.
    Unknown = 0,
    BattleSpeed3x = 1,
    GainCrystals = 2,
    GainMoney = 3,
    GainLuckyBless = 4
  };
  WM_ENUM_NAMES(RedeemCodeType, Unknown, BattleSpeed3x, GainCrystals, GainMoney, GainLuckyBless)

  enum class RedeemCodeStatus { Available = 0, Received = 1, Forever = 99 };
  // There is no Unknown here: a value-initialised status reads as Available. The jump from 1 to 99
  // also rules the number out as a compact array index.
  WM_ENUM_NAMES(RedeemCodeStatus, Available, Received, Forever)

  enum class StatisticsType { Unknown = 0, SELL_ITEM_COUNT = 1, WATCH_VIDEO_COUNT = 2, ENDING = 3 };
  WM_ENUM_NAMES(StatisticsType, Unknown, SELL_ITEM_COUNT, WATCH_VIDEO_COUNT, ENDING)

  enum class ItemSortingMode {
    // The real modes run from 0 without gaps, so they can serve as indices or be cycled: after
    // BY_PRICE, (5 + 1) % TOTAL gives 0, which is BY_TIME again.
    BY_TIME = 0,
    BY_TYPE = 1,
    BY_LEVEL = 2,
    BY_RARITY = 3,
    BY_QUALITY = 4,
    BY_PRICE = 5,
    // The number of modes, not a mode itself. A new mode takes the value 6 and this must then be
    // raised to 7 by hand.
    TOTAL = 6
  };
  WM_ENUM_NAMES(ItemSortingMode, BY_TIME, BY_TYPE, BY_LEVEL, BY_RARITY, BY_QUALITY, BY_PRICE, TOTAL)

  enum class TutorialCategory {
    // The numbers have wide gaps, so they cannot index an array. ALL_COMPLETED is the highest, and
    // a new category should stay below it to keep that order.
    Unknown = 0,
    TUT_WELCOME = 1,
    TUT_DEVELOP_VILLAGE = 101,
    TUT_TRAVEL_MAP = 201,
    ALL_COMPLETED = 9999
  };
  WM_ENUM_NAMES(TutorialCategory, Unknown, TUT_WELCOME, TUT_DEVELOP_VILLAGE, TUT_TRAVEL_MAP, ALL_COMPLETED)

  enum class RespNumber { Error = -1, Cancelled = 0, Success = 1 };
  // Error is -1 and so not zero: a cast to int tested for truth would count it as success. Compare
  // with the named members instead.
  WM_ENUM_NAMES(RespNumber, Error, Cancelled, Success)

  enum class Contest {
    Unknown = 0,
    Best_Item = 1,
    Worst_Item = 2,
    Highest_Quality = 3,
    Highest_DPS = 4,
    Highest_Element_Resist = 5
  };
  WM_ENUM_NAMES(Contest, Unknown, Best_Item, Worst_Item, Highest_Quality, Highest_DPS, Highest_Element_Resist)

  enum class AppEvent { Unknown = 0, Apple_20220603 = 1 };
  WM_ENUM_NAMES(AppEvent, Unknown, Apple_20220603)

  enum class Terrain {
    // Zero is a real terrain here, so a value-initialised Terrain means Water and not "none".
    Water = 0,
    Lava = 1,
    Plain = 2,
    Grass = 3,
    Forest = 4,
    Dry_Forest = 5,
    Wasteland = 6,
    Wetland = 7,
    Swamp = 8,
    Desert = 9,
    Hill = 10,
    Rocky = 11,
    Mountain = 12,
    // Counts the terrains numbered 0 to 12, so an array of TOTAL entries has one for each. Insert
    // a new terrain before it and raise it by one.
    TOTAL = 13
  };
  // TOTAL is in the list too, which makes 14 names for 13 terrains; code that goes through the
  // names must leave out the last.
  WM_ENUM_NAMES(Terrain, Water, Lava, Plain, Grass, Forest, Dry_Forest, Wasteland, Wetland, Swamp, Desert,
                Hill, Rocky, Mountain, TOTAL)
};
