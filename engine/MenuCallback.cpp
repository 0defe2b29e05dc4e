/*
 * Lets a binding be destroyed properly through a base pointer.
 */
#include "engine/MenuCallback.h"

MenuCallback::~MenuCallback() = default;
