# Secrets and shared values are build settings with fixed defaults, never literals in code.
set(WM_SAVE_PASSPHRASE "" CACHE STRING "Save-file cipher pass phrase (empty: the shipped default)")
set(WM_SAVE_SALT "" CACHE STRING "Save-file cipher salt (empty: the shipped default)")
set(WM_SAVE_IV "" CACHE STRING "Save-file cipher initialisation vector (empty: the shipped default)")
set(WM_SERVER_URL "http://127.0.0.1:8787" CACHE STRING "Base URL of the game server")

set(WM_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${WM_GENERATED_DIR})
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.h.in ${WM_GENERATED_DIR}/build_settings.h @ONLY)
