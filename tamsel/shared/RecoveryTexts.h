#pragma once

#include <string>
#include <vector>

#include "NameMill/Recovery.h"

// What the window and the command line say about interrupted renamings, English and German.
namespace RecoveryTexts {

// The question at start: how many entries, in which folders, and what each answer does.
std::string question(const std::vector<NameMill::InterruptedRenaming>& waiting);
std::string restoreButton();
std::string leaveButton();

// Why the command line refuses to rename or undo while an interrupted renaming waits.
std::string waiting(const std::vector<NameMill::InterruptedRenaming>& waiting);

// The alert when a renaming or undo has ended but its journal could not be removed: the next start
// would offer to turn it back.
std::string journalNotRemoved(const std::string& reason);

// What a recovery did, for the alert and for the command line: the entries back under their
// names, then, like the failure alert, where those are now that could not be put back, those that
// were not found, and the journals that could not be read.
std::string report(const std::vector<NameMill::RecoveryReport>& reports);

}  // namespace RecoveryTexts
