/*
 * Makes the wordbook tab usable in one engine: registers the shared views, attaches the context
 * with the container and service, then maps "/wordbook" to its page.
 */
#include "features/wordbook/presentation/home/wordbook_home_qml.h"

#include "features/wordbook/presentation/home/wordbook_home_context.h"
#include "features/wordbook/presentation/wordbook_presentation_qml.h"

#include "router/feature_pages.h"

#include <QUrl>

namespace movra::features::wordbook {

void registerWordbookHomeQml(QQmlEngine &engine, platform::Container &container,
                             std::shared_ptr<WordbookTabService> service)
{
    registerWordbookPresentationQml(engine);
    // Takes over the caller's reference to the service, which is null when the header's default
    // applies.
    WordbookHomeContext::attach(engine, container, std::move(service));
    router::FeaturePages::add(
        QStringLiteral("/wordbook"),
        QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/Presentation/home/qml/WordbookTabPage.qml")));
}

} // namespace movra::features::wordbook
