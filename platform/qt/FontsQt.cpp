#include "platform/qt/FontsQt.h"

#include <cstring>
#include <iterator>
#include <vector>

namespace
{

struct CStandInRow
{
    EFaceRole role;
    const char* pszFace;
    int nPointSize; // 0: any size
    int nCellX, nCellY;
    const char* pszFamilies;
};

// MS Sans Serif at 8 points makes dialog units of 6 by 13 pixels, and the dialogs' labels are
// laid out in them to the designer's width. The sans faces at hand at 8 points are wider for the
// same cell: Liberation Sans (Arial's metrics) overruns several labels by up to a tenth, so the
// narrow cut of the same face draws a dialog's text, and the cell stays the designer's, so the
// geometry holds.
// A form's labels have pixel boxes with room to spare for their few words, and the title card's
// name is set large and bold: there the regular cut, with Arial's metrics, keeps the designer's
// proportions, with its metric twin and DejaVu behind it where it is missing.
constexpr char kArialLike[] = "Liberation Sans,Arimo,DejaVu Sans Condensed,DejaVu Sans";

const CStandInRow kStandIns[] = {
    {EFaceRole::Dialog, "MS Sans Serif", 8, 6, 13, "Liberation Sans Narrow"},
    {EFaceRole::Form, "MS Sans Serif", 0, 0, 0, kArialLike},
    {EFaceRole::Form, "MS Shell Dlg", 0, 0, 0, kArialLike},
    {EFaceRole::Form, "Tahoma", 0, 0, 0, kArialLike},
};

} // namespace

const CStandInFace* FindStandInFace(EFaceRole role, const char* pszFace, int nPointSize)
{
    static const std::vector<CStandInFace> faces = []
    {
        std::vector<CStandInFace> v;
        for (const CStandInRow& row : kStandIns)
            v.push_back({QString::fromLatin1(row.pszFamilies).split(QLatin1Char(',')), row.nCellX,
                         row.nCellY});
        return v;
    }();
    if (!pszFace)
        return nullptr;
    for (size_t i = 0; i < std::size(kStandIns); ++i)
    {
        const CStandInRow& row = kStandIns[i];
        if (row.role == role && std::strcmp(row.pszFace, pszFace) == 0 &&
            (row.nPointSize == 0 || row.nPointSize == nPointSize))
            return &faces[i];
    }
    return nullptr;
}
