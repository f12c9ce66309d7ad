// The program's five windows, created once at start-up and destroyed when
// it ends.
#pragma once

#include <QString>

namespace falomir::ui {

// The program's title, from the executable's path: its file name up to the
// first dot, every character after the first in lower case ("FALOMIR.EXE"
// gives "Falomir").
QString ApplicationTitle(const QString& executable_path);

// Creates the windows hidden, in this order, each into its program-wide
// reference: Falomir (the main window), czestotliwosc, fala, podzial,
// AboutBox. Each window's constructor (and so its create handler) runs
// before the next one is created.
void CreateForms();

// Hides every window at once, then destroys them, the last created first,
// without close events, and clears the references.
void DestroyForms();

}  // namespace falomir::ui
