#include "platform/qt/FontsQt.h"

#include <QFont>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace
{

QString ResolvedFamily(const CStandInFace& standIn)
{
    QFont font;
    font.setFamilies(standIn.families);
    return QFontInfo(font).family();
}

} // namespace

// What each framework is measured against: a dialog's labels in the narrow cut, in the cell of
// MS Sans Serif 8 pt; a form's in the regular one, whatever classic face it names.
TEST(FontsQt, EachRoleHasTheFaceItsLayoutIsMeasuredAgainst)
{
    const CStandInFace* pDialog = FindStandInFace(EFaceRole::Dialog, "MS Sans Serif", 8);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(ResolvedFamily(*pDialog), QStringLiteral("Liberation Sans Narrow"));
    EXPECT_EQ(pDialog->nCellX, 6);
    EXPECT_EQ(pDialog->nCellY, 13);

    for (const char* pszFace : {"MS Sans Serif", "MS Shell Dlg", "Tahoma"})
    {
        const CStandInFace* pForm = FindStandInFace(EFaceRole::Form, pszFace);
        ASSERT_NE(pForm, nullptr) << pszFace;
        EXPECT_EQ(ResolvedFamily(*pForm), QStringLiteral("Liberation Sans")) << pszFace;
    }
}

// The cell is that of one size: another size, another face or no face draws in the desktop's.
TEST(FontsQt, OtherFacesAndSizesHaveNoStandIn)
{
    EXPECT_EQ(FindStandInFace(EFaceRole::Dialog, "MS Sans Serif", 10), nullptr);
    EXPECT_EQ(FindStandInFace(EFaceRole::Dialog, "Tahoma", 8), nullptr);
    EXPECT_EQ(FindStandInFace(EFaceRole::Form, "Courier New"), nullptr);
    EXPECT_EQ(FindStandInFace(EFaceRole::Form, nullptr), nullptr);
}
