# The custom wordbook list "单词本" of "/wordbook/my-book-list": its
# controller, the page object, the grid's move-to-front and the views.
target_sources(movra_features_wordbook_my_book PRIVATE
  data/custom_wordbook_list_state.h data/custom_wordbook_list_state.cpp
  presentation/providers/custom_wordbook_list_controller.h presentation/providers/custom_wordbook_list_controller.cpp
  presentation/widgets/custom_book_slide.h presentation/widgets/custom_book_slide.cpp
  presentation/pages/custom_wordbook_list_page.h presentation/pages/custom_wordbook_list_page.cpp
  presentation/pages/custom_wordbook_list_qml.h presentation/pages/custom_wordbook_list_qml.cpp)
target_link_libraries(movra_features_wordbook_my_book
  PUBLIC movra_features_wordbook_data movra_platform_state movra_shared_widgets movra_router Qt6::Qml Qt6::Quick
  PRIVATE movra_features_wordbook_word_kit movra_platform_router movra_core_network movra_core_toast movra_shared_ai)
target_include_directories(movra_features_wordbook_my_book PRIVATE
  # The generated type registration includes the headers by file name.
  ${CMAKE_CURRENT_SOURCE_DIR}/presentation/pages)
set(movra_my_book_custom_list_qml
  presentation/pages/qml/CustomWordbookListPage.qml
  presentation/widgets/qml/CustomWordbookListContent.qml
  presentation/widgets/qml/CustomWordbookGrid.qml
  presentation/widgets/qml/AnimatedCustomWordbookGrid.qml
  presentation/widgets/qml/CustomWordbookCell.qml
  presentation/widgets/qml/CustomWordbookSectionDivider.qml
  presentation/widgets/qml/CustomWordbookListSkeleton.qml)
# Our own pictures (assets/make_my_book_pictures.sh), at qrc:/assets/image/word-book/;
# the create cell's add sign is the wordbook presentation's.
set(movra_my_book_pictures)
foreach(picture top.png delete_icon.png)
  set(path assets/image/word-book/${picture})
  set_source_files_properties(${path} PROPERTIES QT_RESOURCE_ALIAS image/word-book/${picture})
  list(APPEND movra_my_book_pictures ${path})
endforeach()
qt_add_resources(movra_features_wordbook_my_book my_book_assets PREFIX /assets FILES ${movra_my_book_pictures})
