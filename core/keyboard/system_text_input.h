#pragma once

#include <QString>

namespace movra::core {

// The platform's text-input service: shows and hides the system keyboard.
// Methods are "TextInput.show" and "TextInput.hide"; a failure throws.
class SystemTextInput
{
public:
    virtual ~SystemTextInput() = default;
    virtual void invoke(const QString &method) = 0;

    // Over QInputMethod unless a test replaced it.
    static SystemTextInput &instance();
    // nullptr restores the default; the caller keeps ownership.
    static void setInstance(SystemTextInput *input);
};

} // namespace movra::core
