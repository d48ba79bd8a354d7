#pragma once

// What the article list "串词成文" of "/wordbook/series-list" binds to and
// calls: the list controller of the route's source (kept alive while the
// page lives), the articles as rows, and the flows behind the taps (open an
// article, delete one after a confirmation, order a further one, pull and
// return refreshes). The container is the engine's unless one is set;
// dialogs and navigation can be replaced for tests.
//
//   SeriesOfWordsListPageModel { routeParams: page.routeParams }

#include "features/wordbook/series_of_words/presentation/pages/route_record_watch.h"
#include "features/wordbook/series_of_words/presentation/providers/series_list_controller.h"

#include "shared/widgets/confirm_popup_dialog.h"
#include "shared/widgets/qml_async_value.h"

#include "router/wordbook_params.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::wordbook::series_of_words {

// The tag colour pair of an article's theme: theme modulo 4, 0 without one.
int seriesTagIndex(std::optional<qint64> theme);

class SeriesOfWordsListPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SeriesOfWordsListPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // A router::SeriesListParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    // The value is a map {count, maxListNum}.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    // One map per article: {key ("series-" + autoId), autoId, titleEn,
    // titleCn, articleImage, createTimeStr, themeDesc, tagIndex}.
    Q_PROPERTY(QVariantList articles READ articles NOTIFY stateChanged)

public:
    static constexpr const char *kRecordError = "文章列表参数无效";

    struct Navigation
    {
        std::function<void(const router::SeriesDetailParams &)> openArticle;
        std::function<void(const router::SeriesWordSelectionParams &)> orderMore;
    };
    struct Dialogs
    {
        // (title, message, options): the answer.
        std::function<QCoro::Task<std::optional<bool>>(QString, QString, shared::ConfirmOptions)> confirm;
    };

    explicit SeriesOfWordsListPage(QObject *parent = nullptr);
    ~SeriesOfWordsListPage() override;

    static QCoro::Task<void> push(platform::Router &router, const router::SeriesListParams &params);
    // The detail of an entry: writeId its autoId (0 without), the sample
    // kind only for courseTestArticle 1.
    static router::SeriesDetailParams detailParamsOf(router::SeriesWordsListType listType,
                                                     const WordsWritingListBean &entry);
    // The selection of a further article: the list's source, reGenerate 0.
    static router::SeriesWordSelectionParams selectionParamsOf(const router::SeriesListParams &params);

    void setContainer(platform::Container *container);
    void setNavigation(Navigation navigation);
    void setDialogs(Dialogs dialogs);
    void setParams(const router::SeriesListParams &params);

    QVariant routeParams() const { return watch_.variant(); }
    void setRouteParams(const QVariant &params);
    shared::QmlAsyncValue state() const { return state_; }
    QVariantList articles() const { return articles_; }

    Q_INVOKABLE void openArticle(int index);
    Q_INVOKABLE void confirmDelete(int index) { confirmDeleteNow(index); }
    Q_INVOKABLE void orderMore();
    // The pull: `done` (a function) gets true or false.
    Q_INVOKABLE void refresh(const QJSValue &done);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void routeVisible() { refreshOnReturn(); }

    // The flows; none throws, failures end in toasts.
    QCoro::Task<void> confirmDeleteNow(int index);
    QCoro::Task<void> refreshOnReturn();

    void classBegin() override {}
    void componentComplete() override { watch_.complete(); }

signals:
    void routeParamsChanged();
    void stateChanged();

private:
    SeriesListController *controller() const;
    std::optional<WordsWritingListBean> entryAt(int index) const;
    void readState();
    void go(const std::function<void(platform::Router &)> &open);

    RouteRecordWatch<router::SeriesListParams, SeriesListState> watch_;
    shared::QmlAsyncValue state_;
    QVariantList articles_;
    Navigation navigation_;
    Dialogs dialogs_;
};

} // namespace movra::features::wordbook::series_of_words
