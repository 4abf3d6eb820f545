#pragma once

#include <optional>

#include "CliContext.h"
#include "NameMill/InFlightJournal.h"

// The command line's side of the write-ahead journal in the state folder.

// Throws UsageError, naming `tamsel-cli recover`, while an interrupted renaming or undo waits:
// moving anything before it is put back could take the names it needs.
void refuseWhileInterrupted(const CliContext& context);

// Ends the journal of a renaming or undo that has ended. Should the journal stay, a recovery
// would turn back what is done, so the error stream says so.
void endInFlight(std::optional<NameMill::InFlightJournal>& inFlight, CliContext& context);
