/*
 * Derives a glyph's file, tinting and size factor from its enum value, and finds glyphs by name
 * through the enum's meta data. Stems come from the value's name unless a switch gives one, so
 * renaming a value also changes the file looked for and the name studyGlyphNamed() accepts. A new
 * value without a case in the switches gets the snake case stem, is tinted and has factor 18.
 */
#include "shared/widgets/study_glyph.h"

#include <QList>
#include <QMetaEnum>

namespace movra::shared {

namespace {

QMetaEnum studyGlyphMetaEnum() { return QMetaEnum::fromType<StudyGlyphs::Glyph>(); }

// coverAll -> cover_all; digits stay with the word before them.
QString studyGlyphSnakeCase(const char *name)
{
    // Each capital becomes an underscore and its small letter: tabMySelected gives
    // tab_my_selected. Names must start with a small letter, or the stem would begin with an
    // underscore.
    QString stem;
    for (const char *c = name; *c; ++c) {
        if (*c >= 'A' && *c <= 'Z') {
            stem += QLatin1Char('_');
            stem += QLatin1Char(char(*c - 'A' + 'a'));
        } else {
            stem += QLatin1Char(*c);
        }
    }
    return stem;
}

QString studyGlyphStem(StudyGlyph glyph)
{
    // These stems do not follow from the names: the rule would give speed05 instead of speed_0_5,
    // and success_next instead of success_arrow_next.
    switch (glyph) {
    case StudyGlyphs::speed05: return QStringLiteral("speed_0_5");
    case StudyGlyphs::speed08: return QStringLiteral("speed_0_8");
    case StudyGlyphs::speed10: return QStringLiteral("speed_1_0");
    case StudyGlyphs::speed12: return QStringLiteral("speed_1_2");
    case StudyGlyphs::speed125: return QStringLiteral("speed_1_25");
    case StudyGlyphs::speed15: return QStringLiteral("speed_1_5");
    case StudyGlyphs::speed20: return QStringLiteral("speed_2_0");
    case StudyGlyphs::successNext: return QStringLiteral("success_arrow_next");
    case StudyGlyphs::successRestart: return QStringLiteral("success_re_start");
    // The glyph must be a declared enum value, since valueToKey() has a name only for those.
    default: return studyGlyphSnakeCase(studyGlyphMetaEnum().valueToKey(glyph));
    }
}

// Pictures in their own colours: backgrounds, the success badges and the
// tab pictures.
bool studyGlyphTinted(StudyGlyph glyph)
{
    // studyCourseGo and recorderIdentifying belong here too. A new picture with colours of its own
    // needs a case, or it is reported as tinted.
    switch (glyph) {
    case StudyGlyphs::phoneStudyExportBackground:
    case StudyGlyphs::phoneStudyWordbookBackground:
    case StudyGlyphs::studyCourseBackground:
    case StudyGlyphs::studyExportBackground:
    case StudyGlyphs::studyWordbookBackground:
    case StudyGlyphs::studyCourseGo:
    case StudyGlyphs::successClock:
    case StudyGlyphs::successIntoTarget:
    case StudyGlyphs::successLighting:
    case StudyGlyphs::successNext:
    case StudyGlyphs::successRestart:
    case StudyGlyphs::recorderIdentifying:
    case StudyGlyphs::tabMy:
    case StudyGlyphs::tabMySelected:
    case StudyGlyphs::tabReading:
    case StudyGlyphs::tabReadingSelected:
    case StudyGlyphs::tabSpoken:
    case StudyGlyphs::tabSpokenSelected:
    case StudyGlyphs::tabWordbook:
    case StudyGlyphs::tabWordbookSelected:
        return false;
    default:
        return true;
    }
}

// The speed labels are drawn a little larger where they are longer.
double studyGlyphSizeFactor(StudyGlyph glyph)
{
    // Only speed125 differs, at 20 to 18 or about 1.11 times the size; speed12 and the other
    // labels keep 18.
    switch (glyph) {
    case StudyGlyphs::speed125: return 20;
    default: return 18;
    }
}

} // namespace

StudyGlyphInfo studyGlyphInfo(StudyGlyph glyph)
{
    return {studyGlyphStem(glyph), studyGlyphTinted(glyph), studyGlyphSizeFactor(glyph)};
}

QString studyGlyphAsset(StudyGlyph glyph)
{
    // The path carries no resource prefix; the renderer lookup in study_glyph_item.cpp puts ":/"
    // before it.
    return QStringLiteral("assets/image/study-icons/") + studyGlyphStem(glyph) + QStringLiteral(".svg");
}

std::optional<StudyGlyph> studyGlyphNamed(const QString &name)
{
    bool ok = false;
    // The flag is what tells a failure apart, not the number, as 0 is a real value (coverAll).
    // Case counts: "CoverAll" gives none.
    const int value = studyGlyphMetaEnum().keyToValue(name.toLatin1().constData(), &ok);
    if (!ok)
        return std::nullopt;
    return static_cast<StudyGlyph>(value);
}

QList<StudyGlyph> allStudyGlyphs()
{
    QList<StudyGlyph> glyphs;
    const QMetaEnum meta = studyGlyphMetaEnum();
    for (int i = 0; i < meta.keyCount(); ++i)
        glyphs.append(static_cast<StudyGlyph>(meta.value(i)));
    return glyphs;
}

} // namespace movra::shared

#include "moc_study_glyph.cpp"
