#include "views/main/MainToolBar.h"

#include <QAction>

#include "model/AppModel.h"
#include "model/Language.h"
#include "views/main/Shortcuts.h"
#include "views/widgets/SymbolIcon.h"

MainToolBar::MainToolBar(AppModel& model, WindowOpener openWindow, QWidget* parent) : QToolBar(parent), model_(model) {
    setObjectName(QStringLiteral("mainToolBar"));
    setWindowTitle(tr2("Toolbar", "Symbolleiste"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(20, 20));

    QAction* add = addButton(
        QStringLiteral("addButton"), QStringLiteral("plus.rectangle.on.folder"), tr2("Add", "Hinzufügen"),
        Shortcuts::withShortcut(tr2("Add files or folders", "Dateien oder Ordner hinzufügen"), Shortcuts::addFiles()));
    connect(add, &QAction::triggered, &model_, &AppModel::chooseFiles);

    remove_ = addButton(QStringLiteral("removeButton"), QStringLiteral("minus.circle"),
                        tr2("Remove from List", "Aus Liste entfernen"),
                        tr2("Remove selected items from the list – the files stay untouched",
                            "Markierte Einträge aus der Liste nehmen – die Dateien bleiben unberührt"));
    connect(remove_, &QAction::triggered, &model_, &AppModel::removeSelected);

    clear_ =
        addButton(QStringLiteral("clearButton"), QStringLiteral("xmark.circle"), tr2("Clear List", "Liste leeren"),
                  tr2("Clear the list – the files stay untouched", "Liste leeren – die Dateien bleiben unberührt"));
    connect(clear_, &QAction::triggered, &model_, &AppModel::clearList);

    QAction* help = addButton(QStringLiteral("helpButton"), QStringLiteral("questionmark.circle"), tr2("Help", "Hilfe"),
                              Shortcuts::withShortcut(tr2("Help", "Hilfe"), Shortcuts::help()));
    connect(help, &QAction::triggered, this,
            [openWindow = std::move(openWindow)] { openWindow(QStringLiteral("help")); });

    connect(&model_, &AppModel::selectionChanged, this, &MainToolBar::updateEnabled);
    connect(&model_, &AppModel::itemsChanged, this, &MainToolBar::updateEnabled);
    updateEnabled();
}

QAction* MainToolBar::addButton(const QString& objectName, const QString& symbol, const QString& label,
                                const QString& toolTip) {
    QAction* action = addAction(symbolIcon(symbol), label);
    action->setObjectName(objectName);
    action->setToolTip(toolTip);
    widgetForAction(action)->setObjectName(objectName + QStringLiteral("Widget"));
    widgetForAction(action)->setAccessibleName(label);
    return action;
}

void MainToolBar::updateEnabled() {
    remove_->setEnabled(!model_.selection().empty());
    clear_->setEnabled(!model_.items().empty());
}
