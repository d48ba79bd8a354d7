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
