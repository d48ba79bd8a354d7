// Draws the program's own splash pictures and icon. Run once by hand
// (target movra_make_splash_pictures, not built by default); its output is
// kept in this folder:
//   QT_QPA_PLATFORM=offscreen ./movra_make_splash_pictures <this folder>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>

namespace {

const QColor kSkyTop(0xCF, 0xEB, 0xFF);
const QColor kSkyBottom(0xFF, 0xF6, 0xE5);
const QColor kInk(0x1D, 0x3B, 0x73);
const QColor kBlue(0x2F, 0x80, 0xED);
const QColor kOrange(0xFF, 0x9F, 0x1C);
const QColor kGreen(0x2E, 0xC4, 0x82);
const QColor kPink(0xF2, 0x5F, 0x8C);

// A new QImage's memory is uninitialised, so it is cleared before a painter blends onto it.
QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage background(int width, int height)
{
    QImage image = canvas(width, height);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, kSkyTop);
    sky.setColorAt(1, kSkyBottom);
    p.fillRect(image.rect(), sky);
    return image;
}

// The letter is centred in the square around the circle, and its size follows the radius: 78 gives
// int(93.6) = 93 pixels. The painter's pen, brush and font stay changed afterwards.
void letterBubble(QPainter &p, QPointF centre, double radius, const QColor &colour, const QString &letter)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(centre, radius, radius);
    QFont font(QStringLiteral("Inter"));
    font.setBold(true);
    font.setPixelSize(int(radius * 1.2));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter, letter);
}

// An open book with three letters rising from it.
QImage foreground(int width, int height)
{
    QImage image = canvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is drawn in units of a 670 x 597 design, so one set of coordinates serves
    // both sizes; at 1031 x 919 both factors are about 1.54.
    p.scale(width / 670.0, height / 597.0);

    // Pages.
    const double pen = 10;
    p.setPen(QPen(kInk, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The pages mirror each other about the spine at x = 335: the left edge at 40 matches the
    // right one at 630. A change to one path needs its mirror in the other.
    QPainterPath left;
    left.moveTo(335, 560);
    left.cubicTo(260, 515, 150, 505, 40, 530);
    left.lineTo(40, 300);
    left.cubicTo(150, 275, 260, 285, 335, 330);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(335, 560);
    right.cubicTo(410, 515, 520, 505, 630, 530);
    right.lineTo(630, 300);
    right.cubicTo(520, 275, 410, 285, 335, 330);
    right.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(left);
    p.drawPath(right);
    // Lines of text.
    p.setPen(QPen(kBlue.lighter(150), 8, Qt::SolidLine, Qt::RoundCap));
    // Each pair of lines falls by 10 towards the spine, as the pages do. The first runs from (80,
    // 360) to (290, 370), with its mirror from (380, 370) to (590, 360); the last starts at y =
    // 480.
    for (int i = 0; i < 4; ++i) {
        const double y = 360 + i * 40;
        p.drawLine(QPointF(80, y), QPointF(290, y + 10));
        p.drawLine(QPointF(380, y + 10), QPointF(590, y));
    }

    letterBubble(p, QPointF(170, 170), 78, kOrange, QStringLiteral("A"));
    letterBubble(p, QPointF(335, 100), 88, kBlue, QStringLiteral("B"));
    letterBubble(p, QPointF(500, 170), 78, kGreen, QStringLiteral("C"));

    // A small star.
    QPainterPath star;
    // Ten points, 36 degrees apart, alternate between radius 34 and 14 and give five tips. The
    // first lies straight up at (600, 26); the sine is subtracted because y grows downwards.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 14 : 34;
        const double a = M_PI / 2 + i * M_PI / 5;
        const QPointF point(600 + r * std::cos(a), 60 - r * std::sin(a));
        // The first point has to open the path; a lineTo there would draw from the origin.
        i ? star.lineTo(point) : star.moveTo(point);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kPink);
    p.drawPath(star);
    return image;
}

// Corner and letter are fractions of the box, so the same drawing serves the icons and the
// branding: a box of 112 gets corners of 26.88 and a letter of 73 pixels.
void logo(QPainter &p, const QRectF &box)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(box, box.width() * 0.24, box.height() * 0.24);
    QFont font(QStringLiteral("Inter"));
    font.setBold(true);
    font.setPixelSize(int(box.height() * 0.66));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("M"));
}

// The logo and the name.
QImage branding(int width, int height)
{
    QImage image = canvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(width / 442.0, height / 150.0);
    // Centred in the design height of 150, with 19 above and below. It ends at x = 124, which
    // leaves 18 before the name.
    logo(p, QRectF(12, 19, 112, 112));
    QFont font(QStringLiteral("Inter"));
    font.setBold(true);
    font.setPixelSize(84);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRectF(142, 0, 300, 150), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Movra"));
    return image;
}

QImage icon(int size)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A margin of 4% on each side: at 256 pixels the box starts at 10.24 and is 235.52 wide.
    logo(p, QRectF(size * 0.04, size * 0.04, size * 0.92, size * 0.92));
    return image;
}

// 8-bit RGBA rows without PNG's row filters: libpng decodes the splash
// backgrounds (flat rows of a vertical gradient) about twice as fast as
// with the filters QImage's writer picks, for nearly the same file size.
bool save(const QImage &image, const QString &path)
{
    // This format keeps its bytes in the order R, G, B, A on every machine, as PNG rows need them;
    // ARGB32 would depend on the byte order.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    // Each step runs only if the one before it succeeded, so the clean-up below can tell from the
    // null pointers what exists.
    FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    png_structp png = file ? png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr) : nullptr;
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // With no handlers given, libpng reports an error by jumping back to this setjmp, which then
    // returns non-zero and makes ok false. The writing below is skipped and the clean-up still
    // runs.
    bool ok = info && !setjmp(png_jmpbuf(png));
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(rgba.width()), png_uint_32(rgba.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        for (int y = 0; y < rgba.height(); ++y)
            png_write_row(png, rgba.constScanLine(y));
        png_write_end(png, nullptr);
    }
    if (png)
        png_destroy_write_struct(&png, info ? &info : nullptr);
    // fclose stands first so that it runs even after a failure; its result counts because buffered
    // bytes may fail to reach the disk only here.
    if (file)
        ok = std::fclose(file) == 0 && ok;
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return ok;
}

// An icon file with one PNG-compressed image per size.
bool saveIco(const QList<int> &sizes, const QString &path)
{
    // The images are encoded first because the directory, written ahead of them, holds their
    // lengths and offsets.
    QList<QByteArray> images;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        icon(size).save(&buffer, "PNG");
        images << png;
    }
    QByteArray out;
    auto put16 = [&out](quint16 v) { v = qToLittleEndian(v); out.append(reinterpret_cast<const char *>(&v), 2); };
    auto put32 = [&out](quint32 v) { v = qToLittleEndian(v); out.append(reinterpret_cast<const char *>(&v), 4); };
    // The 6-byte header: a zero, type 1 for icons, and the number of images.
    put16(0);
    put16(1);
    put16(quint16(sizes.size()));
    // The first image follows the header and one 16-byte entry per size: with seven sizes, at 6 +
    // 112 = 118.
    quint32 offset = 6 + 16 * quint32(sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        // Width and height have one byte each, and 0 stands for 256.
        out.append(char(sizes[i] >= 256 ? 0 : sizes[i]));
        out.append(char(sizes[i] >= 256 ? 0 : sizes[i]));
        out.append(char(0));
        out.append(char(0));
        put16(1);
        put16(32);
        put32(quint32(images[i].size()));
        put32(offset);
        // Images lie end to end in the order of their entries, so the loop that appends them must
        // keep that order.
        offset += quint32(images[i].size());
    }
    for (const QByteArray &png : images)
        out.append(png);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // The folder must exist already: nothing here creates it, and each save into a missing one
    // fails.
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    bool ok = true;
    // With &= each picture is still attempted after one has failed, and the exit code reports any
    // failure.
    ok &= save(background(1125, 2436), out.filePath("figma_splash_background_phone.png"));
    ok &= save(background(2502, 3750), out.filePath("figma_splash_background_tablet.png"));
    ok &= save(foreground(670, 597), out.filePath("figma_splash_foreground_phone.png"));
    ok &= save(foreground(1031, 919), out.filePath("figma_splash_foreground_tablet.png"));
    ok &= save(branding(442, 150), out.filePath("figma_splash_branding_phone.png"));
    ok &= save(branding(817, 278), out.filePath("figma_splash_branding_tablet.png"));
    ok &= save(icon(256), out.filePath("movra.png"));
    ok &= saveIco({16, 24, 32, 48, 64, 128, 256}, out.filePath("movra.ico"));
    return ok ? 0 : 1;
}
