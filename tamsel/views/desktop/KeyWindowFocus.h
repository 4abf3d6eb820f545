#pragma once

#include <QObject>

class QWindow;

// Keeps the keyboard out of the main window's text fields where it would surprise: the main
// window (object name "main") never opens with a step's text field focused, and its text fields
// give up the focus whenever another titled window (help, licenses, settings) comes to the front.
// Installed once per process; the opening rule applies to the first activation only.
class KeyWindowFocus : public QObject {
    Q_OBJECT

public:
    explicit KeyWindowFocus(QObject* parent = nullptr);

private:
    void windowBecameKey(QWindow* window);

    bool mainWindowSeen_ = false;
};
