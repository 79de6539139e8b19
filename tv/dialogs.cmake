# Dialogs: file, change-directory and colour dialogs, with their parts.
add_library(tv_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/wildcard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dir_listing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_info_pane.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filedialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dir_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chdirdialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/color_items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/color_lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/color_selector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colordialog.cpp
)
target_link_libraries(tv_dialogs PUBLIC tv_controls tv_menus)
