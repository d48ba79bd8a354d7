/*
 * Connects the word-learning page to the router: one call registers the QML module, ties the
 * engine to its container and adds a page whose builder turns a route's query parameters and extra
 * into the page's routeParams.
 */
#include "features/wordbook/word_learning/presentation/pages/word_learning_page_qml.h"

#include "platform/state/engine_container.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_page_model.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_qml.h"

#include "router/feature_pages.h"

#include <QUrl>

namespace movra::features::wordbook {

void registerWordLearningPageQml(QQmlEngine &engine, platform::Container &container)
{
    registerWordLearningQml(engine);
    platform::EngineContainer::attach(engine, container);
    router::FeaturePages::add(
        WordLearningParams::path(),
        QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/WordLearning/presentation/pages/qml/WordLearningPage.qml")),
        [](const platform::RouterState &state, const QVariantMap &) {
            // The route has read the record already; its format errors never reach here.
            const WordLearningParams params = WordLearningParams::fromQuery(state.queryParameters, state.extra);
            // The record travels as a QVariant that holds a WordLearningParams, so its type must
            // be known to the metatype system; the page model's header declares it.
            return QVariantMap{{QStringLiteral("routeParams"), QVariant::fromValue(params)}};
        });
}

} // namespace movra::features::wordbook
