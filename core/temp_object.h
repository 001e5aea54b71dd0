#pragma once
// An empty behaviour that hosts timed routines on a throw-away scene object; whoever made the
// object destroys it when the routine ends.
#include "core/my_behaviour.h"

class TempObject : public MyBehaviour {};
