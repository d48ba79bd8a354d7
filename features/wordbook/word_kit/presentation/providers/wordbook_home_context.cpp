/*
 * Ties a provider container and a tab service to a QML engine by hanging a named child object on
 * it. attach() installs that child, of() finds it again from an object of the engine, and
 * tabService() supplies the shared service. The engine is the parent and deletes the context along
 * with itself.
 */
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_context.h"

#include "features/wordbook/word_kit/data/wordbook_tab_service.h"

#include <QQmlEngine>

namespace movra::features::wordbook {

namespace {

constexpr const char *kWordbookHomeContextName = "movraWordbookHomeContext";

} // namespace

WordbookHomeContext::WordbookHomeContext(QQmlEngine &engine, platform::Container &container,
                                         std::shared_ptr<WordbookTabService> service)
    : QObject(&engine), container_(container), service_(std::move(service))
{
    setObjectName(QString::fromLatin1(kWordbookHomeContextName));
}

void WordbookHomeContext::attach(QQmlEngine &engine, platform::Container &container,
                                 std::shared_ptr<WordbookTabService> service)
{
    // The earlier context goes first, so that of() has just one to find. On a first attach the
    // search gives null, and deleting null does nothing.
    delete engine.findChild<WordbookHomeContext *>(QString::fromLatin1(kWordbookHomeContextName),
                                                   Qt::FindDirectChildrenOnly);
    new WordbookHomeContext(engine, container, std::move(service));
}

WordbookHomeContext *WordbookHomeContext::of(const QObject *qmlObject)
{
    QQmlEngine *engine = qmlObject ? qmlEngine(qmlObject) : nullptr;
    if (!engine)
        return nullptr;
    return engine->findChild<WordbookHomeContext *>(QString::fromLatin1(kWordbookHomeContextName),
                                                    Qt::FindDirectChildrenOnly);
}

WordbookTabService &WordbookHomeContext::tabService()
{
    // The service is kept once made, so views of the same context share its busy flags.
    if (!service_)
        service_ = std::make_shared<WordbookTabService>(container_, WordbookTabHooks::forApplication(container_));
    return *service_;
}

} // namespace movra::features::wordbook

#include "moc_wordbook_home_context.cpp"
