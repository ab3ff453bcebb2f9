/*
 * Keeps the single sheet's settings, the class set choices and the mixed sheet apart in one
 * per-user QSettings store, the first two in groups and the last under one key. Each load or store
 * opens a QSettings of its own. Storing sets texts, syncs and lets Written judge the outcome;
 * loading gives up first on a store with an error, then takes strings and nothing else.
 */
#include "qt/last_settings.h"

#include <QSettings>

#include "address/share_link.h"
#include "base/convert.h"
#include "model/class_set.h"
#include "model/problem_space.h"
#include "model/settings_text.h"
#include "qt/qt_strings.h"

namespace hakorune {

namespace {

const QString kName = QStringLiteral("hakorune");  // organisation and application
const QString kGroup = QStringLiteral("LastSettings");
const QString kClassSetGroup = QStringLiteral("ClassSet");
// The slash puts Parts in a group Mixed, so this key is used without beginGroup.
const QString kMixedKey = QStringLiteral("Mixed/Parts");

// A stored text holding an integer from `least` to `most`, or nothing.
std::optional<int32_t> StoredInteger(const QSettings& store, const QString& key, int32_t least,
                                     int32_t most) {
    const QVariant value = store.value(key);
    // An INI value with unquoted commas reads back as a string list, which the type check turns
    // away.
    if (!value.isValid() || value.typeId() != QMetaType::QString) return std::nullopt;
    const std::optional<int32_t> n = TryStrToInt(FromQString(value.toString()));
    // Both ends are allowed: for 0 to 2, a stored "2" passes and "3" gives nothing.
    if (!n || *n < least || *n > most) return std::nullopt;
    return n;
}

// Empty until OnSettingsNotStored fills it; until then Written reports a failure by its result
// alone.
std::function<void(const QString&)>& NotStoredHandler() {
    static std::function<void(const QString&)> handler;
    return handler;
}

// Whether `store`, just synced, was written.
bool Written(const QSettings& store) {
    // setValue may leave the change in memory; sync() forces the write, so the status counts only
    // after it.
    if (store.status() == QSettings::NoError) return true;
    if (NotStoredHandler()) NotStoredHandler()(store.fileName());
    return false;
}

}  // namespace

void OnSettingsNotStored(std::function<void(const QString& file)> handler) {
    NotStoredHandler() = std::move(handler);
}

bool StoreLastSettings(const Settings& settings) {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, kName, kName);
    store.beginGroup(kGroup);
    for (const auto& [name, text] : SettingsToTexts(settings)) {
        store.setValue(ToQString(name), ToQString(text));
    }
    store.endGroup();
    store.sync();
    return Written(store);
}

std::optional<Settings> LoadLastSettings() {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, kName, kName);
    if (store.status() != QSettings::NoError) return std::nullopt;
    store.beginGroup(kGroup);
    // The group stays open while the lambda runs, so each name is looked up under LastSettings.
    return SettingsFromTexts([&store](std::string_view name) -> std::optional<std::string> {
        const QVariant value = store.value(ToQString(name));
        if (!value.isValid() || value.typeId() != QMetaType::QString) return std::nullopt;
        return FromQString(value.toString());
    });
}


bool StoreClassSetChoices(const ClassSetChoices& choices) {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, kName, kName);
    store.beginGroup(kClassSetGroup);
    const auto put = [&store](const QString& key, std::optional<int32_t> value) {
        // An empty choice is skipped, not removed: storing sheets alone leaves an earlier Answers
        // in place.
        if (value) store.setValue(key, QString::number(*value));
    };
    put(QStringLiteral("Sheets"), choices.sheets);
    put(QStringLiteral("Answers"), choices.answers);
    put(QStringLiteral("Output"), choices.output);
    if (!choices.folder.isEmpty()) store.setValue(QStringLiteral("Folder"), choices.folder);
    store.endGroup();
    store.sync();
    return Written(store);
}

ClassSetChoices LoadClassSetChoices() {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, kName, kName);
    if (store.status() != QSettings::NoError) return {};
    store.beginGroup(kClassSetGroup);
    ClassSetChoices choices;
    // A stored "0" is out of range here and leaves sheets empty, while the choices below still
    // load.
    choices.sheets = StoredInteger(store, QStringLiteral("Sheets"), 1, kMaxClassSetSheets);
    choices.answers = StoredInteger(store, QStringLiteral("Answers"), 0, 2);
    choices.output = StoredInteger(store, QStringLiteral("Output"), 0, 1);
    const QVariant folder = store.value(QStringLiteral("Folder"));
    if (folder.isValid() && folder.typeId() == QMetaType::QString) {
        choices.folder = folder.toString();
    }
    return choices;
}

bool StoreLastMixed(const MixedSettings& mixed) {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, kName, kName);
    // Replaces the former mixed sheet whole, as all its parts share one text.
    store.setValue(kMixedKey, ToQString(MixedSettingsText(mixed)));
    store.sync();
    return Written(store);
}

std::optional<MixedSettings> LoadLastMixed() {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, kName, kName);
    if (store.status() != QSettings::NoError) return std::nullopt;
    const QVariant value = store.value(kMixedKey);
    if (!value.isValid() || value.typeId() != QMetaType::QString) return std::nullopt;
    return MixedDraftOfText(FromQString(value.toString()));
}

}  // namespace hakorune
