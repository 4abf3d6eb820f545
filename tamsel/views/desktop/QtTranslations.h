#pragma once

class QCoreApplication;

// Qt's own texts (the open panel, text fields' menus, key names in shortcuts, network errors) in
// the interface language. English needs nothing; a missing German catalogue leaves them English.
// Returns whether Qt now speaks German.
bool installQtTranslations(QCoreApplication& app);
