/*
 * Paints study glyphs from SVG resources, in their own colours or filled with one colour. The item
 * resolves its name in setGlyph(), and the derived properties and paint() work from the stored
 * glyph. Painting takes a renderer from a cache shared by all items, fits the drawing into the box
 * and, for a tint, goes through an off-screen image. The tinted property only reports the glyph's
 * default; paint() goes by tinting.
 */
#include "shared/widgets/study_glyph_item.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>

namespace movra::shared {

namespace {

QSvgRenderer *studyGlyphRenderer(StudyGlyph glyph)
{
    // One renderer per glyph, kept for the rest of the run. A file that failed to load stays in
    // the map as well, so it gives null each time without another attempt.
    static QHash<int, std::shared_ptr<QSvgRenderer>> renderers;
    auto found = renderers.find(glyph);
    if (found == renderers.end())
        found = renderers.insert(glyph, std::make_shared<QSvgRenderer>(QStringLiteral(":/") + studyGlyphAsset(glyph)));
    return found->get()->isValid() ? found->get() : nullptr;
}

QRectF studyGlyphContainRect(const QSizeF &content, const QSizeF &box)
{
    if (content.isEmpty())
        return {};
    // A 20 x 10 drawing in a 40 x 40 box becomes 40 x 20 and starts at (0, 10).
    const QSizeF fitted = content.scaled(box, Qt::KeepAspectRatio);
    return {QPointF((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2), fitted};
}

} // namespace

void paintStudyGlyph(QPainter &painter, const QSizeF &size, StudyGlyph glyph, const QColor &tint)
{
    QSvgRenderer *renderer = studyGlyphRenderer(glyph);
    if (!renderer || size.isEmpty())
        return;
    const QRectF target = studyGlyphContainRect(renderer->viewBoxF().size(), size);
    if (target.isEmpty())
        return;
    if (!tint.isValid()) {
        renderer->render(&painter, target);
        return;
    }
    // Tinted: the drawing's coverage at device resolution, filled source-in.
    const qreal scale = std::max<qreal>(1, painter.deviceTransform().m11());
    // At least one pixel each way, as a tiny target could round to 0 and a painter cannot work on
    // a null image.
    QImage layer((target.size() * scale).toSize().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // This painter ends with the block, before the layer is drawn to the target.
        QPainter layerPainter(&layer);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        renderer->render(&layerPainter, QRectF(QPointF(), QSizeF(layer.size())));
        // Must follow the render: it keeps the layer's alpha and replaces its colour, so a half
        // covered edge pixel gets the tint at half strength.
        layerPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        layerPainter.fillRect(layer.rect(), tint);
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, layer);
    painter.restore();
}

StudyGlyphItem::StudyGlyphItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void StudyGlyphItem::setGlyph(const QString &name)
{
    if (name == name_)
        return;
    name_ = name;
    // An unknown name empties glyph_. It is set before the signal, so that bindings to known,
    // tinted, sizeFactor and asset read the new glyph.
    glyph_ = studyGlyphNamed(name);
    emit glyphChanged();
    update();
}

void StudyGlyphItem::setTint(const QColor &tint)
{
    if (tint == tint_)
        return;
    tint_ = tint;
    emit tintChanged();
    update();
}

void StudyGlyphItem::setTinting(bool on)
{
    if (on == tinting_)
        return;
    tinting_ = on;
    emit tintChanged();
    update();
}

bool StudyGlyphItem::tinted() const { return glyph_ && studyGlyphInfo(*glyph_).tinted; }

double StudyGlyphItem::sizeFactor() const { return glyph_ ? studyGlyphInfo(*glyph_).sizeFactor : 18; }

QString StudyGlyphItem::asset() const { return glyph_ ? studyGlyphAsset(*glyph_) : QString(); }

void StudyGlyphItem::paint(QPainter *painter)
{
    // With tinting off, tint_ is kept but an invalid colour is passed, which selects the drawing's
    // own colours.
    if (glyph_)
        paintStudyGlyph(*painter, size(), *glyph_, tinting_ ? tint_ : QColor());
}

} // namespace movra::shared

#include "moc_study_glyph_item.cpp"
