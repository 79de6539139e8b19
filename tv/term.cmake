# The ncurses terminal: key and mouse decoding, colours, signals, resize.
add_library(tv_term STATIC
  ${CMAKE_CURRENT_LIST_DIR}/key_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminfo_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cell_style.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cell_glyph.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_diff.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_signals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ncurses_terminal.cpp
)
target_include_directories(tv_term PRIVATE ${CURSES_INCLUDE_DIRS})
# Wide-character curses, and no function-like macros (erase(), clear()) leaking into C++.
target_compile_definitions(tv_term PRIVATE NCURSES_WIDECHAR=1 NCURSES_NOMACROS _XOPEN_SOURCE_EXTENDED=1)
target_link_libraries(tv_term PUBLIC ${CURSES_LIBRARIES})
