/*
 * Stands at both ends of a renaming or undo: one function refuses to start while interrupted work
 * waits in the state folder, the other closes the journal afterwards.
 */
#include "InFlight.h"

#include <ostream>
#include <system_error>

#include "CliText.h"
#include "NameMill/Recovery.h"
#include "UsageError.h"
#include "shared/RecoveryTexts.h"

void refuseWhileInterrupted(const CliContext& context) {
    const auto waiting = NameMill::findInterrupted(context.services.stateFolder);
    if (!waiting.empty()) throw UsageError(RecoveryTexts::waiting(waiting));
}

void endInFlight(std::optional<NameMill::InFlightJournal>& inFlight, CliContext& context) {
    if (!inFlight) return;
    try {
        // A failure here is reported but not thrown, so it does not replace the outcome of the
        // work already done.
        inFlight->end();
    } catch (const std::system_error& error) {
        context.err << "tamsel-cli: "
                    << CliText::say(
                           "the journal %1 cannot be removed (%2); remove it, or tamsel-cli recover will "
                           "turn back what was done",
                           "das Protokoll %1 lässt sich nicht entfernen (%2); bitte entfernen, sonst nimmt "
                           "tamsel-cli recover zurück, was getan wurde",
                           CliText::inQuotes(inFlight->file().native()), error.code().message())
                    << '\n';
    }
    // Comes last because the message above still asks the journal for its file.
    inFlight.reset();
}
