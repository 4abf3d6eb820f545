// The window's renaming against tamsel-cli's, on the same files in one folder: from pressing Rename
// until the result shows, against `tamsel-cli rename` as a process of its own (run these two with
// --benchmark_enable_random_interleaving=true and repetitions, so they alternate). While the window
// renames, key presses arrive every 5 ms as a user's would; the worst gap between two of them
// handled is the counter worstGapMs, and the most processor time the main thread spent between two
// of them is worstBusyMs (on a loaded machine a gap also holds the wait for a processor). Undoing and renaming back are
// not timed.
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
#include "NameMill/PreferencesStore.h"
#include "NameMill/RenameStep.h"
#include "WindowBenchMain.h"
#include "model/AppModel.h"
#include "views/main/MainActions.h"
#include "views/main/MainView.h"

namespace fs = std::filesystem;

namespace {

// `count` files in one folder in a window on screen (offscreen) whose one step renames every file.
struct Workload {
    BenchSupport::BenchFolder root{"window-rename"};
    fs::path files = root.path() / "files";
    NameMill::MemoryPreferencesStore store;
    AppModel model{store, nullptr};
    MainActions actions{model, [](WindowId) {}};
    std::unique_ptr<MainView> view;

    explicit Workload(int count) {
        fs::create_directory(files);
        fs::create_directory(root.path() / "state");
        model.setStateFolder(root.path() / "state");
        std::vector<fs::path> paths;
        paths.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            paths.push_back(files / ("IMG_" + std::to_string(100000 + i) + ".jpg"));
            std::ofstream(paths.back(), std::ios::binary);
        }
        std::ofstream(root.path() / "there.json") << R"([{"type":"insert","text":"renamed "}])";
        std::ofstream(root.path() / "back.json") << R"([{"type":"remove","removeCount":8}])";
        model.setSteps({BenchSupport::insertStep("renamed ")});
        model.append(paths);
        model.waitForRefresh();
        if (model.changedCount() != count || model.problemCount() != 0) std::abort();
        view = std::make_unique<MainView>(model, actions);
        view->resize(1100, 680);
        view->show();
        QApplication::processEvents();
    }
};

// Made on first use and destroyed before the QApplication, as widgets must be.
std::map<int, std::unique_ptr<Workload>> workloads;

Workload& workload(int count) {
    auto& slot = workloads[count];
    if (!slot) slot = std::make_unique<Workload>(count);
    return *slot;
}

void BM_WindowRename(benchmark::State& state) {
    Workload& w = workload(static_cast<int>(state.range(0)));
    auto* table = w.view->findChild<QTableView*>();
    double worstGap = 0;
    double worstBusy = 0;
    for (auto _ : state) {
        {
            const BenchSupport::InputProbe probe(table);
            w.actions.rename->trigger();
            // Waits for events rather than spinning, which would take a processor from the worker.
            while (w.model.work() || !w.model.lastResult()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // The result view takes over once its events are through.
            QApplication::processEvents();
            worstGap = std::max(worstGap, probe.worstGapMs());
            worstBusy = std::max(worstBusy, probe.worstBusyMs());
        }
        state.PauseTiming();
        if (w.model.history().size() != 1 || w.model.errorMessage()) std::abort();
        w.model.undoLastRename();
        w.model.waitForWork();
        w.model.waitForRefresh();
        QApplication::processEvents();
        if (!w.model.history().empty() || w.model.changedCount() != state.range(0)) std::abort();
        state.ResumeTiming();
    }
    state.counters["worstGapMs"] = worstGap;
    state.counters["worstBusyMs"] = worstBusy;
}

int runCli(const Workload& w, const char* steps) {
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromStdString(w.root.path() / "state"));
    cli.setProcessEnvironment(environment);
    cli.setStandardOutputFile(QProcess::nullDevice());
    cli.start(QStringLiteral(TAMSEL_CLI_PATH),
              {QStringLiteral("rename"), QStringLiteral("--steps"), QString::fromStdString(w.root.path() / steps),
               QStringLiteral("--folders"), QStringLiteral("files"), QString::fromStdString(w.files)});
    cli.waitForFinished(-1);
    return cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
}

void BM_CliRename(benchmark::State& state) {
    const Workload& w = workload(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (runCli(w, "there.json") != 0) std::abort();
        state.PauseTiming();
        if (runCli(w, "back.json") != 0) std::abort();
        state.ResumeTiming();
    }
}

void sizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(3000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

}  // namespace

BENCHMARK(BM_WindowRename)->Apply(sizes);
BENCHMARK(BM_CliRename)->Apply(sizes);

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, [] { workloads.clear(); });
}
