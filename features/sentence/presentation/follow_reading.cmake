# The follow-reading page: its loader and controller (the text's pages,
# the current sentence, the cover mode, this visit's scores), the rules of
# the read-after views, the page object and its views (the record bar, the
# score card, the sentence progress bar, the sentence card), and the
# pictures of assets/make_follow_reading_pictures.sh.
list(APPEND movra_sentence_presentation_sources
  lecture_text_follow_details_loader.h lecture_text_follow_details_loader.cpp
  lecture_text_follow_details_controller.h lecture_text_follow_details_controller.cpp
  follow_reading_rules.h follow_reading_rules.cpp
  lecture_text_follow_details_page.h lecture_text_follow_details_page.cpp)
list(APPEND movra_sentence_presentation_public_libs movra_features_sentence_voice)
list(APPEND movra_sentence_presentation_private_libs movra_features_account_switcher movra_core_auth)
list(APPEND movra_sentence_presentation_qml_files
  qml/LectureTextFollowDetailsPage.qml qml/FollowRecordBar.qml qml/FollowScoreResult.qml
  qml/SentenceProgressBar.qml qml/FollowSentenceCard.qml qml/FollowColorParaphrase.qml)
list(APPEND movra_sentence_presentation_resources
  assets/image/word-book/teks/eyes-show.png assets/image/word-book/teks/eye-ch.png
  assets/image/word-book/teks/eye-en.png assets/image/sentence-reading/bottom-control/progress.png)
