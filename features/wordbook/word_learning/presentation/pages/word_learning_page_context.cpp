/*
 * Hangs a context object on a QML engine as a named direct child and finds it again from objects
 * of that engine. attach has to run before of can find anything. The context refers to the
 * container without owning it.
 */
#include "features/wordbook/word_learning/presentation/pages/word_learning_page_context.h"

#include <QQmlEngine>

namespace movra::features::wordbook {

namespace {

constexpr const char *kWordLearningPageContextName = "movraWordLearningPageContext";

} // namespace

WordLearningPageContext::WordLearningPageContext(QQmlEngine &engine, platform::Container &container)
    : QObject(&engine), container_(container)
{
    setObjectName(QString::fromLatin1(kWordLearningPageContextName));
}

void WordLearningPageContext::attach(QQmlEngine &engine, platform::Container &container)
{
    // An earlier context goes first, so the lookup by name has one match; pointers to the old one
    // dangle from here.
    delete engine.findChild<WordLearningPageContext *>(QString::fromLatin1(kWordLearningPageContextName),
                                                       Qt::FindDirectChildrenOnly);
    // The engine is the QObject parent, so it deletes the context.
    new WordLearningPageContext(engine, container);
}

WordLearningPageContext *WordLearningPageContext::of(const QObject *qmlObject)
{
    QQmlEngine *engine = qmlObject ? qmlEngine(qmlObject) : nullptr;
    if (!engine)
        return nullptr;
    return engine->findChild<WordLearningPageContext *>(QString::fromLatin1(kWordLearningPageContextName),
                                                        Qt::FindDirectChildrenOnly);
}

} // namespace movra::features::wordbook

#include "moc_word_learning_page_context.cpp"
