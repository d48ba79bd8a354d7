/*
 * Keeps the item to highlight for each guide target and announces changes in batches. Registering
 * and unregistering lead to scheduleNotification(), which folds the changes before the next frame
 * into one `changed` signal. Lookups build on each other: keyFor() gives the registered item,
 * builtKeyFor() accepts it only with a window and visible, and allBuilt() asks that for each step
 * of a kind.
 */
#include "features/wordbook/word_kit/presentation/widgets/guide/guide_anchors.h"

#include "core/keyboard/next_frame.h"

namespace movra::features::wordbook {

GuideAnchors::GuideAnchors(QObject *parent)
    : QObject(parent)
{
}

void GuideAnchors::registerAnchor(WordbookGuideTarget target, QQuickItem *key)
{
    // The latest registration for a target wins. The entry is a QPointer, so an item destroyed
    // without unregistering reads as null.
    keys_[target] = key;
    scheduleNotification();
}

void GuideAnchors::unregisterAnchor(WordbookGuideTarget target, QQuickItem *key)
{
    const auto found = keys_.find(target);
    if (found == keys_.end() || found->second.data() != key)
        return;
    keys_.erase(found);
    scheduleNotification();
}

QQuickItem *GuideAnchors::keyFor(WordbookGuideTarget target) const
{
    const auto found = keys_.find(target);
    return found == keys_.end() ? nullptr : found->second.data();
}

QQuickItem *GuideAnchors::builtKeyFor(WordbookGuideTarget target) const
{
    QQuickItem *key = keyFor(target);
    return key && key->window() && key->isVisible() ? key : nullptr;
}

bool GuideAnchors::allBuilt(FirstUseGuideKind kind) const
{
    for (WordbookGuideTarget target : guideStepsOf(kind)) {
        if (!builtKeyFor(target))
            return false;
    }
    return true;
}

QQuickItem *GuideAnchors::keyNamed(const QString &target) const
{
    const auto named = guideTargetNamed(target);
    return named ? keyFor(*named) : nullptr;
}

void GuideAnchors::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    emit disposed();
}

void GuideAnchors::scheduleNotification()
{
    if (disposed_ || scheduled_)
        return;
    scheduled_ = true;
    const QPointer<GuideAnchors> self = this;
    core::NextFrame::schedule([self] {
        if (!self)
            return;
        // Cleared before the signal, so a change made by a slot of `changed` books another frame
        // instead of being swallowed.
        self->scheduled_ = false;
        if (!self->disposed_)
            emit self->changed();
    });
}

} // namespace movra::features::wordbook

#include "moc_guide_anchors.cpp"
