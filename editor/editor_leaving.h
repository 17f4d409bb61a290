#pragma once
// Leaving at the user's word: quitting asks first whenever it would lose something, and both
// quitting and disconnecting stop a running bank transfer cleanly before the link closes. Owned
// by the editor, whose patch, bank transfers and files it asks about.
#include <functional>

class MVEEditorComponent;

class MVEEditorLeaving {
public:
    explicit MVEEditorLeaving(MVEEditorComponent& editor) : editor(editor) {}

    // Runs `quit` when nothing would be lost by it; otherwise asks first, and runs it only on the
    // user's word: a running bank transfer is then stopped cleanly ("Stop and quit"), a modified
    // patch or an exported bank not yet written is left ("Quit"). A second request while the
    // question is open is ignored.
    void askToQuit(std::function<void()> quit);
    // The Disconnect command: a running bank transfer is stopped cleanly first, and a box says
    // how far it got.
    void disconnectByUser();

private:
    MVEEditorComponent& editor;
    bool askingToQuit = false; // the question before quitting is open
};
