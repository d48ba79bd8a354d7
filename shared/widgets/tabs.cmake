# The tab bar, its labels and indicator, and the tab page view.
list(APPEND movra_widgets_sources
  ${CMAKE_CURRENT_LIST_DIR}/tabs/tab_bar_metrics.h ${CMAKE_CURRENT_LIST_DIR}/tabs/tab_bar_metrics.cpp)
list(APPEND movra_widgets_qml
  tabs/qml/CommonTabBar.qml
  tabs/qml/CommonTabLabel.qml
  tabs/qml/TabLabelStyles.qml
  tabs/qml/FixedWidthUnderlineIndicator.qml
  tabs/qml/CommonTabPageView.qml)
# The generated type registration includes the headers by file name.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_include_directories movra_shared_widgets PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tabs)
