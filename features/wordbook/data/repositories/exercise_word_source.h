#pragma once

// The word source of an exercise and the one request that fetches its word
// list: the checked words when the exercise was opened from the home's
// picker, else the list of its FastSelectType. Spelling, dictation, the
// selection, choice practice and the reading test call fetchExerciseWords
// with their own flags.

#include "features/wordbook/data/models/exercise_word_beans.h"
#include "features/wordbook/data/repositories/exercise_list_flags.h"
#include "features/wordbook/data/repositories/spell_exercise_repository_mixin.h"

#include "router/route_enums.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <exception>
#include <vector>

namespace movra::features::wordbook {

struct ExerciseWordSource
{
    router::FastSelectType selectType = router::FastSelectType::bookUnit;
    qint64 bookId = 0;
    qint64 bookType = 0;
    qint64 wordsType = 0;
    qint64 courseId = 0;
    qint64 selfBookId = 0;
    qint64 unitId = 0;
    QString reviewDay;
    qint64 frequencyNumType = 0;
    qint64 frequencyType = 0;
    router::WordbookEntrySource navType = router::WordbookEntrySource::modal;
    router::WordListSequence sequenceType = router::WordListSequence::normal;

    // The fields of the same names of an exercise's route record; those it
    // lacks keep their defaults.
    template<typename Params>
    static ExerciseWordSource of(const Params &params)
    {
        ExerciseWordSource source;
        source.selectType = params.selectType;
        source.bookId = params.bookId;
        source.bookType = params.bookType;
        source.wordsType = params.wordsType;
        if constexpr (requires { params.courseId; })
            source.courseId = params.courseId;
        if constexpr (requires { params.selfBookId; })
            source.selfBookId = params.selfBookId;
        if constexpr (requires { params.unitId; })
            source.unitId = params.unitId;
        if constexpr (requires { params.reviewDay; })
            source.reviewDay = params.reviewDay;
        if constexpr (requires { params.frequencyNumType; })
            source.frequencyNumType = params.frequencyNumType;
        if constexpr (requires { params.frequencyType; })
            source.frequencyType = params.frequencyType;
        if constexpr (requires { params.navType; })
            source.navType = params.navType;
        if constexpr (requires { params.sequenceType; })
            source.sequenceType = params.sequenceType;
        return source;
    }
    bool operator==(const ExerciseWordSource &) const = default;
};

// The exercise word list of `source`. master and study take only
// flags.useOptions. planReview raises the route format error of reviewDay
// (not a number above 0) before anything is sent; every other failure is
// the repository's, passed on.
QCoro::Task<core::DataResponse<UserBookWordsStudyBean>>
fetchExerciseWords(SpellExerciseRepositoryMixin &repository, ExerciseWordSource source, ExerciseListFlags flags = {});

// What an exercise's load failure shows: "加载失败" + "：" + what the pupil
// is told of the error (core::userFacingErrorMessage), or "加载失败" alone
// when that is all there is; never the exception's own text.
QString exerciseLoadErrorMessage(const std::exception_ptr &error);

// The checked words of "wordsIdCheckList": a text that is not an integer
// counts as 0 and every 0 is dropped; a missing key gives no ids.
std::vector<qint64> checkedExerciseWordIds();
std::vector<qint64> exerciseWordIdsOf(const QStringList &texts);

} // namespace movra::features::wordbook
