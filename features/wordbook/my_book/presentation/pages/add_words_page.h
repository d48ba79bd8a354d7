#pragma once

// What the page of "/wordbook/add-words" binds to and calls: the adding-words
// controller of the route's record, the photo flow (one at a time, the
// photo through the select-textbook hooks, the loading overlay while it is
// read, gone with the page's route), and the submission with its result dialog,
// whose confirmation closes the page.

#include "features/wordbook/my_book/data/add_words_state.h"

#include "router/wordbook_params.h"

#include "features/wordbook/my_book/presentation/pages/photo_form_page.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::platform {
class Router;
}

namespace movra::features::wordbook::my_book {

class AddWordsController;

class AddWordsPage : public PhotoFormPage
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AddWordsPageModel)
    // A router::AddWordsParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY paramsChanged)
    Q_PROPERTY(bool createsUnit READ createsUnit NOTIFY paramsChanged)
    // view: {words, unitName, submitting, ocrLoading}.
    Q_PROPERTY(QVariantMap view READ view NOTIFY stateChanged)

public:
    static constexpr const char *kRecognizing = "正在识别中...";
    static constexpr const char *kPhotoFailed = "图片获取失败，请重试";

    explicit AddWordsPage(QObject *parent = nullptr);
    ~AddWordsPage() override;

    static QCoro::Task<QVariant> push(platform::Router &router, router::AddWordsParams params);
    static QUrl resultDialogUrl();

    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    bool createsUnit() const { return params_ && params_->unitId.isEmpty(); }
    QVariantMap view() const;
    AddWordsController *controller() const;

    void componentComplete() override;

    Q_INVOKABLE void setWords(const QString &text);
    Q_INVOKABLE void setUnitName(const QString &text);
    Q_INVOKABLE void scan();
    Q_INVOKABLE void submit();
    // The result dialog's copy button.
    Q_INVOKABLE void copyFailWords();

    QCoro::Task<void> scanNow();
    QCoro::Task<void> submitNow();

signals:
    void paramsChanged();
    void stateChanged();

private:
    void releaseController() override { subscription_ = {}; }

    std::optional<router::AddWordsParams> params_;
    platform::Subscription<AddWordsState> subscription_;
    AddWordsState state_;
    bool scanning_ = false;
};

} // namespace movra::features::wordbook::my_book
