#pragma once

#include "shared/widgets/audio_glyph_item.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QPainter;
class QPainterPath;

namespace movra::shared {

// The loudspeaker and its two waves, parsed once per run.
struct SoundPlayArt
{
    const QPainterPath &body;
    const QPainterPath &innerWave;
    const QPainterPath &outerWave;
    QRectF bounds;
};
const SoundPlayArt &soundPlayArt();

// The speaker stretched to `size` on each axis, filled with the gradient
// from `from` to `to`; while animated the waves swell and fade half a cycle
// apart. Nothing for an empty size.
void paintSoundPlayIcon(QPainter &painter, const QSizeF &size, const QColor &from, const QColor &to,
                        std::optional<qreal> progress);

// QML: SoundPlayPicture { gradientFrom: ...; gradientTo: ... }
class SoundPlayIconItem : public AudioGlyphItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SoundPlayPicture)
    Q_PROPERTY(QColor gradientFrom MEMBER from_ WRITE setGradientFrom NOTIFY gradientChanged)
    Q_PROPERTY(QColor gradientTo MEMBER to_ WRITE setGradientTo NOTIFY gradientChanged)

public:
    explicit SoundPlayIconItem(QQuickItem *parent = nullptr);

    void setGradientFrom(const QColor &c);
    void setGradientTo(const QColor &c);
    void paint(QPainter *painter) override;

signals:
    void gradientChanged();

private:
    QColor from_;
    QColor to_;
};

} // namespace movra::shared
