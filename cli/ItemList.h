#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "Arguments.h"
#include "NameMill/FolderListings.h"
#include "NameMill/PreviewPipeline.h"
#include "NameMill/RenameStep.h"

// The items of an invocation, one per location, in the order given: the path arguments, then with
// --stdin the paths on `in`. Folders are expanded as --folders asks, and facts are read from the
// disk, one listing per folder where it tells enough (dates only when one of the `steps` needs
// them) — unless --virtual, which never reads the disk
// and takes a path ending in "/" as a folder. Throws UsageError for a path that is not valid UTF-8,
// has no name, or (without --virtual) does not exist. With `listings`, the listings it was read
// from are left there for the checks that follow; a long list leaves only their match keys.
std::vector<NameMill::PreviewEntry> gatherItems(const Arguments& arguments, std::istream& in,
                                                const std::vector<NameMill::RenameStep>& steps,
                                                NameMill::FolderListings* listings = nullptr);
