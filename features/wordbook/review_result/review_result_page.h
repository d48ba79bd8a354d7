#pragma once

// What the page of "/wordbook/review-result" binds to and calls: the
// reviewed ids of the route's record and their count, and the spelling
// buttons, which hand the ids to the spelling exercise in the page's place.

#include "router/wordbook_params.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::platform {
class Router;
} // namespace movra::platform

namespace movra::features::wordbook::review_result {

class ReviewResultPage : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ReviewResultPageModel)
    // A router::ReviewResultParams (the route's record); read once.
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    Q_PROPERTY(int count READ count NOTIFY routeParamsChanged)

public:
    explicit ReviewResultPage(QObject *parent = nullptr);
    ~ReviewResultPage() override;

    // The result in place of the current page; a bookId or reviewDay below
    // 1 only toasts "复习信息异常，请刷新后重试".
    static QCoro::Task<void> push(platform::Router &router, const router::ReviewResultParams &params);

    // The spelling exercise on tab `tab` over the checked word ids.
    static router::SpellExerciseParams spellingParams(int tab);
    // Stores `ids` as the checked word ids, then, while `stillShown`
    // holds, replaces the current page with the spelling exercise. False
    // when nothing opened (a refused write, the page gone).
    static QCoro::Task<bool> openSpelling(platform::Router &router, QStringList ids, int tab,
                                          std::function<bool()> stillShown);

    // The router to navigate with; none: the engine's.
    void setRouter(std::shared_ptr<platform::Router> router);

    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    int count() const { return int(ids_.size()); }
    const QStringList &ids() const { return ids_; }

    // A spelling button (tab 0, 1 or 2); once one has opened the exercise,
    // further taps do nothing.
    Q_INVOKABLE void spell(int tab);

signals:
    void routeParamsChanged();

private:
    QCoro::Task<void> spellNow(int tab);
    std::shared_ptr<platform::Router> router() const;

    std::optional<router::ReviewResultParams> params_;
    QStringList ids_;
    std::shared_ptr<platform::Router> router_;
    bool spelling_ = false;
    bool left_ = false;
};

} // namespace movra::features::wordbook::review_result
