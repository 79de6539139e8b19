# What `make install` and the package put beside the program (app/ installs
# the binary): the sample master list, the manual page, the menu entry, and
# the copyright, the changelog and the JSON document's schema of share/doc.
# Included from the top CMakeLists, after QUILLORY_RELEASE_DATE and
# QUILLORY_PACKAGE_RELEASE.
include(GNUInstallDirs)
set(quillory_generated ${CMAKE_BINARY_DIR}/packaging)

# Compresses ${file} to ${file}.gz at build time, without the name and the
# date that gzip would otherwise store, so the same input gives the same bytes.
function(quillory_gzip file)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND gzip -9nkf ${file}
    DEPENDS ${file}
    VERBATIM)
  get_filename_component(name ${file} NAME)
  add_custom_target(quillory_gzip_${name} ALL DEPENDS ${file}.gz)
endfunction()

# The manual page, with a heading made from the version and its release date
# so that the date cannot fall behind the version. Written only when it
# changes, so an unchanged page is not compressed again.
set(quillory_page_source ${CMAKE_SOURCE_DIR}/doc/quillory.1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${quillory_page_source})
file(READ ${quillory_page_source} quillory_page)
if(NOT quillory_page MATCHES "\n\\.TH ")
  message(FATAL_ERROR "doc/quillory.1 has no .TH line to date")
endif()
string(REGEX REPLACE "\n\\.TH [^\n]*"
  "\n.TH QUILLORY 1 \"${QUILLORY_RELEASE_DATE}\" \"Quillory ${PROJECT_VERSION}\" \"User Commands\""
  quillory_dated_page "${quillory_page}")
file(WRITE ${quillory_generated}/quillory.1.new "${quillory_dated_page}")
configure_file(${quillory_generated}/quillory.1.new ${quillory_generated}/quillory.1 COPYONLY)
quillory_gzip(${quillory_generated}/quillory.1)

# The changelog's newest entry is the version being built.
set(quillory_changelog ${CMAKE_CURRENT_LIST_DIR}/changelog.Debian)
file(STRINGS ${quillory_changelog} quillory_changelog_head LIMIT_COUNT 1)
set(quillory_package_version ${PROJECT_VERSION}-${QUILLORY_PACKAGE_RELEASE})
if(NOT quillory_changelog_head MATCHES "^quillory \\(${quillory_package_version}\\) ")
  message(FATAL_ERROR "packaging/changelog.Debian begins with \"${quillory_changelog_head}\", "
                      "not with an entry for ${quillory_package_version}")
endif()
configure_file(${quillory_changelog} ${quillory_generated}/changelog.Debian COPYONLY)
quillory_gzip(${quillory_generated}/changelog.Debian)

install(FILES ${CMAKE_SOURCE_DIR}/data/SPELLS.DAT DESTINATION ${CMAKE_INSTALL_DATADIR}/quillory)
install(FILES ${quillory_generated}/quillory.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quillory.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${quillory_generated}/changelog.Debian.gz
        ${CMAKE_SOURCE_DIR}/doc/quillory-book.schema.json
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillory)
