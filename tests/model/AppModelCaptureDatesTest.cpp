#include <fstream>

#include "ModelFixture.h"

namespace fs = std::filesystem;
using NameMill::RenameStep;
using NameMill::StepType;

namespace {

// The smallest JPEG that carries an EXIF capture date: SOI, an APP1 block with a big-endian TIFF
// structure (IFD0 → Exif IFD → DateTimeOriginal), EOI.
std::string jpegWithCaptureDate(const std::string& exifDate) {
    std::string tiff = std::string("MM\0\x2A\0\0\0\x08", 8);
    const auto u16 = [&](unsigned v) { tiff += char(v >> 8), tiff += char(v & 0xFF); };
    const auto u32 = [&](unsigned v) { u16(v >> 16), u16(v & 0xFFFF); };
    u16(1), u16(0x8769), u16(4), u32(1), u32(26), u32(0);   // IFD0: pointer to the Exif IFD at 26
    u16(1), u16(0x9003), u16(2), u32(20), u32(44), u32(0);  // Exif IFD: DateTimeOriginal at 44
    tiff += exifDate;
    tiff += '\0';
    const std::string app1 = std::string("Exif\0\0", 6) + tiff;
    const auto length = app1.size() + 2;
    return std::string("\xFF\xD8\xFF\xE1", 4) + char(length >> 8) + char(length & 0xFF) + app1 + "\xFF\xD9";
}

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
    fs::path photo(const std::string& name, const std::string& date = "2021:06:15 10:20:30") {
        return dir.file(name, jpegWithCaptureDate(date));
    }
};

TEST_F(CaptureDatesTest, NothingIsReadWithoutAStepThatNeedsIt) {
    QSignalSpy loading(model.get(), &AppModel::loadingCaptureDatesChanged);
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
    ASSERT_TRUE(settled(*model));
    EXPECT_EQ(loading.count(), 2);

    const auto& items = model->items();
    ASSERT_EQ(items.size(), 3u);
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
    model->clearList();
    ASSERT_TRUE(settled(*model));
    EXPECT_TRUE(model->items().empty());
}

TEST_F(CaptureDatesTest, ItemsAddedDuringTheLookupGetASecondOne) {
    model->add({photo("a.jpg")});
    setSteps({captureDateStep()});
    ASSERT_TRUE(model->loadingCaptureDates());
    QSignalSpy loading(model.get(), &AppModel::loadingCaptureDatesChanged);
    model->add({photo("b.jpg", "2020:01:02 03:04:05")}, 0);
    EXPECT_FALSE(model->items()[0].capturedLoaded);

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
    EXPECT_EQ(loading.count(), 2);
    EXPECT_TRUE(model->items()[0].captured);
}
