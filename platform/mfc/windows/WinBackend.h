#pragma once
// What the Windows back end's files share.

// The common controls the templates use (the progress bar), registered once.
void AfxInitCommonControls();

// Asks the system for its own texts in Spanish for the calling thread, before any window.
void AfxPreferSpanishTexts();
