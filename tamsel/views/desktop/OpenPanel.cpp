#include "views/desktop/OpenPanel.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace fs = std::filesystem;

OpenPanel::OpenPanel(const QString& prompt, const QString& message, QWidget* parent) : QFileDialog(parent) {
    setObjectName(QStringLiteral("openPanel"));
    // The native dialogs offer no way to choose files and folders together.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
    setWindowTitle(message);
    setLabelText(QFileDialog::Accept, prompt);
    setDirectory(QDir::home());
    // The dialog enables its button only for files; a selected folder counts as much.
    const auto allowSelection = [this] {
        if (!selectedInList().isEmpty()) acceptButton()->setEnabled(true);
    };
    if (const auto* list = findChild<QListView*>(QStringLiteral("listView")))
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, allowSelection);
    if (const auto* name = fileNameField()) connect(name, &QLineEdit::textChanged, this, allowSelection);
}

QPushButton* OpenPanel::acceptButton() const {
    return findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Open);
}

std::vector<fs::path> OpenPanel::chosen() const {
    const QStringList paths = chosen_.isEmpty() ? selectedFiles() : chosen_;
    std::vector<fs::path> result;
    result.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& path : paths) {
        const QByteArray bytes = QFile::encodeName(path);
        result.emplace_back(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    return result;
}

void OpenPanel::accept() {
    // A folder typed into the name field is entered, as in every file dialog (the dialog never
    // writes a selected folder there itself).
    if (namesFolder(fileNameField())) {
        QFileDialog::accept();
        return;
    }
    chosen_ = selectedInList();
    // Nothing selected: the dialog's own handling of a typed name (open a folder, take a file).
    if (chosen_.isEmpty()) {
        QFileDialog::accept();
        return;
    }
    // The choice is made; the file dialog's own handling would replace it with the name field's.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    QDialog::accept();
}

QLineEdit* OpenPanel::fileNameField() const {
    return findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

bool OpenPanel::namesFolder(const QLineEdit* field) const {
    if (!field || field->text().trimmed().isEmpty()) return false;
    return QFileInfo(directory().filePath(field->text())).isDir();
}

QStringList OpenPanel::selectedInList() const {
    // The list and the detail view share one selection model.
    const auto* list = findChild<QListView*>(QStringLiteral("listView"));
    if (!list || !list->selectionModel()) return {};
    QStringList paths;
    for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
        if (index.column() == 0) paths.push_back(index.data(QFileSystemModel::FilePathRole).toString());
    return paths;
}
