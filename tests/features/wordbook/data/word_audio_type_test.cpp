/*
 * Runs selectVoice over a table of voice kinds with present, empty and absent file names, and
 * checks which name it returns.
 */
#include "features/wordbook/data/stores/word_audio_type.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

TEST(WordAudioTypeSelectVoice, PrefersTheChosenKindThenTheOtherThenEmpty)
{
    // Absent and present-but-empty are tried separately, because either one in the chosen kind
    // must lead to the other kind: us with gb.mp3 and an empty American name gives gb.mp3.
    const std::optional<QString> none;
    const QString gb = QStringLiteral("gb.mp3");
    const QString us = QStringLiteral("us.mp3");
    const QString empty;
    const struct
    {
        WordAudioType type;
        std::optional<QString> british;
        std::optional<QString> american;
        QString expected;
    } cases[] = {
        {WordAudioType::en, gb, us, gb},
        {WordAudioType::us, gb, us, us},
        {WordAudioType::us, gb, empty, gb},
        {WordAudioType::us, gb, none, gb},
        {WordAudioType::en, empty, us, us},
        {WordAudioType::en, none, us, us},
        {WordAudioType::us, none, none, empty},
        {WordAudioType::en, none, none, empty},
        // The other kind is taken as it is, even when empty.
        {WordAudioType::en, empty, empty, empty},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(selectVoice(c.type, c.british, c.american), c.expected)
            << int(c.type) << " " << c.british.value_or("<none>").toStdString() << " "
            << c.american.value_or("<none>").toStdString();
    }
}

} // namespace
} // namespace movra::features::wordbook
