/*
 * Takes back a renaming recorded in a journal and keeps that journal true to what can still be
 * undone. runUndo turns away a journal that is empty or already undone, then lets Renamer::undo
 * move the entries while a separate in-flight journal covers the moves under way. If the undo
 * stops early, the remaining moves replace the journal's contents, so the same command continues
 * from there. If it finishes, the journal is marked undone and then deleted. Warnings and errors
 * go to context.err, the result to context.out.
 */
#include <optional>
#include <ostream>
#include <system_error>

#include "CliText.h"
#include "Commands.h"
#include "ExitCode.h"
#include "InFlight.h"
#include "Journal.h"
#include "NameMill/Renamer.h"
#include "OutputText.h"
#include "ProgressLine.h"
#include "StopSignals.h"
#include "shared/ModelTexts.h"

using CliText::inQuotes;
using CliText::say;
using NameMill::JournalState;

namespace {

// A path as a POSIX shell reads it back: in single quotes unless it needs none.
std::string shellWord(const std::string& path) {
    // An allow-list: any byte outside it, such as a space, a quote or part of a non-ASCII
    // character, leads to quoting. An empty path is not plain either and becomes '', since a bare
    // empty word would vanish from the command.
    const bool plain = !path.empty() && path.find_first_not_of(
                                            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                            "0123456789/._-+,:@%") == std::string::npos;
    if (plain) return path;
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote in the path closes the quoting, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What is left and the command that continues, counted in the language's singular or plural.
std::string remainingText(const std::filesystem::path& journal, std::size_t count) {
    const std::string command = inQuotes("tamsel-cli undo --journal " + shellWord(journal.native()));
    const std::string number = std::to_string(count);
    // The singular text has the 1 written into it, so the command is %2 there but %3 in the plural
    // text, where %2 is the count.
    if (count == 1)
        return say("the journal %1 keeps the 1 move still to undo; once the cause is fixed, run %2 to continue",
                   "das Protokoll %1 enthält die 1 noch zurückzunehmende Verschiebung; nach dem Beheben setzt %2 "
                   "die Rücknahme fort",
                   inQuotes(journal.native()), command);
    return say("the journal %1 keeps the %2 moves still to undo; once the cause is fixed, run %3 to continue",
               "das Protokoll %1 enthält die %2 noch zurückzunehmenden Verschiebungen; nach dem Beheben setzt %3 die "
               "Rücknahme fort",
               inQuotes(journal.native()), number, command);
}

// Keeps the moves still to undo in the journal, so the next undo continues there.
void keepRemaining(const std::filesystem::path& journal, const std::vector<NameMill::RenameRecord>& remaining,
                   CliContext& context) {
    // The state stays done, because runUndo refuses a journal marked undone. If the rewrite fails,
    // the same encoded journal text goes to context.err, so the list of remaining moves is not
    // lost with it.
    try {
        Journal::write(journal, JournalState::done, remaining);
        context.err << "tamsel-cli: " << remainingText(journal, remaining.size()) << '\n';
    } catch (const std::system_error& writeError) {
        context.err << "tamsel-cli: "
                    << say("the journal %1 cannot be rewritten (%2); the moves still to undo follow",
                           "das Protokoll %1 lässt sich nicht neu schreiben (%2); hier die noch zurückzunehmenden "
                           "Verschiebungen",
                           inQuotes(journal.native()), writeError.code().message())
                    << '\n'
                    << Journal::encode(JournalState::done, remaining);
    }
}

std::string stoppedJson(const std::string& file, const std::string& reason, std::size_t remaining) {
    // The remaining count sits inside the error object:
    // {"error":{"file":"a.txt","reason":"x","remaining":3}}. The quotes around both strings come
    // from appendJsonString.
    std::string out = "{\"error\":{\"file\":";
    OutputText::appendJsonString(out, file);
    out += ",\"reason\":";
    OutputText::appendJsonString(out, reason);
    return out + ",\"remaining\":" + std::to_string(remaining) + "}}\n";
}

// A finished undo can never be replayed: the journal is marked undone durably before it goes.
void retire(const std::filesystem::path& journal, const std::vector<NameMill::RenameRecord>& records,
            CliContext& context) {
    // A failed mark is only remembered at first. It matters only if the removal fails as well,
    // since a deleted journal cannot be replayed.
    std::error_code error;
    try {
        Journal::write(journal, JournalState::undone, records);
    } catch (const std::system_error& markError) {
        error = markError.code();
    }
    std::error_code removeError;
    // The error_code overload does not throw, and a journal that is already gone counts as
    // removed.
    std::filesystem::remove(journal, removeError);
    if (!removeError) return;
    context.err << "tamsel-cli: "
                << say("the journal %1 cannot be removed: %2", "das Protokoll %1 lässt sich nicht entfernen: %2",
                       inQuotes(journal.native()), removeError.message())
                << '\n';
    if (error)
        context.err << "tamsel-cli: "
                    << say("nor marked as undone (%1); undoing it again stops at its first move, because the "
                           "entries are no longer where it says",
                           "auch nicht als zurückgenommen markieren (%1); ein weiteres Zurücknehmen hält bei der "
                           "ersten Verschiebung an, weil die Einträge nicht mehr dort sind",
                           error.message())
                    << '\n';
}

}  // namespace

int runUndo(const Arguments& arguments, CliContext& context) {
    // The caller must have set arguments.journal, as it is dereferenced without a test.
    const std::filesystem::path journal = *arguments.journal;
    refuseWhileInterrupted(context);
    const auto recorded = Journal::read(journal);
    // The undone state is found when an earlier run marked the journal but could not remove it, or
    // ended between the two steps.
    if (recorded.moves.empty() || recorded.state == JournalState::undone) {
        context.err << "tamsel-cli: "
                    << say("the journal %1 holds nothing to undo", "das Protokoll %1 enthält nichts zurückzunehmen",
                           inQuotes(journal.native()))
                    << '\n';
        if (arguments.json) context.out << "{\"undone\":0}\n";
        return ExitCode::nothingToUndo;
    }
    const auto& records = recorded.moves;

    // Declared outside the block so that it outlives the undo: both the UndoError handler and the
    // success path below pass it to endInFlight.
    std::optional<NameMill::InFlightJournal> inFlight;
    {
        NameMill::MoveProgress progress;
        // Declared after progress and so destroyed before it: the signal handler's pointer to the
        // stop flag is cleared while the flag still exists. On success the earlier handlers are
        // back before the journal is retired.
        const StopSignals stopSignals(progress);
        // Renamer::undo supplies the planned moves, and the captured reference puts the in-flight
        // journal into the optional above. A constructor that throws leaves the optional empty.
        const auto writePlan = [&](const NameMill::PlannedMoves& moves) {
            inFlight.emplace(context.services.stateFolder, NameMill::JournalAction::undo, moves);
        };
        try {
            // Lives inside the try block, so it is destroyed before either handler writes its
            // message.
            const ProgressLine line(context, arguments, WorkKind::undoing, progress);
            NameMill::Renamer::undo(records, context.services.mover, &progress, writePlan);
        } catch (const NameMill::UndoError& error) {
            endInFlight(inFlight, context);
            context.err << "tamsel-cli: " << ModelTexts::undoFailed() << error.errorDescription() << '\n';
            keepRemaining(journal, error.remaining, context);
            if (arguments.json) context.out << stoppedJson(error.file, error.underlying, error.remaining.size());
            return ExitCode::undoStopped;
        } catch (const std::system_error& error) {
            // The write-ahead journal could not be made durable: nothing has moved.
            context.err << "tamsel-cli: " << ModelTexts::undoFailed() << error.what() << '\n';
            // No single move is to blame here, so the journal's own file name is reported, with
            // the full number of records as remaining.
            if (arguments.json) context.out << stoppedJson(journal.filename().string(), error.what(), records.size());
            return ExitCode::undoStopped;
        }
    }
    // Ended before the journal is retired: should this process die in between, a recovery would
    // otherwise do the renaming again while the journal says it was undone.
    endInFlight(inFlight, context);
    retire(journal, records, context);
    if (arguments.json)
        context.out << "{\"undone\":" << records.size() << "}\n";
    else
        context.out << say("The renaming was undone.", "Die Umbenennung wurde zurückgenommen.") << '\n';
    return ExitCode::done;
}
