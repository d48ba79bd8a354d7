#pragma once

// The course search page's object: the controller's state as a map for
// QML, the pause of 300 ms on the process clock between typing and
// searching (stopped with the page), and a book's choice: a book without a
// positive autoId only toasts; otherwise the choice is reported (awaited,
// a failure swallowed) and, the page still open, stageType 1 opens it as a
// textbook course, 3 as outside reading under "阅读", any other nothing.

#include "features/reading/presentation/search_course_controller.h"

#include "router/nav_mode.h"

#include "platform/async/clock.h"
#include "platform/state/subscription.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::reading {

class SearchCoursePage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SearchCourseModel)
    Q_INTERFACES(QQmlParserStatus)
    // {list: [{autoId, typeName, bookList}], selectTopIndex (clamped),
    // loading, errorMessage, books (the selected category's)}.
    Q_PROPERTY(QVariantMap state READ state NOTIFY stateChanged)

public:
    static constexpr platform::Millis kPause{300};
    static constexpr int kMaxLength = 20;

    explicit SearchCoursePage(QObject *parent = nullptr);
    ~SearchCoursePage() override;

    // "/reading/search-course", no query.
    static void push(platform::Router &router, router::NavMode mode = router::NavMode::push);

    void setContainer(platform::Container *container);
    QVariantMap state() const { return state_; }
    bool searchPending() const { return timer_ != 0; }

    // Every change of the field's text: restarts the pause.
    Q_INVOKABLE void textChanged(const QString &text);
    // The error view's retry: searches the text now.
    Q_INVOKABLE void retry(const QString &text);
    Q_INVOKABLE void selectTop(int index);
    Q_INVOKABLE void selectBook(int index);
    QCoro::Task<void> selectBookNow(int index);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void stateChanged();

private:
    platform::Container *container() const;
    SearchCourseController *controller() const;
    void watch();
    void readState();
    void stopTimer();

    platform::Container *container_ = nullptr;
    platform::Subscription<SearchCourseState> subscription_;
    platform::Clock::TimerId timer_ = 0;
    QVariantMap state_;
};

} // namespace movra::features::reading
