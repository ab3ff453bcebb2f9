// The settings of the last sheet previewed, kept between runs with QSettings under the
// program's name (organisation and application "hakorune").
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "model/mixed.h"
#include "model/settings.h"

namespace hakorune {

// Each Store… returns whether the store was written; when it could not be (a folder in the
// file's place, a read-only disk) the handler set here is called with the file's path.
void OnSettingsNotStored(std::function<void(const QString& file)> handler);

bool StoreLastSettings(const Settings& settings);

// Nothing when none are stored, or when the store cannot be read or holds anything the
// window cannot show.
std::optional<Settings> LoadLastSettings();

// What "まとめて作る" was last set to, kept in the same store. Each part is read on its own:
// one that is missing, unreadable or out of range is nothing and leaves the dialog's own
// choice.
struct ClassSetChoices {
    std::optional<int32_t> sheets;   // 1 to kMaxClassSetSheets
    std::optional<int32_t> answers;  // the item of 答え: 0, 1 or 2
    std::optional<int32_t> output;   // the item of 出力: 0 the printer, 1 a PDF file
    QString folder;                  // where the last PDF file went; empty: none kept

    friend bool operator==(const ClassSetChoices&, const ClassSetChoices&) = default;
};

bool StoreClassSetChoices(const ClassSetChoices& choices);
ClassSetChoices LoadClassSetChoices();

// The parts of the last mixed sheet (model/mixed.h) as the dialog left them, whether or not
// their counts add up, in the core's kept text (MixedSettingsText, read by MixedDraftOfText);
// nothing when none are kept or the text does not read back whole.
bool StoreLastMixed(const MixedSettings& mixed);
std::optional<MixedSettings> LoadLastMixed();

}  // namespace hakorune
