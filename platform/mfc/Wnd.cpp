#include "platform/mfc/Wnd.h"

#include "platform/mfc/Dialog.h"
#include "platform/mfc/PaintDC.h"
#include "platform/mfc/Prompt.h"
#include "platform/mfc/QtText.h"
#include "platform/mfc/Resources.h"
#include "platform/mfc/WinApp.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QWindow>
#include <vector>

namespace
{
// A multi-line edit speaks CR LF to the program, as the platform's edit control does.
QString FromProgramLines(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString ToProgramLines(QString text)
{
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

QString WidgetText(const QWidget* w)
{
    if (auto* p = qobject_cast<const QLineEdit*>(w))
        return p->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return ToProgramLines(p->toPlainText());
    if (auto* p = qobject_cast<const QLabel*>(w))
        return p->text();
    if (auto* p = qobject_cast<const QAbstractButton*>(w))
        return p->text();
    if (auto* p = qobject_cast<const QGroupBox*>(w))
        return p->title();
    if (auto* p = qobject_cast<const QComboBox*>(w))
        return p->currentText();
    return w->windowTitle();
}

// Keeps input away from the windows that are disabled as a whole. Qt would grey every control
// of a disabled window; the platform only stops its input, so this filter drops the input
// events meant for such a window: they are refused, not delivered later. Input from the window
// system reaches the window's Qt window before any control, and is stopped there, before a
// click could move the focus.
class CInputGate : public QObject
{
public:
    bool eventFilter(QObject* pObject, QEvent* e) override
    {
        switch (e->type())
        {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        const QObject* pWindow = pObject;
        if (auto* w = qobject_cast<QWidget*>(pObject))
            pWindow = w->window();
        if (!pWindow->property("afxInputRefused").toBool())
            return false;
        e->ignore(); // a refused close leaves the window open
        return true;
    }
};

void RefuseInput(QWidget* pWindow, bool bRefuse)
{
    static CInputGate* pGate = nullptr;
    if (!pGate)
    {
        pGate = new CInputGate;
        QCoreApplication::instance()->installEventFilter(pGate);
    }
    pWindow->setProperty("afxInputRefused", bRefuse);
    if (QWindow* pHandle = pWindow->windowHandle())
        pHandle->setProperty("afxInputRefused", bRefuse);
}

bool IsDisabled(const QWidget* w)
{
    return w->isWindow() ? w->property("afxInputRefused").toBool()
                         : w->testAttribute(Qt::WA_Disabled);
}

void SetWidgetText(QWidget* w, const QString& text)
{
    if (auto* p = qobject_cast<QLineEdit*>(w))
        p->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
    {
        // Setting a text starts the view over at its top: an unchanged text keeps the view
        // where the user left it.
        const QString lines = FromProgramLines(text);
        if (p->toPlainText() != lines)
            p->setPlainText(lines);
    }
    else if (auto* p = qobject_cast<QLabel*>(w))
        p->setText(text);
    else if (auto* p = qobject_cast<QAbstractButton*>(w))
        p->setText(text);
    else if (auto* p = qobject_cast<QGroupBox*>(w))
        p->setTitle(text);
    else if (auto* p = qobject_cast<QComboBox*>(w))
        p->setCurrentIndex(p->findText(text));
    else
        w->setWindowTitle(text);
}

// GetDlgItem hands out a wrapper of the control's own class, so callers may cast it.
std::unique_ptr<CWnd> NewWrapperFor(const QWidget* w)
{
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return std::make_unique<CEdit>();
    if (qobject_cast<const QComboBox*>(w))
        return std::make_unique<CComboBox>();
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QGroupBox*>(w))
        return std::make_unique<CButton>();
    if (qobject_cast<const QLabel*>(w))
        return std::make_unique<CStatic>();
    return std::make_unique<CWnd>();
}
} // namespace

CWnd::CWnd() = default;
CWnd::~CWnd() = default;

QWidget* CWnd::GetWidget() const
{
    return m_pWidget.data();
}

void CWnd::Attach(QWidget* pWidget, int nID)
{
    m_pWidget = pWidget;
    m_nID = nID;
}

void CWnd::Detach()
{
    m_pWidget = nullptr;
    m_items.clear();
}

BOOL CWnd::IsAttached() const
{
    return !m_pWidget.isNull();
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    if (!m_pWidget || nID == -1)
        return nullptr;
    auto* pChild = m_pWidget->findChild<QWidget*>(QString::number(nID), Qt::FindDirectChildrenOnly);
    if (!pChild)
        return nullptr;
    std::unique_ptr<CWnd>& rItem = m_items[nID];
    if (!rItem || rItem->GetWidget() != pChild)
    {
        rItem = NewWrapperFor(pChild);
        rItem->Attach(pChild, nID);
    }
    return rItem.get();
}

void CWnd::SetWindowText(const char* pszText)
{
    if (m_pWidget)
        SetWidgetText(m_pWidget, AfxToQString(pszText));
}

void CWnd::GetWindowText(CString& rString) const
{
    rString = m_pWidget ? AfxFromQString(WidgetText(m_pWidget)) : CString();
}

CString CWnd::GetWindowText() const
{
    CString str;
    GetWindowText(str);
    return str;
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!m_pWidget)
        return FALSE;
    const BOOL bWasVisible = !m_pWidget->isHidden();
    if (nCmdShow == SW_HIDE)
        m_pWidget->hide();
    else if (nCmdShow == SW_MINIMIZE && m_pWidget->isWindow())
        m_pWidget->showMinimized();
    else if (nCmdShow == SW_RESTORE && m_pWidget->isWindow())
        m_pWidget->showNormal();
    else
        m_pWidget->show();
    return bWasVisible;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (!m_pWidget)
        return FALSE;
    const BOOL bWasDisabled = IsDisabled(m_pWidget);
    if (m_pWidget->isWindow())
        RefuseInput(m_pWidget, !bEnable);
    else
        m_pWidget->setEnabled(bEnable != FALSE);
    return bWasDisabled;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_pWidget && m_pWidget->isVisible();
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_pWidget && m_pWidget->isEnabled() && !IsDisabled(m_pWidget);
}

DWORD CWnd::GetStyle() const
{
    if (!m_pWidget)
        return 0;
    DWORD dwStyle = m_pWidget->property("afxStyle").toUInt() & ~(WS_VISIBLE | WS_DISABLED);
    if (!m_pWidget->isHidden())
        dwStyle |= WS_VISIBLE;
    if (IsDisabled(m_pWidget))
        dwStyle |= WS_DISABLED;
    return dwStyle;
}

BOOL CWnd::IsIconic() const
{
    return m_pWidget && m_pWidget->isMinimized();
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    *lpRect = RECT{};
    if (m_pWidget)
    {
        lpRect->right = m_pWidget->width();
        lpRect->bottom = m_pWidget->height();
    }
}

void CWnd::Invalidate(BOOL)
{
    if (m_pWidget)
        m_pWidget->update();
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert)
{
    if (bRevert)
    {
        m_pSystemMenu.reset();
        return nullptr;
    }
    if (!m_pSystemMenu)
    {
        m_pSystemMenu = std::make_unique<CMenu>(this);
        m_pSystemMenu->AppendMenu(MF_STRING, SC_CLOSE, "&Cerrar\tAlt+F4");
    }
    return m_pSystemMenu.get();
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    HICON& rSlot = bBigIcon ? m_hIconBig : m_hIconSmall;
    HICON hOld = rSlot;
    rSlot = hIcon;
    if (m_pWidget)
    {
        QIcon icon = AfxIconToQIcon(m_hIconBig ? m_hIconBig : m_hIconSmall);
        m_pWidget->setWindowIcon(icon);
    }
    return hOld;
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return bBigIcon ? m_hIconBig : m_hIconSmall;
}

int CWnd::MessageBox(const char* pszText, const char* pszCaption, UINT nType)
{
    AfxMessageBoxRequest request{m_pWidget ? m_pWidget->window() : nullptr, CString(pszText),
                                 CString(pszCaption ? pszCaption : AfxGetAppName()), nType};
    return AfxShowMessageBox(request);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND)
        return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(message, 0, 0);
    if (!pEntry)
        return FALSE;
    switch (pEntry->nSig)
    {
    case AfxSig_vv:
        (this->*pEntry->pfn)();
        break;
    case AfxSig_vwl:
        (this->*pEntry->pfnSysCommand)(static_cast<UINT>(wParam), lParam);
        break;
    case AfxSig_hv:
        *pResult = reinterpret_cast<LRESULT>((this->*pEntry->pfnQueryIcon)());
        break;
    default:
        return FALSE;
    }
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM)
{
    switch (message)
    {
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            OnClose();
        return 0;
    case WM_ICONERASEBKGND:
        if (wParam)
        {
            CRect rect;
            GetClientRect(rect);
            CDC::FromHandle(reinterpret_cast<HDC>(wParam))->FillBackground(rect);
        }
        return 1;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(GetIcon(TRUE));
    default:
        return 0;
    }
}

void CWnd::OnClose()
{
    if (m_pWidget)
        m_pWidget->close();
}

void CWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    DefWindowProc(WM_SYSCOMMAND, nID, lParam);
}

void CWnd::OnPaint()
{
    // The widget has painted itself; a handler that draws opens its own CPaintDC.
}

HCURSOR CWnd::OnQueryDragIcon()
{
    return reinterpret_cast<HCURSOR>(DefWindowProc(WM_QUERYDRAGICON, 0, 0));
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// ---- menus ----

struct CMenu::Impl
{
    CWnd* pOwner;
    QMenu menu;
    std::vector<UINT> ids;
};

CMenu::CMenu(CWnd* pOwner) : m_pImpl(std::make_unique<Impl>())
{
    m_pImpl->pOwner = pOwner;
}

CMenu::~CMenu() = default;

BOOL CMenu::AppendMenu(UINT nFlags, UINT nIDNewItem, const char* pszNewItem)
{
    if (nFlags & MF_SEPARATOR)
    {
        m_pImpl->menu.addSeparator();
        m_pImpl->ids.push_back(0);
        return TRUE;
    }
    QAction* pAction = m_pImpl->menu.addAction(AfxToQString(pszNewItem));
    CWnd* pOwner = m_pImpl->pOwner;
    QObject::connect(pAction, &QAction::triggered,
                     [pOwner, nIDNewItem] { pOwner->SendMessage(WM_SYSCOMMAND, nIDNewItem, 0); });
    m_pImpl->ids.push_back(nIDNewItem);
    return TRUE;
}

int CMenu::GetMenuItemCount() const
{
    return static_cast<int>(m_pImpl->ids.size());
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return nPos >= 0 && nPos < GetMenuItemCount() ? m_pImpl->ids[static_cast<size_t>(nPos)] : 0;
}

CString CMenu::GetMenuString(int nPos) const
{
    const QList<QAction*> actions = m_pImpl->menu.actions();
    if (nPos < 0 || nPos >= actions.size())
        return CString();
    return AfxFromQString(actions[nPos]->text());
}

void CMenu::Popup(int x, int y)
{
    m_pImpl->menu.exec(QPoint(x, y));
}

// ---- controls ----

int CButton::GetCheck() const
{
    auto* p = qobject_cast<QAbstractButton*>(GetWidget());
    return p && p->isChecked() ? 1 : 0;
}

void CButton::SetCheck(int nCheck)
{
    if (auto* p = qobject_cast<QAbstractButton*>(GetWidget()))
        p->setChecked(nCheck != 0);
}

int CEdit::GetLineCount() const
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(GetWidget()))
        return p->document()->blockCount();
    return 1;
}

void CEdit::LineScroll(int nLines, int nChars)
{
    auto* p = qobject_cast<QPlainTextEdit*>(GetWidget());
    if (!p)
        return;
    QScrollBar* pVertical = p->verticalScrollBar();
    pVertical->setValue(pVertical->value() + nLines);
    QScrollBar* pHorizontal = p->horizontalScrollBar();
    pHorizontal->setValue(pHorizontal->value() + nChars * p->fontMetrics().averageCharWidth());
}

int CEdit::GetFirstVisibleLine() const
{
    auto* p = qobject_cast<QPlainTextEdit*>(GetWidget());
    return p ? p->verticalScrollBar()->value() : 0;
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    if (auto* p = qobject_cast<QProgressBar*>(GetWidget()))
        p->setRange(nLower, nUpper);
}

int CProgressCtrl::SetPos(int nPos)
{
    auto* p = qobject_cast<QProgressBar*>(GetWidget());
    if (!p)
        return 0;
    const int nOld = p->value();
    p->setValue(nPos);
    return nOld;
}

int CProgressCtrl::GetPos() const
{
    auto* p = qobject_cast<QProgressBar*>(GetWidget());
    return p ? p->value() : 0;
}

int CComboBox::GetCount() const
{
    auto* p = qobject_cast<QComboBox*>(GetWidget());
    return p ? p->count() : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    auto* p = qobject_cast<QComboBox*>(GetWidget());
    return p ? p->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect)
{
    auto* p = qobject_cast<QComboBox*>(GetWidget());
    if (!p)
        return CB_ERR;
    // Like the platform's list, an index out of range clears the selection and fails.
    if (nSelect < 0 || nSelect >= p->count())
    {
        p->setCurrentIndex(-1);
        return CB_ERR;
    }
    p->setCurrentIndex(nSelect);
    return nSelect;
}

int CComboBox::AddString(const char* pszString)
{
    auto* p = qobject_cast<QComboBox*>(GetWidget());
    if (!p)
        return CB_ERR;
    const int nSelected = p->currentIndex();
    p->addItem(AfxToQString(pszString));
    p->setCurrentIndex(nSelected); // adding never selects, as on the platform
    return p->count() - 1;
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    auto* p = qobject_cast<QComboBox*>(GetWidget());
    rString = p ? AfxFromQString(p->itemText(nIndex)) : CString();
}
