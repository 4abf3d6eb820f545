// The renaming transaction against the least any renaming must do (one stat and one exclusive
// rename per file), on the same files, side by side; recovering an interrupted renaming; and the
// taken-target check of the preview.
// Files live under $TAMSEL_BENCH_DIR (default: the temporary directory): point it at a tmpfs or
// a disk folder to compare.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "NameMill/InFlightJournal.h"
#include "NameMill/PreviewPipeline.h"
#include "NameMill/Recovery.h"
#include "NameMill/RenameStep.h"
#include "NameMill/Renamer.h"

namespace fs = std::filesystem;
using namespace NameMill;

namespace {

// `count` files spread over `folders` folders, named "f<k>" or "g<k>"; each renaming flips every
// name to the other prefix, so iterations rename the same files without recreating them.
class Files {
public:
    // The folder's name depends only on the two numbers, so files left by a run that ended early
    // are cleared away first.
    Files(int count, int folders) {
        const char* base = std::getenv("TAMSEL_BENCH_DIR");
        root_ = fs::path(base ? base : fs::temp_directory_path().c_str()) /
                ("tamsel-renamer-bench-" + std::to_string(count) + "-" + std::to_string(folders));
        fs::remove_all(root_);
        for (int k = 0; k < count; ++k) {
            const fs::path folder = root_ / ("folder" + std::to_string(k % folders));
            // The first files make the folders: with 100 folders, files 0 to 99 each create their
            // own, and file 100 finds "folder0" in place.
            if (k < folders) fs::create_directories(folder);
            const std::ofstream empty(folder / ("f" + std::to_string(k)));
            // Kept without the prefix, so this path names no file on disk: for file 17 it ends in
            // "17", and the file is "f17" or "g17", depending on `current_`.
            items_.push_back(folder / std::to_string(k));
        }
    }
    ~Files() { fs::remove_all(root_); }

    // Benchmarks with the same two numbers get the same object, so the names one of them leaves
    // behind are those the next one starts from. The files are removed when the program ends.
    static Files& get(int count, int folders) {
        static std::map<std::pair<int, int>, std::unique_ptr<Files>> cache;
        auto& files = cache[{count, folders}];
        if (!files) files = std::make_unique<Files>(count, folders);
        return *files;
    }

    // From the current names to `prefix` + number.
    std::vector<RenameOperation> renamingTo(char prefix) const {
        std::vector<RenameOperation> operations;
        operations.reserve(items_.size());
        for (const auto& item : items_) {
            const std::string number = item.filename().string();
            // With `current_` at 'f' and `prefix` 'g', file 17 gives the source ".../f17" and the
            // new name "g17".
            operations.push_back({item.parent_path() / (current_ + number), prefix + number});
        }
        return operations;
    }
    // Only plans the renaming. Once it is done on disk, flipped() has to be called exactly once,
    // or the next plan starts from names that are not there.
    std::vector<RenameOperation> flip() const { return renamingTo(current_ == 'f' ? 'g' : 'f'); }
    void flipped() { current_ = current_ == 'f' ? 'g' : 'f'; }

    std::vector<PreviewEntry> entries() const {
        std::vector<PreviewEntry> list;
        for (const auto& item : items_)
            list.push_back({(item.parent_path() / (current_ + item.filename().string())).native(), false, {}, {}, {}});
        return list;
    }

private:
    fs::path root_;
    std::vector<fs::path> items_;  // folder / number
    // The prefix that all files have on disk between two renamings.
    char current_ = 'f';
};

void perFile(benchmark::State& state, std::size_t files) {
    // Counting files, not iterations, gives a rate that can be compared between lists of different
    // lengths.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * files));
}

void BM_Perform(benchmark::State& state) {
    auto& files = Files::get(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        const auto operations = files.flip();
        state.ResumeTiming();
        // Not const, so that it can be emptied while the clock is stopped: its destructor runs at
        // the end of the loop body, after ResumeTiming().
        auto records = Renamer::perform(operations);
        benchmark::DoNotOptimize(records.data());
        state.PauseTiming();
        // Freeing the result is the caller's business.
        records.clear();
        files.flipped();
        state.ResumeTiming();
    }
    perFile(state, static_cast<std::size_t>(state.range(0)));
}

// A renaming stays in its folder: source ".../folder17/f17" with the new name "g17" gives
// ".../folder17/g17".
std::string destinationOf(const NameMill::RenameOperation& operation) {
    return (std::filesystem::path(operation.source).parent_path() / operation.newName).native();
}

// The floor: what any never-replacing renaming of these files costs.
void BM_StatAndRenameLoop(benchmark::State& state) {
    auto& files = Files::get(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        // Both paths are put together before the clock starts, which leaves little but the two
        // system calls per file in the measured loop.
        std::vector<std::pair<std::string, std::string>> moves;
        for (const auto& operation : files.flip()) moves.emplace_back(operation.source, destinationOf(operation));
        state.ResumeTiming();
        for (const auto& [from, to] : moves) {
            struct stat info;
            // A stat that succeeds means the target is taken. RENAME_NOREPLACE alone already makes
            // the kernel refuse an existing target; the stat is here as part of the cost being
            // compared.
            if (::stat(to.c_str(), &info) == 0 ||
                ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
                throw std::runtime_error("baseline rename failed: " + from);
        }
        state.PauseTiming();
        files.flipped();
        state.ResumeTiming();
    }
    perFile(state, static_cast<std::size_t>(state.range(0)));
}

// Recovering a renaming that was interrupted after its last move, before it ended: every move of
// the whole list is turned back. Each run leaves the files where they were before its renaming.
void BM_Recover(benchmark::State& state) {
    auto& files = Files::get(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const BenchSupport::BenchFolder stateFolder("recover-state");
    for (auto _ : state) {
        state.PauseTiming();
        {
            std::optional<InFlightJournal> inFlight;
            Renamer::perform(files.flip(), Renamer::Mover(), nullptr, [&](const PlannedMoves& moves) {
                inFlight.emplace(stateFolder.path(), JournalAction::rename, moves);
            });
            // Its journal is left without an end, as by a process killed here.
        }
        state.ResumeTiming();
        const auto reports = recoverAll(stateFolder.path());
        state.PauseTiming();
        if (reports.size() != 1 || !reports[0].complete()) throw std::runtime_error("recovery left entries behind");
        state.ResumeTiming();
    }
    perFile(state, static_cast<std::size_t>(state.range(0)));
}

void BM_OccupiedFreeTargets(benchmark::State& state) {
    auto& files = Files::get(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // The renamings here use only "f" and "g", so targets with "h" are free. Nothing is renamed,
    // which is why one plan serves all iterations.
    const auto operations = files.renamingTo('h');
    for (auto _ : state) {
        const auto taken = Renamer::occupied(operations);
        if (!taken.empty()) throw std::runtime_error("a free target was reported");
    }
    perFile(state, operations.size());
}

// The floor for BM_OccupiedFreeTargets: one stat per target, each failing because the name does
// not exist. The paths are built before the loop.
void BM_StatLoopFreeTargets(benchmark::State& state) {
    auto& files = Files::get(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<std::string> targets;
    for (const auto& operation : files.renamingTo('h')) targets.push_back(destinationOf(operation));
    for (auto _ : state) {
        for (const auto& target : targets) {
            struct stat info;
            benchmark::DoNotOptimize(::stat(target.c_str(), &info));
        }
    }
    perFile(state, targets.size());
}

// The whole preview of a replace step with the taken-target check, as the window refreshes it.
void BM_PreviewWithDiskCheck(benchmark::State& state) {
    auto& files = Files::get(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const auto entries = files.entries();
    RenameStep step(StepType::replace);
    // The step changes a file only while its prefix is 'f'. In a full run that holds: the two
    // renaming benchmarks before this one flip the 100,000 files three times each, six times
    // together. Other iteration counts have to keep that sum even.
    step.find = "f";
    step.replacement = "h";
    for (auto _ : state) benchmark::DoNotOptimize(computePreview(entries, {step}, true).changed.size());
    perFile(state, entries.size());
}

// Apply() takes a function whose only parameter is the benchmark, so the numbers come in as
// template arguments. renamings<10'000, 10> registers 10,000 files in one folder and in 100
// folders, ten iterations each. Wall time includes waiting for the disk, which processor time
// leaves out.
template <int count, int iterations>
void renamings(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(iterations);
    for (const int folders : {1, 100}) benchmark->Args({count, folders});
}

// No fixed number of iterations: these benchmarks leave the disk as it is and never stop the
// clock, so the library can choose.
void checks(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
    for (const int folders : {1, 100}) benchmark->Args({100'000, folders});
}

}  // namespace

BENCHMARK(BM_StatAndRenameLoop)->Apply(renamings<10'000, 10>);
BENCHMARK(BM_Perform)->Apply(renamings<10'000, 10>);
BENCHMARK(BM_StatAndRenameLoop)->Apply(renamings<100'000, 3>);
BENCHMARK(BM_Perform)->Apply(renamings<100'000, 3>);
BENCHMARK(BM_Recover)->Apply(renamings<10'000, 10>);
BENCHMARK(BM_Recover)->Apply(renamings<100'000, 3>);
BENCHMARK(BM_StatLoopFreeTargets)->Apply(checks);
BENCHMARK(BM_OccupiedFreeTargets)->Apply(checks);
BENCHMARK(BM_PreviewWithDiskCheck)->Apply(checks);

int main(int argc, char** argv) {
    prepareHeapForLongLists();
    return BenchSupport::runBenchmarks(argc, argv);
}
