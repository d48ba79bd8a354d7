#pragma once

// What the word selection "串词成文" of "/wordbook/series-create" binds to
// and calls: the selection controller of the route's record (kept alive
// while the page lives), the words as rows, and the confirmation flow:
// nothing chosen asks "请选择单词" in a dialog; otherwise the theme sheet,
// then the request, and the page closes once the server took it. The
// container is the engine's unless one is set; dialogs and the close can
// be replaced for tests.

#include "features/wordbook/series_of_words/presentation/pages/route_record_watch.h"
#include "features/wordbook/series_of_words/presentation/providers/series_word_selection_controller.h"
#include "features/wordbook/series_of_words/presentation/widgets/select_theme_popup.h"

#include "shared/widgets/confirm_popup_dialog.h"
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
}

namespace movra::features::wordbook::series_of_words {

class SeriesWordSelectionPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SeriesWordSelectionPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // A router::SeriesWordSelectionParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    // The value is a map {checkedAll, chosenCount, generating, maxCheckNum,
    // topImageUrl, topImageUrlPhone, heading, wordCount}.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    // One map per word: {wordName, translations, selected}.
    Q_PROPERTY(QVariantList words READ words NOTIFY stateChanged)

public:
    static constexpr const char *kRecordError = "选词参数无效";

    struct Hooks
    {
        // (title, message, options): the answer.
        std::function<QCoro::Task<std::optional<bool>>(QString, QString, shared::ConfirmOptions)> confirm;
        // The theme sheet without onConfirm.
        std::function<QCoro::Task<std::optional<ThemeChoice>>(SelectThemePopup::Options)> chooseTheme;
        // Closes the page; by default pops its route when it is on top.
        std::function<void()> close;
    };

    explicit SeriesWordSelectionPage(QObject *parent = nullptr);
    ~SeriesWordSelectionPage() override;

    // The banner: topImageUrl when the window is wider than 480, else
    // topImageUrlPhone.
    static QString bannerFor(const SeriesWordSelectionState &state, double windowWidth);

    void setContainer(platform::Container *container);
    void setHooks(Hooks hooks);
    void setParams(const router::SeriesWordSelectionParams &params);

    QVariant routeParams() const { return watch_.variant(); }
    void setRouteParams(const QVariant &params);
    shared::QmlAsyncValue state() const { return state_; }
    QVariantList words() const { return words_; }

    Q_INVOKABLE void selectWord(int index);
    Q_INVOKABLE void checkAll();
    Q_INVOKABLE void confirm() { confirmNow(); }
    Q_INVOKABLE void retry();
    Q_INVOKABLE QString banner(double windowWidth) const;

    // The flow; never throws.
    QCoro::Task<void> confirmNow();

    void classBegin() override {}
    void componentComplete() override { watch_.complete(); }

signals:
    void routeParamsChanged();
    void stateChanged();

private:
    SeriesWordSelectionController *controller() const;
    void readState();
    void closePage();

    RouteRecordWatch<router::SeriesWordSelectionParams, SeriesWordSelectionState> watch_;
    shared::QmlAsyncValue state_;
    QVariantList words_;
    Hooks hooks_;
};

} // namespace movra::features::wordbook::series_of_words
