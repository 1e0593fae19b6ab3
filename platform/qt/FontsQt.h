#pragma once
// The faces the program's windows were designed in (MS Sans Serif and its kin) are not on this
// system; these stand in for them. Both frameworks take their faces from the one table in
// FontsQt.cpp, where each row says why its face was chosen.

#include <QStringList>

// The two ways our windows lay out their text, each measured against its own stand-in.
enum class EFaceRole
{
    // A dialog template's controls, placed in the dialog units of the template's face.
    Dialog,
    // A form's labels and captions, placed in pixels.
    Form,
};

// What stands in for a designer's face in a role. nCellX and nCellY are the dialog units of the
// face at its size, in pixels at 96 dpi (a dialog's row only), and the families are Qt's to try
// in order.
struct CStandInFace
{
    QStringList families;
    int nCellX = 0;
    int nCellY = 0;
};

// Null for a face with no stand-in in the role; nPointSize counts for a dialog's face only.
const CStandInFace* FindStandInFace(EFaceRole role, const char* pszFace, int nPointSize = 0);
