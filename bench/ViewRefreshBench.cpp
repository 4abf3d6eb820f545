// The window's cost per keystroke with 10,000 files: assigning the steps (as a step editor does on
// every keystroke), the views' updates, and a synchronous repaint of what is on screen. Measured
// for the model alone, the model with only the file table, the whole main window with the table's
// viewport repainted, and the whole window repainted. Also one page of scrolling.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "NameMill/PreferencesStore.h"
#include "NameMill/RenameStep.h"
#include "WindowBenchMain.h"
#include "model/AppModel.h"
#include "views/main/MainActions.h"
#include "views/main/MainView.h"
#include "views/table/FileTable.h"

namespace fs = std::filesystem;
using NameMill::RenameStep;
using NameMill::StepType;

namespace {

constexpr int fileCount = 10000;

// 10,000 camera-style files in one model with a main window on screen (offscreen), built once.
struct Window {
    BenchSupport::BenchFolder folder{"views"};
    NameMill::MemoryPreferencesStore store;
    AppModel model{store, nullptr};
    MainActions actions{model, [](WindowId) {}};
    std::unique_ptr<MainView> view;
    FileTable* table = nullptr;

    Window() {
        std::vector<fs::path> files;
        files.reserve(fileCount);
        for (int i = 0; i < fileCount; ++i) {
            files.push_back(folder.path() / ("IMG_" + std::to_string(10000 + i) + " café.JPG"));
            std::ofstream(files.back(), std::ios::binary);
        }
        model.add(files);
        view = std::make_unique<MainView>(model, actions);
        view->resize(1100, 680);
        view->show();
        QApplication::processEvents();
        table = view->findChild<FileTable*>();
    }
};

// Made on first use and destroyed before the QApplication, as widgets must be.
std::unique_ptr<Window> sharedWindow;

Window& window() {
    if (!sharedWindow) sharedWindow = std::make_unique<Window>();
    return *sharedWindow;
}

// A replace step as it stands after `length` typed characters of its replacement.
std::vector<RenameStep> typed(int length) {
    RenameStep replace(StepType::replace);
    replace.find = "IMG_";
    replace.replacement = std::string("Holiday ").substr(0, static_cast<std::size_t>(length % 9));
    RenameStep number(StepType::number);
    return {replace, number};
}

void BM_KeystrokeTableRepaint(benchmark::State& state) {
    Window& w = window();
    int keystroke = 0;
    for (auto _ : state) {
        w.model.setSteps(typed(++keystroke));
        w.table->viewport()->repaint();
    }
    state.counters["rows"] = static_cast<double>(w.model.rows().size());
}

// The same keystrokes with only the file table watching the model.
void BM_KeystrokeTableOnly(benchmark::State& state) {
    Window& w = window();
    AppModel model(w.store, nullptr);
    model.setItems(w.model.items());
    const MainActions actions(model, [](WindowId) {});
    FileTable table(model, actions);
    table.resize(760, 520);
    table.show();
    QApplication::processEvents();
    int keystroke = 0;
    for (auto _ : state) {
        model.setSteps(typed(++keystroke));
        table.viewport()->repaint();
    }
}

// The same keystrokes on a model that no view watches: the model's own share of the cost.
void BM_KeystrokeModelOnly(benchmark::State& state) {
    Window& w = window();
    AppModel bare(w.store, nullptr);
    bare.setItems(w.model.items());
    int keystroke = 0;
    for (auto _ : state) bare.setSteps(typed(++keystroke));
}

void BM_KeystrokeWindowRepaint(benchmark::State& state) {
    Window& w = window();
    int keystroke = 0;
    for (auto _ : state) {
        w.model.setSteps(typed(++keystroke));
        w.view->repaint();
    }
}

void BM_ScrollOnePage(benchmark::State& state) {
    Window& w = window();
    QScrollBar* bar = w.table->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
        w.table->viewport()->repaint();
    }
}

}  // namespace

BENCHMARK(BM_KeystrokeModelOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeTableOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeTableRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeWindowRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, [] { sharedWindow.reset(); });
}
