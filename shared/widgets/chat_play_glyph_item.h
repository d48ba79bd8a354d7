#pragma once

#include "shared/widgets/audio_glyph_item.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QPainter;

namespace movra::shared {

// The chat loudspeaker on a 48 x 45 grid stretched to `size`; while
// animated its waves swell and fade. Nothing for an empty size.
void paintChatPlayGlyph(QPainter &painter, const QSizeF &size, const QColor &color, std::optional<qreal> progress);

// QML: ChatPlayPicture { color: ... }
class ChatPlayGlyphItem : public AudioGlyphItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ChatPlayPicture)
    Q_PROPERTY(QColor color MEMBER color_ WRITE setColor NOTIFY colorChanged)

public:
    explicit ChatPlayGlyphItem(QQuickItem *parent = nullptr);

    void setColor(const QColor &c);
    void paint(QPainter *painter) override;

signals:
    void colorChanged();

private:
    QColor color_;
};

} // namespace movra::shared
