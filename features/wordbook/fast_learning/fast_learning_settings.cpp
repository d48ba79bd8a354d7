/*
 * Turns the two display settings into JSON text and back. Reading begins with the defaults; an
 * absent or null field keeps its default, while a field of the wrong type discards everything read
 * so far.
 */
#include "features/wordbook/fast_learning/fast_learning_settings.h"

#include "platform/json/json.h"

namespace movra::features::wordbook::fast_learning {

FastLearningSettings FastLearningSettings::fromJsonText(const QString &text)
{
    if (text.isEmpty())
        return {};
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const platform::Json json = platform::Json::parse(text.toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return {};
    FastLearningSettings settings;
    const auto image = json.find("showImage");
    if (image != json.end() && !image->is_null()) {
        if (!image->is_boolean())
            return {};
        settings.showImage = image->get<bool>();
    }
    const auto video = json.find("showVideo");
    if (video != json.end() && !video->is_null()) {
        // {"showImage": false, "showVideo": "2"} ends here, and showImage returns to true.
        if (!video->is_number())
            return {};
        settings.showVideo = video->get<double>() == 2.0 ? 2 : 1;
    }
    return settings;
}

QString FastLearningSettings::toJsonText() const
{
    const platform::Json json{{"showImage", showImage}, {"showVideo", showVideo}};
    return QString::fromStdString(json.dump());
}

} // namespace movra::features::wordbook::fast_learning
