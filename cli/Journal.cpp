#include "Journal.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "CliText.h"
#include "FileContent.h"
#include "UsageError.h"

using CliText::inQuotes;
using CliText::say;

namespace Journal {

void checkFree(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size == 0) return;
    throw UsageError(
        say("the journal %1 already holds a renaming; undo it first or choose another file",
            "das Protokoll %1 enthält schon eine Umbenennung; erst zurücknehmen oder eine andere Datei wählen",
            inQuotes(file.native())));
}

std::vector<NameMill::RenameRecord> read(const std::filesystem::path& file) {
    std::string content;
    try {
        content = readFileContent(file);
    } catch (const std::system_error& error) {
        throw UsageError(say("cannot read the journal %1: %2", "das Protokoll %1 lässt sich nicht lesen: %2",
                             inQuotes(file.native()), error.code().message()));
    }
    // An empty file is a journal that was prepared but never filled: nothing to undo.
    if (content.find_first_not_of(" \t\r\n") == std::string::npos) return {};
    const auto document = nlohmann::json::parse(content, nullptr, /*allow_exceptions=*/false);
    const auto damaged = [&] {
        return UsageError(say("the journal %1 is damaged: it is not a list of renaming records",
                              "das Protokoll %1 ist beschädigt: es ist keine Liste von Umbenennungen",
                              inQuotes(file.native())));
    };
    if (!document.is_array()) throw damaged();
    std::vector<NameMill::RenameRecord> records;
    records.reserve(document.size());
    for (const auto& element : document) {
        auto record = NameMill::recordFromJson(element);
        if (!record) throw damaged();
        records.push_back(std::move(*record));
    }
    return records;
}

std::string encode(const std::vector<NameMill::RenameRecord>& records) {
    std::string text = "[";
    for (std::size_t i = 0; i < records.size(); ++i) {
        text += i == 0 ? "\n" : ",\n";
        text += NameMill::toJson(records[i]).dump();
    }
    text += records.empty() ? "]\n" : "\n]\n";
    return text;
}

void write(const std::filesystem::path& file, const std::vector<NameMill::RenameRecord>& records) {
    writeFileAtomically(file, encode(records));
}

}  // namespace Journal
