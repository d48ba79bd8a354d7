/*
 * Sets up what the vocabulary progress list page needs. The word kit and the reading views are
 * registered on every call, for the engine passed in, while the page's route goes into
 * FeaturePages through a flag shared by all calls.
 */
#include "features/reading/presentation/vocabulary_progress_list/vocabulary_progress_list_qml.h"

#include "features/reading/presentation/reading_qml.h"

#include "features/wordbook/word_kit/presentation/widgets/word_kit_qml.h"

#include "router/feature_pages.h"
#include "router/sentence_params.h"

#include <QUrl>

#include <mutex>

namespace movra::features::reading::vocabulary_progress_list {

void registerVocabularyProgressListQml(QQmlEngine &engine, platform::Container &container)
{
    wordbook::registerWordKitQml(engine);
    registerReadingQml(engine, container);
    // A second engine skips the route. If the add threw, the flag would stay unset and the next
    // call would try again.
    static std::once_flag once;
    std::call_once(once, [] {
        router::FeaturePages::add(
            router::VocabularyProgressListParams::path(),
            QUrl(QStringLiteral(
                "qrc:/qt/qml/Movra/Features/Reading/vocabulary_progress_list/qml/VocabularyProgressListPage.qml")),
            router::FeaturePages::routeParamsProperty<router::VocabularyProgressListParams>());
    });
}

} // namespace movra::features::reading::vocabulary_progress_list
