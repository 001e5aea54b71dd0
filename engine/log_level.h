#pragma once
// Whether a log line of a level goes anywhere, so a costly line can be skipped before it is built.
#include "engine/log.h"

namespace engine {
bool logEnabled(LogLevel level);
}  // namespace engine
