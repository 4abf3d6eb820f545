# Collects tamsel's own license and the license texts of the libraries it links into one resource,
# each under a line naming the software and its version: theirs from the copyright files their
# Debian packages install, followed by every common license text those files refer to (each under
# a line naming its path). The licenses window reads it. Runs at configure time; the files are
# configure dependencies, so a package update re-runs it.
#
# Defines TAMSEL_LICENSES_QRC: the generated .qrc that holds ":/licenses/Lizenz-NameMill.txt".

set(TAMSEL_LICENSED_SOFTWARE
  "Qt|libqt6core6"
  "ICU|libicu[0-9]*"
  "Exiv2|libexiv2-[0-9]*"
  "libheif|libheif[0-9]*"
  "nlohmann-json|nlohmann-json3-dev"
  "libuuid|libuuid[0-9]*"
  "libsodium|libsodium[0-9]*")

set(licenses_dir ${CMAKE_CURRENT_BINARY_DIR}/generated/licenses)
# tamsel's own license comes first.
set(own_license_file ${PROJECT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${own_license_file})
file(READ ${own_license_file} own_license)
set(licenses_text "════════ tamsel · ${PROJECT_VERSION} ════════\n\n${own_license}\n\n")
set(common_licenses "")
foreach(entry IN LISTS TAMSEL_LICENSED_SOFTWARE)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 software)
  list(GET entry 1 package_pattern)
  file(GLOB copyright_files /usr/share/doc/${package_pattern}/copyright)
  list(SORT copyright_files)
  if(NOT copyright_files)
    message(WARNING "No copyright file for ${software} (/usr/share/doc/${package_pattern}/copyright); its license is missing from the licenses window.")
    continue()
  endif()
  list(GET copyright_files 0 copyright_file)
  get_filename_component(package_dir ${copyright_file} DIRECTORY)
  get_filename_component(package ${package_dir} NAME)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${copyright_file})
  file(READ ${copyright_file} copyright)
  execute_process(COMMAND dpkg-query -W -f=\${Version} ${package}
    OUTPUT_VARIABLE version ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  # 1:6.4.2+dfsg-10 → 6.4.2: without the epoch, the repacking mark and the Debian revision.
  string(REGEX REPLACE "^[0-9]+:" "" version "${version}")
  string(REGEX REPLACE "[-+~].*$" "" version "${version}")
  string(APPEND licenses_text "════════ ${software} · ${version} ════════\n\n${copyright}\n\n")
  string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]" references "${copyright}")
  list(APPEND common_licenses ${references})
endforeach()

set(appended_licenses "")
foreach(reference IN LISTS common_licenses)
  get_filename_component(resolved ${reference} REALPATH)
  if(NOT EXISTS ${resolved} OR IS_DIRECTORY ${resolved} OR reference IN_LIST appended_licenses)
    continue()
  endif()
  list(APPEND appended_licenses ${reference})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${resolved})
  file(READ ${resolved} license)
  # Shown once, as tamsel's own.
  if(license STREQUAL own_license)
    continue()
  endif()
  string(APPEND licenses_text "════════ ${reference} ════════\n\n${license}\n\n")
endforeach()

# Rewritten only when the text changes, so an unchanged configure does not rebuild the resource.
file(WRITE ${licenses_dir}/Lizenz-NameMill.txt.new "${licenses_text}")
file(COPY_FILE ${licenses_dir}/Lizenz-NameMill.txt.new ${licenses_dir}/Lizenz-NameMill.txt ONLY_IF_DIFFERENT)
file(REMOVE ${licenses_dir}/Lizenz-NameMill.txt.new)

set(TAMSEL_LICENSES_QRC ${CMAKE_CURRENT_BINARY_DIR}/generated/licenses.qrc)
file(WRITE ${TAMSEL_LICENSES_QRC}.new
  "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/licenses\">\n"
  "    <file alias=\"Lizenz-NameMill.txt\">licenses/Lizenz-NameMill.txt</file>\n"
  "  </qresource>\n</RCC>\n")
file(COPY_FILE ${TAMSEL_LICENSES_QRC}.new ${TAMSEL_LICENSES_QRC} ONLY_IF_DIFFERENT)
file(REMOVE ${TAMSEL_LICENSES_QRC}.new)
