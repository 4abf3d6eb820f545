#pragma once

#include <fcntl.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "NameMill/Dates.h"
#include "NameMill/FileIdentity.h"
#include "NameMill/FolderListings.h"
#include "NameMill/MoveProgress.h"
#include "NameMill/PlannedMoves.h"
#include "NameMill/RenameError.h"
#include "NameMill/RenameOperation.h"
#include "NameMill/RenameRecord.h"

namespace NameMill::Renamer {

// Moves one entry to another name in its folder and never replaces an existing entry; throws
// std::system_error (errno, generic category) on failure. By default it renames inside the folder's
// descriptor where the caller holds one, which spares the kernel a walk of the whole path per
// move; tests inject movers over full paths that fail on purpose.
class Mover {
public:
    Mover() = default;
    template <typename Move>
    requires(std::is_invocable_v<const Move&, const std::string&, const std::string&> &&
             !std::is_same_v<std::remove_cvref_t<Move>, Mover>) Mover(Move move)
        : byPath_(std::move(move)) {}  // NOLINT(google-explicit-constructor): as callable as before

    // `folder` is a descriptor of the folder both paths lie in, or AT_FDCWD to use the paths.
    void operator()(const std::string& from, const std::string& to, int folder = AT_FDCWD) const;

private:
    std::function<void(const std::string& from, const std::string& to)> byPath_;
};

// Receives every move a renaming or an undo is going to make, in order, before the first one is
// made; the journal writes them down there. Whatever it throws ends the call with nothing moved.
using PlanWriter = std::function<void(const PlannedMoves& moves)>;

// The whole list as one transaction: everything renamed, or everything moved back and a RenameError.
// With `progress`, its total is set to the number of moves planned, `done` counts them, and a stop
// request before any move rolls back like a failure (reason "… / stopped by the user"). With
// `listings`, the plan reads the folders from the renaming's shared listings, and drops them once it
// is made: the moves never need them.
std::vector<RenameRecord> perform(const std::vector<RenameOperation>& operations);
std::vector<RenameRecord> perform(const std::vector<RenameOperation>& operations, const Mover& mover,
                                  MoveProgress* progress = nullptr, const PlanWriter& writePlan = {},
                                  FolderListings* listings = nullptr);

// Positions (into `operations`) whose destination is held by an entry that is not one of the
// items being renamed. Never throws, moves nothing.
std::set<std::size_t> occupied(const std::vector<RenameOperation>& operations);
// The same over the sources' path texts and the new names, one pair per planned rename, for
// callers that would otherwise build a path object per item only to ask this; with `listings`,
// the folders are read from the renaming's shared listings.
std::set<std::size_t> occupied(const std::vector<std::string_view>& sources,
                               const std::vector<std::string_view>& newNames, FolderListings* listings = nullptr);

// renameat2(RENAME_NOREPLACE), with a never-replacing fallback where the file system lacks it.
void exclusiveMove(const std::string& from, const std::string& to);

// A fresh temporary location beside the entry: "tamsel-" + 8 hex digits + "-" + its name, or
// "tamsel-" + a full UUID when that would exceed 255 bytes.
std::string parkingURL(std::string_view entry);

// The identity of the entry at a path (not following a final symlink), or none.
std::optional<FileIdentity> identifier(const std::string& path);

// The first operation that would move `folder` along (renaming it or a folder above it), or none;
// a folder not yet made counts from where it would be made. Folders are compared by identity, so
// that no other spelling of the path escapes.
const RenameOperation* movingFolder(const std::filesystem::path& folder,
                                    const std::vector<RenameOperation>& operations);

// Undoes the records, last first, as far as possible; returns where the entries are that could
// not be moved back.
std::vector<std::filesystem::path> rollback(const std::vector<RenameRecord>& records, const Mover& mover);

// Turns a finished transaction back, last record first; throws UndoError where it has to stop: also
// at a record whose new name holds another entry than the one it records, and before the next move
// when `progress` asks it to stop. `writePlan` receives the moves back, in the order they are made.
void undo(const std::vector<RenameRecord>& records);
void undo(const std::vector<RenameRecord>& records, const Mover& mover, MoveProgress* progress = nullptr,
          const PlanWriter& writePlan = {});

// Where each operation's entry is found after all operations have been carried out, in their order.
std::vector<std::filesystem::path> finalURLs(const std::vector<RenameOperation>& operations);
// The same as text, for callers that only print them.
std::vector<std::string> finalLocations(const std::vector<RenameOperation>& operations);

// The EXIF capture date of an image file, read as local time; none for anything else. Never throws,
// never writes, never decodes pixels; safe on any thread.
OptionalDate captureDate(const std::filesystem::path& file);

}  // namespace NameMill::Renamer
