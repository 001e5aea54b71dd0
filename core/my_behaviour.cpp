/*
 * Destroys the owning scene object, if any, and logs debug messages.
 */
#include "core/my_behaviour.h"

#include "engine/object.h"

void MyBehaviour::removeSelf() {
  if (owner()) engine::destroy(gameObject());
}

void MyBehaviour::didReceiveDebugMsg(const std::string& msg) {
  log(msg);
}
