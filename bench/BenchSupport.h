#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "NameMill/RenameStep.h"
#include "ProcessHeap.h"

// What the benchmark programs share: a scratch folder and the realistic five-step chain.
namespace BenchSupport {

// A fresh folder under the temporary directory, removed with its contents at the end.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& tag) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("tamsel-bench-" + tag + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline NameMill::RenameStep insertStep(const std::string& text) {
    NameMill::RenameStep insert(NameMill::StepType::insert);
    insert.text = text;
    return insert;
}

// Case-insensitive expression with a group, number per folder, date with a custom pattern, title
// case, clean-up with transliteration.
inline std::vector<NameMill::RenameStep> fiveStepChain(NameMill::DateSource dateSource) {
    using NameMill::RenameStep;
    using NameMill::StepType;
    RenameStep replace(StepType::replace);
    replace.useRegex = true;
    replace.find = "img_(\\d+)";
    replace.replacement = "Photo $1";
    RenameStep number(StepType::number);
    number.perFolder = true;
    number.digits = 4;
    RenameStep date(StepType::date);
    date.dateSource = dateSource;
    date.dateFormat = "yyyy-MM-dd HH.mm";
    date.customDateFormat = true;
    date.separator = " ";
    RenameStep changeCase(StepType::changeCase);
    changeCase.caseStyle = NameMill::CaseStyle::title;
    RenameStep clean(StepType::clean);
    clean.transliterate = true;
    return {replace, number, date, changeCase, clean};
}

// Runs the program's benchmarks; main() has set up the heap, and any application object, first.
inline int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace BenchSupport
