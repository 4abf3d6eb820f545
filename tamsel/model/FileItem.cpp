#include "model/FileItem.h"

FileItem::FileItem(const std::filesystem::path& url) : FileItem(url, NameMill::readDiskFacts(url)) {}

FileItem::FileItem(std::filesystem::path url, const std::optional<NameMill::DiskFacts>& facts)
    : id(NameMill::Uuid::random()), url(std::move(url)) {
    if (!facts) return;
    isDirectory = facts->isDirectory;
    created = facts->created;
    modified = facts->modified;
}
