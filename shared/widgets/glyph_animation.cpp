/*
 * Drives a looping progress value for a glyph. Changes to `playing` and to the reduced-motion hint
 * both lead to sync(), which compares the wanted state with the current one and starts or stops
 * the animation.
 */
#include "shared/widgets/glyph_animation.h"

#include "shared/widgets/accessibility_hints.h"

#include <QVariantAnimation>

namespace movra::shared {

GlyphAnimation::GlyphAnimation(QObject *parent) : QObject(parent)
{
    connect(&AccessibilityHints::instance(), &AccessibilityHints::reduceMotionChanged, this, &GlyphAnimation::sync);
}

// Defined here because the header only forward-declares QVariantAnimation, which unique_ptr must
// see complete to delete.
GlyphAnimation::~GlyphAnimation() = default;

void GlyphAnimation::setPlaying(bool playing)
{
    if (playing == playing_)
        return;
    playing_ = playing;
    emit playingChanged();
    sync();
}

void GlyphAnimation::setPeriod(int ms)
{
    // Zero and negative periods are ignored and the old one stays.
    if (ms == period_ || ms <= 0)
        return;
    period_ = ms;
    if (animation_)
        animation_->setDuration(period_);
    emit periodChanged();
}

void GlyphAnimation::sync()
{
    const bool run = playing_ && !AccessibilityHints::instance().reduceMotion();
    if (run == animating_)
        return;
    // Set before starting or stopping, because the valueChanged handler checks it.
    animating_ = run;
    if (run) {
        if (!animation_) {
            animation_ = std::make_unique<QVariantAnimation>();
            animation_->setStartValue(0.0);
            animation_->setEndValue(1.0);
            // -1 repeats until stopped.
            animation_->setLoopCount(-1);
            connect(animation_.get(), &QVariantAnimation::valueChanged, this,
                    [this](const QVariant &value) {
                        // Keeps a value arriving around a stop from overwriting the still
                        // picture's -1.
                        if (animating_)
                            setProgress(value.toReal());
                    });
        }
        // Picks up a period set before the animation existed.
        animation_->setDuration(period_);
        setProgress(0);
        animation_->start();
    } else {
        if (animation_)
            animation_->stop();
        setProgress(-1);
    }
    // Emitted last, so listeners already see the matching progress.
    emit animatingChanged();
}

void GlyphAnimation::setProgress(qreal progress)
{
    if (progress == progress_)
        return;
    progress_ = progress;
    emit progressChanged();
}

} // namespace movra::shared

#include "moc_glyph_animation.cpp"
