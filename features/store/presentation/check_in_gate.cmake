# The daily check-in popup with its week, and the parental gate of the
# growth center with its dialog.
list(APPEND movra_store_presentation_sources
  check_in_gate/sign_in_popup_controller.h check_in_gate/sign_in_popup_controller.cpp
  check_in_gate/sign_in_popup.h check_in_gate/sign_in_popup.cpp
  check_in_gate/parental_control_required.h check_in_gate/parental_control_required.cpp
  check_in_gate/parental_control_dialog.h check_in_gate/parental_control_dialog.cpp
  check_in_gate/parental_control_gate.h check_in_gate/parental_control_gate.cpp)
list(APPEND movra_store_presentation_public_libs movra_shared_widgets Qt6::Quick)
list(APPEND movra_store_presentation_private_libs movra_features_my_data movra_core_auth movra_core_config
  movra_core_toast movra_core_logger movra_platform_router movra_router)
list(APPEND movra_store_presentation_include_dirs ${CMAKE_CURRENT_SOURCE_DIR}/check_in_gate)
list(APPEND movra_store_presentation_qml_files
  qml/SignInPopup.qml qml/SignInRewards.qml qml/SignInRewardRow.qml qml/SignInRewardCard.qml
  qml/ParentalControlDialog.qml qml/ParentalControlGate.qml)
list(APPEND movra_store_presentation_resources
  assets/image/store/coin.png
  assets/image/store/success.png
  assets/image/store/sign-in/sign-in-bg.png
  assets/image/store/sign-in/one.png
  assets/image/store/sign-in/sign-in-content-bg.png
  assets/image/store/sign-in/accept.png
  assets/image/store/sign-in/signed.png)
