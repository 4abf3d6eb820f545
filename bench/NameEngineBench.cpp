// newNames + problems over a realistic list: many photos in 100 folders, a few names with
// umlauts, and a five-step chain (regular-expression replace, number per folder, date, title
// case, clean-up with transliteration).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSupport.h"
#include "NameMill/RenameEngine.h"

using namespace NameMill;

namespace {

constexpr int folderCount = 100;

// The views point into strings of the same workload. Moving it keeps them valid, since a moved
// vector hands over its buffer; the views in a copy would still point into the source.
struct Workload {
    std::vector<std::string> folderTexts;  // what the facts' and the checks' folders point into
    std::vector<FileFacts> files;
    std::vector<std::string> names;
    std::vector<std::string_view> oldNames;
    std::vector<std::string_view> folders;
};

Workload workload(int count) {
    // Split literals end a hex escape; no comma is missing.
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    static const char* const subjects[] = {"beach",
                                           "Mountain view",
                                           "family dinner",
                                           "  old   town ",
                                           "Stra\xC3\x9F"
                                           "enfest",
                                           "sunset",
                                           "birthday party",
                                           "harbour",
                                           "M\xC3\xBC"
                                           "nchen Zentrum",
                                           "garden"};
    // NOLINTEND(bugprone-suspicious-missing-comma)
    const Date start = NameMill::Date(std::chrono::seconds(1'600'000'000));
    Workload load;
    // Filled completely before the loop below takes views of these strings, because growing the
    // vector moves its elements.
    for (int f = 0; f < folderCount; ++f) load.folderTexts.push_back("/home/user/Pictures/Trip " + std::to_string(f));
    for (int i = 0; i < count; ++i) {
        const std::string_view folder = load.folderTexts[i % folderCount];
        const bool camera = i % 4 != 0;
        // File 0 becomes "DSC0_beach.jpeg" and file 1 "IMG_1001 Mountain view.JPG". Three names in
        // four have the "IMG_" and digits that the chain's first step looks for; the others pass
        // it unchanged.
        const std::string name = (camera ? "IMG_" + std::to_string(1000 + i) + " " : "DSC" + std::to_string(i) + "_") +
                                 subjects[i % 10] + (i % 3 == 0 ? ".jpeg" : ".JPG");
        // Neighbours in one folder are 100 numbers, so 3,700 minutes, apart. Even numbers get a
        // capture date, and as 100 is even, "Trip 0" has one for each of its files and "Trip 1"
        // for none.
        const Date taken = start + std::chrono::minutes(37) * i;
        load.files.push_back(FileFacts::fromFileName(name, false, folder, taken + std::chrono::hours(1),
                                                     taken + std::chrono::hours(2),
                                                     i % 2 == 0 ? OptionalDate(taken) : std::nullopt));
        load.names.push_back(name);
        load.folders.push_back(folder);
    }
    // Taken only when `names` is full: a short text can lie inside its string object, which moves
    // when the vector grows, and a view of it would dangle.
    load.oldNames.assign(load.names.begin(), load.names.end());
    return load;
}

void NameEngine(benchmark::State& state) {
    const Workload load = workload(static_cast<int>(state.range(0)));
    const std::vector<RenameStep> steps = BenchSupport::fiveStepChain(NameMill::DateSource::captured);
    for (auto _ : state) {
        // The three lists given to problems() belong together by index: old name, new name and
        // folder of the same file. Both results are also freed within the measured time.
        const std::vector<std::string> names = RenameEngine::newNames(load.files, steps);
        const auto problems = RenameEngine::problems(load.oldNames, names, load.folders);
        benchmark::DoNotOptimize(problems.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The list length is the N for the linear fit requested at the registration, which reports one
    // time per file over both sizes.
    state.SetComplexityN(state.range(0));
}

BENCHMARK(NameEngine)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
    prepareHeapForLongLists();
    return BenchSupport::runBenchmarks(argc, argv);
}
