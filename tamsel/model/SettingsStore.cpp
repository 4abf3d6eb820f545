#include "model/SettingsStore.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QVariant>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

// QSettings rewrites a file it could only partly parse on its first write, dropping the lines it
// did not understand; a copy made before that keeps them for the user.
void keepUnparsableFile(const QSettings& settings) {
    settings.allKeys();  // makes QSettings report how the file parsed
    if (settings.status() != QSettings::FormatError) return;
    const QString backup = settings.fileName() + QStringLiteral(".unreadable");
    if (!QFile::exists(backup)) QFile::copy(settings.fileName(), backup);
}

}  // namespace

SettingsStore::SettingsStore(Use use)
    : settings_(std::make_unique<QSettings>(QStringLiteral("tamsel"), QStringLiteral("tamsel"))) {
    if (use == Use::readWrite) keepUnparsableFile(*settings_);
}

SettingsStore::SettingsStore(const QString& iniFile, Use use)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {
    if (use == Use::readWrite) keepUnparsableFile(*settings_);
}

SettingsStore::~SettingsStore() = default;

std::optional<bool> SettingsStore::boolValue(const std::string& key) const {
    const QVariant value = settings_->value(QString::fromStdString(key));
    // INI files keep no types: a Boolean comes back as the text "true" or "false".
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text == QLatin1String("true")) return true;
        if (text == QLatin1String("false")) return false;
    }
    return std::nullopt;
}

void SettingsStore::setBool(const std::string& key, bool value) {
    settings_->setValue(QString::fromStdString(key), value);
    write();
}

std::optional<std::string> SettingsStore::data(const std::string& key) const {
    const QVariant value = settings_->value(QString::fromStdString(key));
    if (!value.isValid()) return std::nullopt;
    if (value.typeId() == QMetaType::QByteArray) return value.toByteArray().toStdString();
    // A value edited by hand, cut short or of another type comes back as text or as a list of texts
    // (INI splits at commas). Its text is returned, so that a damaged value can still be backed up
    // before it is replaced; as data it will not decode.
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList)
        return value.toStringList().join(QStringLiteral(", ")).toStdString();
    return value.toString().toStdString();
}

void SettingsStore::setData(const std::string& key, const std::string& bytes) {
    settings_->setValue(QString::fromStdString(key), QByteArray::fromStdString(bytes));
    write();
}

std::optional<std::string> SettingsStore::lastWriteError() const {
    return lastWriteError_;
}

void SettingsStore::write() {
    settings_->sync();
    // The status keeps the first error QSettings met (a file that did not parse hides later ones).
    if (settings_->status() != QSettings::AccessError && settings_->isWritable()) {
        lastWriteError_.reset();
        return;
    }
    // QSettings tells only that it failed; the file and its folder tell why.
    const std::string file = settings_->fileName().toStdString();
    const std::string folder = std::filesystem::path(file).parent_path().native();
    struct stat info;
    int reason = 0;
    const bool folderFound = ::stat(folder.c_str(), &info) == 0;
    if (folderFound && !S_ISDIR(info.st_mode))
        reason = ENOTDIR;
    else if (!folderFound || ::access(folder.c_str(), W_OK) != 0 ||
             (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0))
        reason = errno;
    lastWriteError_ = reason == 0 ? file : file + ": " + std::generic_category().message(reason);
}
