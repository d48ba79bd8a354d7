# What `cmake --install` lays out: a tree that runs from any prefix. The
# runner and the folder data beside it (the application library, which holds
# its QML modules and assets as resources, and the Chinese font) in
# <prefix>/lib/movra, the command movra in <prefix>/bin (a link the runner
# follows back to its folder), and the desktop entry, the icon and the
# AppStream data under <prefix>/share. Tests, benchmarks, the stand-in and
# the widget gallery install nothing.

set(MOVRA_DESKTOP_ID "example.movra.Movra" CACHE STRING
  "Reverse-domain id of the desktop entry, the icon and the AppStream data")
set(MOVRA_HOMEPAGE_URL "https://movra.example/" CACHE STRING
  "The project's web page (ending in /); the AppStream screenshots lie under screenshots/")
set(MOVRA_PROJECT_LICENSE "LicenseRef-proprietary" CACHE STRING
  "SPDX expression of the application's licence")
set(MOVRA_MAINTAINER "Movra <support@movra.example>")
set(MOVRA_INSTALL_FOLDER lib/movra)
find_program(MOVRA_RSVG_CONVERT rsvg-convert)

function(movra_add_install_rules)
  if(NOT TARGET movra OR NOT TARGET app)
    return()
  endif()
  set(folder ${MOVRA_INSTALL_FOLDER})
  install(TARGETS movra RUNTIME DESTINATION ${folder})
  install(TARGETS app LIBRARY DESTINATION ${folder}/data)
  if(MOVRA_CJK_FONTS_WRITTEN)
    install(DIRECTORY ${MOVRA_CJK_FONT_FOLDER}/ DESTINATION ${folder}/data/fonts FILES_MATCHING PATTERN "*.otf")
  endif()
  # Relative, so that the tree may move; the runner finds data/ beside the
  # link's target, not beside the link.
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(MAKE_DIRECTORY \"\${bin}\")
    message(STATUS \"Installing: \${bin}/movra -> ../${folder}/movra\")
    file(CREATE_LINK ../${folder}/movra \"\${bin}/movra\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${bin}/movra\")")

  set(source ${PROJECT_SOURCE_DIR}/runner/desktop)
  set(out ${PROJECT_BINARY_DIR}/desktop)
  # The release date is the build number's first eight digits.
  string(REGEX REPLACE "^([0-9][0-9][0-9][0-9])([0-9][0-9])([0-9][0-9]).*$" "\\1-\\2-\\3"
    MOVRA_RELEASE_DATE "${MOVRA_BUILD_NUMBER}")
  configure_file(${source}/movra.desktop.in ${out}/${MOVRA_DESKTOP_ID}.desktop @ONLY)
  configure_file(${source}/movra.metainfo.xml.in ${out}/${MOVRA_DESKTOP_ID}.metainfo.xml @ONLY)
  configure_file(${source}/copyright.in ${out}/copyright @ONLY)
  # The changelog's date in RFC 5322 form, as Debian's tools read it.
  execute_process(COMMAND date --utc --rfc-email --date "${MOVRA_RELEASE_DATE} 00:00"
    OUTPUT_VARIABLE MOVRA_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE)
  configure_file(${source}/changelog.Debian.in ${out}/changelog.Debian @ONLY)
  add_custom_command(OUTPUT ${out}/changelog.Debian.gz
    COMMAND gzip --best --no-name --force --keep ${out}/changelog.Debian
    DEPENDS ${out}/changelog.Debian
    VERBATIM)
  add_custom_target(movra_debian_changelog ALL DEPENDS ${out}/changelog.Debian.gz)
  configure_file(${source}/icon.svg ${out}/${MOVRA_DESKTOP_ID}.svg COPYONLY)
  install(FILES ${out}/${MOVRA_DESKTOP_ID}.desktop DESTINATION share/applications)
  install(FILES ${out}/${MOVRA_DESKTOP_ID}.metainfo.xml DESTINATION share/metainfo)
  install(FILES ${out}/${MOVRA_DESKTOP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
  install(FILES ${out}/copyright ${out}/changelog.Debian.gz DESTINATION share/doc/movra)

  if(MOVRA_RSVG_CONVERT)
    set(png ${out}/256x256/${MOVRA_DESKTOP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/256x256
      COMMAND ${MOVRA_RSVG_CONVERT} --width 256 --height 256 --output ${png} ${source}/icon.svg
      DEPENDS ${source}/icon.svg
      COMMENT "Drawing the application's 256-pixel icon"
      VERBATIM)
    add_custom_target(movra_desktop_icon ALL DEPENDS ${png})
    install(FILES ${png} DESTINATION share/icons/hicolor/256x256/apps)
  else()
    message(STATUS "No 256-pixel icon in the install tree (rsvg-convert, librsvg2-bin, missing)")
  endif()
endfunction()
