/*
 * Runs AppModel over a SettingsStore on real paths in a temporary folder, with intact, damaged and
 * unwritable files. A launch is a store and a model built on it; a second launch on the same path
 * shows what the first left on disk. Two backups are watched: the key presets-unreadable for a
 * value that cannot be read as presets, and a copy beside the file, ending in .unreadable, for a
 * file that Qt cannot parse.
 */
#include <QFile>
#include <fstream>

#include <gtest/gtest.h>
#include "NameMill/LossyDecoder.h"
#include "TempDir.h"
#include "model/AppModel.h"
#include "model/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// How QSettings itself writes one stored preset.
const char* const goodPresets =
    R"ini("@ByteArray([{\"id\":\"6F1C3C2E-8F0B-4C1A-9E43-2B7A0F6D1C11\",\"name\":\"Good\",\"steps\":[{\"type\":\"number\"}]}])")ini";

struct Launch {
    std::string name;
    std::string file;
    // What "presets-unreadable" holds afterwards (none: no backup expected).
    std::optional<std::string> backup;
    std::vector<std::string> presets;
};

std::string writeSettings(const TempDir& dir, const std::string& content) {
    return dir.file("tamsel.conf", content).string();
}

std::vector<std::string> presetNames(const AppModel& model) {
    std::vector<std::string> names;
    for (const auto& preset : model.presets()) names.push_back(preset.name);
    return names;
}

}  // namespace

// Real INI files through QSettings: whatever the file holds, launching works, the steps fall back to
// the default, and presets are either read or backed up once before they are replaced.
TEST(SettingsLaunchTest, DamagedFilesNeverCrashOrLosePresets) {
    // The binary case passes its length, 18, because its zero bytes would otherwise end the string
    // early. A backup holds the value as QSettings reads it, not the raw line: the hand-written
    // JSON loses its quotes, which INI syntax consumes, and the unclosed @ByteArray stays plain
    // text.
    const std::vector<Launch> cases{
        {"good", std::string("[General]\npresets=") + goodPresets + "\n", std::nullopt, {"Good"}},
        {"good among garbage lines",
         std::string("[General]\n\x01\x02garbage\xff\npresets=") + goodPresets + "\nsteps=\n[[[\n",
         std::nullopt,
         {"Good"}},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), std::nullopt, {}},
        {"empty file", "", std::nullopt, {}},
        {"truncated",
         "[General]\nsteps=@ByteArray([{\\\"type\\\":\\\"rep\npresets=@ByteArray([{\\\"id\\\":",
         R"(@ByteArray([{"id":)",
         {}},
        {"wrong types", "[General]\nsteps=42\npresets=true\nbackupHintSeen=@ByteArray(yes)\n", "true", {}},
        {"hand-written json", "[General]\npresets=[{\"id\": \"x\", \"name\": \"y\"}]\n", "[{id: x, name: y}]", {}},
    };
    for (const auto& launch : cases) {
        SCOPED_TRACE(launch.name);
        TempDir dir;
        const auto file = writeSettings(dir, launch.file);
        {
            // The block ends this store and model before the next pair opens the same file; the
            // model goes first, as it was built last.
            SettingsStore store(QString::fromStdString(file));
            AppModel model(store, nullptr);
            // No case holds a readable step, so the default one is expected throughout.
            ASSERT_EQ(model.steps().size(), 1u);
            EXPECT_EQ(presetNames(model), launch.presets);
            EXPECT_EQ(store.data("presets-unreadable"), launch.backup);
            EXPECT_TRUE(model.showBackupHint());
        }
        // The next launch reads what the first one wrote back.
        SettingsStore store(QString::fromStdString(file));
        AppModel model(store, nullptr);
        EXPECT_EQ(presetNames(model), launch.presets);
        // Unchanged from the first launch, which left readable presets behind.
        EXPECT_EQ(store.data("presets-unreadable"), launch.backup);
    }
}

TEST(SettingsLaunchTest, AFileQtCannotParseIsCopiedOnce) {
    TempDir dir;
    const std::string garbage("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18);
    const auto file = writeSettings(dir, garbage);
    {
        SettingsStore store(QString::fromStdString(file));
        AppModel model(store, nullptr);
    }
    EXPECT_EQ(readText(file + ".unreadable"), garbage);

    // Other garbage in the same place, closed and on disk at the end of this statement. The copy
    // made earlier must survive it.
    std::ofstream(file, std::ios::binary) << "\x01\x02 other garbage\n";
    SettingsStore store(QString::fromStdString(file));
    EXPECT_EQ(readText(file + ".unreadable"), garbage);
}

TEST(SettingsLaunchTest, ValuesRoundTripThroughTheIniFile) {
    TempDir dir;
    const auto file = QString::fromStdString(writeSettings(dir, ""));
    {
        SettingsStore store(file);
        AppModel model(store, nullptr);
        // Comma, quotes, equals sign and brackets have a meaning in INI files or in the stored
        // JSON, and the umlaut is not ASCII, so the name tests the escaping of both layers.
        model.savePreset(QStringLiteral("Zwölf, \"quoted\" = [x]"));
    }
    SettingsStore store(file);
    AppModel model(store, nullptr);
    EXPECT_EQ(presetNames(model), std::vector<std::string>{"Zwölf, \"quoted\" = [x]"});
    EXPECT_FALSE(store.data("presets-unreadable"));
}

TEST(SettingsLaunchTest, AFileThatCannotBeWrittenIsToldOnceWithTheReason) {
    TempDir dir;
    dir.file("blocker");  // a file where the settings folder should be
    SettingsStore store(QString::fromStdString((dir.path() / "blocker" / "tamsel.conf").native()));
    AppModel model(store, nullptr);
    // Launching is enough to fail, since a first launch saves the default step.
    ASSERT_TRUE(model.errorMessage());
    EXPECT_TRUE(model.errorMessage()->startsWith("Your settings cannot be saved"))
        << model.errorMessage()->toStdString();
    EXPECT_TRUE(model.errorMessage()->endsWith("Not a directory")) << model.errorMessage()->toStdString();

    // Clears the first message, so that a second one from the failing save would show.
    model.setErrorMessage(std::nullopt);
    model.savePreset(QStringLiteral("Kept?"));
    EXPECT_FALSE(model.errorMessage()) << "told once";
}

TEST(SettingsLaunchTest, AWritableFileReportsNoError) {
    TempDir dir;
    SettingsStore store(QString::fromStdString((dir.path() / "tamsel.conf").native()));
    store.setData("steps", "[]");
    EXPECT_FALSE(store.lastWriteError());
    AppModel model(store, nullptr);
    EXPECT_FALSE(model.errorMessage());
}
