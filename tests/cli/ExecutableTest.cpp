/*
 * Starts the built command-line program through the shell, gives it settings and state folders
 * inside a temporary folder, and checks its exit code, its output and what it leaves on disk. The
 * fixture's run puts the command together from its arguments and from two members, environment and
 * executable, which stay set for the later runs of the same test. The durability and listing tests
 * preload a tracing library and compare the positions or the number of lines in its trace. Two
 * tests start the renaming without run, one because it needs a pipeline, the other because it must
 * stop and kill the process itself.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "NameMill/Journal.h"
#include "TempDir.h"
#include "TreeSnapshot.h"
#include "model/SettingsStore.h"

// Runs the built tamsel-cli as its own process: exit codes, standard input and the real settings
// location are what scripts see.
namespace {

namespace fs = std::filesystem;

struct ProcessResult {
    // Stays -1 when the command did not exit normally, so it cannot be mistaken for an exit code,
    // which is 0 to 255.
    int code = -1;
    std::string out;
    std::string err;
};

// Makes one shell word of any text without NUL bytes. Nothing is special between single quotes
// except the quote itself, so each one closes the quoting, adds an escaped quote and opens it
// again: it's becomes 'it'\''s'. Paths can be passed too, as they convert to std::string.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// GoogleTest makes a new fixture object for each test, so the folder, the variables and the
// executable's path start afresh and cannot leak from one test into another.
class Executable : public ::testing::Test {
protected:
    TempDir dir;
    // Goes into the command unquoted, since it holds whole assignments; whoever sets it must quote
    // the values.
    std::string environment;  // more variables for the next runs
    // A member rather than the macro itself, so that a test can point run at a copy elsewhere.
    std::string executable = TAMSEL_CLI_EXECUTABLE;

    fs::path stateHome() const { return dir.path() / "state"; }
    fs::path stateFolder() const { return stateHome() / "tamsel"; }

    // Waits for the program to end and returns what it wrote. The language is fixed to English
    // unless a test asks for another, so the expected texts do not depend on the machine.
    ProcessResult run(const std::vector<std::string>& args, const std::string& input = "",
                      const std::string& language = "en") {
        // Input goes through a file because it may hold NUL bytes, which a shell command cannot
        // carry. Without input the program meets the end of the file at once instead of waiting
        // for a terminal.
        const auto stdinFile = dir.file("stdin", input);
        // Assignments in front of a command hold for that command alone, so the test process keeps
        // its own environment. The extra variables come last and therefore win over the ones set
        // here.
        std::string command = "XDG_CONFIG_HOME=" + shellQuoted(dir.path() / "config") +
                              " XDG_STATE_HOME=" + shellQuoted(stateHome()) + " LANGUAGE=" + language + " " +
                              environment + " " + shellQuoted(executable);
        for (const auto& arg : args) command += " " + shellQuoted(arg);
        command += " <" + shellQuoted(stdinFile) + " >" + shellQuoted(dir.path() / "stdout") + " 2>" +
                   shellQuoted(dir.path() / "stderr");
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(dir.path() / "stdout"),
                readText(dir.path() / "stderr")};
    }

    // The next runs note their syncs, renames and folder listings in `trace`, one call per line.
    void traceTo(const fs::path& trace) {
        // Replaces the extra variables as a whole, so a second call leads later runs to a new
        // trace. The library is preloaded into the program, not into the shell that starts it.
        environment = "LD_PRELOAD=" + shellQuoted(TAMSEL_SYSCALL_TRACE) + " TAMSEL_TRACE=" + shellQuoted(trace);
    }

    // Keeps the order of the trace, on which the comparisons of positions below rest.
    static std::vector<std::string> tracedCalls(const fs::path& trace) {
        std::vector<std::string> lines;
        std::istringstream text(readText(trace));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(Executable, ExitCodesOfHelpAndUsageErrors) {
    EXPECT_EQ(run({"--help"}).code, 0);
    const auto usage = run({"preview", "--bogus"});
    EXPECT_EQ(usage.code, 2);
    EXPECT_EQ(usage.err, "tamsel-cli: unknown option “--bogus” (tamsel-cli --help)\n");
}

TEST_F(Executable, PreviewReadsNulSeparatedPathsFromStdin) {
    const auto steps = dir.file("steps.json", R"([{"type":"changeCase","caseStyle":"upper"}])");
    std::string input;
    // The NUL is added as a character; as a string literal it would count as empty and add
    // nothing. Each path ends with one, the last included, and the count of 1000 below shows that
    // this makes no extra empty item.
    for (int i = 0; i < 1000; ++i) input += "/p/f" + std::to_string(i) + ".txt" + '\0';
    const auto result = run({"preview", "--virtual", "--stdin", "-0", "--json", "--steps", steps}, input);
    EXPECT_EQ(result.code, 0) << result.err;
    const auto document = nlohmann::json::parse(result.out);
    EXPECT_EQ(document["itemCount"], 1000);
    EXPECT_EQ(document["items"][999]["newName"], "F999.txt");

    // In upper case a.txt becomes A.txt, the name the second item already has. Such a problem
    // gives exit code 1, apart from the 2 of a usage error.
    const auto problems = run({"preview", "--virtual", "--steps", steps, "/p/a.txt", "/p/A.txt"});
    EXPECT_EQ(problems.code, 1);
}

TEST_F(Executable, ReadsTheApplicationsSettingsWithoutWritingThem) {
    const auto settingsFile = dir.path() / "config/tamsel/tamsel.conf";
    {
        // The block ends the store's life before the file is read for comparison.
        SettingsStore store(QString::fromStdString(settingsFile.native()));
        store.setData("presets", R"([{"id":"5A0E3F1C-1A2B-4C3D-8E9F-0123456789AB","name":"Photos",)"
                                 R"("steps":[{"type":"insert","text":"P-"}]}])");
    }
    const auto before = readText(settingsFile);
    EXPECT_EQ(run({"presets"}).out, "Photos  (1 step)\n");
    EXPECT_EQ(run({"preview", "--virtual", "--preset", "Photos", "/p/a.txt"}).out,
              "a.txt → P-a.txt\n1 item · 1 will be renamed\n");
    EXPECT_EQ(run({"preview", "--virtual", "/p/a.txt"}).out, "a.txt → a.txt\n1 item · none will be renamed\n")
        << "no remembered steps: one new replace step";
    EXPECT_EQ(readText(settingsFile), before);
}

// Qt Core and what it brings along would cost every start more than the work of a small command.
TEST_F(Executable, NeedsNoQtToStart) {
    const auto output = dir.path() / "dynamic";
    ASSERT_EQ(std::system(("readelf -d " + shellQuoted(executable) + " >" + shellQuoted(output)).c_str()), 0);
    const std::string dynamic = readText(output);
    // Shows that readelf really listed dependencies; on empty output the next check would pass
    // without proving anything.
    EXPECT_NE(dynamic.find("(NEEDED)"), std::string::npos);
    EXPECT_EQ(dynamic.find("libQt6"), std::string::npos) << dynamic;
}

// Without the settings module only what needs the settings fails, with a clear message.
TEST_F(Executable, ACommandThatNeedsTheMissingSettingsModuleStopsWithAUsageError) {
    // The copy stands alone in a new folder, without the settings module beside it. The folder
    // must be made first, as copy_file creates no parents.
    const auto moved = dir.path() / "bin/tamsel-cli";
    fs::create_directories(moved.parent_path());
    fs::copy_file(executable, moved);
    executable = moved;
    environment = "LD_LIBRARY_PATH=";  // the sanitized tests find the modules through the library path
    const auto steps = dir.file("steps.json", R"([{"type":"insert","text":"P-"}])");
    // Steps from a file need no settings, so this command works without the module.
    EXPECT_EQ(run({"preview", "--virtual", "--steps", steps, "/p/a.txt"}).code, 0);
    // Three ways to need the settings: listing the presets, naming one, and giving no steps, which
    // falls back on the remembered ones. The type written out for the first element lets the
    // others be plain braces.
    for (const auto& args : {std::vector<std::string>{"presets"},
                             {"preview", "--virtual", "--preset", "P", "/p/a"},
                             {"preview", "--virtual", "/p/a"}}) {
        const auto result = run(args);
        EXPECT_EQ(result.code, 2);
        // A result of 0 means that the message begins with this text; what follows the module's
        // name is left open.
        EXPECT_EQ(result.err.rfind("tamsel-cli: the application's settings cannot be read: tamsel-settings.so", 0), 0)
            << result.err;
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(Executable, LeavesAnUnparsableSettingsFileAndItsFolderAlone) {
    // The length is given because the text holds NUL bytes: without it the string would end at the
    // first one, after 8 of the 18 bytes.
    const std::string garbage("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18);
    const auto settingsFile = dir.file("config/tamsel/tamsel.conf", garbage);
    EXPECT_EQ(run({"presets"}).code, 0);
    EXPECT_EQ(run({"preview", "--virtual", "/p/a.txt"}).code, 0);
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "config/tamsel"))
        entries.push_back(entry.path().filename());
    EXPECT_EQ(entries, std::vector<std::string>{"tamsel.conf"}) << "no backup, no lock file";
    EXPECT_EQ(readText(settingsFile), garbage);
}

TEST_F(Executable, MessagesFollowTheInterfaceLanguage) {
    const auto german = run({"preview", "--virtual", "/p/a.txt", "/p/b.txt"}, "", "de_DE");
    EXPECT_EQ(german.out, "a.txt → a.txt\nb.txt → b.txt\n2 Einträge · keiner wird umbenannt\n");
    const auto usage = run({"preview", "--bogus"}, "", "de_DE");
    EXPECT_EQ(usage.err, "tamsel-cli: unbekannte Option „--bogus“ (tamsel-cli --help)\n");
}

TEST_F(Executable, RenameAndUndoOnDisk) {
    const auto a = dir.file("files/a.txt", "A");
    const auto journal = dir.path() / "journal.json";
    const auto steps = dir.file("steps.json", R"([{"type":"insert","text":"new-"}])");
    const auto renamed =
        run({"rename", "--steps", steps, "--journal", journal, "--folders", "files", dir.path() / "files"});
    EXPECT_EQ(renamed.code, 0) << renamed.err;
    EXPECT_EQ(readText(dir.path() / "files/new-a.txt"), "A");
    EXPECT_EQ(run({"undo", "--journal", journal}).code, 0);
    // The content shows that the original file came back, not merely some file of that name.
    EXPECT_EQ(readText(a), "A");
}

// Output cut short by a closed pipe must not end the process before its journal is durable.
TEST_F(Executable, AClosedOutputPipeNeverCostsTheJournal) {
    for (int i = 0; i < 2000; ++i) dir.file("files/f" + std::to_string(i), "x");
    const auto steps = dir.file("steps.json", R"([{"type":"insert","text":"new-"}])");
    const auto journal = dir.path() / "journal.json";
    // Built by hand because run sends the output to a file, and this test needs a pipe whose
    // reader leaves after one byte. Writing to it afterwards raises SIGPIPE, which by default ends
    // a process.
    const std::string command = "XDG_STATE_HOME=" + shellQuoted(stateHome()) + " " +
                                shellQuoted(TAMSEL_CLI_EXECUTABLE) + " rename --steps " + shellQuoted(steps) +
                                " --journal " + shellQuoted(journal) + " --folders files " +
                                shellQuoted(dir.path() / "files") + " | head -c 1 >/dev/null";
    // The status of a pipeline is that of its last command, here head, so the renaming is judged
    // by its journal instead.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto written = NameMill::decodeJournal(readText(journal));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->moves.size(), 2000U);
    EXPECT_EQ(run({"undo", "--journal", journal}).code, 0);
    EXPECT_TRUE(fs::exists(dir.path() / "files/f1999"));
}

// The order on disk, traced at the system calls: the plan is synced, file and folder, before the
// first entry moves, and a renaming costs the same few syncs whatever its size.
TEST_F(Executable, ThePlanIsDurableBeforeTheFirstMove) {
    const auto steps = dir.file("steps.json", R"([{"type":"insert","text":"new-"}])");
    for (const int count : {3, 300}) {
        const auto folder = dir.folder("files" + std::to_string(count));
        for (int i = 0; i < count; ++i) dir.file("files" + std::to_string(count) + "/f" + std::to_string(i));
        const auto trace = dir.path() / ("trace" + std::to_string(count));
        traceTo(trace);
        ASSERT_EQ(run({"rename", "--steps", steps, "--folders", "files", folder}).code, 0);

        const auto lines = tracedCalls(trace);
        // Gives the index of the first match, or the number of lines when there is none. A missing
        // journal rename thus fails the assertion below before its index is used.
        const auto find = [&](const auto& matches) {
            return std::find_if(lines.begin(), lines.end(), matches) - lines.begin();
        };
        const auto firstMove =
            find([&](const std::string& line) { return line.starts_with("rename " + folder.native() + "/"); });
        const auto journalNamed = find([&](const std::string& line) {
            return line.starts_with("rename " + stateFolder().native() + "/") && line.ends_with(".journal");
        });
        ASSERT_LT(journalNamed, firstMove) << readText(trace);
        // Cuts the old path out of the line: "rename " takes 7 characters and the path runs to the
        // next space. From "rename /s/x /s/y.journal" comes "/s/x". This holds while the path has
        // no space in it.
        const std::string writing = lines[journalNamed].substr(7, lines[journalNamed].find(' ', 7) - 7);
        const auto fileSynced = find([&](const std::string& line) { return line == "fsync " + writing; });
        const auto folderSynced =
            find([&](const std::string& line) { return line == "fsync " + stateFolder().native(); });
        // The text must be synced under its temporary name first; otherwise a crash could leave
        // the journal's name on a file with incomplete content.
        EXPECT_LT(fileSynced, journalNamed) << readText(trace);
        // Syncing the folder makes the new name itself durable, so it has to follow the rename. As
        // the first sync of this folder is taken, an earlier one would fail here too.
        EXPECT_GT(folderSynced, journalNamed) << readText(trace);
        EXPECT_LT(folderSynced, firstMove) << readText(trace);
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(), [](const auto& line) { return line.starts_with("fsync "); }), 3)
            << readText(trace);
    }
}

// The way back is durable before the renaming ends: the journal's text is synced before it takes
// the journal's name, and its folder after, all once the last entry has moved.
TEST_F(Executable, TheJournalIsDurableBeforeTheRenamingEnds) {
    const auto steps = dir.file("steps.json", R"([{"type":"insert","text":"new-"}])");
    const auto folder = dir.folder("files");
    for (int i = 0; i < 3; ++i) dir.file("files/f" + std::to_string(i));
    const auto journal = dir.path() / "journal.json";
    const auto trace = dir.path() / "trace";
    traceTo(trace);
    ASSERT_EQ(run({"rename", "--steps", steps, "--journal", journal, "--folders", "files", folder}).code, 0);

    const auto lines = tracedCalls(trace);
    // Gives the index of the last match. The base of a reverse iterator lies one past its element,
    // hence the minus 1: a match at 3 has base 4 and gives 3. Without a match the result is -1,
    // which fails the assertion below before it is used as an index.
    const auto last = [&](const auto& matches) {
        return std::find_if(lines.rbegin(), lines.rend(), matches).base() - lines.begin() - 1;
    };
    const auto lastMove = last([&](const std::string& line) { return line.starts_with("rename " + folder.native()); });
    const auto journalNamed = last([&](const std::string& line) { return line.ends_with(" " + journal.native()); });
    ASSERT_GT(journalNamed, lastMove) << readText(trace);
    const std::string written = lines[journalNamed].substr(7, lines[journalNamed].find(' ', 7) - 7);
    const auto fileSynced = last([&](const std::string& line) { return line == "fsync " + written; });
    // The journal lies directly in the temporary folder, so that is the folder whose sync makes
    // its name durable.
    const auto folderSynced = last([&](const std::string& line) { return line == "fsync " + dir.path().native(); });
    EXPECT_GT(fileSynced, lastMove) << readText(trace);
    EXPECT_LT(fileSynced, journalNamed) << readText(trace);
    EXPECT_GT(folderSynced, journalNamed) << readText(trace);
}

// A preview, and a renaming, of a list that is not too long lists each folder once: its items'
// facts, the targets that the preview and the plan find taken and the identities the plan records
// come from that one listing; also when items take each other's names and so pass through
// temporary ones.
TEST_F(Executable, APreviewAndARenamingListEachFolderOnce) {
    // The order of the steps matters: a1 becomes b1 and c1 becomes a1. The other way round, c1
    // would turn into a1 and then b1, the same target as a1.
    const auto steps = dir.file("steps.json", R"([{"type":"replace","find":"a","replacement":"b"},
                                                  {"type":"replace","find":"c","replacement":"a"}])");
    std::string paths;
    // Each file holds its own first letter, so its content tells later which file took which name.
    // The letter b is left out to keep b1.txt free.
    for (const std::string folder : {"one", "two"})
        for (const std::string name : {"a", "c", "d", "e", "f", "g", "h", "i", "j", "k"})
            paths += dir.file(folder + "/" + name + "1.txt", name).native() + "\n";
    const auto expectEachFolderListedOnce = [&](const fs::path& trace) {
        const auto calls = tracedCalls(trace);
        for (const std::string folder : {"one", "two"})
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "list " + (dir.path() / folder).native()), 1)
                << readText(trace);
    };

    // Every name changes: enough taken targets to look up that a folder is worth listing for them.
    traceTo(dir.path() / "previewTrace");
    const auto previewed =
        run({"preview", "--stdin", "--steps", dir.file("prefix.json", R"([{"type":"insert","text":"x-"}])")}, paths);
    ASSERT_EQ(previewed.code, 0) << previewed.err;
    expectEachFolderListedOnce(dir.path() / "previewTrace");

    // c1 takes the name that a1 leaves, passing through a temporary name.
    traceTo(dir.path() / "renameTrace");
    const auto renamed = run({"rename", "--stdin", "--steps", steps, "--journal", dir.path() / "journal.json"}, paths);
    ASSERT_EQ(renamed.code, 0) << renamed.err;
    EXPECT_EQ(readText(dir.path() / "one/b1.txt"), "a");
    EXPECT_EQ(readText(dir.path() / "two/a1.txt"), "c");
    expectEachFolderListedOnce(dir.path() / "renameTrace");
}

// A renaming of 20,000 files killed with SIGKILL in the middle: recover puts every one back.
TEST_F(Executable, RecoverRestoresARenamingKilledInTheMiddle) {
    constexpr int count = 20000;
    const auto folder = dir.folder("many");
    for (int i = 0; i < count; ++i) std::ofstream(folder / ("f" + std::to_string(i))) << i;
    const auto steps = dir.file("steps.json", R"([{"type":"insert","text":"new-"}])");
    // Counts the entries that bear the new prefix, each comparison adding 0 or 1.
    const auto renamedCount = [&] {
        int renamed = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            renamed += entry.path().filename().native().starts_with("new-");
        return renamed;
    };

    // With fork and execl the process id is that of tamsel-cli itself, so the signals reach it and
    // not a shell in between.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Should execl fail, _exit ends the child at once, without running the rest of the test or its
    // destructors a second time.
    if (child == 0) {
        ::setenv("XDG_STATE_HOME", stateHome().c_str(), 1);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::execl(TAMSEL_CLI_EXECUTABLE, "tamsel-cli", "rename", "--steps", steps.c_str(), "--folders", "files",
                folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Stopped as soon as the journal is there and the first files have moved, then killed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool stoppedInTheMiddle = false;
    while (!stoppedInTheMiddle && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!fs::exists(stateFolder()) || fs::is_empty(stateFolder())) continue;
        ::kill(child, SIGSTOP);
        // Counted while the process is halted. If nothing has moved yet it continues and is tried
        // again; otherwise it stays stopped until it is killed, so the renaming cannot finish in
        // between.
        stoppedInTheMiddle = renamedCount() > 0;
        if (!stoppedInTheMiddle) ::kill(child, SIGCONT);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(stoppedInTheMiddle);
    // Counted again once waitpid has confirmed the end of the process, when nothing can move any
    // more.
    const int renamed = renamedCount();
    ASSERT_GT(renamed, 0);
    ASSERT_LT(renamed, count) << "killed before the end";

    const auto recovered = run({"recover", "--json"});
    EXPECT_EQ(recovered.code, 0) << recovered.err;
    const auto report = nlohmann::json::parse(recovered.out);
    // The report counts all 20000 entries of the plan, not just those that had moved.
    EXPECT_EQ(report["recovered"][0]["entries"], count);
    EXPECT_EQ(renamedCount(), 0);
    // A sample of 21 files, from f0 to f19940, each of which must hold its own number.
    for (int i = 0; i < count; i += 997) EXPECT_EQ(readText(folder / ("f" + std::to_string(i))), std::to_string(i));
    // The total shows that no file was lost and that no temporary one stayed behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), count);
    // The journal is gone after the recovery, so nothing is left to be recovered a second time.
    EXPECT_TRUE(fs::is_empty(stateFolder()));
}

}  // namespace
