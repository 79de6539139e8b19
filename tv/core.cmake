# Framework core: geometry, keys, events, text, drawing, views, groups,
# windows, dialogs, desktop, the program and the in-memory terminal.
add_library(tv_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/event.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawbuf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_write.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/group.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_palettes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory_terminal.cpp
)
target_include_directories(tv_core PUBLIC ${PROJECT_SOURCE_DIR})
