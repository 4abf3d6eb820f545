#pragma once

#include <QFileDialog>
#include <filesystem>
#include <vector>

class QLineEdit;
class QPushButton;

// The open panel of "Add": a file dialog in which files and folders can be chosen together,
// several at once. The dialog's own file modes choose either files or one folder; this panel
// takes whatever is selected in its list when the confirming button is pressed. A double-click
// on a folder, or a folder's name or path typed into the name field, still opens it, as in every
// file dialog.
class OpenPanel : public QFileDialog {
    Q_OBJECT

public:
    OpenPanel(const QString& prompt, const QString& message, QWidget* parent = nullptr);

    // The chosen locations after the panel was accepted.
    std::vector<std::filesystem::path> chosen() const;

protected:
    void accept() override;

private:
    QStringList selectedInList() const;
    QPushButton* acceptButton() const;
    QLineEdit* fileNameField() const;
    bool namesFolder(const QLineEdit* field) const;

    QStringList chosen_;
};
