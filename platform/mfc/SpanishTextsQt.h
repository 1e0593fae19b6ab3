#pragma once
// The window system's own texts in the program's Spanish, which is Mexico's. Qt's Spanish
// translation is Spain's ("fichero", "directorio") and leaves some texts of the file chooser in
// English; the few texts that differ are translated here, ahead of Qt's translation.

// Loads Qt's Spanish translation and ours over it for the rest of the application's life, and
// makes Mexican Spanish the locale of the window system's dates and numbers.
void AfxLoadWindowSystemTexts();
