# Zw::xcb, the X protocol's client library (libxcb1-dev), for what asks the X server itself: the
# frame estimate and the selection guard. Only on X11 systems.
if(UNIX AND NOT APPLE)
  find_path(ZW_XCB_INCLUDE_DIR xcb/xcb.h REQUIRED)
  find_library(ZW_XCB_LIBRARY xcb REQUIRED)
  add_library(Zw::xcb UNKNOWN IMPORTED)
  set_target_properties(Zw::xcb PROPERTIES
    IMPORTED_LOCATION ${ZW_XCB_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${ZW_XCB_INCLUDE_DIR})
endif()
