#pragma once

#include "features/wordbook/word_kit/presentation/widgets/guide/guide_anchor_scope.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/guide_steps.h"
#include "platform/router/navigator_route.h"
#include "platform/router/route_observer.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::features::wordbook {

// Wraps a page and shows its first-use guide once: after a frame plus
// 350 ms on the clock, when the page allows it (`firstFrameDone` and
// `promotionDone`), its route is the current one (the router's view, and
// `routeCurrent` for pages that know better), the guide of the kind is not
// done, and every step's anchor is built. Showing cancels the audio tasks
// of the nearest audio scope and opens GuideDialog.qml as the dialog route
// "wordbook-first-use-guide"; finishing or skipping it marks the kind done
// (a failed write shows a toast). A page view shows it at most once.
//
//   FirstUseGuide {
//       kind: "home"
//       firstFrameDone: page.firstFrameDone
//       promotionDone: page.promotionDone
//       HomeContent { ... WordbookGuideAnchor { target: "study"; ... } ... }
//   }
class FirstUseGuide : public GuideAnchorScope, public platform::RouteAware
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(bool routeCurrent READ routeCurrent WRITE setRouteCurrent NOTIFY routeCurrentChanged)
    Q_PROPERTY(bool firstFrameDone READ firstFrameDone WRITE setFirstFrameDone NOTIFY firstFrameDoneChanged)
    Q_PROPERTY(bool promotionDone READ promotionDone WRITE setPromotionDone NOTIFY promotionDoneChanged)
    Q_PROPERTY(bool pending READ pending NOTIFY stateChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY stateChanged)
    Q_PROPERTY(bool guideOpen READ guideOpen NOTIFY stateChanged)

public:
    explicit FirstUseGuide(QQuickItem *parent = nullptr);
    ~FirstUseGuide() override;

    QString kind() const { return guideKindName(kind_); }
    void setKind(const QString &kind);
    bool routeCurrent() const { return routeCurrent_; }
    void setRouteCurrent(bool current);
    bool firstFrameDone() const { return firstFrameDone_; }
    void setFirstFrameDone(bool done);
    bool promotionDone() const { return promotionDone_; }
    void setPromotionDone(bool done);
    bool pending() const { return pending_; }
    bool shown() const { return shown_; }
    bool guideOpen() const { return guideOpen_; }

    // Whether the guide could be shown now (every condition but the wait).
    bool canShow() const;

    // The address of the guide's dialog view.
    static QUrl dialogSource();

signals:
    void kindChanged();
    void routeCurrentChanged();
    void firstFrameDoneChanged();
    void promotionDoneChanged();
    void stateChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void didPush() override;
    void didPopNext() override;
    void schedule();
    void afterWait();
    void followRoute();
    bool routesCurrent() const;
    void openGuide();

    FirstUseGuideKind kind_ = FirstUseGuideKind::home;
    bool routeCurrent_ = true;
    bool firstFrameDone_ = false;
    bool promotionDone_ = false;
    bool pending_ = false;
    bool shown_ = false;
    bool guideOpen_ = false;
    std::optional<quint64> timer_;
    int activityListener_ = -1;
    platform::RoutePtr route_;
};

} // namespace movra::features::wordbook
