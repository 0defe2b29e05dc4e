/*
 * Keeps a hotspot's name, turning null into an empty string.
 */
#include "engine/HotSpot.h"

HotSpot::HotSpot(const char* name) : visible(true), name(name ? name : "") {}

HotSpot::~HotSpot() = default;
