#pragma once

#include <QString>
#include <QWidget>

// The licenses window's content: an introduction naming the included free software, a heading and
// the license texts from the resource, read as UTF-8 when the view is made. A missing or
// unreadable resource leaves the introduction and the heading alone.
class LicensesView : public QWidget {
    Q_OBJECT

public:
    // The resource with the license texts: "Lizenz-" + the framework name + ".txt".
    static QString resourcePath();
    // Opens the single licenses window ("licenses"), or brings it to the front.
    static void showLicenses();
    // The file's text, or empty when it is missing or not valid UTF-8.
    static QString readLicenseText(const QString& path);

    explicit LicensesView(const QString& licenseFile = resourcePath(), QWidget* parent = nullptr);
};
