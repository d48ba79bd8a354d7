# The course search and selection controllers.
list(APPEND movra_reading_presentation_test_sources course_search_selection_controller_test.cpp)
