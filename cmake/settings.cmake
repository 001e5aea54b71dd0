# Secrets and shared values are build settings with fixed defaults, never literals in code.
# Save-file cipher. The defaults are the shipped values: changing any of them makes older save files
# unreadable. An empty value means the shipped default.
set(WM_SAVE_PASSPHRASE_DEFAULT "TAMrek+WuSOLiv@19970411")
set(WM_SAVE_SALT_DEFAULT "kWp19760412mq")
set(WM_SAVE_IV_DEFAULT "+TAMrek@19880617")
set(WM_SAVE_PASSPHRASE "${WM_SAVE_PASSPHRASE_DEFAULT}" CACHE STRING "Save-file cipher pass phrase (empty: the shipped default)")
set(WM_SAVE_SALT "${WM_SAVE_SALT_DEFAULT}" CACHE STRING "Save-file cipher salt, at least 8 bytes (empty: the shipped default)")
set(WM_SAVE_IV "${WM_SAVE_IV_DEFAULT}" CACHE STRING "Save-file cipher initialisation vector, 16 bytes (empty: the shipped default)")
# Empty means the shipped default; the plain variables shadow the cache for build_settings.h.
foreach(setting WM_SAVE_PASSPHRASE WM_SAVE_SALT WM_SAVE_IV)
  if("${${setting}}" STREQUAL "")
    set(${setting} "${${setting}_DEFAULT}")
  endif()
endforeach()
string(LENGTH "${WM_SAVE_SALT}" wm_salt_length)
string(LENGTH "${WM_SAVE_IV}" wm_iv_length)
if(wm_salt_length LESS 8)
  message(FATAL_ERROR "WM_SAVE_SALT must be at least 8 bytes")
endif()
if(NOT wm_iv_length EQUAL 16)
  message(FATAL_ERROR "WM_SAVE_IV must be exactly 16 bytes")
endif()
set(WM_SERVER_URL "http://127.0.0.1:8787" CACHE STRING "Base URL of the game server")

# Shared with the game server: both sides must build with the same values.
set(WM_PLAYER_TOKEN_SALT "Wm7kQ2vX9pLr4tHc8nZs3bYd" CACHE STRING "Player-token salt (24 characters)")
set(WM_TEST_UID_1 "wmtest01" CACHE STRING "First test account id")
set(WM_TEST_UID_2 "wmtest02" CACHE STRING "Second test account id")
set(WM_TEST_UID_3 "wmtest03" CACHE STRING "Third test account id")
set(WM_REVIEW_UID "wmreview" CACHE STRING "App-review account id")
string(LENGTH "${WM_PLAYER_TOKEN_SALT}" WM_PLAYER_TOKEN_SALT_LENGTH)
if(NOT WM_PLAYER_TOKEN_SALT_LENGTH EQUAL 24)
  message(FATAL_ERROR "WM_PLAYER_TOKEN_SALT must be 24 characters")
endif()

set(WM_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${WM_GENERATED_DIR})
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.h.in ${WM_GENERATED_DIR}/build_settings.h @ONLY)
