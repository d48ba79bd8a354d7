# The my tab's controller: the login flag, the user detail and the menu.
list(APPEND movra_my_presentation_sources
  my_tab_state.h
  my_tab_controller.h my_tab_controller.cpp)
list(APPEND movra_my_presentation_private_libs movra_core_auth movra_core_user movra_core_config movra_core_logger)
# The menu actions and their requests: web pages, customer service, the
# tutor, the calendar and word lists, the develop clean-ups, the feedback.
list(APPEND movra_my_presentation_sources
  my_tab_actions.h my_tab_actions.cpp
  my_tab_service.h my_tab_service.cpp)
list(APPEND movra_my_presentation_public_libs movra_features_common_data movra_router movra_shared_widgets
  movra_shared_upload)
list(APPEND movra_my_presentation_private_libs movra_core_outside_address movra_core_toast movra_core_web
  movra_vanto_image movra_vanto_handwriting_keyboard)
