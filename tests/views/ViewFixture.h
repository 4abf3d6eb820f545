#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FakeDesktop.h"
#include "NameMill/PreferencesStore.h"
#include "NameMill/RenameStep.h"
#include "StepBuilders.h"
#include "TempDir.h"
#include "model/AppModel.h"

// A model over an in-memory store (never the user's settings), a fake desktop, and a temporary
// folder for the files the views work on.
class ViewTest : public ::testing::Test {
protected:
    TempDir dir;
    NameMill::MemoryPreferencesStore store;
    FakeDesktop desktop;
    std::unique_ptr<AppModel> model = std::make_unique<AppModel>(store, &desktop);

    // Files created in the temporary folder.
    std::vector<std::filesystem::path> makeFiles(const std::vector<std::string>& names) {
        std::vector<std::filesystem::path> paths;
        paths.reserve(names.size());
        for (const auto& name : names) paths.push_back(dir.file(name, name));
        return paths;
    }

    std::vector<std::string> itemNames() const {
        std::vector<std::string> names;
        for (const auto& item : model->items()) names.push_back(std::filesystem::path(item.url).filename().string());
        return names;
    }
};

// The widget of that type and object name under `root`; fails the test when there is none.
template <typename T>
T* find(const QObject* root, const char* name) {
    T* found = root->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no " << name;
    return found;
}

// The message box of that name under `root` once the event loop has shown it; null when it never does.
inline QMessageBox* shownDialog(const QObject* root, const char* name) {
    QMessageBox* box = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        box = root->findChild<QMessageBox*>(QString::fromLatin1(name));
        return box && box->isVisible();
    });
    return shown ? box : nullptr;
}

// Whether the message box of that name under `root` is closed, or closes while the event loop runs.
inline bool dialogGone(const QObject* root, const char* name) {
    return QTest::qWaitFor([&] {
        const auto* box = root->findChild<QMessageBox*>(QString::fromLatin1(name));
        return !box || !box->isVisible();
    });
}

// File URLs of the paths, as a file manager drags them.
inline std::unique_ptr<QMimeData> fileDrag(const std::vector<std::filesystem::path>& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const auto& path : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path.string())));
    data->setUrls(urls);
    return data;
}

// Delivers a complete drag (enter, move, drop) at a point of the widget (its centre when none);
// true when the drop was accepted.
inline bool dropOn(QWidget* target, const QMimeData& data, QPoint point = {}) {
    if (point.isNull()) point = target->rect().center();
    const auto actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(point), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}
