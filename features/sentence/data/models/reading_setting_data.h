#pragma once

// The one reading settings record of the device, a JSON object text in the
// preferences. The lesson page owns wordSize, time and interval, the
// players coverIndex, speed and loopSelectId: each writer reads the stored
// record and replaces only its own fields. Nothing caches it.

#include <QString>

#include <optional>
#include <stdexcept>

namespace movra::features::sentence {

// The preferences refused a write; what was stored stays.
class ReadingSettingWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct ReadingSettingData
{
    double wordSize = 20.0;
    // The sleep timer in hours ("0.5", "1", "1.5", "2"); empty for off.
    QString time;
    // Seconds between the sentences of a course text.
    int interval = 0;
    // 0 to 3.
    int coverIndex = 0;
    double speed = 1.0;
    // 1, 3, 4 or 5.
    int loopSelectId = 1;

    // Defaults for an absent, empty or broken text, or a value of the wrong kind.
    static ReadingSettingData fromStorage(const std::optional<QString> &text);
    QString toStorage() const;

    static ReadingSettingData load();
    // Writes the whole record; ReadingSettingWriteError when refused.
    void save() const;
    // The two writers: the stored record with only their fields replaced.
    static void saveLessonFields(const ReadingSettingData &settings);
    static void savePlayerFields(const ReadingSettingData &settings);

    struct Changes
    {
        std::optional<double> wordSize;
        std::optional<QString> time;
        std::optional<int> interval;
        std::optional<int> coverIndex;
        std::optional<double> speed;
        std::optional<int> loopSelectId;
    };
    ReadingSettingData copyWith(const Changes &changes) const;

    bool operator==(const ReadingSettingData &) const = default;
};

} // namespace movra::features::sentence
