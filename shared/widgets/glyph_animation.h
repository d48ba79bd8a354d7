#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QVariantAnimation;

namespace movra::shared {

// The one repeating animation of an audio glyph: `progress` runs from 0 to 1
// every `period` ms while `playing` is true and AccessibilityHints allows
// motion; otherwise the animation stops and `progress` is -1 (the still
// picture) at once. The animation is made on first use.
class GlyphAnimation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool playing READ playing WRITE setPlaying NOTIFY playingChanged)
    Q_PROPERTY(int period READ period WRITE setPeriod NOTIFY periodChanged)
    Q_PROPERTY(bool animating READ animating NOTIFY animatingChanged)
    Q_PROPERTY(qreal progress READ progress NOTIFY progressChanged)

public:
    explicit GlyphAnimation(QObject *parent = nullptr);
    ~GlyphAnimation() override;

    bool playing() const { return playing_; }
    void setPlaying(bool playing);
    int period() const { return period_; }
    void setPeriod(int ms);
    bool animating() const { return animating_; }
    // -1 while still.
    qreal progress() const { return progress_; }

signals:
    void playingChanged();
    void periodChanged();
    void animatingChanged();
    void progressChanged();

private:
    void sync();
    void setProgress(qreal progress);

    std::unique_ptr<QVariantAnimation> animation_;
    bool playing_ = false;
    bool animating_ = false;
    int period_ = 700;
    qreal progress_ = -1;
};

} // namespace movra::shared
