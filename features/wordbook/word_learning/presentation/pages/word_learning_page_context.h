#pragma once

// What the word-learning pages of one engine work with: the provider
// container (the application's root scope, or a test's).

#include <QObject>

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook {

class WordLearningPageContext : public QObject
{
    Q_OBJECT

public:
    // The container must outlive the engine's pages.
    static void attach(QQmlEngine &engine, platform::Container &container);
    // The context of the engine that made `qmlObject`; null when none.
    static WordLearningPageContext *of(const QObject *qmlObject);

    platform::Container &container() const { return container_; }

private:
    WordLearningPageContext(QQmlEngine &engine, platform::Container &container);

    platform::Container &container_;
};

} // namespace movra::features::wordbook
