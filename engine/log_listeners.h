#pragma once
// Listeners see every message the log sink gets, beside it (the in-game console). A message that a
// listener logs itself is not handed to the listeners again.
#include "engine/log.h"

namespace engine::log_listeners {
int add(Log::Sink listener);
void remove(int id);
}  // namespace engine::log_listeners
