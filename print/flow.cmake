# The print flow: Print Options, the choice of a destination, the question
# before a file is replaced, and the reports' failures told to the user.
# The Print Options dialog is built here too, since only this flow runs it.
add_library(quillory_printflow STATIC
  ${CMAKE_SOURCE_DIR}/print/print_destination.cpp
  ${CMAKE_SOURCE_DIR}/views/print_options_dialog.cpp
  ${CMAKE_SOURCE_DIR}/views/dialog_style.cpp
)
target_link_libraries(quillory_printflow PUBLIC tv quillory_reports)
