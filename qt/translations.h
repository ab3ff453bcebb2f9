// Qt's own texts (the print and file dialogs, the edit fields' context menu) in Japanese, like
// the rest of the program. Loading them costs start-up time and nothing needs them before the
// window shows, so they are installed when first needed: by the print dialog, the file dialog
// and the first context menu.
#pragma once

namespace hakorune {

// Loads Qt's Japanese texts and installs them in the application the first time; later calls
// do nothing. False when Qt's Japanese texts are not installed on this system. Needs a
// QCoreApplication.
bool InstallQtTranslations();

}  // namespace hakorune
