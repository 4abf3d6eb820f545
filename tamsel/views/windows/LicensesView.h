#pragma once

#include <QString>
#include <QWidget>

// The licenses window's content: an introduction naming the included free software, a heading and,
// for each library, its name, version, licenses and copyright followed by its license texts, from
// the resource read as UTF-8 when the view is made. A missing or unreadable resource leaves the
// introduction and the heading alone.
class LicensesView : public QWidget {
    Q_OBJECT

public:
    // The resource with the license texts: "Lizenz-" + the framework name + ".txt".
    static QString resourcePath();
    // The file's text, or empty when it is missing or not valid UTF-8.
    static QString readLicenseText(const QString& path);

    explicit LicensesView(const QString& licenseFile = resourcePath(), QWidget* parent = nullptr);
};
