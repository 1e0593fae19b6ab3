#pragma once
// The one place our Qt programs make their QApplication. Without a graphical display the
// program says so and ends before it is made, whichever framework it is written on.

#include <QApplication>

#include <memory>

// For a program's entry, with its command line, from which Qt takes its own options; the
// application lasts as long as the entry keeps it, and argc and argv must last as long.
std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv);

// The running application; for a program whose entry made none (the forms' programs), one made
// now for the rest of the program, with the program's file for its command line. That one does
// not end the program when its last window closes: the program ends itself.
QApplication& QtApplication();
