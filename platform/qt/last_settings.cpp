/*
 * Saves settings as named strings in one QSettings group and reads them back. Both directions must
 * open the same store and group, and the conversion is left to SettingsToTexts and
 * SettingsFromTexts.
 */
#include "platform/qt/last_settings.h"

#include <QSettings>

#include "model/settings_text.h"
#include "platform/qt/qt_strings.h"

namespace hakorune {

namespace {

const QString kName = QStringLiteral("hakorune");  // organisation and application
const QString kGroup = QStringLiteral("LastSettings");

}  // namespace

void StoreLastSettings(const Settings& settings) {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, kName, kName);
    store.beginGroup(kGroup);
    for (const auto& [name, text] : SettingsToTexts(settings)) {
        store.setValue(ToQString(name), ToQString(text));
    }
    store.endGroup();
    store.sync();
}

std::optional<Settings> LoadLastSettings() {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, kName, kName);
    if (store.status() != QSettings::NoError) return std::nullopt;
    store.beginGroup(kGroup);
    return SettingsFromTexts([&store](std::string_view name) -> std::optional<std::string> {
        const QVariant value = store.value(ToQString(name));
        // A missing key gives an invalid value, and an INI entry with unquoted commas reads as a
        // string list; both count as absent.
        if (!value.isValid() || value.typeId() != QMetaType::QString) return std::nullopt;
        return FromQString(value.toString());
    });
}

}  // namespace hakorune
