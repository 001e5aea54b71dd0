#include "framework/effects_color.h"

#include "engine/object.h"
#include "engine/time.h"
#include "framework/effects_color_access.h"

void MyFlash::onFixedStep() {
  if (bStopped) return;
  elapsedTime += engine::Time::fixedDeltaTime();
  if (elapsedTime > delay + interval && (maxCount < 0 || (maxCount != 0 && count < maxCount))) {
    if (!FwColor::set(&gameObject(), bState ? color2 : color1)) logWarning("setColor: nothing to colour on " + gameObject().name());
    bState = !bState;
    elapsedTime = delay;
    ++count;
  }
}

void MyFlash::start() {
  gameObject().setActive(true);
  elapsedTime = 0;
  count = 0;
  bStopped = false;
}

void MyFlash::stop() {
  gameObject().setActive(false);
  bStopped = true;
}
