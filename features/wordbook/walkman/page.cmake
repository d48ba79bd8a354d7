# The page of "/wordbook/walkman": its page object, the registration and the
# views (QML module Movra.Features.Wordbook.Walkman), which take the study
# word, phonetic and translations of word learning.
list(APPEND movra_walkman_sources
  walkman_page.h walkman_page.cpp
  walkman_qml.h walkman_qml.cpp)
list(APPEND movra_walkman_public_libs Qt6::Qml Qt6::Quick movra_shared_widgets)
list(APPEND movra_walkman_private_libs movra_features_wordbook_word_learning movra_core_logger movra_core_theme
  movra_core_sizing movra_core_layout movra_platform_router)

function(movra_walkman_page_resources)
  # The generated type registration includes the headers by file name.
  target_include_directories(movra_features_wordbook_walkman PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  qt_add_qml_module(movra_features_wordbook_walkman
    URI Movra.Features.Wordbook.Walkman
    VERSION 1.0
    NO_PLUGIN
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml/Movra/Features/Wordbook/Walkman
    QML_FILES
      qml/WalkmanNavBar.qml
      qml/WalkmanWordHeader.qml
      qml/WalkmanTranslation.qml
      qml/WalkmanWordImage.qml
      qml/WalkmanSentenceCard.qml
      qml/WalkmanContent.qml
      qml/WalkmanPlaybackAnimation.qml
      qml/WalkmanSkeleton.qml
      qml/WalkmanSettingsForm.qml
      qml/WalkmanSettingsContent.qml
      qml/WalkmanPage.qml)
endfunction()
