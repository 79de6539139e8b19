# Controls: clusters, input lines, validators, scroll bars, list viewers, history.
add_library(tv_controls STATIC
  ${CMAKE_CURRENT_LIST_DIR}/cluster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inputline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/validator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scrollbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listviewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/history.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_cells.cpp
)
# The validators' error boxes are message boxes.
target_link_libraries(tv_controls PUBLIC tv_core tv_menus)
