// The editor's patch and bank files: import, export, the bank operations and the rename dialog.
#include "editor/editor_component.h"

void MVEEditorComponent::renameCurrentPatch() {}

void MVEEditorComponent::importToCurrentPatch() {}

void MVEEditorComponent::exportCurrentPatch() {}

void MVEEditorComponent::importBank() {}

void MVEEditorComponent::exportBank() {}

void MVEEditorComponent::resetBank() {}
