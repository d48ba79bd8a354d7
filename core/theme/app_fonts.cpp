#include "core/theme/app_fonts.h"

#include "core/theme/app_text_style.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include <memory>

namespace movra::core {

namespace {

// Each font file is mapped once, for the whole run, and handed to the font
// database as data: the font engines of every thread read that one mapping
// (given a file name, each thread that draws text maps the file itself).
// A file that was added is never closed, so its mapping is never undone:
// font engines may outlive any owner here.
void addFontFolder(const QString &folder)
{
    static QStringList added;
    if (folder.isEmpty() || added.contains(folder))
        return;
    added.append(folder);
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
    for (const QFileInfo &info : files) {
        auto file = std::make_unique<QFile>(info.filePath());
        const uchar *data = file->open(QIODevice::ReadOnly) ? file->map(0, file->size()) : nullptr;
        if (!data)
            continue;
        const QByteArray font = QByteArray::fromRawData(reinterpret_cast<const char *>(data), file->size());
        if (QFontDatabase::addApplicationFontFromData(font) >= 0)
            file.release();
    }
}

} // namespace

QStringList applicationFontFamilies()
{
    return {QString::fromLatin1(AppTextStyle::kFontFamily), QString::fromLatin1(kCjkFontFamily),
            QString::fromLatin1(kCjkFallbackFontFamily)};
}

QString applicationFontFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/fonts");
}

void installApplicationFonts(const QString &fontFolder)
{
    addFontFolder(fontFolder);
    const QStringList families = applicationFontFamilies();
    // Adds nothing when the substitutions are there already.
    QFont::insertSubstitutions(families.front(), families.mid(1));
    QFont font = QGuiApplication::font();
    font.setFamilies(families);
    QGuiApplication::setFont(font);
}

} // namespace movra::core
