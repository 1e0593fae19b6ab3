#include "tests/support/DialogDriver.h"

#include "platform/mfc/BackendQt.h"
#include "platform/qt/ApplicationQt.h"
#include "platform/qt/TextQt.h"
#include "tests/support/BoundedWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

namespace
{
// A wait of the driver: looked at on the event loop, first as soon as it runs, then every 10 ms
// until found. A new wait of the same kind, or the end of its test, makes the old one's looks
// do nothing.
struct CPendingWait
{
    CBoundedWait bound;
    unsigned nGeneration = 0;
};

CPendingWait g_modalWait;
CPendingWait g_shownWait;

void LookSoon(CPendingWait& wait, unsigned nGeneration, const std::function<bool()>& look,
              int nDelay)
{
    QTimer::singleShot(nDelay,
                       [&wait, nGeneration, look]
                       {
                           if (wait.nGeneration != nGeneration || !wait.bound.IsPending())
                               return;
                           if (look())
                           {
                               if (wait.nGeneration == nGeneration)
                                   wait.bound.Stop();
                               return;
                           }
                           wait.bound.CheckBound();
                           LookSoon(wait, nGeneration, look, 10);
                       });
}

void StartWait(CPendingWait& wait, std::string what, const std::function<bool()>& look)
{
    ++wait.nGeneration;
    wait.bound.Start(std::move(what));
    LookSoon(wait, wait.nGeneration, look, 0);
}

void DropWait(CPendingWait& wait)
{
    ++wait.nGeneration;
    wait.bound.Stop();
}

// The suites' file choosers read and write Qt's settings under the home folder: the run gets
// a home and XDG folders of its own, removed at its end, and the user's are never touched.
class CTemporaryHome
{
public:
    CTemporaryHome()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rumbex-test-home-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        m_folder = pattern;
        ::setenv("HOME", pattern.c_str(), 1);
        for (const char* pszName :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        {
            const std::filesystem::path folder = m_folder / (std::string(pszName) + ".d");
            std::filesystem::create_directory(folder);
            ::setenv(pszName, folder.c_str(), 1);
        }
    }
    ~CTemporaryHome()
    {
        std::error_code error;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, error);
    }
    CTemporaryHome(const CTemporaryHome&) = delete;
    CTemporaryHome& operator=(const CTemporaryHome&) = delete;

private:
    std::filesystem::path m_folder;
};
} // namespace

int RunDialogTests(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    const CTemporaryHome home;
    const auto pApp = StartQtApplication(argc, argv);
    CBoundedWait::DropPendingAtEachTestEnd(
        []
        {
            DropWait(g_modalWait);
            DropWait(g_shownWait);
        });
    return RUN_ALL_TESTS();
}

// An index taken for an id finds no control, and the driver stops the test there.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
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

bool DropFiles(CWnd& dlg, int nID, const std::vector<CString>& paths)
{
    QWidget* pTarget = AfxGetWidget(nID ? dlg.GetDlgItem(nID) : &dlg);
    if (!pTarget)
        return false;
    // What a file manager drags: the files' addresses, and their text for fields that take text.
    QMimeData data;
    QList<QUrl> urls;
    for (const CString& path : paths)
        urls << QUrl::fromLocalFile(ToQString(path));
    data.setUrls(urls);
    data.setText(urls.first().toString());
    const QPoint at = pTarget->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pTarget, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pTarget, &drop);
    return drop.isAccepted();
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
    StartWait(g_modalWait, "a dialog's modal loop to act in",
              [action]
              {
                  QWidget* w = QApplication::activeModalWidget();
                  if (!w)
                      return false;
                  // Done before acting: the action runs loops of its own.
                  DropWait(g_modalWait);
                  action(AfxHandleOf(w));
                  return true;
              });
}

CString WindowTitle(HWND hWnd)
{
    QWidget* w = AfxWidgetOf(hWnd);
    return w ? FromQString(w->windowTitle()) : CString();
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

int FocusedControl(CWnd& dlg)
{
    const QWidget* pFocus = AfxGetWidget(&dlg)->focusWidget();
    return pFocus ? pFocus->property("afxId").toInt() : 0;
}

void SetControlText(HWND hDlg, int nID, const char* pszText)
{
    AfxWidgetOf(hDlg)
        ->findChild<QWidget*>(QString::number(nID))
        ->setProperty("text", ToQString(pszText));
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

void ReadNextMessageBox(ShownMessageBox& rShown)
{
    StartWait(g_shownWait, "a message box",
              [&rShown]
              {
                  auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                  if (!pBox)
                      return false;
                  const std::pair<QMessageBox::Icon, UINT> icons[] = {
                      {QMessageBox::Warning, MB_ICONWARNING},
                      {QMessageBox::Question, MB_ICONQUESTION},
                      {QMessageBox::Information, MB_ICONINFORMATION},
                      {QMessageBox::Critical, MB_ICONERROR}};
                  for (const auto& [icon, nIcon] : icons)
                      if (pBox->icon() == icon)
                          rShown.nIcon = nIcon;
                  for (QAbstractButton* pButton : pBox->buttons())
                      rShown.buttons.push_back(FromQString(pButton->text().remove('&')));
                  pBox->done(0);
                  return true;
              });
}

void ReadNextPopupMenu(std::vector<CString>& rItems)
{
    StartWait(g_shownWait, "a popup menu",
              [&rItems]
              {
                  QWidget* pPopup = QApplication::activePopupWidget();
                  if (!pPopup)
                      return false;
                  for (QAction* pAction : pPopup->actions())
                      rItems.push_back(FromQString(pAction->text()));
                  pPopup->close();
                  return true;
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
            texts.push_back(FromQString(pLabel->text()));
    }
    return texts;
}

std::vector<CString> ComboItems(const CComboBox& combo)
{
    std::vector<CString> items;
    if (auto* pCombo = qobject_cast<QComboBox*>(AfxGetWidget(&combo)))
        for (int i = 0; i < pCombo->count(); ++i)
            items.push_back(FromQString(pCombo->itemText(i)));
    return items;
}

int FirstVisibleLine(const CEdit& edit)
{
    auto* pEdit = qobject_cast<QPlainTextEdit*>(AfxGetWidget(&edit));
    return pEdit ? pEdit->verticalScrollBar()->value() : 0;
}

std::vector<MenuItem> SystemMenuItems(CWnd& dlg)
{
    std::vector<MenuItem> items;
    CMenu* pMenu = dlg.GetSystemMenu(FALSE);
    if (!pMenu)
        return items;
    StartWait(g_shownWait, "the system menu",
              [&items]
              {
                  auto* pPopup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                  if (!pPopup)
                      return false;
                  for (QAction* pAction : pPopup->actions())
                      items.push_back({pAction->data().toUInt(), FromQString(pAction->text())});
                  pPopup->close();
                  return true;
              });
    pMenu->Popup(0, 0);
    return items;
}
