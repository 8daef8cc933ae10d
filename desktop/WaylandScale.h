#pragma once

#include "Environment.h"

// The largest scale that the Wayland compositor WAYLAND_DISPLAY names gives any of its outputs
// (each output's wl_output.scale: 2 on a screen scaled to 200 %, and to 150 % too, which
// compositors round up), or 1 where it reports none or cannot be reached within half a second.
// Asked before Qt connects, over a connection of its own that it closes again.
int largestWaylandScale(const Environment &environment);
