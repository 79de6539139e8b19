# Menus, status line, static and parameter texts, labels, buttons, message boxes.
add_library(tv_menus STATIC
  ${CMAKE_CURRENT_LIST_DIR}/button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_loop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/msgbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paramtext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/statictext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/statusline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_layout.cpp
)
target_link_libraries(tv_menus PUBLIC tv_core)
