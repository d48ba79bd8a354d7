# The my tab's controller and its menu actions.
list(APPEND movra_my_presentation_test_sources fake_my_repository.h my_tab_controller_test.cpp my_tab_service_test.cpp)
