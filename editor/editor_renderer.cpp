// How the editor is drawn: through its OpenGL context, or by the framework's software renderer.
#include "editor/editor_component.h"

#include "app/platform.h"
#include "app/settings.h"
#include "app/shared.h"

void MVEEditorComponent::updateRenderer()
{
    auto* s = settings();
    const bool software = s == nullptr || s->getBoolValue(MVESettingsKey::useSoftwareRenderer, false);
    // Attaching a context on a display without usable OpenGL ends the program inside the
    // framework, so the display is asked first; the setting stays as stored.
    if (!software && MVEOpenGLIsUsable()) {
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
