# The props page of "/game/my-prop": its controller (the props, a purchase
# with gold, the use of a stamina card, each with a quiet reload), the page
# object running the taps and the confirmation, and the views: the page,
# the content with its sections and cards, the skeleton and the dialog.
list(APPEND movra_game_presentation_sources
  my_prop_controller.h my_prop_controller.cpp
  my_prop_page.h my_prop_page.cpp)
list(APPEND movra_game_presentation_public_libs movra_features_store_data)
list(APPEND movra_game_presentation_private_libs movra_shared_utils movra_core_theme)
list(APPEND movra_game_presentation_qml_files
  qml/MyPropPage.qml
  qml/MyPropContent.qml
  qml/MyPropSectionTitle.qml
  qml/MyPropHaveList.qml
  qml/MyPropItem.qml
  qml/MyPropSkeleton.qml
  qml/MyPropConfirmDialog.qml)
