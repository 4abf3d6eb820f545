#pragma once

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeDesktop.h"
#include "NameMill/PreferencesStore.h"
#include "NameMill/RenameStep.h"
#include "StepBuilders.h"
#include "TempDir.h"
#include "model/AppModel.h"

// An in-memory store that counts the writes of each data key.
class CountingStore : public NameMill::MemoryPreferencesStore {
public:
    std::map<std::string, int> writes;

    void setData(const std::string& key, const std::string& bytes) override {
        ++writes[key];
        MemoryPreferencesStore::setData(key, bytes);
    }
};

// A model over a fresh in-memory store and a temporary folder for the files it works on.
class ModelTest : public ::testing::Test {
protected:
    TempDir dir;
    CountingStore store;
    FakeDesktop desktop;
    std::unique_ptr<AppModel> model = std::make_unique<AppModel>(store, &desktop);

    // A fresh model over the same store, as at the next launch.
    void relaunch() {
        model.reset();
        model = std::make_unique<AppModel>(store, &desktop);
    }

    // Files created in the temporary folder and added to the list.
    std::vector<std::filesystem::path> addFiles(const std::vector<std::string>& names) {
        std::vector<std::filesystem::path> paths;
        paths.reserve(names.size());
        for (const auto& name : names) paths.push_back(dir.file(name));
        model->add(paths);
        return paths;
    }

    void setSteps(std::vector<NameMill::RenameStep> steps) { model->setSteps(std::move(steps)); }

    // A renaming or an undo as the window starts it, waited for until its result is in the model.
    void rename() {
        model->rename();
        model->waitForWork();
    }
    void undo() {
        model->undoLastRename();
        model->waitForWork();
    }

    std::vector<std::string> newNames() const {
        std::vector<std::string> names;
        for (const auto& row : model->rows()) names.push_back(row.newName);
        return names;
    }

    std::vector<std::string> itemNames() const {
        std::vector<std::string> names;
        for (const auto& item : model->items()) names.push_back(std::filesystem::path(item.url).filename().string());
        return names;
    }

    std::vector<std::string> diskNames(const std::filesystem::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::ranges::sort(names);
        return names;
    }

    NameMill::Uuid idOf(const std::string& name) const {
        for (const auto& item : model->items())
            if (std::filesystem::path(item.url).filename() == name) return item.id;
        ADD_FAILURE() << "no item " << name;
        return {};
    }
};

inline NameMill::RenameStep numberStep() {
    return NameMill::RenameStep(NameMill::StepType::number);
}

// Lets queued hand-backs arrive until the condition holds (or five seconds pass).
template <typename Condition>
bool waitFor(Condition condition) {
    return QTest::qWaitFor(condition, 5000);
}
