#pragma once

#include "shared/widgets/study_glyph.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace movra::shared {

// Draws a glyph contain-fitted and centred in `size`; with a valid `tint`
// the drawing's coverage is filled with that colour (source-in), else the
// drawing keeps its own colours.
void paintStudyGlyph(QPainter &painter, const QSizeF &size, StudyGlyph glyph, const QColor &tint);

// The picture of StudyIcon: `glyph` is the value's name ("coverAll"), an
// unknown name draws nothing; with `tinting` on, `tint` is the source-in colour.
class StudyGlyphItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(StudyGlyphPicture)
    Q_PROPERTY(QString glyph READ glyph WRITE setGlyph NOTIFY glyphChanged)
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY tintChanged)
    Q_PROPERTY(bool tinting READ tinting WRITE setTinting NOTIFY tintChanged)
    Q_PROPERTY(bool known READ known NOTIFY glyphChanged)
    Q_PROPERTY(bool tinted READ tinted NOTIFY glyphChanged)
    Q_PROPERTY(double sizeFactor READ sizeFactor NOTIFY glyphChanged)
    Q_PROPERTY(QString asset READ asset NOTIFY glyphChanged)

public:
    explicit StudyGlyphItem(QQuickItem *parent = nullptr);

    QString glyph() const { return name_; }
    void setGlyph(const QString &name);
    QColor tint() const { return tint_; }
    void setTint(const QColor &tint);
    bool tinting() const { return tinting_; }
    void setTinting(bool on);
    bool known() const { return glyph_.has_value(); }
    bool tinted() const;
    double sizeFactor() const;
    QString asset() const;

    void paint(QPainter *painter) override;

signals:
    void glyphChanged();
    void tintChanged();

private:
    QString name_;
    std::optional<StudyGlyph> glyph_;
    QColor tint_;
    bool tinting_ = false;
};

} // namespace movra::shared
