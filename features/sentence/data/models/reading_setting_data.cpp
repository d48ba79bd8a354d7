/*
 * Reads and writes the reading settings as one JSON text through SentenceSettingStorage.
 * fromStorage checks kinds and ranges, and toStorage writes the same six keys back. The two
 * partial writers go through load, copyWith and save in that order, so fields they do not own are
 * carried over from the stored record.
 */
#include "features/sentence/data/models/reading_setting_data.h"

#include "features/sentence/data/stores/sentence_setting_storage.h"

#include "platform/json/json.h"

namespace movra::features::sentence {

using platform::Json;

namespace {

// Thrown by the readers below and caught in fromStorage, so one value of the wrong kind drops the
// whole record.
struct SettingWrongKind
{
};

// A JSON null counts as absent. The pointer leads into object, so it must not be used after that
// object is gone.
const Json *settingPresent(const Json &object, const char *key)
{
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

double settingNumber(const Json &object, const char *key, double fallback)
{
    const Json *value = settingPresent(object, key);
    if (!value)
        return fallback;
    if (!value->is_number())
        throw SettingWrongKind{};
    return value->get<double>();
}

// A fractional number is cut toward zero, so 2.9 reads as 2; a text such as "2" throws.
int settingInteger(const Json &object, const char *key, int fallback)
{
    const Json *value = settingPresent(object, key);
    if (!value)
        return fallback;
    if (value->is_number_integer())
        return static_cast<int>(value->get<qint64>());
    if (!value->is_number())
        throw SettingWrongKind{};
    return static_cast<int>(value->get<double>());
}

QString settingText(const Json &object, const char *key)
{
    const Json *value = settingPresent(object, key);
    if (!value)
        return {};
    if (!value->is_string())
        throw SettingWrongKind{};
    return QString::fromStdString(value->get<std::string>());
}

} // namespace

ReadingSettingData ReadingSettingData::fromStorage(const std::optional<QString> &stored)
{
    if (!stored || stored->isEmpty())
        return {};
    // With exceptions switched off, broken text gives a discarded value. That is no object, so it
    // takes the same way out as an array or a bare number.
    const Json json = Json::parse(stored->toStdString(), nullptr, false);
    if (!json.is_object())
        return {};
    ReadingSettingData settings;
    try {
        settings.loopSelectId = settingInteger(json, "loopSelectId", 1);
        settings.coverIndex = settingInteger(json, "coverIndex", 0);
        settings.wordSize = settingNumber(json, "wordSize", 20.0);
        settings.time = settingText(json, "time");
        settings.interval = settingInteger(json, "interval", 0);
        settings.speed = settingNumber(json, "speed", 1.0);
    } catch (const SettingWrongKind &) {
        // Fresh defaults, not the half-filled settings: with coverIndex 2 and a numeric time,
        // coverIndex is already read when time throws, yet the result has 0.
        return {};
    }
    // An unknown number resets only its own field: loop 2 becomes 1 and cover 4 becomes 0, while
    // the other values stay.
    const int loop = settings.loopSelectId;
    if (loop != 1 && loop != 3 && loop != 4 && loop != 5)
        settings.loopSelectId = 1;
    if (settings.coverIndex < 0 || settings.coverIndex > 3)
        settings.coverIndex = 0;
    return settings;
}

QString ReadingSettingData::toStorage() const
{
    // These keys must match the ones fromStorage reads; a key renamed on one side would read as
    // absent and fall back to its default.
    const Json json{{"wordSize", wordSize},     {"time", time.toStdString()}, {"interval", interval},
                    {"coverIndex", coverIndex}, {"speed", speed},             {"loopSelectId", loopSelectId}};
    return QString::fromStdString(json.dump());
}

ReadingSettingData ReadingSettingData::load()
{
    return fromStorage(SentenceSettingStorage::readingSetting());
}

void ReadingSettingData::save() const
{
    if (!SentenceSettingStorage::setReadingSetting(toStorage()))
        throw ReadingSettingWriteError("the reading settings were not stored");
}

void ReadingSettingData::saveLessonFields(const ReadingSettingData &settings)
{
    // Fields not named here stay empty in Changes, so copyWith keeps the stored ones. The
    // designators must follow the order in which Changes declares its fields.
    load().copyWith({.wordSize = settings.wordSize, .time = settings.time, .interval = settings.interval}).save();
}

void ReadingSettingData::savePlayerFields(const ReadingSettingData &settings)
{
    // If the stored text is broken, load gives defaults, and the lesson fields are then written
    // back as defaults too.
    load()
        .copyWith({.coverIndex = settings.coverIndex, .speed = settings.speed, .loopSelectId = settings.loopSelectId})
        .save();
}

ReadingSettingData ReadingSettingData::copyWith(const Changes &changes) const
{
    ReadingSettingData copy = *this;
    copy.wordSize = changes.wordSize.value_or(wordSize);
    // An empty text is a given value and switches the timer off; only an absent optional keeps the
    // current time.
    copy.time = changes.time.value_or(time);
    copy.interval = changes.interval.value_or(interval);
    copy.coverIndex = changes.coverIndex.value_or(coverIndex);
    copy.speed = changes.speed.value_or(speed);
    copy.loopSelectId = changes.loopSelectId.value_or(loopSelectId);
    return copy;
}

} // namespace movra::features::sentence
