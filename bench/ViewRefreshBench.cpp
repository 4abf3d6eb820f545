// The window's cost per keystroke with 10,000 files: assigning the steps (as a step editor does on
// every keystroke), the table model's update, and a synchronous repaint of what is on screen —
// the table's viewport alone, and the whole main window. Also one page of scrolling.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "NameMill/PreferencesStore.h"
#include "NameMill/RenameStep.h"
#include "model/AppModel.h"
#include "views/FileTable.h"
#include "views/MainView.h"

namespace fs = std::filesystem;
using NameMill::RenameStep;
using NameMill::StepType;

namespace {

constexpr int fileCount = 10000;

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "tamsel-bench-views-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// 10,000 camera-style files in one model with a main window on screen (offscreen), built once.
struct Window {
    BenchFolder folder;
    NameMill::MemoryPreferencesStore store;
    AppModel model{store, nullptr};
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
        view = std::make_unique<MainView>(model, [](const QString&) {});
        view->resize(1100, 680);
        view->show();
        QApplication::processEvents();
        table = view->findChild<FileTable*>();
    }
};

Window& window() {
    static Window shared;
    return shared;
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

BENCHMARK(BM_KeystrokeTableRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeWindowRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
