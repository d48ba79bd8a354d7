/*
 * Maps the two text-input method names onto Qt's input method, behind an instance that can be
 * swapped at run time.
 */
#include "core/keyboard/system_text_input.h"

#include <QGuiApplication>
#include <QInputMethod>

#include <stdexcept>

namespace movra::core {

namespace {
class InputMethodTextInput final : public SystemTextInput
{
public:
    void invoke(const QString &method) override
    {
        // The input method belongs to a GUI application; under a plain QCoreApplication, or none,
        // the cast gives null and the call throws.
        QInputMethod *inputMethod = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                        ? QGuiApplication::inputMethod()
                                        : nullptr;
        if (!inputMethod)
            throw std::runtime_error("no input method");
        if (method == QStringLiteral("TextInput.show"))
            inputMethod->show();
        else if (method == QStringLiteral("TextInput.hide"))
            inputMethod->hide();
        else
            throw std::runtime_error("unknown method " + method.toStdString());
    }
};

// Returns a reference to the pointer itself so that setInstance() can assign through it.
SystemTextInput *&replacedTextInput()
{
    static SystemTextInput *input = nullptr;
    return input;
}
} // namespace

SystemTextInput &SystemTextInput::instance()
{
    static InputMethodTextInput standard;
    // Looked up on each call, so a replacement takes effect at once and must stay alive until it
    // is taken out.
    SystemTextInput *replaced = replacedTextInput();
    return replaced ? *replaced : standard;
}

void SystemTextInput::setInstance(SystemTextInput *input)
{
    replacedTextInput() = input;
}

} // namespace movra::core
