#include "tests/support/DialogDriver.h"

#include "platform/mfc/qt/QtWindows.h"
#include "platform/text/CodePage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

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

std::vector<int> FocusChain(CWnd& dlg, int nStartID, bool bBack)
{
    QWidget* pWindow = AfxGetWidget(&dlg);
    pWindow->show();
    pWindow->activateWindow();
    QApplication::setActiveWindow(pWindow);
    QWidget* pStart = AfxGetWidget(dlg.GetDlgItem(nStartID));
    pStart->setFocus();
    std::vector<int> chain;
    for (QWidget* pFocus = pStart; chain.size() < 40;)
    {
        chain.push_back(pFocus->property("afxId").toInt());
        QKeyEvent tab(QEvent::KeyPress, bBack ? Qt::Key_Backtab : Qt::Key_Tab,
                      bBack ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(pFocus, &tab);
        pFocus = QApplication::focusWidget();
        if (!pFocus || pFocus == pStart)
            break;
    }
    pWindow->hide();
    return chain;
}

void WhenModal(const std::function<void(HWND hDlg)>& action)
{
    QTimer::singleShot(0,
                       [action]
                       {
                           if (QWidget* w = QApplication::activeModalWidget())
                               action(AfxHandleOf(w));
                       });
}

CString WindowTitle(HWND hWnd)
{
    QWidget* w = AfxWidgetOf(hWnd);
    return w ? CString(Utf8ToCp1252(w->windowTitle().toStdString())) : CString();
}

namespace
{
void PressKey(HWND hDlg, int nKey)
{
    QKeyEvent press(QEvent::KeyPress, nKey, Qt::NoModifier);
    QApplication::sendEvent(AfxWidgetOf(hDlg), &press);
}
} // namespace

void PressEnter(HWND hDlg, bool bKeypad)
{
    PressKey(hDlg, bKeypad ? Qt::Key_Enter : Qt::Key_Return);
}

void PressEscape(HWND hDlg)
{
    PressKey(hDlg, Qt::Key_Escape);
}

bool FocusControl(HWND hDlg, int nID)
{
    QWidget* w = AfxWidgetOf(hDlg);
    QWidget* pControl = w->findChild<QWidget*>(QString::number(nID));
    w->activateWindow();
    pControl->setFocus();
    QApplication::processEvents();
    return w->focusWidget() == pControl;
}

void SetControlText(HWND hDlg, int nID, const char* pszText)
{
    AfxWidgetOf(hDlg)
        ->findChild<QWidget*>(QString::number(nID))
        ->setProperty("text", QString::fromStdString(Cp1252ToUtf8(pszText)));
}

void ClickDialogButton(HWND hDlg, int nID)
{
    AfxWidgetOf(hDlg)->findChild<QAbstractButton*>(QString::number(nID))->click();
}

void PressCloseBox(HWND hDlg)
{
    AfxWidgetOf(hDlg)->close();
}

void PressKeyInFocus(HWND hDlg, DialogKey key)
{
    QWidget* w = AfxWidgetOf(hDlg);
    QWidget* pFocus = w->focusWidget() ? w->focusWidget() : w;
    if (key == DialogKey::MenuKey)
    {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(2, 2),
                               pFocus->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(pFocus, &menu);
    }
    else
    {
        const int nKey = key == DialogKey::Enter         ? Qt::Key_Return
                         : key == DialogKey::KeypadEnter ? Qt::Key_Enter
                         : key == DialogKey::Escape      ? Qt::Key_Escape
                                                         : Qt::Key_F10;
        QKeyEvent press(QEvent::KeyPress, nKey,
                        key == DialogKey::ShiftF10 ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(pFocus, &press);
    }
    QApplication::processEvents();
}

namespace
{
CString FromQt(const QString& text)
{
    return CString(Utf8ToCp1252(text.toStdString()));
}
} // namespace

void ReadNextMessageBox(ShownMessageBox& rShown)
{
    QTimer::singleShot(0,
                       [&rShown]
                       {
                           auto* pBox =
                               qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                           if (!pBox)
                               return;
                           const std::pair<QMessageBox::Icon, UINT> icons[] = {
                               {QMessageBox::Warning, MB_ICONWARNING},
                               {QMessageBox::Question, MB_ICONQUESTION},
                               {QMessageBox::Information, MB_ICONINFORMATION},
                               {QMessageBox::Critical, MB_ICONERROR}};
                           for (const auto& [icon, nIcon] : icons)
                               if (pBox->icon() == icon)
                                   rShown.nIcon = nIcon;
                           for (QAbstractButton* pButton : pBox->buttons())
                               rShown.buttons.push_back(FromQt(pButton->text().remove('&')));
                           pBox->done(0);
                       });
}

void ReadNextPopupMenu(std::vector<CString>& rItems)
{
    QTimer::singleShot(0,
                       [&rItems]
                       {
                           if (QWidget* pPopup = QApplication::activePopupWidget())
                           {
                               for (QAction* pAction : pPopup->actions())
                                   rItems.push_back(FromQt(pAction->text()));
                               pPopup->close();
                           }
                       });
}

std::vector<CString> LabelTexts(CWnd& dlg, bool& rbPictureShown)
{
    std::vector<CString> texts;
    rbPictureShown = false;
    for (QLabel* pLabel : AfxGetWidget(&dlg)->findChildren<QLabel*>())
    {
        if (!pLabel->pixmap().isNull())
            rbPictureShown = true;
        else
            texts.push_back(FromQt(pLabel->text()));
    }
    return texts;
}
