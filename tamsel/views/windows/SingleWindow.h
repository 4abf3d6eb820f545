#pragma once

#include <QString>
#include <functional>

class QWidget;

// Brings the top-level window with this object name to the front, or creates it first. The
// windows delete themselves when closed, so each exists at most once and opens fresh.
QWidget* showSingleWindow(const QString& objectName, const std::function<QWidget*()>& create);

// The open top-level window with this object name, or null.
QWidget* findSingleWindow(const QString& objectName);
