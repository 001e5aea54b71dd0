#pragma once
// MyUtils: the game's static helpers below the presentation (those that build and change scene
// objects are the framework's MyUtilsSprite, MyUtilsLayout, MyUtilsEffects, MyUtilsCreate and
// MyUtilsDelay, called by those names), gathered from one header per group so that each group can
// grow on its own. Call them as MyUtils::foo().
#include "core/codec.h"
#include "core/localization_utils.h"
#include "core/utils_collections.h"
#include "core/utils_device.h"
#include "core/utils_files.h"
#include "core/utils_format.h"
#include "core/utils_geometry.h"
#include "core/utils_json.h"
#include "core/utils_log.h"
#include "core/utils_math.h"
#include "core/utils_resources.h"
#include "core/utils_time.h"

struct MyUtils : MyUtilsLog,
                 MyUtilsJson,
                 MyUtilsMath,
                 MyUtilsCollections,
                 MyUtilsCodec,
                 MyUtilsFormat,
                 MyUtilsTime,
                 MyUtilsLocalization,
                 MyUtilsDevice,
                 MyUtilsFiles,
                 MyUtilsGeometry,
                 MyUtilsResources {};
