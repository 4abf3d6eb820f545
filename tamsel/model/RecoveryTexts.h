#pragma once

#include <QString>
#include <vector>

#include "NameMill/Recovery.h"

// What the window and the command line say about interrupted renamings, English and German.
namespace RecoveryTexts {

// The question at start: how many entries, in which folders, and what each answer does.
QString question(const std::vector<NameMill::InterruptedRenaming>& waiting);
QString restoreButton();
QString leaveButton();

// Why the command line refuses to rename or undo while an interrupted renaming waits.
QString waiting(const std::vector<NameMill::InterruptedRenaming>& waiting);

// The alert when a renaming or undo has ended but its journal could not be removed: the next start
// would offer to turn it back.
QString journalNotRemoved(const QString& reason);

// What a recovery did, for the alert and for the command line: the entries back under their
// names, then, like the failure alert, where those are now that could not be put back, those that
// were not found, and the journals that could not be read.
QString report(const std::vector<NameMill::RecoveryReport>& reports);

}  // namespace RecoveryTexts
