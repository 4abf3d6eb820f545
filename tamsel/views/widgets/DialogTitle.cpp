/*
 * Finds a message box's text label by the object name Qt gives it and sets its font to bold;
 * without such a label the box stays as it is.
 */
#include "views/widgets/DialogTitle.h"

#include <QLabel>
#include <QMessageBox>

void emphasiseTitle(QMessageBox& box) {
    auto* title = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!title) return;
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
}
