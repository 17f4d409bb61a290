#pragma once
// How the editor is drawn: through an OpenGL context attached to it, or by the framework's
// software renderer. Owned by the editor, whose renderer choice it follows.
#include "views/timer.h"

#include <memory>

namespace juce {
class OpenGLContext;
}
class MVEEditorComponent;

class MVEEditorRenderer {
public:
    explicit MVEEditorRenderer(MVEEditorComponent& editor);
    ~MVEEditorRenderer();

    // Draws through OpenGL unless the software renderer is chosen, or chosen for the display.
    void update();
    // Detaches the OpenGL renderer before the window goes.
    void disable();

private:
    MVEEditorComponent& editor;
    std::unique_ptr<juce::OpenGLContext> context;
    MVETimer answerTimer; // waits for the display's OpenGL answer
};
