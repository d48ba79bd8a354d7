#pragma once

// The reading features' preference keys, kept for the device, not per
// account: the chosen grade key, the chosen textbook kind's id and the
// course detail's saved study positions. Getters give nothing for an absent
// key; setters and the remover answer the store's success flag. A key
// holding another kind of value throws core::AppStorageTypeError; any use
// before AppStorage::init throws core::AppStorageStateError.

#include <QString>

#include <optional>

namespace movra::features::reading {

class ReadingStorage
{
public:
    ReadingStorage() = delete;

    static constexpr const char *kGradeText = "grade_text";
    static constexpr const char *kGradeBook = "grade_book";
    static constexpr const char *kPreStudyCourseId = "pre_study_course_id";

    // The chosen grade key ("3").
    static std::optional<QString> gradeText();
    static bool setGradeText(const QString &key);
    // The chosen textbook kind's id as decimal text ("12").
    static std::optional<QString> gradeBook();
    static bool setGradeBook(const QString &kindId);
    static bool clearGradeBook();
    // JSON text of the video courses' saved study positions.
    static std::optional<QString> preStudyCourseId();
    static bool setPreStudyCourseId(const QString &json);
};

} // namespace movra::features::reading
