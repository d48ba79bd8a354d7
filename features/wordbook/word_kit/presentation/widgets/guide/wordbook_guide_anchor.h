#pragma once

#include "features/wordbook/word_kit/presentation/widgets/guide/guide_steps.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::features::wordbook {

class GuideAnchors;

// Marks a control for the first-use guide: registers itself for `target`
// in the anchors of the nearest GuideAnchorScope above, and leaves them
// when it goes, moves elsewhere or sits inside a skeleton placeholder
// (an ancestor named "contentSkeleton"). It takes its child's implicit size
// and keeps its children at its own size, so the guide measures the child.
//
//   WordbookGuideAnchor { target: "study"; UnitStudyButton { ... } }
class WordbookGuideAnchor : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool registered READ registered NOTIFY registeredChanged)

public:
    explicit WordbookGuideAnchor(QQuickItem *parent = nullptr);
    ~WordbookGuideAnchor() override;

    QString target() const { return targetName_; }
    void setTarget(const QString &target);
    bool registered() const { return registeredIn_ != nullptr; }

signals:
    void targetChanged();
    void registeredChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void refresh();
    void follow(QQuickItem *child);
    void fitChildren();
    bool insideSkeleton() const;

    QString targetName_;
    std::optional<WordbookGuideTarget> target_;
    QPointer<GuideAnchors> registeredIn_;
    std::optional<WordbookGuideTarget> registeredTarget_;
    QList<QPointer<QQuickItem>> ancestors_;
};

} // namespace movra::features::wordbook
