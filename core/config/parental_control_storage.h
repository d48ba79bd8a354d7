#pragma once

// The parental-control values of the pupil's account, kept in the
// preferences store: "controlType" (1 = enabled) and "studyJson" (1 = learn
// after the steps). Values never written read as disabled and immediate.

#include <QtGlobal>

#include <optional>

namespace movra::core {

enum class ParentalControlType {
    disabled,
    enabled,
};

enum class StudyLearnMode {
    immediate,
    afterSteps,
};

class ParentalControlStorage
{
public:
    ParentalControlStorage() = delete;

    // Enabled when "controlType" holds the integer 1.
    static ParentalControlType type();
    // afterSteps when "studyJson" holds the integer 1.
    static StudyLearnMode learnMode();

    // Each returns whether the store accepted the value.
    static bool saveType(ParentalControlType type);
    static bool saveStudyJson(qint64 value);
    // From the account details: enabled for parental status 3, disabled for
    // any other or none; the study setting, 0 when none.
    static bool saveFromUserInfo(std::optional<qint64> parentalStatus, std::optional<qint64> studyJson);
};

} // namespace movra::core
