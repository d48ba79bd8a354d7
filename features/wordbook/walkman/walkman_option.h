#pragma once

// The walkman's settings, stored as JSON text under "walkman-option":
// "times" holds the pause in seconds between the parts of a word (clamped
// by the player), "interval" the speed of every clip.

#include <QString>

#include <optional>

namespace movra::features::wordbook::walkman {

struct WalkmanOption
{
    bool follow = true;   // the first example sentence
    bool syllable = true; // the syllable pieces one by one
    bool chinese = true;  // the translation's clip
    bool letter = false;  // the word spelled letter by letter
    bool img = true;      // the word's picture
    qint64 times = 1;
    double interval = 1.0;

    // Missing or null keys take their defaults; any damage (not JSON, not
    // an object, a value of another kind) gives all the defaults.
    static WalkmanOption fromStoredText(const std::optional<QString> &text);
    // The seven keys in the order above.
    QString toStoredText() const;

    bool operator==(const WalkmanOption &) const = default;
};

} // namespace movra::features::wordbook::walkman
