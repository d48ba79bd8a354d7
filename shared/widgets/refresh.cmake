# The pull-to-refresh list with load-more and its indicator.
list(APPEND movra_widgets_sources
  ${CMAKE_CURRENT_LIST_DIR}/refresh/app_refresh_controller.h ${CMAKE_CURRENT_LIST_DIR}/refresh/app_refresh_controller.cpp)
list(APPEND movra_widgets_qml
  refresh/qml/AppRefresh.qml
  refresh/qml/AppRefreshIndicator.qml)
# The generated type registration includes the headers by file name.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_include_directories movra_shared_widgets PRIVATE ${CMAKE_CURRENT_LIST_DIR}/refresh)
