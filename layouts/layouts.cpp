/*
 * Passes the start-up call on to five layout groups, from the masks to the village, each
 * registering its own templates.
 */
#include "layouts/layouts.h"

#include "layouts/base_scene_parts.h"
#include "layouts/common_dialogs.h"
#include "layouts/common_masks.h"
#include "layouts/common_widgets.h"
#include "layouts/village_layouts.h"

void Layouts::registerAll() {
  CommonMaskLayouts::registerAll();
  CommonDialogLayouts::registerAll();
  CommonWidgetLayouts::registerAll();
  BaseScenePartLayouts::registerAll();
  VillageLayouts::registerAll();
}
