#pragma once

// The named text styles of the theme, in order:
// X(name, light colour, light size, light weight, dark colour, dark size, dark weight).
// A size or weight of 0 is inherited from the surrounding text.
#define MOVRA_TEXT_STYLES(X) \
    X(displayTitle,   0xFF262626, 24, 600, 0xFFEDEDED, 24, 600) \
    X(pageTitle,      0xFF262626, 17, 600, 0xFFEDEDED, 17, 600) \
    X(body,           0xFF666666, 14, 0, 0xFFB4B4B4, 14, 0) \
    X(bodyStrong,     0xFF333333, 14, 500, 0xFFD2D2D2, 14, 500) \
    X(caption,        0xFF333333, 12, 0, 0xFFD2D2D2, 12, 0) \
    X(captionHint,    0xFF999999, 12, 0, 0xFF8A8A8A, 12, 0) \
    X(small,          0xFF999999, 11, 0, 0xFF8A8A8A, 11, 0) \
    X(emptyStateText, 0xFF090103, 15, 0, 0xFFEDEDED, 15, 0) \
    X(navTitle,       0xFF303133, 16, 0, 0xFFEDEDED, 16, 0) \
    X(navInk,         0xFF090103, 0, 0, 0xFFEDEDED, 0, 0) \
    X(errorText,      0xFFFF5252, 0, 0, 0xFFFF5252, 0, 0) \
    X(successText,    0xFF39C380, 0, 0, 0xFF39C380, 0, 0) \
    X(inputHint,      0xFFC0C4CC, 0, 0, 0xFF8A8A8A, 0, 0) \
    X(toolbarLabel,   0xFF72675F, 0, 0, 0xFFB4B4B4, 0, 0) \
    X(chipLabel,      0xFF2F2F2F, 0, 600, 0xFFEDEDED, 0, 600) \
    X(brownMedium,    0xFF54483F, 0, 500, 0xFFEDEDED, 0, 500) \
    X(brownDeep,      0xFF4B3A2D, 0, 500, 0xFFEDEDED, 0, 500) \
    X(cardTitleBrown, 0xFF3A3028, 0, 600, 0xFF3A3028, 0, 600) \
    X(bookBadge,      0xFF6C4D10, 0, 700, 0xFF6C4D10, 0, 700) \
    X(disabledText,   0xFFC0C0C0, 0, 0, 0xFF8A8A8A, 0, 0) \
    X(warningRed,     0xCCE43D33, 0, 0, 0xCCE43D33, 0, 0) \
    X(cellHint,       0xFF909193, 0, 0, 0xFF8A8A8A, 0, 0) \
    X(analysisHint,   0xFF717980, 0, 0, 0xFFB4B4B4, 0, 0) \
    X(noteGrey,       0xFF888888, 0, 0, 0xFF8A8A8A, 0, 0) \
    X(blankGrey,      0xFFCCCCCC, 0, 0, 0xFF8A8A8A, 0, 0) \
    X(controlLabel,   0xFF9CA4AB, 0, 0, 0xFF8A8A8A, 0, 0) \
    X(readAfterHint,  0xFFC0C0C0, 0, 0, 0xFF8A8A8A, 0, 0) \
    X(phoneticNavy,   0xFF15325E, 0, 0, 0xFFEDEDED, 0, 0) \
    X(phoneticText,   0xFF666666, 0, 0, 0xFFB4B4B4, 0, 0) \
    X(sentenceText,   0xFF333333, 0, 0, 0xFFEDEDED, 0, 0) \
    X(darkInk,        0xFF222222, 0, 0, 0xFF222222, 0, 0) \
    X(dialogBody,     0xFF666666, 14, 0, 0xFFB4B4B4, 14, 0) \
    X(dialogTitle,    0xFF333333, 16, 500, 0xFFD2D2D2, 16, 500)

// The style groups, read by position: X(name, number of styles).
#define MOVRA_TEXT_STYLE_GROUPS(X) \
    X(rankStyles, 3) \
    X(storeStyles, 7) \
    X(rewardStyles, 2) \
    X(badgeStyles, 6) \
    X(propStyles, 3) \
    X(cardAccentStyles, 5) \
    X(formStyles, 4) \
    X(greyScaleStyles, 3) \
    X(tabChipStyles, 2) \
    X(selectionStyles, 2) \
    X(filterStyles, 4)
