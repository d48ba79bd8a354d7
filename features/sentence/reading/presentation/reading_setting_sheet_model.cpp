/*
 * Keeps the working word size, sleep time and interval and turns taps into changes of them. An
 * accepted tap ends in changed(), which hands the listener a fresh record built by result().
 * Options are addressed by their position in the static lists. The checked option is looked up
 * from the working value instead of being stored, so the two cannot disagree.
 */
#include "features/sentence/reading/presentation/reading_setting_sheet_model.h"

#include <algorithm>
#include <cmath>

namespace movra::features::sentence::reading {

ReadingSettingSheetModel::ReadingSettingSheetModel(const ReadingSettingData &settings, bool isCourse,
                                                   Changed onChanged)
    : isCourse_(isCourse),
      wordSize_(settings.wordSize),
      time_(settings.time),
      interval_(settings.interval),
      onChanged_(std::move(onChanged))
{
}

const std::vector<ReadingSettingSheetModel::SizeOption> &ReadingSettingSheetModel::sizeOptions()
{
    static const std::vector<SizeOption> options = {
        {QStringLiteral("特大"), 30}, {QStringLiteral("大"), 25}, {QStringLiteral("标准"), 20}};
    return options;
}

QString ReadingSettingSheetModel::hourText(double hours)
{
    // 2.0 equals its floor and gives "2"; 1.5 does not and gives "1.5".
    if (hours == std::floor(hours))
        return QString::number(static_cast<qint64>(hours));
    return QString::number(hours, 'g', 15);
}

const std::vector<ReadingSettingSheetModel::SleepOption> &ReadingSettingSheetModel::sleepOptions()
{
    // Built on the first call and kept, so the returned reference stays valid. The order here is
    // the row's order: index 1 is "1.5h" with the text "1.5".
    static const std::vector<SleepOption> options = [] {
        std::vector<SleepOption> made;
        for (double hours : {2.0, 1.5, 1.0, 0.5}) {
            const QString text = hourText(hours);
            made.push_back({text + QLatin1Char('h'), text});
        }
        return made;
    }();
    return options;
}

namespace {

template <class Option, class Matches>
int indexWhere(const std::vector<Option> &options, Matches matches)
{
    const auto found = std::find_if(options.begin(), options.end(), matches);
    return found == options.end() ? -1 : static_cast<int>(found - options.begin());
}

} // namespace

int ReadingSettingSheetModel::checkedSize() const
{
    // Exact comparison: a word size of 22 matches none of 30, 25 and 20 and gives -1.
    return indexWhere(sizeOptions(), [this](const SizeOption &option) { return option.size == wordSize_; });
}

int ReadingSettingSheetModel::checkedSleep() const
{
    // Compares text, not numbers: a stored "2.0" would not match "2".
    return indexWhere(sleepOptions(), [this](const SleepOption &option) { return option.hourText == time_; });
}

void ReadingSettingSheetModel::decrease()
{
    if (canDecrease())
        changeInterval(-1);
}

void ReadingSettingSheetModel::increase()
{
    if (canIncrease())
        changeInterval(1);
}

void ReadingSettingSheetModel::changeInterval(int delta)
{
    interval_ = std::clamp(interval_ + delta, 0, kMaxInterval);
    changed();
}

void ReadingSettingSheetModel::tapSize(int index)
{
    if (index < 0 || index >= static_cast<int>(sizeOptions().size()))
        return;
    wordSize_ = sizeOptions()[static_cast<std::size_t>(index)].size;
    changed();
}

void ReadingSettingSheetModel::tapSleep(int index)
{
    if (index < 0 || index >= static_cast<int>(sleepOptions().size()))
        return;
    // Tapping the checked option empties the time, after which checkedSleep() gives -1. With "1.5"
    // set, tapping index 1 clears it, while tapping index 0 sets "2".
    time_ = index == checkedSleep() ? QString() : sleepOptions()[static_cast<std::size_t>(index)].hourText;
    changed();
}

ReadingSettingData ReadingSettingSheetModel::result() const
{
    // Fields not named here keep the defaults of ReadingSettingData, so a listener must not take
    // them for the user's stored values.
    return ReadingSettingData{.wordSize = wordSize_, .time = time_, .interval = interval_};
}

void ReadingSettingSheetModel::changed()
{
    if (onChanged_)
        onChanged_(result());
}

} // namespace movra::features::sentence::reading
