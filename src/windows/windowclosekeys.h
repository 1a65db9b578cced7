// Esc and the desktop's Close keys (Ctrl+W) close a tool window, as they close any other window.
#pragma once

class QWidget;

class WindowCloseKeys
{
public:
    // While the window (or anything in it) has the focus, the keys close it.
    static void install(QWidget &window);
};
