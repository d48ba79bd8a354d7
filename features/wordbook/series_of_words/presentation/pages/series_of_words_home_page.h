#pragma once

// What the article home "串词成文" of "/wordbook/series-index" binds to and
// calls: the home controller of the route's record (kept alive while the
// page lives), the content it calls for ("error", "generating", "done",
// "choosing" or "unknown"), the words as rows, the choice, and the theme
// sheet that stays open until the order is taken. A written article hands
// the page over to the article detail (replace), once. The container is
// the engine's unless one is set; the sheet can be replaced for tests.

#include "features/wordbook/series_of_words/presentation/pages/route_record_watch.h"
#include "features/wordbook/series_of_words/presentation/providers/series_of_words_home_controller.h"
#include "features/wordbook/series_of_words/presentation/widgets/select_theme_popup.h"

#include "shared/widgets/qml_async_value.h"

#include "router/wordbook_params.h"

#include <qcoro/qcorotask.h>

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

class SeriesOfWordsHomePage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SeriesOfWordsHomePageModel)
    Q_INTERFACES(QQmlParserStatus)
    // A router::SeriesListParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    // The value is a map {content, errorMessage, percentage, loadding,
    // checkedAll, chosenCount, maxCheckNum, topImageUrl, topImageUrlPhone,
    // heading, wordCount}.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    // One map per word: {wordName, translations, selected}.
    Q_PROPERTY(QVariantList words READ words NOTIFY stateChanged)

public:
    static constexpr const char *kRecordError = "串词成文参数无效";
    static inline const QString kUnknownStatus = QStringLiteral("暂未获取到生成结果，请重试查询");

    struct Hooks
    {
        // The theme sheet with onConfirm.
        std::function<QCoro::Task<std::optional<ThemeChoice>>(SelectThemePopup::Options)> chooseTheme;
    };

    explicit SeriesOfWordsHomePage(QObject *parent = nullptr);
    ~SeriesOfWordsHomePage() override;

    // The banner: topImageUrl when the window is wider than 480, else
    // topImageUrlPhone.
    static QString bannerFor(const SeriesOfWordsHomeState &state, double windowWidth);
    // What the content shows for a loaded state.
    static QString contentOf(const SeriesOfWordsHomeState &state);

    void setContainer(platform::Container *container);
    void setHooks(Hooks hooks);
    void setParams(const router::SeriesListParams &params);

    QVariant routeParams() const { return watch_.variant(); }
    void setRouteParams(const QVariant &params);
    shared::QmlAsyncValue state() const { return state_; }
    QVariantList words() const { return words_; }

    // Toasts "单词数量超过限制" when refused.
    Q_INVOKABLE void selectWord(int index);
    Q_INVOKABLE void checkAll();
    Q_INVOKABLE void confirm() { confirmNow(); }
    // The controller's refresh (the content's own error).
    Q_INVOKABLE void refresh();
    // A new first load (the provider's error).
    Q_INVOKABLE void retry();
    Q_INVOKABLE QString banner(double windowWidth) const;

    // Nothing chosen: "请选择单词"; else the sheet. Never throws.
    QCoro::Task<void> confirmNow();

    void classBegin() override {}
    void componentComplete() override { watch_.complete(); }

signals:
    void routeParamsChanged();
    void stateChanged();

private:
    SeriesOfWordsHomeController *controller() const;
    void readState();
    void handOver(const SeriesOfWordsHomeState &state);
    platform::Router *router() const;

    RouteRecordWatch<router::SeriesListParams, SeriesOfWordsHomeState> watch_;
    shared::QmlAsyncValue state_;
    QVariantList words_;
    Hooks hooks_;
    bool handedOver_ = false;
};

} // namespace movra::features::wordbook::series_of_words
