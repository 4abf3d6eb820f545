/*
 * Carries one invocation from raw arguments to an exit code. The overload taking argv sets up the
 * services and passes the arguments to the other, which parses them, answers help or version
 * itself, or hands over to the chosen command. The code starts as usageError and is replaced only
 * once a branch has finished, so an exception from parsing or from a command leaves it standing.
 */
#include "Cli.h"

#include <unistd.h>

#include <exception>
#include <memory>
#include <ostream>

#include "Arguments.h"
#include "Commands.h"
#include "ExitCode.h"
#include "UserSettings.h"
#include "shared/VersionText.h"

int runCli(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err) {
    // Declared before the services because their lambda holds a reference to it; it has to live
    // until the inner call returns.
    std::unique_ptr<NameMill::PreferencesStore> store;
    CliServices services{[&store]() -> const NameMill::PreferencesStore& {
        // The first call opens the store and later calls reuse it, so a command that asks for no
        // settings opens nothing.
        if (!store) store = openUserSettings();
        return *store;
    }};
    services.errIsTerminal = ::isatty(STDERR_FILENO) == 1;
    return runCli(std::vector<std::string>(argv + 1, argv + argc), in, out, err, services);
}

int runCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const CliServices& services) {
    CliContext context{in, out, err, services};
    int code = ExitCode::usageError;
    try {
        const Arguments arguments = parseArguments(args);
        if (arguments.help) {
            out << helpText();
            code = ExitCode::done;
        } else if (arguments.version) {
            out << versionText("tamsel-cli");
            code = ExitCode::done;
        } else {
            switch (arguments.command) {
                case Command::preview:
                    code = runPreview(arguments, context);
                    break;
                case Command::rename:
                    code = runRename(arguments, context);
                    break;
                case Command::undo:
                    code = runUndo(arguments, context);
                    break;
                case Command::presets:
                    code = runPresets(arguments, context);
                    break;
                case Command::recover:
                    code = runRecover(arguments, context);
                    break;
            }
        }
    } catch (const std::exception& error) {
        // A UsageError, with its one-line message; anything unexpected also gets a line, not an abort.
        err << "tamsel-cli: " << error.what() << '\n';
    }
    // Reached after a caught error too, so what a command had already written still goes out.
    out.flush();
    return code;
}
