import QtQuick
import Movra.Features.Wordbook.WordLearning

// The word's translation lines; nothing for an empty list.
// Property: translations (texts).
WordLearningStudyTranslations {
    objectName: "walkmanTranslation"
    visible: lines.length > 0
}
