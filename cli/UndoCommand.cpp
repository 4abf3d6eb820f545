#include <ostream>
#include <system_error>

#include "CliText.h"
#include "Commands.h"
#include "ExitCode.h"
#include "Journal.h"
#include "NameMill/Renamer.h"
#include "OutputText.h"
#include "model/ModelTexts.h"

using CliText::inQuotes;
using CliText::say;

namespace {

// Keeps the moves still to undo in the journal, so the next undo continues there.
void keepRemaining(const std::filesystem::path& journal, const NameMill::UndoError& error, CliContext& context) {
    try {
        Journal::write(journal, error.remaining);
        context.err << "tamsel-cli: "
                    << say("the journal %1 keeps the %2 moves still to undo",
                           "das Protokoll %1 enthält die %2 noch zurückzunehmenden Verschiebungen",
                           inQuotes(journal.native()), std::to_string(error.remaining.size()))
                    << '\n';
    } catch (const std::system_error& writeError) {
        context.err << "tamsel-cli: "
                    << say("the journal %1 cannot be rewritten (%2); the moves still to undo follow",
                           "das Protokoll %1 lässt sich nicht neu schreiben (%2); hier die noch zurückzunehmenden "
                           "Verschiebungen",
                           inQuotes(journal.native()), writeError.code().message())
                    << '\n'
                    << Journal::encode(error.remaining);
    }
}

std::string stoppedJson(const NameMill::UndoError& error) {
    std::string out = "{\"error\":{\"file\":";
    OutputText::appendJsonString(out, error.file);
    out += ",\"reason\":";
    OutputText::appendJsonString(out, error.underlying);
    return out + ",\"remaining\":" + std::to_string(error.remaining.size()) + "}}\n";
}

}  // namespace

int runUndo(const Arguments& arguments, CliContext& context) {
    const std::filesystem::path journal = *arguments.journal;
    const auto records = Journal::read(journal);
    try {
        NameMill::Renamer::undo(records, context.services.mover);
    } catch (const NameMill::UndoError& error) {
        context.err << "tamsel-cli: " << ModelTexts::undoStopped().toStdString() << error.errorDescription() << '\n';
        keepRemaining(journal, error, context);
        if (arguments.json) context.out << stoppedJson(error);
        return ExitCode::undoStopped;
    }
    // Done: the journal has nothing left to undo, and a later rename may use the name again.
    std::error_code removeError;
    std::filesystem::remove(journal, removeError);
    if (removeError)
        context.err << "tamsel-cli: "
                    << say("the journal %1 cannot be removed: %2", "das Protokoll %1 lässt sich nicht entfernen: %2",
                           inQuotes(journal.native()), removeError.message())
                    << '\n';
    if (arguments.json)
        context.out << "{\"undone\":" << records.size() << "}\n";
    else
        context.out << say("The renaming was undone.", "Die Umbenennung wurde zurückgenommen.") << '\n';
    return ExitCode::done;
}
