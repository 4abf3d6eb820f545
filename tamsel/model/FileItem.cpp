/*
 * The path constructor reads the disk and delegates to the other one, which gives the item a fresh
 * random id.
 */
#include "model/FileItem.h"

FileItem::FileItem(const std::filesystem::path& url) : FileItem(url.native(), NameMill::readDiskFacts(url.native())) {}

FileItem::FileItem(std::string url, const std::optional<NameMill::DiskFacts>& facts)
    : id(NameMill::Uuid::random()), url(std::move(url)) {
    if (!facts) return;
    isDirectory = facts->isDirectory;
    created = facts->created;
    modified = facts->modified;
}
