# The reading tab's controller.
list(APPEND movra_reading_presentation_test_sources reading_tab_controller_test.cpp)
