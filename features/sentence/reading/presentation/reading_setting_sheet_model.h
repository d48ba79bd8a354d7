#pragma once

// What the reading settings sheet holds and does: three working values
// (word size, sleep time, interval) taken from the settings it opened with,
// the options of each row and which one is checked, and the taps. Every
// tap that changes something hands the listener a record of the three
// values with the players' fields at their defaults; a disabled interval
// button ignores its tap.

#include "features/sentence/data/models/reading_setting_data.h"

#include <QString>

#include <functional>
#include <vector>

namespace movra::features::sentence::reading {

class ReadingSettingSheetModel
{
public:
    using Changed = std::function<void(const ReadingSettingData &)>;

    struct SizeOption
    {
        QString label;
        double size;
    };
    struct SleepOption
    {
        QString label;    // "2h"
        QString hourText; // "2", "1.5"
    };

    static constexpr int kMaxInterval = 60;

    ReadingSettingSheetModel(const ReadingSettingData &settings, bool isCourse, Changed onChanged);

    static const std::vector<SizeOption> &sizeOptions();
    static const std::vector<SleepOption> &sleepOptions();
    // A whole number without decimals, else its shortest decimal form.
    static QString hourText(double hours);

    bool showsInterval() const { return isCourse_; }
    int interval() const { return interval_; }
    bool canDecrease() const { return interval_ > 0; }
    bool canIncrease() const { return interval_ < kMaxInterval; }
    // The option equal to the working value exactly; -1 for none.
    int checkedSize() const;
    int checkedSleep() const;

    void decrease();
    void increase();
    void tapSize(int index);
    // The checked option clears the time.
    void tapSleep(int index);

    ReadingSettingData result() const;

private:
    void changeInterval(int delta);
    void changed();

    bool isCourse_;
    double wordSize_;
    QString time_;
    int interval_;
    Changed onChanged_;
};

} // namespace movra::features::sentence::reading
