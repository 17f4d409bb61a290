// How the editor is drawn: through its OpenGL context, or by the framework's software renderer.
#include "editor/editor_component.h"

#include "editor/platform.h"

void MVEEditorComponent::updateRenderer()
{
    // Attaching a context on a display without usable OpenGL ends the program inside the
    // framework, so the display is asked first (usesSoftwareRenderer() holds its answer); the
    // setting stays as stored. Until the answer is there the software renderer draws, and the
    // answer is looked for every 20 ms; then the renderer and the View menu's line follow it.
    if (MVEOpenGLKindIfKnown() == MVEOpenGLKind::unknown && rendererChoice() != MVERendererChoice::software
        && !rendererAnswerTimer.isTimerRunning()) {
        rendererAnswerTimer.setCallback([this] {
            if (MVEOpenGLKindIfKnown() == MVEOpenGLKind::unknown)
                return;
            rendererAnswerTimer.stopTimer();
            updateRenderer();
            commandStatusChanged();
        });
        rendererAnswerTimer.startTimer(20);
    }
    if (!usesSoftwareRenderer()) {
        if (!openGLContext.isAttached())
            openGLContext.attachTo(*this);
    } else {
        openGLContext.detach();
    }
}

void MVEEditorComponent::disableRenderer()
{
    rendererAnswerTimer.stopTimer();
    openGLContext.detach();
}
