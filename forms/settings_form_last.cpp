// The last settings: stored at each Preview, brought back by "前回の設定にもどす".
#include <optional>

#include "forms/settings_form.h"
#include "qt/last_settings.h"

namespace hakorune {

void TMForm::RememberLastSettings(const Settings& settings) {
    StoreLastSettings(settings);
    LS1->setEnabled(true);
}

void TMForm::LS1Click() {
    const std::optional<Settings> last = LoadLastSettings();
    LS1->setEnabled(last.has_value());
    if (last) ApplyPreset(PresetOf(*last));
}

}  // namespace hakorune
