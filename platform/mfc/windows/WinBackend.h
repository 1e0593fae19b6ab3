#pragma once
// What the Windows back end's files share.

// The common controls the templates use (the progress bar), registered once.
void AfxInitCommonControls();
