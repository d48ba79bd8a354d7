#pragma once

// What the home tab's views of one engine work with: the provider container
// (the application's root scope, or a test's) and the tab actions' service,
// made on first use with the application's hooks unless one is given.

#include <QObject>

#include <memory>

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook {

class WordbookTabService;

class WordbookHomeContext : public QObject
{
    Q_OBJECT

public:
    // The container must outlive the engine's views.
    static void attach(QQmlEngine &engine, platform::Container &container,
                       std::shared_ptr<WordbookTabService> service = {});
    // The context of the engine that made `qmlObject`; null when none.
    static WordbookHomeContext *of(const QObject *qmlObject);

    platform::Container &container() const { return container_; }
    WordbookTabService &tabService();

private:
    WordbookHomeContext(QQmlEngine &engine, platform::Container &container,
                        std::shared_ptr<WordbookTabService> service);

    platform::Container &container_;
    std::shared_ptr<WordbookTabService> service_;
};

} // namespace movra::features::wordbook
