/*
 * Checks the question the main view asks at start when the state folder holds the journal of an
 * interrupted renaming. SetUp makes the moves, leaves the journal behind and lets the model find
 * it before the view is built. The tests then answer with restore or leave and compare the files,
 * the journal and the report.
 */
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "NameMill/InFlightJournal.h"
#include "NameMill/Recovery.h"
#include "ViewFixture.h"
#include "views/main/MainActions.h"
#include "views/main/MainView.h"

namespace fs = std::filesystem;

namespace {

// The main window at start, with the journal of an interrupted renaming in the state folder.
class RecoveryQuestionTest : public ViewTest {
protected:
    TempDir state;
    std::unique_ptr<MainActions> actions;
    std::unique_ptr<MainView> view;
    fs::path a, c;

    void SetUp() override {
        a = dir.file("a.txt", "A");
        c = dir.file("c.txt", "C");
        // From here on the files lie at b.txt and d.txt, while `a` and `c` keep the old paths that
        // restoring has to bring back.
        leaveInterrupted({{a, dir.path() / "b.txt"}, {c, dir.path() / "d.txt"}});
        model->setStateFolder(state.path());
        // The search runs before the view exists, so the view has to ask about something the model
        // already knows, as well as about later changes.
        model->lookForInterruptedRenamings();
        actions = std::make_unique<MainActions>(*model, [](WindowId) {});
        view = std::make_unique<MainView>(*model, *actions);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    void TearDown() override { view.reset(); }

    // Moves made, then the process died before its journal ended.
    void leaveInterrupted(const std::vector<std::pair<fs::path, fs::path>>& moves) {
        std::vector<NameMill::RenameRecord> records;
        for (const auto& [from, to] : moves) {
            // The identifier is read before the move, while the file is still found under its old
            // path.
            records.push_back({from, to, NameMill::Renamer::identifier(from)});
            NameMill::Renamer::exclusiveMove(from, to);
        }
        // The journal object is gone at the end of this line, but its file stays in the state
        // folder, which is what the model finds afterwards.
        NameMill::InFlightJournal(state.path(), NameMill::JournalAction::rename, records);
    }

    QMessageBox* dialog(const char* name) const { return shownDialog(view.get(), name); }
    bool dialogGone(const char* name) const { return ::dialogGone(view.get(), name); }
};

}  // namespace

TEST_F(RecoveryQuestionTest, AsksWithTheEntriesAndFoldersAndRestoresByDefault) {
    QMessageBox* question = dialog("recoveryQuestion");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), "A renaming was interrupted");
    EXPECT_TRUE(question->informativeText().startsWith(
        QStringLiteral("Renaming 2 entries in “%1” was interrupted.").arg(QString::fromStdString(dir.path().string()))))
        << question->informativeText().toStdString();
    EXPECT_EQ(question->defaultButton(), find<QPushButton>(question, "restoreNamesButton"));
    // Return goes to the dialog itself, so it is the default button that answers.
    QTest::keyClick(question, Qt::Key_Return);

    EXPECT_TRUE(dialogGone("recoveryQuestion"));
    model->waitForWork();
    // The two files have different contents, so a mix-up of names would show here, not just a
    // missing file.
    EXPECT_EQ(readText(a), "A");
    EXPECT_EQ(readText(c), "C");
    // Once everything is restored the journal is removed, so the next start has nothing to ask.
    EXPECT_TRUE(fs::is_empty(state.path()));
    // The outcome is reported through the error alert even when it succeeded.
    QMessageBox* report = dialog("errorAlert");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->informativeText(),
              "The interrupted renaming was turned back: 2 entries have their names from before again.");
}

TEST_F(RecoveryQuestionTest, LeavingKeepsTheJournalForLater) {
    QMessageBox* question = dialog("recoveryQuestion");
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(find<QPushButton>(question, "leaveNamesButton"), Qt::LeftButton);
    EXPECT_TRUE(dialogGone("recoveryQuestion"));
    // Leaving clears the question from the model but not the journal from disk. One journal covers
    // both moves, hence the single find below.
    EXPECT_TRUE(model->interruptedRenamings().empty());
    EXPECT_FALSE(model->errorMessage());
    EXPECT_TRUE(fs::exists(dir.path() / "b.txt"));
    EXPECT_EQ(NameMill::findInterrupted(state.path()).size(), 1U) << "kept for tamsel-cli recover";
}

TEST_F(RecoveryQuestionTest, ReportsWhatCouldNotBeRestoredLikeTheFailureAlert) {
    QMessageBox* question = dialog("recoveryQuestion");
    ASSERT_NE(question, nullptr);
    // A new file takes the old name while the question is open. b.txt can then not go back without
    // overwriting it, but d.txt still returns to c.txt, so the report counts one entry and lists
    // one file.
    dir.file("a.txt", "newcomer");
    QTest::mouseClick(find<QPushButton>(question, "restoreNamesButton"), Qt::LeftButton);
    QMessageBox* report = dialog("errorAlert");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->informativeText().toStdString(),
              "The interrupted renaming was turned back: 1 entry has its name from before again.\n\n"
              "Not all files could get their names back. No file is lost; these are now here:\n" +
                  (dir.path() / "b.txt").string());
}
