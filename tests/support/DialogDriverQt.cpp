#include "tests/support/DialogDriver.h"

#include "platform/mfc/qt/QtWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <gtest/gtest.h>
#include <memory>

int RunDialogTests(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> app;
    if (!GTEST_FLAG_GET(list_tests))
        app = std::make_unique<QApplication>(argc, argv);
    return RUN_ALL_TESTS();
}

void ChooseItem(CWnd& dlg, int nID, int nIndex)
{
    auto* pCombo = qobject_cast<QComboBox*>(AfxGetWidget(dlg.GetDlgItem(nID)));
    ASSERT_NE(pCombo, nullptr) << nID;
    pCombo->setCurrentIndex(nIndex);
    emit pCombo->activated(nIndex); // what the list sends when the user picks, even the same item
}

void PressButton(CWnd& dlg, int nID)
{
    auto* pButton = qobject_cast<QAbstractButton*>(AfxGetWidget(dlg.GetDlgItem(nID)));
    ASSERT_NE(pButton, nullptr) << nID;
    pButton->click();
}
