#include "model/SettingsStore.h"

#include <QByteArray>
#include <QSettings>
#include <QVariant>

SettingsStore::SettingsStore()
    : settings_(std::make_unique<QSettings>(QStringLiteral("tamsel"), QStringLiteral("tamsel"))) {}

SettingsStore::SettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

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
    settings_->sync();
}

std::optional<std::string> SettingsStore::data(const std::string& key) const {
    const QVariant value = settings_->value(QString::fromStdString(key));
    if (value.typeId() != QMetaType::QByteArray) return std::nullopt;
    return value.toByteArray().toStdString();
}

void SettingsStore::setData(const std::string& key, const std::string& bytes) {
    settings_->setValue(QString::fromStdString(key), QByteArray::fromStdString(bytes));
    settings_->sync();
}
