#pragma once

// One word to type, as the write step describes it.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace movra::features::wordbook {

struct SingleWordSpellingParams
{
    // The word-learning page passes "undefined".
    QString form;
    qint64 bookId = 0;
    // 0 when there is none.
    qint64 courseId = 0;
    // 0 from the word-learning page.
    qint64 slsHome = 0;
    QString wordName;
    QStringList chinese;
    QString wordVoiceEn;
    QString wordVoiceUs;
    // 0 when the word has no id.
    qint64 wordsBasicId = 0;

    bool operator==(const SingleWordSpellingParams &) const = default;
};

} // namespace movra::features::wordbook
