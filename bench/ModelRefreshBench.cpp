// The preview's cost per keystroke: AppModel::refresh() over real files in 100 folders with a
// five-step chain, split into the three engine calls it makes, and adding a folder of 100,000 files.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "NameMill/FileFacts.h"
#include "NameMill/PreviewPipeline.h"
#include "NameMill/RenameEngine.h"
#include "NameMill/Renamer.h"
#include "model/AppModel.h"

namespace fs = std::filesystem;
using NameMill::RenameStep;
using NameMill::StepType;

namespace {

constexpr int folderCount = 100;

void touch(const fs::path& file) {
    std::ofstream(file, std::ios::binary);
}

// Camera names and others, a few with umlauts, as the engine benchmark has them.
std::string fileName(int index) {
    static const char* const subjects[] = {"beach",           "Mountain view", "family dinner",  "  old   town ",
                                           "Straßenfest",     "sunset",        "birthday party", "harbour",
                                           "München Zentrum", "garden"};
    const bool camera = index % 4 != 0;
    return (camera ? "IMG_" + std::to_string(1000 + index) + " " : "DSC" + std::to_string(index) + "_") +
           subjects[index % 10] + (index % 3 == 0 ? ".jpeg" : ".JPG");
}

// `count` files spread over 100 folders, in a model with the chain; built once per size.
struct Workload {
    BenchSupport::BenchFolder root{"refresh"};
    NameMill::MemoryPreferencesStore store;
    std::unique_ptr<AppModel> model;

    explicit Workload(int count) {
        std::vector<fs::path> files;
        files.reserve(static_cast<std::size_t>(count));
        for (int folder = 0; folder < folderCount; ++folder) {
            const auto dir = root.path() / ("folder " + std::to_string(folder));
            fs::create_directory(dir);
            for (int i = 0; i < count / folderCount; ++i) {
                files.push_back(dir / fileName(i));
                touch(files.back());
            }
        }
        model = std::make_unique<AppModel>(store, nullptr);
        // The date comes from the modification date, so no capture-date lookup runs beside the refreshes.
        model->setSteps(BenchSupport::fiveStepChain(NameMill::DateSource::modified));
        model->append(files);
        model->waitForRefresh();  // long lists are refreshed off the main thread
        if (model->changedCount() != count || model->problemCount() != 0) std::abort();
    }

    std::vector<std::string> folders() const {
        std::vector<std::string> all;
        for (const auto& item : model->items()) all.push_back(NameMill::folderPath(item.url));
        return all;
    }

    // Facts whose folders are views into `folders`.
    std::vector<NameMill::FileFacts> facts(const std::vector<std::string>& folders) const {
        std::vector<NameMill::FileFacts> all;
        for (std::size_t i = 0; const auto& item : model->items())
            all.push_back(NameMill::FileFacts::fromFileName(NameMill::currentName(item.url), item.isDirectory,
                                                            folders[i++], item.created, item.modified, item.captured));
        return all;
    }
};

Workload& workload(int count) {
    static std::map<int, std::unique_ptr<Workload>> built;
    auto& slot = built[count];
    if (!slot) slot = std::make_unique<Workload>(count);
    return *slot;
}

void BM_Refresh(benchmark::State& state) {
    auto& model = *workload(static_cast<int>(state.range(0))).model;
    for (auto _ : state) {
        model.refresh();
        model.waitForRefresh();
    }
}

// The pipeline alone; the rest of BM_Refresh is the model's own work (entries, rows, notification).
void BM_Pipeline(benchmark::State& state) {
    const auto& load = workload(static_cast<int>(state.range(0)));
    std::vector<NameMill::PreviewEntry> entries;
    for (const auto& item : load.model->items())
        entries.push_back({item.url, item.isDirectory, item.created, item.modified, item.captured});
    for (auto _ : state)
        benchmark::DoNotOptimize(NameMill::computePreview(entries, load.model->steps(), /*checkDisk=*/true));
}

void BM_Names(benchmark::State& state) {
    const auto& load = workload(static_cast<int>(state.range(0)));
    const auto folders = load.folders();
    const auto facts = load.facts(folders);
    for (auto _ : state) benchmark::DoNotOptimize(NameMill::RenameEngine::newNames(facts, load.model->steps()));
}

void BM_Checks(benchmark::State& state) {
    const auto& load = workload(static_cast<int>(state.range(0)));
    std::vector<std::string> names, newNames;
    for (const auto& row : load.model->rows()) {
        names.push_back(row.oldName());
        newNames.push_back(row.newName);
    }
    const auto folderTexts = load.folders();
    const std::vector<std::string_view> oldNames(names.begin(), names.end());
    const std::vector<std::string_view> folders(folderTexts.begin(), folderTexts.end());
    for (auto _ : state) benchmark::DoNotOptimize(NameMill::RenameEngine::problems(oldNames, newNames, folders));
}

void BM_Occupied(benchmark::State& state) {
    const auto& load = workload(static_cast<int>(state.range(0)));
    std::vector<NameMill::RenameOperation> planned;
    for (const auto& row : load.model->rows()) planned.push_back({row.item().url, row.newName});
    for (auto _ : state) benchmark::DoNotOptimize(NameMill::Renamer::occupied(planned));
}

// Clicking the name column's header: the list sorted by current name, alternately up and down so
// that each run reorders all of it (and renumbers it through the refresh that follows).
void BM_SortByName(benchmark::State& state) {
    auto& model = *workload(static_cast<int>(state.range(0))).model;
    bool ascending = false;
    for (auto _ : state) {
        ascending = !ascending;
        model.setSortOrder({{SortColumn::oldName, ascending ? SortDirection::ascending : SortDirection::descending}});
        model.sort();
        model.waitForRefresh();
    }
    model.setSortOrder({});
}

// One folder of 100,000 files, filled once.
const fs::path& bigFolder() {
    static BenchSupport::BenchFolder folder("add");
    static const bool filled = [] {
        for (int i = 0; i < 100000; ++i) touch(folder.path() / fileName(i));
        return true;
    }();
    (void)filled;
    return folder.path();
}

// Listing and ordering alone.
void BM_ExpandFolder(benchmark::State& state) {
    const std::vector<fs::path> folders{bigFolder()};
    for (auto _ : state)
        benchmark::DoNotOptimize(NameMill::expandFolders(folders, NameMill::FolderChoice::filesInFolder));
}

// Dropping the folder and answering "Files in the Folder", with the steps of a first launch.
void BM_AddFolder(benchmark::State& state) {
    const auto& folder = bigFolder();
    NameMill::MemoryPreferencesStore store;
    AppModel model(store, nullptr);
    for (auto _ : state) {
        model.add({folder});
        model.addFolders(NameMill::FolderChoice::filesInFolder);
        model.waitForWork();
        model.waitForRefresh();
        state.PauseTiming();
        if (model.items().size() != 100000) std::abort();
        model.clearList();
        state.ResumeTiming();
    }
}

void sizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(BM_Refresh)->Apply(sizes);
BENCHMARK(BM_Pipeline)->Apply(sizes);
BENCHMARK(BM_Names)->Apply(sizes);
BENCHMARK(BM_Checks)->Apply(sizes);
BENCHMARK(BM_Occupied)->Apply(sizes);
BENCHMARK(BM_SortByName)->Apply(sizes);
BENCHMARK(BM_ExpandFolder)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_AddFolder)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    prepareHeapForLongLists();
    QCoreApplication app(argc, argv);
    return BenchSupport::runBenchmarks(argc, argv);
}
