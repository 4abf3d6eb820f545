// The model's renaming, undo and recovery over real files in 100 folders: AppModel::rename(),
// AppModel::undoLastRename() and the recovery of an interrupted renaming as the window calls them,
// until their result is in the model, refreshes included, at two list lengths.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "NameMill/InFlightJournal.h"
#include "NameMill/Renamer.h"
#include "model/AppModel.h"

namespace fs = std::filesystem;

namespace {

constexpr int folderCount = 100;

// `count` files in 100 folders in a model whose one step renames every file.
struct Workload {
    BenchSupport::BenchFolder root{"rename"};
    NameMill::MemoryPreferencesStore store;
    std::unique_ptr<AppModel> model;
    std::vector<fs::path> files;

    explicit Workload(int count) {
        files.reserve(static_cast<std::size_t>(count));
        for (int folder = 0; folder < folderCount; ++folder) {
            const auto dir = root.path() / ("folder " + std::to_string(folder));
            fs::create_directory(dir);
            for (int i = folder; i < count; i += folderCount) {
                files.push_back(dir / ("IMG_" + std::to_string(i) + ".jpg"));
                std::ofstream(files.back(), std::ios::binary);
            }
        }
        model = std::make_unique<AppModel>(store, nullptr);
        NameMill::RenameStep insert(NameMill::StepType::insert);
        insert.text = "renamed ";
        model->setSteps({insert});
        model->append(files);
        model->waitForRefresh();  // long lists are refreshed off the main thread
        if (model->changedCount() != count || model->problemCount() != 0) std::abort();
    }
};

// Built on first use and shared by both benchmarks at the same count, so an iteration has to end
// with the files under their first names.
Workload& workload(int count) {
    static std::map<int, std::unique_ptr<Workload>> built;
    auto& slot = built[count];
    if (!slot) slot = std::make_unique<Workload>(count);
    return *slot;
}

void renamed(const AppModel& model) {
    if (model.history().size() != 1 || !model.items().empty()) std::abort();
}

void restored(const AppModel& model, int count) {
    // An undo takes the entry out of the history and brings the files back into the list, where
    // the step changes all of them again.
    if (!model.history().empty() || model.changedCount() != count) std::abort();
}

void BM_ModelRename(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto& model = *workload(count).model;
    for (auto _ : state) {
        model.rename();
        model.waitForWork();
        state.PauseTiming();
        renamed(model);
        model.undoLastRename();
        model.waitForWork();
        model.waitForRefresh();
        restored(model, count);
        state.ResumeTiming();
    }
}

void BM_ModelUndo(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto& model = *workload(count).model;
    for (auto _ : state) {
        state.PauseTiming();
        model.rename();
        model.waitForWork();
        renamed(model);
        state.ResumeTiming();
        model.undoLastRename();
        model.waitForWork();
        model.waitForRefresh();
        state.PauseTiming();
        restored(model, count);
        state.ResumeTiming();
    }
}

// A renaming of every file, its journal left in `stateFolder` without an end, as by a process killed
// after its last move.
void interruptRenaming(const Workload& work, const fs::path& stateFolder) {
    std::vector<NameMill::RenameOperation> operations;
    operations.reserve(work.files.size());
    for (const auto& file : work.files) operations.push_back({file, "renamed " + file.filename().string()});
    std::optional<NameMill::InFlightJournal> inFlight;
    NameMill::Renamer::perform(operations, NameMill::Renamer::Mover(), nullptr,
                               [&](const NameMill::PlannedMoves& moves) {
                                   inFlight.emplace(stateFolder, NameMill::JournalAction::rename, moves);
                               });
}

// As the window does at start: the interrupted renaming is found and, once the user agrees, every
// entry is put back and the list refreshed.
void BM_ModelRecover(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto& work = workload(count);
    const BenchSupport::BenchFolder stateFolder("recover-state");
    work.model->setStateFolder(stateFolder.path());
    for (auto _ : state) {
        state.PauseTiming();
        interruptRenaming(work, stateFolder.path());
        state.ResumeTiming();
        work.model->lookForInterruptedRenamings();
        work.model->recoverInterruptedRenamings();
        work.model->waitForWork();
        work.model->waitForRefresh();
        state.PauseTiming();
        if (!fs::is_empty(stateFolder.path())) std::abort();
        restored(*work.model, count);
        state.ResumeTiming();
    }
}

// Wall time, since the processor time used by default covers only the thread that runs the
// benchmark. The number of iterations is fixed because the library would choose it from the timed
// half alone, however long the paused half takes.
void sizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(10000)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(BM_ModelRename)->Apply(sizes);
BENCHMARK(BM_ModelUndo)->Apply(sizes);
BENCHMARK(BM_ModelRecover)->Apply(sizes);

int main(int argc, char** argv) {
    prepareHeapForLongLists();
    QCoreApplication app(argc, argv);
    return BenchSupport::runBenchmarks(argc, argv);
}
