# The growth center without its page: the state, loader and controller, the
# top view with its claim bubbles, the task sections and the rule dialog.
list(APPEND movra_store_presentation_sources
  growth_center/growth_center_state.h
  growth_center/growth_center_loader.h growth_center/growth_center_loader.cpp
  growth_center/growth_center_controller.h growth_center/growth_center_controller.cpp
  growth_center/growth_center_top_rules.h growth_center/growth_center_top_rules.cpp
  growth_center/claim_bubble_float.h growth_center/claim_bubble_float.cpp
  growth_center/task_rule_dialog.h growth_center/task_rule_dialog.cpp)
list(APPEND movra_store_presentation_private_libs movra_features_game_data movra_features_common_data movra_core_auth)
list(APPEND movra_store_presentation_public_libs movra_features_game_data movra_shared_widgets)
list(APPEND movra_store_presentation_include_dirs ${CMAKE_CURRENT_SOURCE_DIR}/growth_center)
list(APPEND movra_store_presentation_qml_files
  qml/GrowthCenterTopView.qml qml/FloatingClaimBubbles.qml qml/ClaimBubblesLayout.qml
  qml/TaskSection.qml qml/TaskItem.qml qml/TaskInfo.qml qml/TaskRuleDialog.qml qml/SectionTitle.qml)
list(APPEND movra_store_presentation_resources
  assets/image/store/sign-in.png
  assets/image/store/change-outfit.png
  assets/image/store/get-more.png
  assets/image/store/get-pk.png
  assets/image/store/sign-btn.png
  assets/image/store/do-tasks.png
  assets/image/store/ranking-list.png
  assets/image/store/shadow.png
  assets/image/store/coin-add-bg.png
  assets/image/store/calendar.png
  assets/image/store/arrow-more.png)
