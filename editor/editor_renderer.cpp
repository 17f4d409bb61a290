// How the editor is drawn: through its OpenGL context, or by the framework's software renderer.
#include "editor/editor_renderer.h"

#include "editor/editor_parts.h"
#include "editor/platform.h"

#include <juce_opengl/juce_opengl.h>

MVEEditorRenderer::MVEEditorRenderer(MVEEditorComponent& e) : editor(e), context(std::make_unique<juce::OpenGLContext>())
{
}

MVEEditorRenderer::~MVEEditorRenderer() = default;

void MVEEditorRenderer::update()
{
    // Attaching a context on a display without usable OpenGL ends the program inside the
    // framework, so the display is asked first (usesSoftwareRenderer() holds its answer); the
    // setting stays as stored. Until the answer is there the software renderer draws, and the
    // answer is looked for every 20 ms; then the renderer and the View menu's line follow it.
    if (MVEOpenGLKindIfKnown() == MVEOpenGLKind::unknown && editor.parts->settingsOfViews.rendererChoice() != MVERendererChoice::software
        && !answerTimer.isTimerRunning()) {
        answerTimer.setCallback([this] {
            if (MVEOpenGLKindIfKnown() == MVEOpenGLKind::unknown)
                return;
            answerTimer.stopTimer();
            update();
            editor.commandStatusChanged();
        });
        answerTimer.startTimer(20);
    }
    if (!editor.parts->settingsOfViews.usesSoftwareRenderer()) {
        if (!context->isAttached())
            context->attachTo(editor);
    } else {
        context->detach();
    }
}

void MVEEditorRenderer::disable()
{
    answerTimer.stopTimer();
    context->detach();
}
