# Writes OUTPUT from TEMPLATE with the git description of SOURCE_DIR
# (QUILLORY_BUILD) and VERSION (QUILLORY_VERSION). Run on every build;
# OUTPUT is rewritten only when its text changes, so an unchanged build
# recompiles nothing.
#   cmake -DSOURCE_DIR=... -DVERSION=... -DTEMPLATE=... -DOUTPUT=... -P build_version.cmake
set(QUILLORY_VERSION ${VERSION})
set(QUILLORY_BUILD unknown)
find_program(git_program git)
if(git_program)
  # Only the source tree's own checkout counts, not one it happens to lie in.
  execute_process(COMMAND ${git_program} -C ${SOURCE_DIR} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top RESULT_VARIABLE status
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  file(REAL_PATH ${SOURCE_DIR} source)
  if(status EQUAL 0)
    file(REAL_PATH ${top} top)
  endif()
  if(status EQUAL 0 AND top STREQUAL source)
    execute_process(COMMAND ${git_program} -C ${SOURCE_DIR} describe --always --dirty
                    OUTPUT_VARIABLE description RESULT_VARIABLE status
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(status EQUAL 0 AND description MATCHES "^[A-Za-z0-9._+/-]+$")
      set(QUILLORY_BUILD ${description})
    endif()
  endif()
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
