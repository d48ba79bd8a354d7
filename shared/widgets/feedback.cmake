# Loading indicators (with the skeleton's layout watch), the confetti bursts, the confirm dialogs, the page frame and the views of
# asynchronous content (with the QML face of AsyncValue).
list(APPEND movra_widgets_sources
  ${CMAKE_CURRENT_LIST_DIR}/qml_async_value.h ${CMAKE_CURRENT_LIST_DIR}/qml_async_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/capsule_confirm_dialog.h ${CMAKE_CURRENT_LIST_DIR}/capsule_confirm_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_build.h ${CMAKE_CURRENT_LIST_DIR}/app_build.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skeleton_layout_watch.h ${CMAKE_CURRENT_LIST_DIR}/skeleton_layout_watch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/confetti_item.h ${CMAKE_CURRENT_LIST_DIR}/confetti_item.cpp)
list(APPEND movra_widgets_qml
  qml/LoadingDots.qml
  qml/PageLoading.qml
  qml/ContentSkeleton.qml
  qml/SkeletonBar.qml
  qml/CapsuleConfirmDialog.qml
  qml/BackgroundScaffold.qml
  qml/ScaffoldDrawer.qml
  qml/SliverFadeAppBar.qml
  qml/AsyncContent.qml
  qml/AsyncListContent.qml
  qml/AppErrorState.qml
  qml/AppEmptyState.qml)
# The page loading animation, drawn by assets/make_page_loading_gif.py.
list(APPEND movra_widgets_resources assets/gif/page-plan-loading.gif)
# The user-facing texts of failures (asyncFailure); the build's environment (AppBuild).
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_link_libraries movra_shared_widgets PRIVATE movra_core_network movra_core_config movra_platform_async)
