#pragma once

// The preference keys of the sentence features over AppStorage. Getters give
// the stored text (none when nothing is stored), setters whether the store
// took it. Before AppStorage::init every member raises its state error.

#include <QString>

#include <optional>

namespace movra::features::sentence {

class SentenceSettingStorage
{
public:
    static constexpr const char *kMenuSettingKey = "aiSentenceMenuSetting";
    static constexpr const char *kScoreKey = "aiSceneSentenceScore";
    static constexpr const char *kReadingSettingKey = "PAGE_FAST_SENTENCE_MENU_SETTING";
    // Whether the text page shows its menu: textbooks, own books.
    static constexpr const char *kTextMenuKey = "control_text";
    static constexpr const char *kSelfMenuKey = "control_self";

    SentenceSettingStorage() = delete;

    // JSON object texts.
    static std::optional<QString> menuSetting();
    static bool setMenuSetting(const QString &json);
    static std::optional<QString> score();
    static bool setScore(const QString &json);
    static std::optional<QString> readingSetting();
    static bool setReadingSetting(const QString &json);

    // True when the key holds nothing.
    static bool getMenuVisible(const QString &key);
    static bool setMenuVisible(const QString &key, bool visible);
};

} // namespace movra::features::sentence
