/*
 * Ties a provider container to a QML engine by keeping a named child object under that engine.
 * attach() puts the child there and containerOf() finds it again through the engine of a QML
 * object. Both search direct children by the same name, so the two must change together.
 */
#include "features/plan/plan_book_list/plan_book_list_context.h"

#include <QQmlEngine>

namespace movra::features::plan::plan_book_list {

namespace {

constexpr const char *kPlanBookListContextName = "movraPlanBookListContext";

} // namespace

PlanBookListContext::PlanBookListContext(QQmlEngine &engine, platform::Container &container)
    : QObject(&engine), container_(container)
{
    setObjectName(QString::fromLatin1(kPlanBookListContextName));
}

void PlanBookListContext::attach(QQmlEngine &engine, platform::Container &container)
{
    // The old child goes first, so the search finds one match. On a first attach this deletes
    // null, which does nothing.
    delete engine.findChild<PlanBookListContext *>(QString::fromLatin1(kPlanBookListContextName),
                                                   Qt::FindDirectChildrenOnly);
    new PlanBookListContext(engine, container);
}

platform::Container *PlanBookListContext::containerOf(const QObject *qmlObject)
{
    QQmlEngine *engine = qmlObject ? qmlEngine(qmlObject) : nullptr;
    if (!engine)
        return nullptr;
    auto *context = engine->findChild<PlanBookListContext *>(QString::fromLatin1(kPlanBookListContextName),
                                                             Qt::FindDirectChildrenOnly);
    return context ? &context->container_ : nullptr;
}

} // namespace movra::features::plan::plan_book_list

#include "moc_plan_book_list_context.cpp"
