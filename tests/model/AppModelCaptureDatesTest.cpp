/*
 * Checks when the model looks up the capture dates of its items and what it does with the result.
 * A lookup starts when an enabled step needs the capture date and an item has not been read yet,
 * and it runs in the background while the test changes the list. loadingCaptureDatesChanged comes
 * at the start and at the end of a lookup, so the tests count these signals to see how many ran.
 * capturedLoaded marks an item as read, whether or not a date was found.
 */
#include "ExifFixture.h"
#include "ModelFixture.h"

namespace fs = std::filesystem;
using NameMill::RenameStep;
using NameMill::StepType;

namespace {

// The date source is left at its default, which has to be the capture date for these tests. With
// this step a.jpg becomes a_2021-06-15.jpg.
RenameStep captureDateStep() {
    RenameStep step(StepType::date);
    step.dateFormat = "yyyy-MM-dd";
    step.place = NameMill::Place::suffix;
    step.separator = "_";
    return step;
}

// Waits until no lookup runs any more.
bool settled(const AppModel& model) {
    return waitFor([&] { return !model.loadingCaptureDates(); });
}

}  // namespace

class CaptureDatesTest : public ModelTest {
protected:
    // Writes a real JPEG file, with the date in the form EXIF uses, which has colons between year,
    // month and day as well.
    fs::path photo(const std::string& name, const std::string& date = "2021:06:15 10:20:30") {
        auto file = dir.path() / name;
        ExifFixture::writeJpeg(file, {{ExifFixture::dateTimeOriginal, date}});
        return file;
    }
};

TEST_F(CaptureDatesTest, NothingIsReadWithoutAStepThatNeedsIt) {
    QSignalSpy loading(model.get(), &AppModel::loadingCaptureDatesChanged);
    // Three states must not start a lookup: no date step set yet, a date step that uses the
    // modification date, and a capture date step that is switched off.
    model->add({photo("a.jpg")});
    auto modified = captureDateStep();
    modified.dateSource = NameMill::DateSource::modified;
    setSteps({modified});
    auto disabled = captureDateStep();
    disabled.enabled = false;
    setSteps({disabled});
    EXPECT_EQ(loading.count(), 0);
    EXPECT_FALSE(model->items()[0].capturedLoaded);
}

TEST_F(CaptureDatesTest, DatesAreReadOnceInTheBackground) {
    model->append({photo("a.jpg"), dir.file("plain.txt"), dir.folder("folder.jpg")});
    QSignalSpy loading(model.get(), &AppModel::loadingCaptureDatesChanged);
    setSteps({captureDateStep()});
    EXPECT_TRUE(model->loadingCaptureDates());
    EXPECT_EQ(model->captureDatesRead().second, 3u) << "the count the status line shows";
    ASSERT_TRUE(settled(*model));
    EXPECT_EQ(loading.count(), 2);
    EXPECT_EQ(model->captureDatesRead(), (std::pair<std::size_t, std::size_t>{0, 0}));

    const auto& items = model->items();
    ASSERT_EQ(items.size(), 3u);
    // Read without finding a date is a result too: it keeps the text file and the folder from
    // being looked up again when the step is switched off and on below.
    for (const auto& item : items) EXPECT_TRUE(item.capturedLoaded) << item.url;
    EXPECT_TRUE(items[0].captured);
    EXPECT_FALSE(items[1].captured);
    EXPECT_FALSE(items[2].captured) << "folders are never opened";
    EXPECT_EQ(newNames()[0], "a_2021-06-15.jpg");

    auto step = model->steps()[0];
    step.enabled = false;
    model->updateStep(step);
    step.enabled = true;
    model->updateStep(step);
    EXPECT_FALSE(model->loadingCaptureDates());
    EXPECT_EQ(loading.count(), 2) << "nothing is read twice";
}

TEST_F(CaptureDatesTest, ItemsRemovedDuringTheLookupStayRemoved) {
    model->add({photo("a.jpg"), photo("b.jpg")});
    setSteps({captureDateStep()});
    ASSERT_TRUE(model->loadingCaptureDates());
    model->setSelection({idOf("a.jpg")});
    model->removeSelected();  // before the result can arrive on this thread
    ASSERT_TRUE(settled(*model));
    EXPECT_EQ(itemNames(), std::vector<std::string>{"b.jpg"});
    EXPECT_TRUE(model->items()[0].captured);

    model->add({photo("c.jpg")});
    // The lookup for c.jpg has not ended when the list is emptied, and its result must not bring
    // the item back.
    model->clearList();
    ASSERT_TRUE(settled(*model));
    EXPECT_TRUE(model->items().empty());
}

TEST_F(CaptureDatesTest, ItemsAddedDuringTheLookupGetASecondOne) {
    model->add({photo("a.jpg")});
    setSteps({captureDateStep()});
    ASSERT_TRUE(model->loadingCaptureDates());
    QSignalSpy loading(model.get(), &AppModel::loadingCaptureDatesChanged);
    // The new photo goes in before a.jpg, so the result of the running lookup has to find a.jpg at
    // index 1 instead of 0.
    model->add({photo("b.jpg", "2020:01:02 03:04:05")}, 0);
    EXPECT_FALSE(model->items()[0].capturedLoaded);

    // The spy began after the first start, so it sees the end of the first lookup and the start
    // and end of the second. Waiting for loading to be off is not enough, since it is off for a
    // moment between the two.
    ASSERT_TRUE(waitFor([&] { return loading.count() == 3 && !model->loadingCaptureDates(); }));
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"b.jpg", "a.jpg"}));
    EXPECT_EQ(newNames(), (std::vector<std::string>{"b_2020-01-02.jpg", "a_2021-06-15.jpg"}));
}

TEST_F(CaptureDatesTest, TheSameFileAddedAnewIsReadAgain) {
    model->add({photo("a.jpg")});
    setSteps({captureDateStep()});
    ASSERT_TRUE(settled(*model));
    model->clearList();
    QSignalSpy loading(model.get(), &AppModel::loadingCaptureDatesChanged);
    model->add({dir.path() / "a.jpg"});
    ASSERT_TRUE(settled(*model));
    // One start and one end: the date read for the earlier item is not taken over.
    EXPECT_EQ(loading.count(), 2);
    EXPECT_TRUE(model->items()[0].captured);
}

TEST_F(CaptureDatesTest, RenamingWaitsForTheDates) {
    const auto a = photo("a.jpg"), b = photo("b.jpg", "2020:01:02 03:04:05");
    model->add({a, b});
    setSteps({captureDateStep()});
    ASSERT_TRUE(model->loadingCaptureDates());
    EXPECT_TRUE(model->awaitsCaptureDate(model->items()[0]));
    EXPECT_FALSE(model->canRename());
    // This call must have no effect, as the checks below show: no file is moved and no entry is
    // added to the history.
    rename();
    EXPECT_TRUE(fs::exists(a) && fs::exists(b)) << "no name is written before its date is known";
    EXPECT_TRUE(model->history().empty());

    ASSERT_TRUE(settled(*model));
    EXPECT_FALSE(model->awaitsCaptureDate(model->items()[0]));
    EXPECT_TRUE(model->canRename());
    rename();
    EXPECT_TRUE(fs::exists(dir.path() / "a_2021-06-15.jpg"));
    EXPECT_TRUE(fs::exists(dir.path() / "b_2020-01-02.jpg"));
}

TEST_F(CaptureDatesTest, ALookupThatOverlapsAnUndoLeavesItsItemsPending) {
    model->add({photo("a.jpg"), photo("b.jpg", "2020:01:02 03:04:05")});
    setSteps({RenameStep(StepType::number)});
    rename();  // a.jpg → a_001.jpg, b.jpg → b_002.jpg: dates were never needed
    ASSERT_EQ(model->history().size(), 1u);

    // A lookup for another photo runs while the undo moves the renamed files back.
    model->add({photo("c.jpg")});
    setSteps({captureDateStep()});
    ASSERT_TRUE(model->loadingCaptureDates());
    // The undo brings a.jpg and b.jpg back into the list and c.jpg is no longer in it. The running
    // lookup did not cover these two, so its end must not mark them as read.
    undo();
    ASSERT_TRUE(settled(*model));
    EXPECT_EQ(newNames(), (std::vector<std::string>{"a_2021-06-15.jpg", "b_2020-01-02.jpg"}))
        << "the undone items are read anew";
}

TEST_F(CaptureDatesTest, QuittingStopsTheLookupBetweenFiles) {
    std::vector<fs::path> photos;
    photos.reserve(300);
    // There are this many files so that the lookup is still at work when it is told to stop.
    for (int i = 0; i < 300; ++i) photos.push_back(photo("p" + std::to_string(i) + ".jpg"));
    model->add(photos);
    setSteps({captureDateStep()});
    ASSERT_TRUE(model->loadingCaptureDates());
    model->endBackgroundWork();
    ASSERT_TRUE(settled(*model));
    EXPECT_FALSE(model->items().back().capturedLoaded) << "the lookup stopped before the last file";
    setSteps({captureDateStep()});
    EXPECT_FALSE(model->loadingCaptureDates()) << "and none starts again";
}
