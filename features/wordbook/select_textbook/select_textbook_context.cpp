/*
 * Ties a container to a QML engine by placing a named QObject among the engine's direct children,
 * where containerOf() finds it again. The engine is the parent and so deletes the context with
 * itself.
 */
#include "features/wordbook/select_textbook/select_textbook_context.h"

#include <QQmlEngine>

namespace movra::features::wordbook {

namespace {

constexpr const char *kSelectTextbookContextName = "movraSelectTextbookContext";

} // namespace

SelectTextbookContext::SelectTextbookContext(QQmlEngine &engine, platform::Container &container)
    : QObject(&engine), container_(container)
{
    setObjectName(QString::fromLatin1(kSelectTextbookContextName));
}

void SelectTextbookContext::attach(QQmlEngine &engine, platform::Container &container)
{
    // The former context goes before the new one is made, so that findChild() cannot return an
    // outdated container. On the first call this deletes null, which does nothing.
    delete engine.findChild<SelectTextbookContext *>(QString::fromLatin1(kSelectTextbookContextName),
                                                     Qt::FindDirectChildrenOnly);
    new SelectTextbookContext(engine, container);
}

platform::Container *SelectTextbookContext::containerOf(const QObject *qmlObject)
{
    QQmlEngine *engine = qmlObject ? qmlEngine(qmlObject) : nullptr;
    if (!engine)
        return nullptr;
    auto *context = engine->findChild<SelectTextbookContext *>(QString::fromLatin1(kSelectTextbookContextName),
                                                               Qt::FindDirectChildrenOnly);
    return context ? &context->container_ : nullptr;
}

} // namespace movra::features::wordbook

#include "moc_select_textbook_context.cpp"
