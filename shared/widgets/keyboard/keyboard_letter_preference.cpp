/*
 * Holds one boolean choice that is loaded at construction and saved through a supplied function.
 * The default constructor connects it to the keyboard preference storage by delegating to the one
 * that takes a starting value and a save function. An update changes the value and notifies before
 * it saves.
 */
#include "shared/widgets/keyboard/keyboard_letter_preference.h"

#include "core/logger/app_log.h"
#include "core/settings/keyboard_preference_storage.h"

#include <exception>

namespace movra::shared {

namespace {
bool storedShowAllLetters()
{
    // A read that throws counts as no stored value, so a storage error does not stop the object
    // from being created.
    try {
        return core::KeyboardPreferenceStorage::showAllLetters().value_or(false);
    } catch (...) {
        return false;
    }
}
} // namespace

KeyboardLetterPreference::KeyboardLetterPreference(QObject *parent)
    : KeyboardLetterPreference(storedShowAllLetters(),
                               [](bool value) { return core::KeyboardPreferenceStorage::setShowAllLetters(value); },
                               parent)
{}

KeyboardLetterPreference::KeyboardLetterPreference(bool initial, Save save, QObject *parent)
    : QObject(parent), value_(initial), save_(std::move(save))
{}

void KeyboardLetterPreference::update(bool value)
{
    if (value != value_) {
        value_ = value;
        emit valueChanged();
    }
    // This runs even when the value is unchanged, so choosing the same value again retries a save
    // that failed.
    try {
        // A refusal is thrown so that it reaches the same log line as an exception from the store.
        // An empty save function skips saving.
        if (save_ && !save_(value))
            throw std::runtime_error("store refused the value");
    } catch (const std::exception &error) {
        core::AppLog::debug(QStringLiteral("保存全／半键盘偏好失败: %1").arg(QString::fromUtf8(error.what())));
    } catch (...) {
        core::AppLog::debug(QStringLiteral("保存全／半键盘偏好失败: unknown"));
    }
}

} // namespace movra::shared

#include "moc_keyboard_letter_preference.cpp"
