#pragma once

#include <QKeySequence>
#include <QString>

// The application's keyboard shortcuts in their Linux form, in one place, so that menus, buttons
// and the texts that name a shortcut always agree.
namespace Shortcuts {

inline QKeySequence addFiles() {
    return QKeySequence(QKeySequence::Open);
}
inline QKeySequence rename() {
    return QKeySequence(Qt::CTRL | Qt::Key_Return);
}
inline QKeySequence undoLastRenaming() {
    return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z);
}
// Ctrl+Alt+arrows switch desktops under GNOME, Xfce, Cinnamon and MATE and never reach a window.
inline QKeySequence moveSelectedUp() {
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up);
}
inline QKeySequence moveSelectedDown() {
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down);
}
inline QKeySequence clearList() {
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backspace);
}
inline QKeySequence help() {
    return QKeySequence(Qt::Key_F1);
}
inline QKeySequence settings() {
    return QKeySequence(Qt::CTRL | Qt::Key_Comma);
}
inline QKeySequence quit() {
    return QKeySequence(Qt::CTRL | Qt::Key_Q);
}

// "text (Ctrl+O)": a text that names a shortcut shows the real one as the desktop writes it.
inline QString withShortcut(const QString& text, const QKeySequence& shortcut) {
    return QStringLiteral("%1 (%2)").arg(text, shortcut.toString(QKeySequence::NativeText));
}

}  // namespace Shortcuts
