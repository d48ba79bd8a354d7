#pragma once

// The course selection page's object: the controller of the route's
// (courseOrShelf, kindId) as a map for QML (its first load as an
// asynchronous value), the tab and level choices, the shelf's pull, the
// deletion behind its confirmation, the search (replacing this page) and
// a book's opening: on tab 1 by stageType (1 textbook, 3 outside reading),
// on the shelf by readKindType (1, 2); any other kind opens nothing.

#include "features/reading/presentation/select_course_controller.h"

#include "shared/widgets/qml_async_value.h"

#include "router/sentence_params.h"

#include "platform/state/subscription.h"

#include <QJSValue>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::reading {

struct SelectCoursePageHooks
{
    // The delete confirmation; ConfirmPopupDialog's when unset.
    std::function<QCoro::Task<std::optional<bool>>()> confirmDelete;
};

class SelectCoursePage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SelectCourseModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    // The tab the bar shows: the state's once it has data, the route's
    // before.
    Q_PROPERTY(int courseOrShelf READ courseOrShelf NOTIFY stateChanged)
    // A map of the state's fields, plus isEmpty.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)

public:
    explicit SelectCoursePage(QObject *parent = nullptr);
    ~SelectCoursePage() override;

    // The shelf tab: "/reading/select-course?courseOrShelf=2".
    static void push(platform::Router &router);

    void setContainer(platform::Container *container);
    void setHooks(SelectCoursePageHooks hooks);
    QVariant routeParams() const { return QVariant::fromValue(params_); }
    void setRouteParams(const QVariant &params);
    int courseOrShelf() const;
    shared::QmlAsyncValue state() const { return state_; }
    SelectCourseKey key() const;

    Q_INVOKABLE void changeCourseOrShelf(int courseOrShelf);
    Q_INVOKABLE void clickClass(int level, int index);
    Q_INVOKABLE void reload();
    // The first load again; `done` (a function) gets true or false.
    Q_INVOKABLE void retryBuild(const QJSValue &done);
    // The pull: `done` (a function) gets true or false.
    Q_INVOKABLE void refreshShelf(const QJSValue &done);
    Q_INVOKABLE void deleteShelfItem(int index);
    Q_INVOKABLE void openCatalogueBook(int index);
    Q_INVOKABLE void openShelfBook(int index);
    Q_INVOKABLE void openSearch();

    QCoro::Task<void> deleteShelfItemNow(int index);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void stateChanged();

private:
    platform::Container *container() const;
    SelectCourseController *controller() const;
    void watch();
    void readState();
    void open(const TextbookEnglishBean &book, bool isOutsideReading);

    platform::Container *container_ = nullptr;
    SelectCoursePageHooks hooks_;
    router::SelectCourseParams params_;
    bool complete_ = false;
    platform::Subscription<platform::AsyncValue<SelectCourseState>> subscription_;
    shared::QmlAsyncValue state_;
};

} // namespace movra::features::reading
