# Everything a desktop system expects beside the two programs (manual pages, shell completions,
# file-manager actions, copyright and changelog), and the Debian package made from all install rules.

set(TAMSEL_RELEASE_DATE "2026-12-16" CACHE STRING "Date of this version, shown in the manual pages")

set(packaging_build_dir ${CMAKE_BINARY_DIR}/packaging)
set(TAMSEL_MAN_PAGES tamsel-cli)
if(TAMSEL_BUILD_APP)
  list(APPEND TAMSEL_MAN_PAGES tamsel)
endif()

# Debian wants manual pages and changelogs compressed with "gzip -9n" (no time stamp, so reproducible).
function(tamsel_gzipped source output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9n --stdout ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${output}")
endfunction()

set(compressed_files "")
# English pages in docs/man/, German ones in docs/man/de/.
foreach(language IN ITEMS "" de)
  foreach(page IN LISTS TAMSEL_MAN_PAGES)
    set(configured ${packaging_build_dir}/man/${language}/${page}.1)
    configure_file(${PROJECT_SOURCE_DIR}/docs/man/${language}/${page}.1.in ${configured} @ONLY)
    tamsel_gzipped(${configured} ${configured}.gz)
    list(APPEND compressed_files ${configured}.gz)
    install(FILES ${configured}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man1)
  endforeach()
endforeach()
tamsel_gzipped(${CMAKE_CURRENT_LIST_DIR}/changelog ${packaging_build_dir}/changelog.gz)
list(APPEND compressed_files ${packaging_build_dir}/changelog.gz)
add_custom_target(tamselCompressedDocs ALL DEPENDS ${compressed_files})

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tamsel)
install(FILES ${packaging_build_dir}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${doc_dir})

set(completions ${CMAKE_CURRENT_LIST_DIR}/completions)
install(FILES ${completions}/tamsel-cli.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME tamsel-cli)
install(FILES ${completions}/_tamsel-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${completions}/tamsel-cli.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)

if(TAMSEL_BUILD_APP)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME tamsel)
  set(file_manager ${CMAKE_CURRENT_LIST_DIR}/file-manager)
  install(FILES ${file_manager}/tamsel-rename.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/kio/servicemenus)
  install(FILES ${file_manager}/tamsel-rename.nemo_action DESTINATION ${CMAKE_INSTALL_DATADIR}/nemo/actions)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamsel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The tamsel developers")
set(CPACK_PACKAGE_CONTACT "The tamsel developers <${TAMSEL_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch renamer for files and folders")
# Lines below 80 characters; an empty line starts a paragraph.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "tamsel renames many files and folders at once. Add files or folders, build a"
  "list of steps (replace text, insert text, remove characters, number, insert a"
  "date, build the name from a pattern, change case, clean up, change the"
  "extension) and see the new name of every item before anything moves. Names"
  "that cannot be used are marked with the reason and block the renaming."
  ""
  "One command renames all items in a single transaction that never overwrites"
  "an existing entry and restores everything if anything fails. Every renaming"
  "can be undone. tamsel-cli brings the same steps to scripts.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TAMSEL_WEBSITE})
# Run-time dependencies come from the binaries (dpkg-shlibdeps), never from a hand-written list.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The one library loaded by name (on the first HEIF-family file) rather than named by the binaries.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libheif${HEIF_SONAME_VERSION}")
# File icons follow the desktop's theme; a session without one falls back to Adwaita's.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "adwaita-icon-theme")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
