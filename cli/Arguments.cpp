/*
 * Turns the command line into one Arguments value or throws UsageError, and holds the help text.
 * The first word picks the command; the arguments after it are read left to right, each becoming a
 * path or an option looked up in optionTable, whose row tells whether it takes a value and which
 * commands accept it. Rules about one option are checked as it is read, while rules about several
 * wait until the loop is through. Help and version requests end the parsing early, before those
 * last checks.
 */
#include "Arguments.h"

#include <array>
#include <set>
#include <string_view>

#include "CliText.h"
#include "UsageError.h"

using CliText::inQuotes;
using CliText::say;

namespace {

// Serves as the case label in apply and as the key for noticing repeats. A new option needs a
// value here, a row in optionTable and a case in apply.
enum class Option {
    steps,
    preset,
    folders,
    isVirtual,
    pathsFromStdin,
    nulSeparated,
    json,
    journal,
    quiet,
    help,
    version
};

// Gives each command a bit of its own so that a set of commands fits in one unsigned: a command
// with the value 2 gets 1u << 2 = 4. Command's values must therefore stay below the number of bits
// in unsigned.
constexpr unsigned bit(Command command) {
    return 1u << static_cast<unsigned>(command);
}
constexpr unsigned withPaths = bit(Command::preview) | bit(Command::rename);
constexpr unsigned everyCommand = withPaths | bit(Command::undo) | bit(Command::presets) | bit(Command::recover);
constexpr unsigned moving = bit(Command::rename) | bit(Command::undo) | bit(Command::recover);

// One accepted spelling and its rules. With takesValue set, the value comes after "=" or as the
// next argument; without it, "=" is refused.
struct OptionSpec {
    std::string_view name;
    Option option;
    bool takesValue;
    unsigned commands;  // where the option applies
};

// The array size has to grow with the rows: too small does not compile, but too large leaves a row
// with an empty name and no commands.
constexpr std::array<OptionSpec, 11> optionTable{{
    {"--steps", Option::steps, true, withPaths},
    {"--preset", Option::preset, true, withPaths},
    {"--folders", Option::folders, true, withPaths},
    {"--virtual", Option::isVirtual, false, bit(Command::preview)},
    {"--stdin", Option::pathsFromStdin, false, withPaths},
    {"-0", Option::nulSeparated, false, withPaths},
    {"--json", Option::json, false, everyCommand},
    {"--journal", Option::journal, true, bit(Command::rename) | bit(Command::undo)},
    {"--quiet", Option::quiet, false, moving},
    {"--help", Option::help, false, everyCommand},
    {"--version", Option::version, false, everyCommand},
}};

constexpr std::array<std::pair<std::string_view, Command>, 5> commandTable{{
    {"preview", Command::preview},
    {"rename", Command::rename},
    {"undo", Command::undo},
    {"presets", Command::presets},
    {"recover", Command::recover},
}};

constexpr std::array<std::pair<std::string_view, NameMill::FolderChoice>, 3> folderTable{{
    {"itself", NameMill::FolderChoice::folderItself},
    {"files", NameMill::FolderChoice::filesInFolder},
    {"recursive", NameMill::FolderChoice::filesIncludingSubfolders},
}};

// Throws and so never returns, which is why parseCommand and parseFolderChoice can end in a call
// to it without a return value.
[[noreturn]] void fail(const std::string& message) {
    throw UsageError(message + " (tamsel-cli --help)");
}

// Matches the whole name, so a shortened "--step" is not found and gives null. The pointer leads
// into the constant table and stays valid for the whole run.
const OptionSpec* findOption(std::string_view name) {
    for (const auto& entry : optionTable)
        if (entry.name == name) return &entry;
    return nullptr;
}

Command parseCommand(std::string_view word) {
    for (const auto& [name, command] : commandTable)
        if (name == word) return command;
    fail(say("unknown command %1", "unbekannter Befehl %1", inQuotes(word)));
}

// Case matters and an empty value matches nothing, so "--folders=" ends in the error too.
NameMill::FolderChoice parseFolderChoice(std::string_view value) {
    for (const auto& [name, choice] : folderTable)
        if (name == value) return choice;
    fail(say("--folders takes itself, files or recursive, not %1",
             "--folders nimmt itself, files oder recursive, nicht %1", inQuotes(value)));
}

// Stores an option that has already passed its checks. For options without a value, value is empty
// and ignored. "--steps=" arrives here as an empty string, which still counts as given in
// checkCombination.
void apply(Arguments& arguments, Option option, const std::string& value) {
    switch (option) {
        case Option::steps:
            arguments.stepsFile = value;
            return;
        case Option::preset:
            arguments.presetName = value;
            return;
        case Option::folders:
            arguments.folders = parseFolderChoice(value);
            return;
        case Option::isVirtual:
            arguments.isVirtual = true;
            return;
        case Option::pathsFromStdin:
            arguments.pathsFromStdin = true;
            return;
        case Option::nulSeparated:
            arguments.nulSeparated = true;
            return;
        case Option::json:
            arguments.json = true;
            return;
        case Option::journal:
            arguments.journal = value;
            return;
        case Option::quiet:
            arguments.quiet = true;
            return;
        case Option::help:
            arguments.help = true;
            return;
        case Option::version:
            arguments.version = true;
            return;
    }
}

// Combinations that no single option can rule out on its own.
void checkCombination(const Arguments& arguments, std::string_view commandName) {
    if (arguments.stepsFile && arguments.presetName)
        fail(say("use either --steps or --preset, not both", "entweder --steps oder --preset angeben, nicht beides"));
    // The options may come in either order, so this can only be judged once all of them are read.
    if (arguments.nulSeparated && !arguments.pathsFromStdin)
        fail(say("-0 only applies together with --stdin", "-0 gilt nur zusammen mit --stdin"));
    // "-" as the steps file stands for standard input, which can be read to its end only once.
    // Without --steps the comparison is simply false.
    if (arguments.pathsFromStdin && arguments.stepsFile == "-")
        fail(say("--stdin and --steps - cannot both read standard input",
                 "--stdin und --steps - können nicht beide die Standardeingabe lesen"));
    // Spelling out "--folders itself" beside --virtual is accepted, as it equals the default.
    if (arguments.isVirtual && arguments.folders != NameMill::FolderChoice::folderItself)
        fail(say("--folders files and --folders recursive read folders, which --virtual never does",
                 "--folders files und --folders recursive lesen Ordner, was --virtual nie tut"));
    const bool takesPaths = arguments.command == Command::preview || arguments.command == Command::rename;
    // --stdin is enough here even if no path comes from it in the end, since the input is not read
    // during parsing.
    if (takesPaths && arguments.paths.empty() && !arguments.pathsFromStdin)
        fail(say("%1 needs at least one path, or --stdin", "%1 braucht mindestens einen Pfad oder --stdin",
                 commandName));
    // Stray words after undo, recover or presets are refused rather than ignored. Only the first
    // of them is named in the message.
    if (!takesPaths && !arguments.paths.empty())
        fail(say("%1 takes no paths, but got %2", "%1 nimmt keine Pfade, bekam aber %2", commandName,
                 inQuotes(arguments.paths.front())));
    if (arguments.command == Command::undo && !arguments.journal)
        fail(say("undo needs --journal FILE", "undo braucht --journal DATEI"));
}

}  // namespace

// Expects the arguments without the program's name, so that args.front() is the command.
Arguments parseArguments(const std::vector<std::string>& args) {
    Arguments arguments;
    // Has to come first, because front() on an empty vector is undefined.
    if (args.empty()) fail(say("missing command", "Befehl fehlt"));
    // In first place these words win over everything after them, which is not even looked at.
    if (args.front() == "--help" || args.front() == "-h" || args.front() == "help") {
        arguments.help = true;
        return arguments;
    }
    if (args.front() == "--version") {
        arguments.version = true;
        return arguments;
    }
    // The command must come before its options: "--json preview" fails here with --json as an
    // unknown command.
    arguments.command = parseCommand(args.front());
    // Keyed by option and not by text, so "--steps=a --steps b" counts as a repeat.
    std::set<Option> seen;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument and a lone "-" are paths, as is everything after "--", even a second
        // "--". A file named "-x" needs "--" before it or has to be written "./-x".
        if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
            arguments.paths.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name=value" is the same as "--name value".
        const auto equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        // Only the first "=" splits: "--steps=a=b" gives the name "--steps" and the value "a=b".
        // Without one, equals is npos and substr returns the whole argument.
        const std::string name = arg.substr(0, equals);
        // "-h" has no row of its own and borrows that of "--help", while messages keep the
        // spelling the user typed.
        const OptionSpec* entry = findOption(name == "-h" ? "--help" : name);
        if (!entry) fail(say("unknown option %1", "unbekannte Option %1", inQuotes(name)));
        // The row's mask and the command's bit share nothing when the option does not belong:
        // --virtual holds only preview's bit, so with rename the result is 0.
        if (!(entry->commands & bit(arguments.command)))
            fail(say("%1 does not apply to %2", "%1 gilt nicht für %2", inQuotes(name), args.front()));
        if (!seen.insert(entry->option).second)
            fail(say("%1 is given twice", "%1 ist doppelt angegeben", inQuotes(name)));
        std::string value;
        if (equals != std::string::npos) {
            if (!entry->takesValue) fail(say("%1 takes no value", "%1 nimmt keinen Wert", inQuotes(name)));
            value = arg.substr(equals + 1);
        } else if (entry->takesValue) {
            // Moving i on here keeps the loop from reading the value again as an argument. The
            // value is taken as it stands, even with a leading dash: "--steps -" needs that, and
            // "--steps --json" names a file called "--json".
            if (++i == args.size()) fail(say("%1 needs a value", "%1 braucht einen Wert", inQuotes(name)));
            value = args[i];
        }
        apply(arguments, entry->option, value);
        // Returns before checkCombination, so "rename --help" works without a path. Mistakes to
        // the left of it have already thrown; what follows is not read.
        if (arguments.help || arguments.version) return arguments;
    }
    checkCombination(arguments, args.front());
    return arguments;
}

// Both languages are written out by hand and nothing ties them to the tables above, so a changed
// option, command or folder word has to be edited in each text.
std::string helpText() {
    return say(
        R"(tamsel-cli – rename many files and folders at once, with the steps of tamsel

Usage:
  tamsel-cli preview [SOURCE] [--folders itself|files|recursive] [--virtual] [--stdin [-0]] [--json] PATH...
  tamsel-cli rename  [SOURCE] [--folders itself|files|recursive] [--journal FILE] [--stdin [-0]] [--json] [--quiet] PATH...
  tamsel-cli undo    --journal FILE [--json] [--quiet]
  tamsel-cli recover [--json] [--quiet]
  tamsel-cli presets [--json]
  tamsel-cli --help | --version

SOURCE, the steps to apply:
  --steps FILE     a JSON list of stored steps, or one stored preset ("-": standard input)
  --preset NAME    a preset saved in tamsel
  (none)           the steps tamsel remembers from its last use

Options:
  --folders WHAT   what a folder argument stands for: itself (default), the files in it, or
                   recursive: the files in it and in all its subfolders; hidden entries are skipped
  --virtual        compute names only: paths need not exist and the disk is never read;
                   a path ending in "/" is a folder
  --stdin          also read paths from standard input, one per line (-0: separated by NUL)
  --journal FILE   rename: record the moves in FILE; undo: turn the moves in FILE back
  --json           machine-readable output
  --quiet          rename, undo, recover: no progress line on a terminal
  --               every following argument is a path
  -h, --help       show this help and exit
  --version        show the version and license and exit

recover puts back every entry of a renaming or undo that was interrupted (killed, crashed, power
lost); rename and undo refuse to start while one waits. Ctrl-C stops a renaming and moves
everything back.

Exit codes: 0 done; 1 problems found, nothing renamed; 2 usage or input error;
3 renaming failed or stopped, everything moved back; 4 renaming failed, or recover found, items
that could not be moved back (their locations are printed); 5 undo stopped, the journal keeps the
rest; 6 the journal holds nothing to undo; 7 renamed, but the journal could not be written.
)",
        R"(tamsel-cli – viele Dateien und Ordner auf einmal umbenennen, mit den Schritten von tamsel

Aufruf:
  tamsel-cli preview [QUELLE] [--folders itself|files|recursive] [--virtual] [--stdin [-0]] [--json] PFAD...
  tamsel-cli rename  [QUELLE] [--folders itself|files|recursive] [--journal DATEI] [--stdin [-0]] [--json] [--quiet] PFAD...
  tamsel-cli undo    --journal DATEI [--json] [--quiet]
  tamsel-cli recover [--json] [--quiet]
  tamsel-cli presets [--json]
  tamsel-cli --help | --version

QUELLE, die anzuwendenden Schritte:
  --steps DATEI    eine JSON-Liste gespeicherter Schritte oder eine gespeicherte Vorlage ("-": Standardeingabe)
  --preset NAME    eine in tamsel gesicherte Vorlage
  (keine)          die Schritte, die tamsel von der letzten Benutzung kennt

Optionen:
  --folders WAS    wofür ein Ordner steht: itself (Vorgabe) den Ordner selbst, files die Dateien darin,
                   recursive die Dateien darin und in allen Unterordnern; versteckte Einträge fehlen
  --virtual        nur Namen berechnen: Pfade müssen nicht existieren, die Platte wird nie gelesen;
                   ein Pfad mit "/" am Ende ist ein Ordner
  --stdin          Pfade auch von der Standardeingabe lesen, einer pro Zeile (-0: durch NUL getrennt)
  --journal DATEI  rename: die Verschiebungen in DATEI festhalten; undo: sie zurücknehmen
  --json           maschinenlesbare Ausgabe
  --quiet          rename, undo, recover: keine Fortschrittszeile im Terminal
  --               alle folgenden Argumente sind Pfade
  -h, --help       diese Hilfe zeigen und beenden
  --version        Version und Lizenz zeigen und beenden

recover stellt jeden Eintrag einer unterbrochenen Umbenennung oder Rücknahme wieder her (abgebrochen,
abgestürzt, Stromausfall); rename und undo beginnen nicht, solange eine wartet. Strg+C hält eine
Umbenennung an und benennt alles zurück.

Rückgabewerte: 0 erledigt; 1 Probleme gefunden, nichts umbenannt; 2 Aufruf- oder Eingabefehler;
3 Umbenennen fehlgeschlagen oder angehalten, alles zurückbenannt; 4 Umbenennen fehlgeschlagen, oder
recover fand Einträge, die sich nicht zurückbenennen ließen (die Orte werden ausgegeben);
5 Rückgängig angehalten, das Protokoll enthält den Rest; 6 das Protokoll enthält nichts
zurückzunehmen; 7 umbenannt, aber das Protokoll ließ sich nicht schreiben.
)");
}
