# The article list "/wordbook/series-list" and the word selection of a
# further article "/wordbook/series-create": their controllers, page objects
# and views, the theme sheet, the generation view and the primary button.
# Paths from presentation/; the pictures from assets/.
list(APPEND movra_series_of_words_presentation_sources
  providers/series_list_state.h providers/series_list_state.cpp
  providers/series_list_controller.h providers/series_list_controller.cpp
  providers/series_word_selection_state.h providers/series_word_selection_state.cpp
  providers/series_word_selection_controller.h providers/series_word_selection_controller.cpp
  widgets/select_theme_popup.h widgets/select_theme_popup.cpp
  pages/route_record_watch.h
  pages/series_of_words_list_page.h pages/series_of_words_list_page.cpp
  pages/series_word_selection_page.h pages/series_word_selection_page.cpp
  pages/series_of_words_qml.h pages/series_of_words_qml.cpp)
list(APPEND movra_series_of_words_presentation_qml
  widgets/qml/SeriesPrimaryButton.qml
  widgets/qml/GeneratingView.qml
  widgets/qml/ThemeSelectItem.qml
  widgets/qml/ThemeSelectGrid.qml
  widgets/qml/WordLimitInput.qml
  widgets/qml/SelectThemePopup.qml
  pages/qml/SeriesOfWordsListPage.qml
  pages/qml/SeriesListCard.qml
  pages/qml/SeriesListBottomBar.qml
  pages/qml/SeriesListSkeleton.qml
  pages/qml/SeriesWordSelectionPage.qml
  pages/qml/SeriesWordSelectRow.qml
  pages/qml/SeriesWordSelectionBottomBar.qml
  pages/qml/SeriesWordSelectionSkeleton.qml)
list(APPEND movra_series_of_words_presentation_resources
  image/word-book/text_loading.png
  image/word-book/series-of-words/time-icon.png
  image/word-book/series-of-words/gif-bg.png
  image/common/check-mark-2.png
  gif/spin.gif)
list(APPEND movra_series_of_words_public_libs movra_shared_widgets Qt6::Qml Qt6::Quick)
list(APPEND movra_series_of_words_private_libs movra_features_wordbook_word_kit movra_platform_router
  movra_core_network movra_core_toast)
