# Shell completion for bash, zsh and fish. A program of the build writes the
# scripts from the option tables the command line is parsed with, so that
# they name exactly the options the program knows.
add_library(quillory_completion STATIC
  completion_words.cpp
  bash_completion.cpp
  fish_completion.cpp
  zsh_completion.cpp
)
target_link_libraries(quillory_completion PUBLIC quillory_cli)

add_executable(write_completions write_completions.cpp)
target_link_libraries(write_completions PRIVATE quillory_completion)

set(QUILLORY_COMPLETION_DIR ${CMAKE_BINARY_DIR}/completions CACHE INTERNAL "The generated completion scripts")
set(completion_scripts
  ${QUILLORY_COMPLETION_DIR}/quillory
  ${QUILLORY_COMPLETION_DIR}/_quillory
  ${QUILLORY_COMPLETION_DIR}/quillory.fish
)
add_custom_command(
  OUTPUT ${completion_scripts}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLORY_COMPLETION_DIR}
  COMMAND write_completions ${QUILLORY_COMPLETION_DIR}
  DEPENDS write_completions
  COMMENT "Writing the shell completion scripts"
  VERBATIM
)
add_custom_target(quillory_completions ALL DEPENDS ${completion_scripts})

include(GNUInstallDirs)
install(FILES ${QUILLORY_COMPLETION_DIR}/quillory
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${QUILLORY_COMPLETION_DIR}/_quillory
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${QUILLORY_COMPLETION_DIR}/quillory.fish
  DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
