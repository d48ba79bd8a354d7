/*
 * Holds the interface's out-of-line destructor, through which owners delete backends.
 */
#include "plugins/file_dialog_backend.h"

namespace movra::plugins {

FileDialogBackend::~FileDialogBackend() = default;

} // namespace movra::plugins
