/*
 * Computes the tip bubble's opacity from elapsed time alone; the QML singleton forwards to the
 * free function.
 */
#include "features/wordbook/word_kit/presentation/widgets/word_text/word_text_metrics.h"

namespace movra::features::wordbook {

double tipBubbleOpacityAt(double elapsedMs)
{
    // The fade is 1200 / 10 = 120 ms, so 60 ms and 1140 ms both give 0.5.
    constexpr double fade = kTipBubbleShowMs / 10.0;
    if (elapsedMs <= 0 || elapsedMs >= kTipBubbleShowMs)
        return 0;
    if (elapsedMs < fade)
        return elapsedMs / fade;
    if (elapsedMs > kTipBubbleShowMs - fade)
        return (kTipBubbleShowMs - elapsedMs) / fade;
    return 1;
}

double WordTextMetrics::tipBubbleOpacityAt(double elapsedMs) const
{
    // Without the qualifier this method would call itself.
    return wordbook::tipBubbleOpacityAt(elapsedMs);
}

} // namespace movra::features::wordbook

#include "moc_word_text_metrics.cpp"
