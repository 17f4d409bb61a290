// How the editor is drawn: through its OpenGL context, or by the framework's software renderer.
#include "editor/editor_component.h"

#include "app/platform.h"

void MVEEditorComponent::updateRenderer()
{
    // Attaching a context on a display without usable OpenGL ends the program inside the
    // framework, so the display is asked first (usesSoftwareRenderer() holds its answer); the
    // setting stays as stored.
    if (!usesSoftwareRenderer()) {
        if (!openGLContext.isAttached())
            openGLContext.attachTo(*this);
    } else {
        openGLContext.detach();
    }
}

void MVEEditorComponent::disableRenderer()
{
    openGLContext.detach();
}
