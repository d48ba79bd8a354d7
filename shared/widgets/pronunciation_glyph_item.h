#pragma once

#include "shared/widgets/audio_glyph_item.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QPainter;

namespace movra::shared {

enum class PronunciationGlyph { standard, mine };
enum class PronunciationStyle { neutral, brand };

struct PronunciationPalette
{
    QColor discColor;
    QColor glyphColor;
    QColor activeColor;
    bool filled = false;
};

// neutral: a filled disc in `paleGrey`, the glyph in `darkText`, orange
// while animated; brand: an orange ring and glyph.
PronunciationPalette resolvePronunciationPalette(PronunciationStyle style, const QColor &paleGrey,
                                                 const QColor &darkText, const QColor &accent);

// The disc and glyph on a 46 x 46 grid scaled uniformly to the width;
// without progress the still picture. Nothing for an empty size.
void paintPronunciationGlyph(QPainter &painter, const QSizeF &size, PronunciationGlyph glyph,
                             PronunciationStyle style, const PronunciationPalette &palette,
                             std::optional<qreal> progress);

// QML: PronunciationGlyphPicture { glyph: "mine"; glyphStyle: "brand" }
class PronunciationGlyphItem : public AudioGlyphItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PronunciationGlyphPicture)
    Q_PROPERTY(QString glyph READ glyphName WRITE setGlyphName NOTIFY glyphChanged)
    Q_PROPERTY(QString glyphStyle READ styleName WRITE setStyleName NOTIFY glyphChanged)
    Q_PROPERTY(QColor paleGrey MEMBER paleGrey_ WRITE setPaleGrey NOTIFY glyphChanged)
    Q_PROPERTY(QColor darkText MEMBER darkText_ WRITE setDarkText NOTIFY glyphChanged)
    Q_PROPERTY(QColor accent MEMBER accent_ WRITE setAccent NOTIFY glyphChanged)

public:
    explicit PronunciationGlyphItem(QQuickItem *parent = nullptr);

    QString glyphName() const;
    void setGlyphName(const QString &name);
    QString styleName() const;
    void setStyleName(const QString &name);
    void setPaleGrey(const QColor &c);
    void setDarkText(const QColor &c);
    void setAccent(const QColor &c);

    void paint(QPainter *painter) override;

signals:
    void glyphChanged();

private:
    PronunciationGlyph glyph_ = PronunciationGlyph::standard;
    PronunciationStyle style_ = PronunciationStyle::brand;
    QColor paleGrey_;
    QColor darkText_;
    QColor accent_;
};

} // namespace movra::shared
