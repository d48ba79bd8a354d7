// Which clip names may name a bundled voice asset.

#include "features/wordbook/shared/plain_clip_name.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

TEST(PlainClipNameTest, OnlyLettersDigitsUnderscoreAndDashPass)
{
    for (const char *name : {"ae", "Ae_1-x", "i_2", "ch-1", "OO", "0"})
        EXPECT_TRUE(isPlainClipName(QString::fromUtf8(name))) << name;
    for (const char *name : {"", "../x", "a/b", "..", "a.mp3", "ae ", "https://x.example/a", "\\a", "ʃ", "é"})
        EXPECT_FALSE(isPlainClipName(QString::fromUtf8(name))) << name;
}

} // namespace
} // namespace movra::features::wordbook
