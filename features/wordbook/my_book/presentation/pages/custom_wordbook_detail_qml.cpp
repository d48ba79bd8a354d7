/*
 * Makes the custom wordbook detail page and the two editors reachable from it usable in a QML
 * engine. It first has the word kit and my-book modules register themselves, then ties the
 * container to the engine, then maps three route paths to QML files. Each mapping also names how
 * the route's typed record reaches the page's parameters.
 */
#include "features/wordbook/my_book/presentation/pages/custom_wordbook_detail_qml.h"

#include "features/wordbook/my_book/presentation/pages/my_book_qml.h"

#include "features/wordbook/word_kit/presentation/widgets/word_kit_qml.h"

#include "platform/state/engine_container.h"
#include "router/feature_pages.h"
#include "router/wordbook_params.h"

#include <QUrl>

#include <mutex>

namespace movra::features::wordbook::my_book {

void registerCustomWordbookDetailQml(QQmlEngine &engine, platform::Container &container)
{
    registerWordKitQml(engine);
    registerMyBookQml(engine);
    platform::EngineContainer::attach(engine, container);
    // The flag is shared by the whole process, unlike the three calls above, which run for the
    // engine passed in. A second engine therefore gets its modules and container but adds no route
    // twice.
    static std::once_flag once;
    std::call_once(once, [] {
        router::FeaturePages::add(
            router::CustomWordbookDetailParams::path(),
            QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/MyBook/presentation/pages/qml/CustomWordbookDetailPage.qml")),
            router::FeaturePages::routeParamsProperty<router::CustomWordbookDetailParams>());
        // The unit word editor its edit menu opens.
        router::FeaturePages::add(
            router::UnitWordEditListParams::path(),
            QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/MyBook/presentation/pages/qml/UnitWordEditListPage.qml")),
            router::FeaturePages::routeParamsProperty<router::UnitWordEditListParams>());
        // The unit list editor of its "修改目录".
        router::FeaturePages::add(
            router::UnitListEditParams::path(),
            QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/MyBook/presentation/pages/qml/UnitListEditPage.qml")),
            router::FeaturePages::routeParamsProperty<router::UnitListEditParams>());
    });
}

} // namespace movra::features::wordbook::my_book
