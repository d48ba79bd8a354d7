#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace movra::shared {

// The study glyphs: small pictures of the study pages, one SVG drawing each
// under "assets/image/study-icons/".
class StudyGlyphs
{
    Q_GADGET

public:
    enum Glyph {
        coverAll, coverChinese, coverEnglish, coverNone, edit,
        exerciseDictation, exerciseFill, exercisePaper, exerciseRead, exerciseRecite, exerciseWrite,
        hint, keyboardCustom, keyboardHandwrite, keyboardSystem,
        loopAb, loopOrder, loopRandom, loopSentence, loopSingle,
        phoneStudyExportBackground, phoneStudyWordbookBackground, recorder, recorderIdentifying, slowPlay,
        speed05, speed08, speed10, speed12, speed125, speed15, speed20,
        studyCourseBackground, studyCourseGo, studyExportBackground, studyWordbookBackground,
        successClock, successIntoTarget, successLighting, successNext, successRestart,
        switchTextbook, tabMy, tabMySelected, tabReading, tabReadingSelected, tabSpoken, tabSpokenSelected,
        tabWordbook, tabWordbookSelected, textSize, tips, videoPlay, videoPlaying,
    };
    Q_ENUM(Glyph)
};

using StudyGlyph = StudyGlyphs::Glyph;

// A glyph's asset data: the file stem, whether it takes the theme's colour
// when no colour is given, and its size relative to 18 (used by SpeedIcon).
struct StudyGlyphInfo
{
    QString stem;
    bool tinted = true;
    double sizeFactor = 18;
};

StudyGlyphInfo studyGlyphInfo(StudyGlyph glyph);
// "assets/image/study-icons/<stem>.svg"
QString studyGlyphAsset(StudyGlyph glyph);
// The glyph of a value name ("coverAll"), or none.
std::optional<StudyGlyph> studyGlyphNamed(const QString &name);
// Every glyph, in declaration order.
QList<StudyGlyph> allStudyGlyphs();

} // namespace movra::shared
