/*
 * Tests a clip name character by character and stops at the first one outside a fixed ASCII set.
 */
#include "features/wordbook/shared/plain_clip_name.h"

namespace movra::features::wordbook {

bool isPlainClipName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // Explicit ranges keep out non-ASCII letters such as "é"; "a.mp3" fails at the dot.
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
                           || u == u'_' || u == u'-';
        if (!plain)
            return false;
    }
    return true;
}

} // namespace movra::features::wordbook
