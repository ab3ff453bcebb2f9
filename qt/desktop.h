// What the program asks of the desktop around it: a file name from the save dialog, a file
// opened in the viewer the desktop keeps for its kind, whether the system knows a printer.
// Behind an interface so that tests can answer for the person at the dialogs.
#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

namespace hakorune {

class Desktop {
public:
    virtual ~Desktop() = default;
    // The save dialog over `parent`, starting at `suggested` (a full path), offering the files
    // `filter` names; the path chosen, or an empty text when the user cancelled.
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                 const QString& filter) = 0;
    // Opens `path` with the desktop's application for it; false when none could be started.
    virtual bool OpenFile(const QString& path) = 0;
    // True when the system knows at least one printer.
    virtual bool HasPrinter() = 0;
    // The user's documents folder, or an empty text when there is none.
    virtual QString DocumentsFolder() = 0;
};

// The real desktop: Qt's file dialog, QDesktopServices, QPrinterInfo, QStandardPaths.
Desktop& SystemDesktop();

// Opens `path` as the desktop's xdg-open does (falling back on QDesktopServices where there is
// none) and tells whether that worked. xdg-open may run the viewer in the foreground, so it
// is left running: when it has not ended within `grace` it is taken to have opened the file.
// When it ends sooner, its exit status tells; "no method available" is false. Events are
// processed meanwhile (the windows repaint), user input excepted.
bool OpenWithDesktopViewer(const QString& path, int graceMs);
// The grace SystemDesktop().OpenFile gives xdg-open: 10 s unless set here.
void SetViewerGraceMs(int graceMs);

// The program's icon, the one installed beside the menu entry (app/share/hakorune.svg), built
// into the program and drawn at the sizes window managers ask for.
QIcon ProgramIcon();

}  // namespace hakorune
