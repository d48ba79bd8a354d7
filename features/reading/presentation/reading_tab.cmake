# The reading tab's controller: its state by module from the panel cache or
# the network, the grade and textbook choices, refreshes and the shelf.
list(APPEND movra_reading_presentation_sources
  reading_tab_controller.h reading_tab_controller.cpp)
list(APPEND movra_reading_presentation_private_libs movra_core_auth)
# The panel background painter.
list(APPEND movra_reading_presentation_sources
  reading_panel_background.h reading_panel_background.cpp)
list(APPEND movra_reading_presentation_public_libs Qt6::Quick Qt6::Gui)
# The page object the tab's views call.
list(APPEND movra_reading_presentation_sources
  reading_tab_page.h reading_tab_page.cpp)
list(APPEND movra_reading_presentation_private_libs movra_features_account_switcher movra_router movra_platform_router
  movra_core_network movra_core_toast)
# The views' model over the controller, and the QML registration.
list(APPEND movra_reading_presentation_sources
  reading_tab_view_model.h reading_tab_view_model.cpp
  reading_qml.h reading_qml.cpp)
list(APPEND movra_reading_presentation_public_libs movra_shared_widgets Qt6::Qml)
list(APPEND movra_reading_presentation_private_libs movra_shared_utils movra_core_logger movra_core_config)
list(APPEND movra_reading_presentation_qml_files
  qml/ReadingTabPage.qml
  qml/ReadingTopNav.qml
  qml/ReadingHomeSections.qml
  qml/ReadingHeroSection.qml
  qml/ReadingHeroCard.qml
  qml/ReadingClassifyGrid.qml
  qml/ReadingPanel.qml
  qml/ReadingTextbookToolbar.qml
  qml/ReadingFilterChips.qml
  qml/ReadingBookGrid.qml
  qml/ReadingBookItem.qml
  qml/ReadingTabSkeleton.qml
  qml/ReadingGradeSheetFrame.qml
  qml/ReadingGradeOption.qml
  qml/ReadingGradeConfirmButton.qml
  qml/ReadingGradeEmpty.qml
  qml/GradeSelectSheet.qml
  qml/GradeBookSheet.qml)
