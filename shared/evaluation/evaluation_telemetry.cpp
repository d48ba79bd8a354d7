/*
 * Anchors the telemetry interface by defining its virtual destructor out of line.
 */
#include "shared/evaluation/evaluation_telemetry.h"

namespace movra::shared {

EvaluationTelemetry::~EvaluationTelemetry() = default;

} // namespace movra::shared
