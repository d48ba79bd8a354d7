#pragma once

#include <QString>
#include <QVariantList>

namespace movra::tools {

// The stand-in's sample textbook text ("unit/getBookPageSentenceList.json"
// of its data folder) as SentenceItem reads it: { english, chinese, words }
// per sentence, the words with their spoken timings and grammar colours.
// Empty when the file cannot be read.
QVariantList readSentenceSamples(const QString &dataDir);

// The stand-in's sample rules text in HTML ("gallery/ruleText.json").
QString readRuleSample(const QString &dataDir);

} // namespace movra::tools
