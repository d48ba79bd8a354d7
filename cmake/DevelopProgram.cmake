# The develop program of the program scripts, made by a build of the tests
# from that build's objects: the application library linked again with the
# develop settings (movra_core_config_settings_develop, core/config) ahead
# of the build's own, and a copy of the runner, in build/develop (movra,
# data/libapp.so and the fonts). Its only compiles are the settings' two
# sources and the library's entry point; the rest is one link. Built with
# the target movra_program_e2e, not with everything.
function(movra_add_develop_program)
  if(NOT TARGET movra_core_config_settings_develop OR NOT TARGET app OR NOT TARGET movra)
    return()
  endif()
  set(folder ${PROJECT_BINARY_DIR}/develop)
  get_target_property(source_dir app SOURCE_DIR)
  get_target_property(sources app SOURCES)
  list(TRANSFORM sources PREPEND ${source_dir}/ REGEX "^[^/]")
  add_library(movra_develop_app SHARED EXCLUDE_FROM_ALL ${sources})
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS LINK_OPTIONS)
    get_target_property(values app ${property})
    if(values)
      set_property(TARGET movra_develop_app PROPERTY ${property} "${values}")
    endif()
  endforeach()
  # The develop settings come first and whole: the build's own settings
  # archive then has nothing left to give (both whole would not link).
  get_target_property(links app LINK_LIBRARIES)
  set_property(TARGET movra_develop_app PROPERTY LINK_LIBRARIES
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,movra_core_config_settings_develop>" ${links})
  movra_target_defaults(movra_develop_app)
  set_target_properties(movra_develop_app PROPERTIES
    OUTPUT_NAME app
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${folder}/data)
  add_dependencies(movra_develop_app movra_cjk_fonts)

  # The runner finds its library and fonts in data/ beside itself, as the
  # real path of its file says: a copy, not a link.
  add_custom_target(movra_develop_program
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:movra> ${folder}/movra
    COMMAND ${CMAKE_COMMAND} -E rm -f ${folder}/data/fonts
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${MOVRA_CJK_FONT_FOLDER} ${folder}/data/fonts
    COMMENT "Placing the develop program in ${folder}"
    VERBATIM)
  add_dependencies(movra_develop_program movra movra_develop_app)
endfunction()
