#pragma once

#include "features/wordbook/word_kit/presentation/widgets/guide/guide_steps.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

class GuideAnchors;

// The steps of an open guide: measures the current step's target (after
// a frame, scrolled to 35 % of its scrolling view, after another frame) in
// the coordinates of `overlay`, and tells the view when to close. A newer
// measurement (a new step, size or theme, anchors changing) drops an older
// one through a generation number. UI thread only.
class GuideDialogController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QObject *guideAnchors READ guideAnchorsObject WRITE setGuideAnchorsObject NOTIFY guideAnchorsChanged)
    Q_PROPERTY(QQuickItem *overlay READ overlay WRITE setOverlay NOTIFY overlayChanged)
    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY stepChanged)
    Q_PROPERTY(int stepCount READ stepCount NOTIFY kindChanged)
    Q_PROPERTY(QString target READ target NOTIFY stepChanged)
    Q_PROPERTY(bool measured READ measured NOTIFY measuredChanged)
    Q_PROPERTY(QRectF targetRect READ targetRect NOTIFY measuredChanged)
    Q_PROPERTY(int revision READ revision NOTIFY measuredChanged)
    Q_PROPERTY(QQuickItem *targetItem READ targetItem NOTIFY measuredChanged)

public:
    explicit GuideDialogController(QObject *parent = nullptr);
    ~GuideDialogController() override;

    QString kind() const { return guideKindName(kind_); }
    void setKind(const QString &kind);
    QObject *guideAnchorsObject() const;
    void setGuideAnchorsObject(QObject *anchors);
    QQuickItem *overlay() const { return overlay_; }
    void setOverlay(QQuickItem *overlay);
    int stepIndex() const { return stepIndex_; }
    int stepCount() const;
    QString target() const;
    bool measured() const { return measured_; }
    QRectF targetRect() const { return targetRect_; }
    int revision() const { return revision_; }
    QQuickItem *targetItem() const { return targetItem_; }

    // The view's size or theme: a change measures again.
    Q_INVOKABLE void layoutChanged(double width, double height, const QString &theme);
    // Measures the current step's target afresh.
    Q_INVOKABLE void prepare();
    // The card's main button: the next step, or on the last one the end.
    Q_INVOKABLE void next();
    // "跳过": the end.
    Q_INVOKABLE void skip();
    // The card's place for the measured target in a view of that size.
    Q_INVOKABLE QVariantMap placement(double width, double height) const;

signals:
    void kindChanged();
    void guideAnchorsChanged();
    void overlayChanged();
    void stepChanged();
    void measuredChanged();
    // true: finished or skipped; an invalid value: closed without a result.
    void closeRequested(const QVariant &result);

private:
    void measure(int generation);
    void measureShown(int generation, QPointer<QQuickItem> key);
    void closeWithoutResult();
    void setMeasured(bool measured);

    FirstUseGuideKind kind_ = FirstUseGuideKind::home;
    QPointer<GuideAnchors> anchors_;
    QPointer<QQuickItem> overlay_;
    int stepIndex_ = 0;
    int generation_ = 0;
    int revision_ = 0;
    bool measured_ = false;
    bool closing_ = false;
    QRectF targetRect_;
    QPointer<QQuickItem> targetItem_;
    double lastWidth_ = -1;
    double lastHeight_ = -1;
    QString lastTheme_;
};

// Scrolls the nearest vertically scrolling Flickable around `item` at once
// so that the item's top stands at `fraction` of its viewport (clamped to
// the scroll range).
void scrollGuideTargetIntoView(QQuickItem *item, double fraction);

} // namespace movra::features::wordbook
