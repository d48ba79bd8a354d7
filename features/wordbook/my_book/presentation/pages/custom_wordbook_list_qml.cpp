/*
 * Makes the pages around the wordbook list reachable: it readies the QML modules, ties the
 * container to the engine, then pairs each route path with the QML file it loads. The module
 * registrations and the attach run on every call, so a second engine gets its container too, while
 * the routes are added once. Routes with typed parameters also hand over the property that carries
 * their type.
 */
#include "features/wordbook/my_book/presentation/pages/custom_wordbook_list_qml.h"

#include "features/wordbook/my_book/presentation/pages/custom_wordbook_list_page.h"
#include "features/wordbook/my_book/presentation/pages/saved_wordbook_detail_page.h"
#include "features/wordbook/my_book/presentation/pages/my_book_qml.h"

#include "features/wordbook/word_kit/presentation/widgets/word_kit_qml.h"

#include "platform/state/engine_container.h"
#include "router/feature_pages.h"
#include "router/wordbook_params.h"

#include <QUrl>

#include <mutex>

namespace movra::features::wordbook::my_book {

void registerCustomWordbookListQml(QQmlEngine &engine, platform::Container &container)
{
    registerWordKitQml(engine);
    registerMyBookQml(engine);
    platform::EngineContainer::attach(engine, container);
    // FeaturePages::add takes no engine, so its routes are not bound to the engine passed in, and
    // a later call for another engine must not add the same paths again. If the lambda throws,
    // call_once leaves the flag unset and the next call runs it anew.
    static std::once_flag once;
    std::call_once(once, [] {
        router::FeaturePages::add(
            QString::fromLatin1(CustomWordbookListPage::kPath),
            QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/MyBook/presentation/pages/qml/CustomWordbookListPage.qml")));
        // The saved wordbooks the list opens: the route's "kind" goes to the page.
        const QUrl saved(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/MyBook/presentation/pages/qml/SavedWordbookDetailPage.qml"));
        // Both kinds load the same QML file and differ in path alone: collect gives
        // "/wordbook/collect-book-detail", wrong gives "/wordbook/wrong-book-detail".
        for (const auto kind : {router::SavedWordbookDetailKind::collect, router::SavedWordbookDetailKind::wrong})
            router::FeaturePages::add(SavedWordbookDetailPage::pathOf(kind), saved);
        router::FeaturePages::add(
            router::AddWordsParams::path(),
            QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/MyBook/presentation/pages/qml/AddWordsPage.qml")),
            router::FeaturePages::routeParamsProperty<router::AddWordsParams>());
        router::FeaturePages::add(
            router::AddSentenceParams::path(),
            QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/MyBook/presentation/pages/qml/AddSentencePage.qml")),
            router::FeaturePages::routeParamsProperty<router::AddSentenceParams>());
        router::FeaturePages::add(
            router::SentenceContentEditorParams::path(),
            QUrl(QStringLiteral(
                "qrc:/qt/qml/Movra/Features/Wordbook/MyBook/presentation/pages/qml/SentenceContentEditorPage.qml")),
            router::FeaturePages::routeParamsProperty<router::SentenceContentEditorParams>());
    });
}

} // namespace movra::features::wordbook::my_book
