# The goods exchange: the checks before the popup, the exchange popup with
# its per-goods payment guard, the customer service of physical prizes and
# the success popup.
list(APPEND movra_store_presentation_sources
  goods_exchange_flow.h goods_exchange_flow.cpp
  exchange_goods_controller.h exchange_goods_controller.cpp
  exchange_goods_popup.h exchange_goods_popup.cpp
  redemption_successful_popup.h redemption_successful_popup.cpp)
list(APPEND movra_store_presentation_public_libs movra_features_common_data movra_shared_widgets Qt6::Quick)
list(APPEND movra_store_presentation_private_libs movra_features_game_data movra_features_account_switcher movra_core_network movra_core_toast
  movra_core_auth)
list(APPEND movra_store_presentation_qml_files
  qml/ExchangeGoodsPopup.qml qml/RedemptionSuccessfulPopup.qml)
list(APPEND movra_store_presentation_resources
  assets/image/store/gold-coin.png
  assets/image/store/project-details/success-bg.png
  assets/image/store/project-details/gift.png
  assets/image/store/project-details/btn.png)
