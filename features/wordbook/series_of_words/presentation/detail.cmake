# The article detail "/wordbook/series-detail": its audio session, page
# object and views (the reading view, the practice questions, the bottom
# bar with the settings row and the speed menu). Paths from presentation/;
# the pictures from assets/ (assets/make_series_detail_pictures.sh).
list(APPEND movra_series_of_words_presentation_sources
  voice/series_detail_audio_session.h voice/series_detail_audio_session.cpp
  pages/series_of_words_detail_page.h pages/series_of_words_detail_page.cpp)
list(APPEND movra_series_of_words_presentation_qml
  widgets/qml/ArticleSectionView.qml
  widgets/qml/ArticleTitleView.qml
  widgets/qml/PracticeQuestionsView.qml
  widgets/qml/PracticeQuestionsCarousel.qml
  widgets/qml/SeriesSpeedSelect.qml
  widgets/qml/SeriesSettingView.qml
  widgets/qml/SeriesOperateBar.qml
  widgets/qml/SeriesDetailBottomBar.qml
  pages/qml/SeriesArticleReadingView.qml
  pages/qml/SeriesOfWordsDetailPage.qml)
foreach(picture left-can-click left-un-click right-can-click right-un-click setting-select setting-unselect
    previous next play stop-play follow eyes-show eye-cn eye-en export-pdf)
  list(APPEND movra_series_of_words_presentation_resources image/word-book/series-of-words/${picture}.png)
endforeach()
list(APPEND movra_series_of_words_presentation_resources gif/ai-analysis.gif)
list(APPEND movra_series_of_words_public_libs movra_features_wordbook_shared movra_vanto_audio)
list(APPEND movra_series_of_words_private_libs movra_core_theme)
