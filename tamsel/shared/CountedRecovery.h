#pragma once

#include <filesystem>
#include <vector>

#include "NameMill/MoveProgress.h"
#include "NameMill/Recovery.h"

// NameMill::recoverAll with its moves counted in `progress` against the entries of the waiting
// journals, for the window's and the command line's progress. Runs to its end: `progress` cannot
// stop it, as a recovery stopped half way would be one more to recover. Safe on any thread.
std::vector<NameMill::RecoveryReport> recoverCounted(const std::filesystem::path& stateFolder,
                                                     const NameMill::Renamer::Mover& mover,
                                                     NameMill::MoveProgress& progress);
