#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace movra::vanto_audio {

// An evaluation that ended without a result.
class VoiceEvaluationStateError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// The text of an evaluation failure for the log. An HTTP client error:
// "type=<kind> error=<network error> (<its type>) message=<message>";
// any other: "<text> (<runtime type>)".
QString describeVoiceEvaluationError(const std::exception_ptr &error);

} // namespace movra::vanto_audio
