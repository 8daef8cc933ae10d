#pragma once

#include "Environment.h"

// The largest scale that the Wayland compositor WAYLAND_DISPLAY names gives any of its outputs
// (each output's wl_output.scale: 2 on a screen scaled to 200 %, and to 150 % too, which
// compositors round up), or 1 where it reports none, cannot be reached or has not answered within
// half a second: connecting never waits (a compositor whose queue of connections is full counts
// as unreachable), and sending and reading wait no longer than that. Asked before Qt connects,
// over a connection of its own that it closes again.
int largestWaylandScale(const Environment &environment);
