#include "NameMill/Journal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "DurableFile.h"
#include "NameMill/FileDescriptor.h"
#include "NameMill/StandardPath.h"

namespace NameMill {

namespace {

constexpr const char* formatName = "tamsel";
constexpr int formatVersion = 1;

const char* actionName(JournalAction action) {
    switch (action) {
        case JournalAction::rename:
            return "rename";
        case JournalAction::undo:
            return "undo";
    }
    return "rename";
}

const char* stateName(JournalState state) {
    switch (state) {
        case JournalState::inProgress:
            return "inProgress";
        case JournalState::done:
            return "done";
        case JournalState::undone:
            return "undone";
    }
    return "inProgress";
}

std::optional<JournalAction> actionFrom(const std::string& name) {
    for (const auto action : {JournalAction::rename, JournalAction::undo})
        if (name == actionName(action)) return action;
    return std::nullopt;
}

std::optional<JournalState> stateFrom(const std::string& name) {
    for (const auto state : {JournalState::inProgress, JournalState::done, JournalState::undone})
        if (name == stateName(state)) return state;
    return std::nullopt;
}

std::optional<std::string> stringMember(const nlohmann::json& object, const char* key) {
    const auto member = object.find(key);
    if (member == object.end() || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

// The folder of a standard absolute path, as parent_path() gives it.
std::string_view folderOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return path.substr(0, slash == 0 ? 1 : slash);
}

// Every move of a renaming or undo gives an entry a new name in the folder it is in.
bool staysInItsFolder(const RenameRecord& move) {
    const std::string from = lexicalStandardPath(move.from);
    const std::string to = lexicalStandardPath(move.to);
    return from != to && from != "/" && to != "/" && folderOf(from) == folderOf(to);
}

}  // namespace

std::string encodeJournal(const Journal& journal) {
    return encodeJournal(journal.action, journal.state, journal.moves);
}

std::string encodeJournal(JournalAction action, JournalState state, const std::vector<RenameRecord>& moves) {
    std::string text = std::string("{\"journal\":\"") + formatName + "\",\"version\":" + std::to_string(formatVersion) +
                       ",\"action\":\"" + actionName(action) + "\",\"state\":\"" + stateName(state) + "\",\"moves\":[";
    // Paths plus the members around them; one allocation instead of a doubling series.
    std::size_t size = text.size();
    for (const auto& move : moves) size += move.from.size() + move.to.size() + 96;
    text.reserve(size);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        text += i == 0 ? "\n" : ",\n";
        appendJson(text, moves[i]);
    }
    text += "]}\n";
    return text;
}

std::optional<Journal> decodeJournal(std::string_view text) {
    const auto document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!document.is_object() || stringMember(document, "journal") != formatName) return std::nullopt;
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() || version->get<int>() != formatVersion)
        return std::nullopt;
    const auto action = actionFrom(stringMember(document, "action").value_or(""));
    const auto state = stateFrom(stringMember(document, "state").value_or(""));
    const auto moves = document.find("moves");
    if (!action || !state || moves == document.end() || !moves->is_array()) return std::nullopt;

    Journal journal{*action, *state, {}};
    journal.moves.reserve(moves->size());
    for (const auto& element : *moves) {
        auto move = recordFromJson(element);
        if (!move || !move->identity || !staysInItsFolder(*move)) return std::nullopt;
        journal.moves.push_back(std::move(*move));
    }
    return journal;
}

std::size_t entryCount(const Journal& journal) {
    std::set<FileIdentity> entries;
    for (const auto& move : journal.moves)
        if (move.identity) entries.insert(*move.identity);
    return entries.size();
}

std::vector<std::filesystem::path> foldersOf(const Journal& journal) {
    std::set<std::string> folders;
    for (const auto& move : journal.moves) folders.emplace(folderOf(lexicalStandardPath(move.from)));
    return {folders.begin(), folders.end()};
}

void writeJournalFile(const std::filesystem::path& file, const Journal& journal) {
    std::string temporary = file.native() + ".tmp-XXXXXX";
    const FileDescriptor output(::mkstemp(temporary.data()));
    if (output.get() < 0) Renamer::throwErrno(file);
    try {
        Renamer::writeAll(output.get(), encodeJournal(journal), file);
        if (::fsync(output.get()) != 0) Renamer::throwErrno(file);
        if (::rename(temporary.c_str(), file.c_str()) != 0) Renamer::throwErrno(file);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    const auto folder = file.parent_path();
    Renamer::syncFolder(folder.empty() ? std::filesystem::path(".") : folder);
}

}  // namespace NameMill
