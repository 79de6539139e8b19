# The fuzz targets' functions and their oracles, shared by the libFuzzer
# build (fuzz/) and the corpus replay of the test suite (tests/fuzz/).
# Both folders include it in one build when the tests and the fuzz targets
# are on: the variables below are set for each, the library made once.
set(QUILLORY_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
if(NOT TARGET quillory_fuzz_targets)
  add_library(quillory_fuzz_targets STATIC
    ${QUILLORY_FUZZ_DIR}/book_file_target.cpp
    ${QUILLORY_FUZZ_DIR}/desktop_state_target.cpp
    ${QUILLORY_FUZZ_DIR}/fuzz_support.cpp
    ${QUILLORY_FUZZ_DIR}/key_decoder_target.cpp
    ${QUILLORY_FUZZ_DIR}/reference_reader.cpp
    ${QUILLORY_FUZZ_DIR}/round_trip.cpp
    ${QUILLORY_FUZZ_DIR}/settings_target.cpp
    ${QUILLORY_FUZZ_DIR}/spell_file_target.cpp
    ${QUILLORY_FUZZ_DIR}/writers_target.cpp
  )
  target_link_libraries(quillory_fuzz_targets PUBLIC quillory_kept_files quillory_reports quillory_spells tv_term)
endif()

# The CMake name of each target and its function.
set(QUILLORY_FUZZ_TARGETS spell_file writers key_decoder book_file desktop_state settings)
set(QUILLORY_FUZZ_FUNCTION_spell_file FuzzSpellFile)
set(QUILLORY_FUZZ_FUNCTION_book_file FuzzBookFile)
set(QUILLORY_FUZZ_FUNCTION_writers FuzzWriters)
set(QUILLORY_FUZZ_FUNCTION_key_decoder FuzzKeyDecoder)
set(QUILLORY_FUZZ_FUNCTION_desktop_state FuzzDesktopState)
set(QUILLORY_FUZZ_FUNCTION_settings FuzzSettings)

# quillory_fuzz_binary(<name> <function> <main source> [libraries]): one
# executable calling the target function through FUZZ_TARGET.
function(quillory_fuzz_binary name function main)
  add_executable(${name} ${main})
  target_compile_definitions(${name} PRIVATE FUZZ_TARGET=${function})
  target_link_libraries(${name} PRIVATE quillory_fuzz_targets ${ARGN})
endfunction()
