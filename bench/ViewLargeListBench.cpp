// The window with long lists, on N files in one folder: adding the folder (from answering the
// folder question until its rows show) against `tamsel-cli preview` of the same folder as a
// process of its own, and a step edit (from the edit until the new rows show). While the window
// works, key presses arrive every 5 ms; the worst gap between two of them handled is worstGapMs,
// the main thread's own share of a gap worstBusyMs. peakRssMiB is the process's peak so far, so
// run one size per process when it matters. 1,000,000 files are added to the sizes only when
// TAMSEL_BENCH_MILLION is set (they take minutes and a million inodes). With TAMSEL_BENCH_FILES set
// to a folder, the files are made there once, as files-N, and kept for later runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <QTableView>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "InputProbe.h"
#include "NameMill/FolderExpansion.h"
#include "NameMill/PreferencesStore.h"
#include "NameMill/RenameStep.h"
#include "WindowBenchMain.h"
#include "model/AppModel.h"
#include "views/main/MainActions.h"
#include "views/main/MainView.h"

namespace fs = std::filesystem;

namespace {

fs::path filesFolder(const BenchSupport::BenchFolder& root, int count) {
    const QByteArray kept = qgetenv("TAMSEL_BENCH_FILES");
    if (kept.isEmpty()) return root.path() / "files";
    return fs::path(kept.toStdString()) / ("files-" + std::to_string(count));
}

// `count` files in one folder, and a window on screen (offscreen) whose one step renames every file.
struct Workload {
    BenchSupport::BenchFolder root{"window-list"};
    fs::path files;
    NameMill::MemoryPreferencesStore store;
    AppModel model{store, nullptr};
    MainActions actions{model, [](WindowId) {}};
    std::unique_ptr<MainView> view;
    QTableView* table = nullptr;

    explicit Workload(int count) : files(filesFolder(root, count)) {
        fs::create_directories(files);
        for (int i = 0; i < count; ++i) {
            const fs::path file = files / ("IMG_" + std::to_string(1000000 + i) + ".jpg");
            if (!fs::exists(file)) std::ofstream{file};
        }
        std::ofstream(root.path() / "steps.json") << R"([{"type":"insert","text":"renamed "}])";
        model.setSteps({BenchSupport::insertStep("renamed ")});
        view = std::make_unique<MainView>(model, actions);
        view->resize(1100, 680);
        view->show();
        QApplication::processEvents();
        table = view->findChild<QTableView*>();
    }

    // Lets the window work until the rows are those of the list and steps.
    void settle() {
        // Waits for events rather than spinning, which would take a processor from the workers.
        while (model.work() || model.refreshing()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
    }

    void addFolder() {
        model.add({files});
        model.addFolders(NameMill::FolderChoice::filesInFolder);
        settle();
    }
};

// Made on first use and destroyed before the QApplication, as widgets must be.
std::map<int, std::unique_ptr<Workload>> workloads;

Workload& workload(int count) {
    auto& slot = workloads[count];
    if (!slot) slot = std::make_unique<Workload>(count);
    return *slot;
}

double peakRssMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

void reportProbe(benchmark::State& state, double worstGap, double worstBusy) {
    state.counters["worstGapMs"] = worstGap;
    state.counters["worstBusyMs"] = worstBusy;
    state.counters["peakRssMiB"] = peakRssMiB();
}

void BM_WindowAddFolder(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    Workload& w = workload(static_cast<int>(count));
    double worstGap = 0;
    double worstBusy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.model.clearList();
        w.settle();
        state.ResumeTiming();
        const BenchSupport::InputProbe probe(w.table);
        w.addFolder();
        worstGap = std::max(worstGap, probe.worstGapMs());
        worstBusy = std::max(worstBusy, probe.worstBusyMs());
        if (w.model.rows().size() != count || w.model.changedCount() != static_cast<int>(count)) std::abort();
    }
    reportProbe(state, worstGap, worstBusy);
}

void BM_WindowStepEdit(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    Workload& w = workload(static_cast<int>(count));
    if (w.model.items().size() != count) w.addFolder();
    double worstGap = 0;
    double worstBusy = 0;
    int edit = 0;
    for (auto _ : state) {
        const BenchSupport::InputProbe probe(w.table);
        const std::string text = ++edit % 2 == 0 ? "renamed " : "edited ";
        w.model.setSteps({BenchSupport::insertStep(text)});
        w.settle();
        worstGap = std::max(worstGap, probe.worstGapMs());
        worstBusy = std::max(worstBusy, probe.worstBusyMs());
        if (!w.model.rows().back().newName.starts_with(text)) std::abort();
    }
    reportProbe(state, worstGap, worstBusy);
}

void BM_CliPreview(benchmark::State& state) {
    const Workload& w = workload(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QProcess cli;
        cli.setStandardOutputFile(QProcess::nullDevice());
        cli.start(
            QStringLiteral(TAMSEL_CLI_PATH),
            {QStringLiteral("preview"), QStringLiteral("--steps"), QString::fromStdString(w.root.path() / "steps.json"),
             QStringLiteral("--folders"), QStringLiteral("files"), QString::fromStdString(w.files)});
        cli.waitForFinished(-1);
        if (cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0) std::abort();
    }
}

void sizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(10000)->Arg(100000);
    if (!qEnvironmentVariableIsEmpty("TAMSEL_BENCH_MILLION")) bench->Arg(1000000);
    bench->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

}  // namespace

BENCHMARK(BM_WindowAddFolder)->Apply(sizes);
BENCHMARK(BM_CliPreview)->Apply(sizes);
BENCHMARK(BM_WindowStepEdit)->Apply(sizes);

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, [] { workloads.clear(); });
}
