// Start-up: the application object, the program's five windows, created
// once and destroyed when it ends, and the message loop between.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace falomir::ui {

// The program's title, from the executable's path: its file name up to the
// first dot, every character after the first in lower case ("FALOMIR.EXE"
// gives "Falomir").
QString ApplicationTitle(const QString& executable_path);

// What every window relies on, installed once for the whole program: the
// fonts' stand-ins, the accessible interfaces and the key rules with the
// windows' copy keys. Needs the application object; later calls do nothing.
void InstallProgramWide();

// Installs what is program-wide (InstallProgramWide), then creates the
// windows hidden, in this order, each into its program-wide
// reference: Falomir (the main window), czestotliwosc, fala, podzial,
// AboutBox. Each window's constructor (and so its create handler) runs
// before the next one is created.
void CreateForms();

// Hides every window at once, then destroys them, the last created first,
// without close events, and clears the references.
void DestroyForms();

// The window system to run on, chosen before the application object exists.
// With both an X server and a Wayland compositor (XWayland) and no platform
// chosen by the user (QT_QPA_PLATFORM), X11: centring a window, one taskbar
// entry and the other window rules need X11 placement. Otherwise Qt's own
// choice stands, so Wayland alone runs natively.
void ChoosePlatform();

// The whole run of the program: ChoosePlatform, the application object and
// its settings (title, icon, desktop entry, decimal separator), the windows
// created, the main window shown, the message loop, the windows destroyed.
// Returns the loop's exit code. `before_show`, when given, gets the main
// window just before it is shown (the start-up benchmark stops there at the
// first paint).
int RunProgram(int& argc, char** argv,
               const std::function<void(QWidget& main)>& before_show = nullptr);

}  // namespace falomir::ui
