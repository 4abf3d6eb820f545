#pragma once

class QMessageBox;

// Shows a message box's main text as its title: bold, above the smaller message.
void emphasiseTitle(QMessageBox& box);
