#include "QtSettingsStore.h"

#include <QSettings>
#include <QStringList>

namespace korvane::ui {

namespace {

// The spelling under which a name is stored among names, found without regard to case; an
// exact match wins. Empty when there is none.
QString StoredName(const QStringList& names, const QString& wanted) {
    if (names.contains(wanted))
        return wanted;
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    return {};
}

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Enters the group of section, under its stored spelling when there is one.
void EnterSection(QSettings& settings, const std::string& section) {
    const QString wanted = FromUtf8(section);
    const QString stored = StoredName(settings.childGroups(), wanted);
    settings.beginGroup(stored.isEmpty() ? wanted : stored);
}

} // namespace

QtSettingsStore::QtSettingsStore() = default;

QtSettingsStore::QtSettingsStore(const QString& iniPath) : iniPath_(iniPath) {}

std::unique_ptr<QSettings> QtSettingsStore::Open(const std::string& app) const {
    if (!iniPath_.isEmpty())
        return std::make_unique<QSettings>(iniPath_, QSettings::IniFormat);
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("VB and VBA Program Settings"),
                                       FromUtf8(app));
#else
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, FromUtf8(app),
                                       FromUtf8(app));
#endif
}

QString QtSettingsStore::Location(const std::string& app) const {
    return Open(app)->fileName();
}

std::string QtSettingsStore::GetSetting(const std::string& app, const std::string& section,
                                        const std::string& key) {
    auto settings = Open(app);
    EnterSection(*settings, section);
    const QString stored = StoredName(settings->childKeys(), FromUtf8(key));
    if (stored.isEmpty())
        return {};
    const QVariant value = settings->value(stored);
    // An INI line edited by hand with an unquoted comma reads as a list; it was one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(',')).toStdString();
    return value.toString().toStdString();
}

void QtSettingsStore::SaveSetting(const std::string& app, const std::string& section,
                                  const std::string& key, const std::string& value) {
    auto settings = Open(app);
    EnterSection(*settings, section);
    const QString wanted = FromUtf8(key);
    const QString stored = StoredName(settings->childKeys(), wanted);
    settings->setValue(stored.isEmpty() ? wanted : stored, FromUtf8(value));
    settings->endGroup();
    settings->sync();
    if (settings->status() != QSettings::NoError && writeFailed_)
        writeFailed_(settings->fileName());
}

} // namespace korvane::ui
