/*
 * Adapts the study rules to QML: arguments are unwrapped from JS values and turned into beans or
 * vectors, the plain functions of the same names do the work, and the results go back as strings,
 * maps and lists. Calls to those functions are qualified with wordbook::, since the methods here
 * hide them. Input that does not parse never throws into QML; it is skipped or treated as no word.
 * The object keeps no state, so each answer depends on the arguments alone.
 */
#include "features/wordbook/word_learning/presentation/widgets/study/word_learning_study_rules.h"

#include "features/wordbook/word_learning/presentation/widgets/study/study_view_rules.h"

#include "features/wordbook/word_learning/data/study_content_resolver.h"

#include "platform/json/json.h"

#include <QJSValue>

#include <nlohmann/json.hpp>

namespace movra::features::wordbook {
namespace {

// What QML hands over: a JS value arrives wrapped.
QVariant studyRulesPlain(const QVariant &value)
{
    // Without unwrapping, the type checks for a map below would fail on a value made in JS.
    return value.metaType() == QMetaType::fromType<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
}

std::optional<BookUnitWordBean> studyRulesWordOf(const QVariant &given)
{
    // Anything but a map, undefined and null included, is no word.
    const QVariant word = studyRulesPlain(given);
    if (word.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    try {
        return BookUnitWordBean::fromJson(platform::variantToJson(word));
    } catch (const std::exception &) {
        // A map the bean cannot read counts as no word rather than as an error.
        return std::nullopt;
    }
}

QString studyRulesKindName(StudyContentKind kind)
{
    switch (kind) {
    case StudyContentKind::syllable:
        return QStringLiteral("syllable");
    case StudyContentKind::phonics:
        return QStringLiteral("phonics");
    case StudyContentKind::wholeWord:
        // Leaves the switch for the shared return, which also covers a value outside the enum.
        break;
    }
    return QStringLiteral("wholeWord");
}

} // namespace

int WordLearningStudyRules::flickerMs() const
{
    return kStudyFlickerMs;
}

double WordLearningStudyRules::studyWordFontRpx(const QString &word, bool phone, bool bigWords) const
{
    return wordLearningStudyWordFontRpx(word.size(), phone, bigWords);
}

QString WordLearningStudyRules::studyWordForm(bool plain, bool syllableForm, int pieceCount) const
{
    // The qualified call reaches the free function; unqualified, the name would be this method,
    // which returns a string.
    switch (wordbook::studyWordForm(plain, syllableForm, pieceCount)) {
    case StudyWordForm::letterGroups:
        return QStringLiteral("letterGroups");
    case StudyWordForm::syllables:
        return QStringLiteral("syllables");
    case StudyWordForm::whole:
        break;
    }
    return QStringLiteral("whole");
}

QVariantList WordLearningStudyRules::phonicsBrackets(const QVariant &lineList, int tileCount) const
{
    std::vector<core::PhonicesLineDataBean> lines;
    // A value that is not a list converts to an empty one and so yields no brackets.
    for (const QVariant &line : studyRulesPlain(lineList).toList()) {
        if (line.typeId() != QMetaType::QVariantMap)
            continue;
        try {
            // A line that cannot be read is dropped and the others are kept, so one bad entry does
            // not cost the word its brackets.
            lines.push_back(core::PhonicesLineDataBean::fromJson(platform::variantToJson(line)));
        } catch (const std::exception &) {
        }
    }
    QVariantList brackets;
    // A line without a colour gets an invalid variant, which leaves the view to choose one.
    for (const PhonicsBracket &bracket : wordbook::phonicsBrackets(lines, tileCount))
        brackets.append(QVariantMap{{QStringLiteral("first"), bracket.first},
                                    {QStringLiteral("last"), bracket.last},
                                    {QStringLiteral("color"), bracket.color ? QVariant(*bracket.color) : QVariant()}});
    return brackets;
}

double WordLearningStudyRules::phonicsTileMinWidthRpx(bool phone) const
{
    return wordbook::phonicsTileMinWidthRpx(phone);
}

double WordLearningStudyRules::phonicsTileWidth(double letterWidth, double symbolWidth, double sideSpacing,
                                                double minWidth) const
{
    return wordbook::phonicsTileWidth(letterWidth, symbolWidth, sideSpacing, minWidth);
}

QVariantList WordLearningStudyRules::phonicsTileCentres(const QVariantList &widths, double separation) const
{
    std::vector<double> values;
    values.reserve(std::size_t(widths.size()));
    // Something that is not a number becomes 0 but keeps its place, so the centres still match the
    // tiles by index.
    for (const QVariant &width : widths)
        values.push_back(width.toDouble());
    QVariantList centres;
    for (const double centre : wordbook::phonicsTileCentres(values, separation))
        centres.append(centre);
    return centres;
}

int WordLearningStudyRules::clampedSymbolIndex(int stored, int count) const
{
    return wordbook::clampedSymbolIndex(stored, count);
}

QVariantMap WordLearningStudyRules::studyContent(const QVariant &word, int studyMode, const QString &audioType) const
{
    // Only the exact text "us" selects American; any other value, an empty one included, means
    // British.
    WordLearningState state(audioType == QLatin1String("us") ? WordAudioType::us : WordAudioType::en);
    // Stays empty when the word does not read.
    state.selectWordObject = studyRulesWordOf(word);
    // Compared number by number instead of cast, so an int outside the enum becomes automatic.
    state.studyMode = studyMode == int(StudyMode::phonics)    ? StudyMode::phonics
                      : studyMode == int(StudyMode::syllable) ? StudyMode::syllable
                                                              : StudyMode::automatic;
    // A temporary state carries just the accent, word and mode; the page's real state is not
    // touched.
    const StudyContent content = resolveStudyContent(state);
    return {{QStringLiteral("kind"), studyRulesKindName(content.kind)},
            {QStringLiteral("split"), content.split ? QVariant(content.split->toVariantMap()) : QVariant()}};
}

QVariantList WordLearningStudyRules::symbolList(const QVariant &word, const QString &audioType) const
{
    const QVariantMap map = studyRulesPlain(word).toMap();
    const QVariant uk = map.value(QStringLiteral("enIpaDataList"));
    const QVariant us = map.value(QStringLiteral("ipaDataList"));
    // The same rule as in studyContent: whatever is not "us" prefers the British list.
    const bool preferUk = audioType != QLatin1String("us");
    const QVariant &preferred = preferUk ? uk : us;
    const QVariant &other = preferUk ? us : uk;
    // Only an absent or null list falls through to the other accent. A preferred list that is
    // present but empty is returned as it is.
    if (preferred.isValid() && !preferred.isNull())
        return preferred.toList();
    return other.isValid() && !other.isNull() ? other.toList() : QVariantList{};
}

} // namespace movra::features::wordbook

#include "moc_word_learning_study_rules.cpp"
