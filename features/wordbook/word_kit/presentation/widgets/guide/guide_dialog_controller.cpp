/*
 * Leads a guide dialog through the targets of its kind and measures where each lies on the
 * overlay. prepare() starts a pass over two frames: the first finds the target and scrolls to it,
 * the second reads its rectangle in measureShown(). Each pass carries the generation_ it began
 * with, so a newer pass makes older callbacks return without effect. closing_ lets closeRequested
 * go out only once, with true after the last step or a skip, and with an empty variant when the
 * page or target is gone.
 */
#include "features/wordbook/word_kit/presentation/widgets/guide/guide_dialog_controller.h"

#include "core/keyboard/next_frame.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/guide_anchors.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/guide_placement.h"

#include <algorithm>

namespace movra::features::wordbook {

GuideDialogController::GuideDialogController(QObject *parent)
    : QObject(parent)
{
}

GuideDialogController::~GuideDialogController()
{
    ++generation_;
}

void GuideDialogController::setKind(const QString &kind)
{
    const auto named = guideKindNamed(kind);
    if (!named || *named == kind_)
        return;
    kind_ = *named;
    // A new kind starts at its first step. No measuring begins here; that waits for
    // layoutChanged() or a change of the anchors.
    stepIndex_ = 0;
    emit kindChanged();
    emit stepChanged();
}

QObject *GuideDialogController::guideAnchorsObject() const
{
    return anchors_.data();
}

void GuideDialogController::setGuideAnchorsObject(QObject *object)
{
    auto *anchors = qobject_cast<GuideAnchors *>(object);
    if (anchors == anchors_)
        return;
    // Without this, the end of the old anchors would close a dialog that already follows new ones.
    if (anchors_)
        disconnect(anchors_, nullptr, this, nullptr);
    anchors_ = anchors;
    if (anchors_) {
        connect(anchors_, &GuideAnchors::changed, this, &GuideDialogController::prepare);
        // The page is going: the guide leaves after the frame.
        const auto leave = [this] {
            const QPointer<GuideDialogController> self = this;
            core::NextFrame::schedule([self] {
                if (self)
                    self->closeWithoutResult();
            });
        };
        // Both signals can come from one page, first disposed() and then destroyed(); closing_
        // makes the second request do nothing.
        connect(anchors_, &GuideAnchors::disposed, this, leave);
        connect(anchors_, &QObject::destroyed, this, leave);
    }
    emit guideAnchorsChanged();
}

void GuideDialogController::setOverlay(QQuickItem *overlay)
{
    if (overlay == overlay_)
        return;
    overlay_ = overlay;
    emit overlayChanged();
}

int GuideDialogController::stepCount() const
{
    return int(guideStepsOf(kind_).size());
}

QString GuideDialogController::target() const
{
    const QList<WordbookGuideTarget> steps = guideStepsOf(kind_);
    return stepIndex_ < steps.size() ? guideTargetName(steps[stepIndex_]) : QString();
}

void GuideDialogController::layoutChanged(double width, double height, const QString &theme)
{
    // Each pass turns measured off until it finishes, so a repeated call with equal values must
    // not start one.
    if (width == lastWidth_ && height == lastHeight_ && theme == lastTheme_)
        return;
    lastWidth_ = width;
    lastHeight_ = height;
    lastTheme_ = theme;
    prepare();
}

void GuideDialogController::prepare()
{
    if (closing_)
        return;
    ++generation_;
    setMeasured(false);
    measure(generation_);
}

void GuideDialogController::next()
{
    // A tap during a measuring pass is ignored, so a step cannot be passed before its target was
    // measured.
    if (!measured_ || closing_)
        return;
    // With 3 steps, index 1 moves on to 2, while index 2 gives 3 >= 3 and closes the guide as
    // finished.
    if (stepIndex_ + 1 >= stepCount()) {
        closing_ = true;
        emit closeRequested(true);
        return;
    }
    ++stepIndex_;
    emit stepChanged();
    prepare();
}

void GuideDialogController::skip()
{
    if (closing_)
        return;
    closing_ = true;
    ++generation_;
    emit closeRequested(true);
}

QVariantMap GuideDialogController::placement(double width, double height) const
{
    // Uses the rectangle of the last successful pass; a pass under way leaves it unchanged until
    // measureShown() stores a new one.
    const GuideCardPlacement place = guideCardPlacement(targetRect_, width, height);
    return {{QStringLiteral("above"), place.above},     {QStringLiteral("cardWidth"), place.cardWidth},
            {QStringLiteral("left"), place.left},       {QStringLiteral("right"), place.right},
            {QStringLiteral("top"), place.top},         {QStringLiteral("bottom"), place.bottom}};
}

void GuideDialogController::measure(int generation)
{
    const QPointer<GuideDialogController> self = this;
    core::NextFrame::schedule([self, generation] {
        if (!self || generation != self->generation_ || self->closing_)
            return;
        const QList<WordbookGuideTarget> steps = guideStepsOf(self->kind_);
        QQuickItem *key = self->anchors_ && self->stepIndex_ < steps.size()
                              ? self->anchors_->builtKeyFor(steps[self->stepIndex_])
                              : nullptr;
        // A target that is unregistered, hidden or without a window ends the whole guide; the step
        // is not skipped.
        if (!key) {
            self->closeWithoutResult();
            return;
        }
        scrollGuideTargetIntoView(key, 0.35);
        // The rectangle is read a frame later, after the scroll has had a frame to take effect.
        // The item can vanish in between, so it travels as a QPointer and is checked again.
        const QPointer<QQuickItem> shownKey = key;
        core::NextFrame::schedule([self, generation, shownKey] {
            if (self)
                self->measureShown(generation, shownKey);
        });
    });
}

void GuideDialogController::measureShown(int generation, QPointer<QQuickItem> key)
{
    if (generation != generation_ || closing_)
        return;
    if (!key || !key->window() || !overlay_) {
        closeWithoutResult();
        return;
    }
    if (key->width() <= 0 || key->height() <= 0) {
        closeWithoutResult();
        return;
    }
    // Mapping into the overlay takes in the scroll offset and the position of each parent between
    // them.
    targetRect_ = key->mapRectToItem(overlay_, QRectF(0, 0, key->width(), key->height()));
    targetItem_ = key;
    ++revision_;
    // Comes last, so slots of measuredChanged already see the new rectangle, item and revision.
    setMeasured(true);
}

void GuideDialogController::closeWithoutResult()
{
    if (closing_)
        return;
    closing_ = true;
    ++generation_;
    emit closeRequested(QVariant());
}

void GuideDialogController::setMeasured(bool measured)
{
    // Only a repeated false is silent; true is announced each time, since a new rectangle comes
    // with it.
    if (measured == measured_ && !measured)
        return;
    measured_ = measured;
    emit measuredChanged();
}

// Moves the nearest Flickable above the item that has something to scroll, so that the item's top
// lies at `fraction` of the view height. Outer Flickables are left as they are.
void scrollGuideTargetIntoView(QQuickItem *item, double fraction)
{
    for (QQuickItem *above = item ? item->parentItem() : nullptr; above; above = above->parentItem()) {
        if (!above->inherits("QQuickFlickable"))
            continue;
        const double viewport = above->height();
        const double contentHeight = above->property("contentHeight").toDouble();
        // Content that fits cannot scroll, so the search goes on outward. Passing this test also
        // keeps the upper bound of the clamp below above its lower one.
        if (contentHeight <= viewport)
            continue;
        auto *content = above->property("contentItem").value<QQuickItem *>();
        if (!content)
            continue;
        const double originY = above->property("originY").toDouble();
        const double top = item->mapToItem(content, QPointF(0, 0)).y();
        const double wanted = top - fraction * viewport;
        // With a view of 600, content of 2000, origin 0 and fraction 0.35, a top of 900 gives 900
        // - 210 = 690. A top of 100 gives -110 and stops at 0; a top of 1900 gives 1690 and stops
        // at 1400.
        const double contentY = std::clamp(wanted, originY, originY + contentHeight - viewport);
        above->setProperty("contentY", contentY);
        return;
    }
}

} // namespace movra::features::wordbook

#include "moc_guide_dialog_controller.cpp"
