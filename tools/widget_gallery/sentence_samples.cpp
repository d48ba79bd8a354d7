/*
 * Turns two JSON files of a data folder into values QML can read. Sentences go from parsed JSON to
 * a bean, then through two merges that join the timings and the grammar colours to the text words,
 * and end as nested maps; the rules text is a single JSON string. Both readers share one file
 * helper, and a file that is absent, malformed or of the wrong shape gives an empty result, not an
 * error.
 */
#include "tools/widget_gallery/sentence_samples.h"

#include "shared/models/sentence_word_merge.h"
#include "shared/models/unit_sentence_info_bean.h"

#include <QFile>
#include <QVariantMap>

#include <nlohmann/json.hpp>

namespace movra::tools {

namespace {

std::optional<platform::Json> readSampleJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // The last argument turns exceptions off: malformed text gives a discarded value, tested
    // below, where the default would throw.
    platform::Json json = platform::Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    return json;
}

QVariant sampleText(const std::optional<QString> &text)
{
    // An absent text becomes an invalid QVariant, undefined in QML, and so stays distinct from an
    // empty string.
    return text ? QVariant(*text) : QVariant();
}

QVariant sampleTime(const std::optional<qint64> &time)
{
    // A time of 0 is a real value and is kept; only an absent one becomes undefined.
    return time ? QVariant(*time) : QVariant();
}

} // namespace

QVariantList readSentenceSamples(const QString &dataDir)
{
    const std::optional<platform::Json> json = readSampleJson(dataDir + QStringLiteral("/unit/getBookPageSentenceList.json"));
    QVariantList sentences;
    if (!json || !json->is_array())
        return sentences;
    for (const platform::Json &item : *json) {
        const shared::UnitSentenceInfoBean bean = shared::UnitSentenceInfoBean::fromJson(item);
        // The timings come first, as the grammar merge works on their result. Absent lists count
        // as empty ones.
        const auto timed = shared::mergeWordsTimeData(bean.sentenceWordsTimeData.value_or(std::vector<shared::SentenceVoiceBean>{}),
                                                      bean.textList.value_or(std::vector<shared::SentenceTextWordBean>{}));
        QVariantList words;
        for (const shared::SentenceTextWordBean &word : shared::mergeGrammarBackground(timed, bean.grammarList))
            words.append(QVariantMap{{QStringLiteral("words"), sampleText(word.words)},
                                     {QStringLiteral("wordsColor"), sampleText(word.wordsColor)},
                                     {QStringLiteral("beginTime"), sampleTime(word.beginTime)},
                                     {QStringLiteral("endTime"), sampleTime(word.endTime)},
                                     {QStringLiteral("grammarBackgroundColor"), sampleText(word.grammarBackgroundColor)}});
        sentences.append(QVariantMap{{QStringLiteral("english"), bean.nameEn.value_or(QString())},
                                     {QStringLiteral("chinese"), bean.nameCn.value_or(QString())},
                                     {QStringLiteral("words"), words}});
    }
    return sentences;
}

QString readRuleSample(const QString &dataDir)
{
    const std::optional<platform::Json> json = readSampleJson(dataDir + QStringLiteral("/gallery/ruleText.json"));
    return json && json->is_string() ? QString::fromStdString(json->get<std::string>()) : QString();
}

} // namespace movra::tools
