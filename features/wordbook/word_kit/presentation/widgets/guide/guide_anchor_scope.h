#pragma once

#include "features/wordbook/word_kit/presentation/widgets/guide/guide_anchors.h"
#include "platform/router/page_fill.h"

#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

// Makes a page's GuideAnchors known to the anchors below it; children are
// kept at the scope's size. FirstUseGuide is the scope pages use.
class GuideAnchorScope : public platform::PageFill
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(movra::features::wordbook::GuideAnchors *guideAnchors READ guideAnchors CONSTANT)

public:
    explicit GuideAnchorScope(QQuickItem *parent = nullptr);

    GuideAnchors *guideAnchors() const { return anchors_; }

    // The anchors of the nearest scope above `item` (not `item` itself);
    // none without one.
    static GuideAnchors *maybeOf(const QQuickItem *item);

private:
    GuideAnchors *anchors_;
};

} // namespace movra::features::wordbook
