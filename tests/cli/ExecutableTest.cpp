#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "model/SettingsStore.h"

// Runs the built tamsel-cli as its own process: exit codes, standard input and the real settings
// location are what scripts see.
namespace {

struct ProcessResult {
    int code = -1;
    std::string out;
    std::string err;
};

std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class Executable : public ::testing::Test {
protected:
    TempDir dir;

    ProcessResult run(const std::vector<std::string>& args, const std::string& input = "",
                      const std::string& language = "en") {
        const auto stdinFile = dir.file("stdin", input);
        std::string command = "XDG_CONFIG_HOME=" + shellQuoted(dir.path() / "config") + " LANGUAGE=" + language + " " +
                              shellQuoted(TAMSEL_CLI_EXECUTABLE);
        for (const auto& arg : args) command += " " + shellQuoted(arg);
        command += " <" + shellQuoted(stdinFile) + " >" + shellQuoted(dir.path() / "stdout") + " 2>" +
                   shellQuoted(dir.path() / "stderr");
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(dir.path() / "stdout"),
                readText(dir.path() / "stderr")};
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
    for (int i = 0; i < 1000; ++i) input += "/p/f" + std::to_string(i) + ".txt" + '\0';
    const auto result = run({"preview", "--virtual", "--stdin", "-0", "--json", "--steps", steps}, input);
    EXPECT_EQ(result.code, 0) << result.err;
    const auto document = nlohmann::json::parse(result.out);
    EXPECT_EQ(document["itemCount"], 1000);
    EXPECT_EQ(document["items"][999]["newName"], "F999.txt");

    const auto problems = run({"preview", "--virtual", "--steps", steps, "/p/a.txt", "/p/A.txt"});
    EXPECT_EQ(problems.code, 1);
}

TEST_F(Executable, ReadsTheApplicationsSettingsWithoutWritingThem) {
    const auto settingsFile = dir.path() / "config/tamsel/tamsel.conf";
    {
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

TEST_F(Executable, LeavesAnUnparsableSettingsFileAndItsFolderAlone) {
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
    EXPECT_EQ(readText(a), "A");
}

}  // namespace
