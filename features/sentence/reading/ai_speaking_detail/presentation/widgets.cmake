# The views the reading lessons share: a reading detail page's navigation
# bar (its tab strip's measures) and the cover dropdown.
list(APPEND movra_scene_presentation_sources
  widgets/reading_detail_tab.h
  widgets/reading_detail_nav_metrics.h widgets/reading_detail_nav_metrics.cpp)
list(APPEND movra_scene_presentation_qml_files
  widgets/qml/ReadingDetailNavBar.qml
  widgets/qml/CoverOption.qml
  widgets/qml/CoverDropdownButton.qml)
