// The Qt side of windows, menus and controls.
#include "platform/mfc/Backend.h"
#include "platform/mfc/Wnd.h"
#include "platform/qt/TextQt.h"
#include "platform/mfc/BackendQt.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QPointer>
#include <QWindow>
#include <unordered_map>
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

// What a disabled window's cancel button still takes: Esc and the close box click it, and the
// mouse reaches it (from the window system, the Qt window hears a click first, at its own
// coordinates; the button's release comes wherever the mouse has gone).
bool IsCancelRequest(const QEvent* e)
{
    return e->type() == QEvent::Close ||
           (e->type() == QEvent::KeyPress &&
            static_cast<const QKeyEvent*>(e)->key() == Qt::Key_Escape);
}

bool IsMouseForButton(const QObject* pObject, const QEvent* e, const QAbstractButton* pButton)
{
    const QEvent::Type type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    if (pObject == pButton)
        return true;
    if (!qobject_cast<const QWindow*>(pObject))
        return false;
    const QPoint point = static_cast<const QMouseEvent*>(e)->position().toPoint();
    return pButton->isDown() || pButton->window()->childAt(point) == pButton;
}

// Keeps input away from the windows that are disabled as a whole. Qt would grey every control
// of a disabled window; the platform only stops its input, so this filter drops the input
// events meant for such a window: they are refused, not delivered later. Input from the window
// system reaches the window's Qt window before any control, and is stopped there, before a
// click could move the focus. The window's cancel button, when it has one, is let through.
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
        if (auto* pCancel = qobject_cast<QAbstractButton*>(
                pWindow->property("afxCancelButton").value<QObject*>()))
        {
            if (IsMouseForButton(pObject, e, pCancel))
                return false;
            if (IsCancelRequest(e) && pCancel->isVisible() && pCancel->isEnabled())
                pCancel->click();
        }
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

} // namespace

// ---- handles ----

namespace
{
std::unordered_map<HWND, QPointer<QWidget>>& Handles()
{
    // Never destroyed: a widget may outlive the program's static objects.
    static auto* pHandles = new std::unordered_map<HWND, QPointer<QWidget>>;
    return *pHandles;
}
} // namespace

HWND AfxHandleOf(QWidget* pWidget)
{
    if (!pWidget)
        return nullptr;
    if (const QVariant handle = pWidget->property("afxHwnd"); handle.isValid())
        return reinterpret_cast<HWND>(handle.value<quintptr>());
    static quintptr nLast = 0;
    const auto hWnd = reinterpret_cast<HWND>(++nLast);
    pWidget->setProperty("afxHwnd", QVariant::fromValue(nLast));
    Handles()[hWnd] = pWidget;
    QObject::connect(pWidget, &QObject::destroyed, [hWnd] { Handles().erase(hWnd); });
    return hWnd;
}

QWidget* AfxWidgetOf(HWND hWnd)
{
    const auto it = Handles().find(hWnd);
    return it == Handles().end() ? nullptr : it->second.data();
}

BOOL AfxIsWindow(HWND hWnd)
{
    return AfxWidgetOf(hWnd) != nullptr;
}

HWND AfxGetDlgItem(HWND hDlg, int nID)
{
    QWidget* pParent = AfxWidgetOf(hDlg);
    if (!pParent)
        return nullptr;
    return AfxHandleOf(
        pParent->findChild<QWidget*>(QString::number(nID), Qt::FindDirectChildrenOnly));
}

AfxControlKind AfxGetControlKind(HWND hWnd)
{
    const QWidget* w = AfxWidgetOf(hWnd);
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return AfxControlKind::Edit;
    if (qobject_cast<const QComboBox*>(w))
        return AfxControlKind::ComboBox;
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QGroupBox*>(w))
        return AfxControlKind::Button;
    if (qobject_cast<const QLabel*>(w))
        return AfxControlKind::Static;
    return AfxControlKind::Window;
}

HWND AfxGetTopLevel(HWND hWnd)
{
    QWidget* w = AfxWidgetOf(hWnd);
    return w ? AfxHandleOf(w->window()) : nullptr;
}

BOOL AfxIsFirstLabelExchange(HWND hWnd)
{
    QWidget* w = AfxWidgetOf(hWnd);
    if (!qobject_cast<QLabel*>(w) || w->property("afxExchanged").toBool())
        return FALSE;
    w->setProperty("afxExchanged", true);
    return TRUE;
}

void AfxDefaultSysCommand(HWND, UINT, LPARAM)
{
    // The window's frame is the desktop's; nothing else to do here.
}

void AfxShowWindowIcons(HWND hWnd, HICON hBig, HICON hSmall)
{
    if (QWidget* w = AfxWidgetOf(hWnd))
        w->setWindowIcon(AfxIconToQIcon(hBig ? hBig : hSmall));
}

// ---- windows ----

void CWnd::SetWindowText(const char* pszText)
{
    if (QWidget* w = AfxGetWidget(this))
        SetWidgetText(w, ToQString(pszText));
}

void CWnd::GetWindowText(CString& rString) const
{
    const QWidget* w = AfxGetWidget(this);
    rString = w ? FromQString(WidgetText(w)) : CString();
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    QWidget* w = AfxGetWidget(this);
    if (!w)
        return FALSE;
    const BOOL bWasVisible = !w->isHidden();
    if (nCmdShow == SW_HIDE)
        w->hide();
    else if (nCmdShow == SW_MINIMIZE && w->isWindow())
        w->showMinimized();
    else if (nCmdShow == SW_RESTORE && w->isWindow())
        w->showNormal();
    else
        w->show();
    return bWasVisible;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    QWidget* w = AfxGetWidget(this);
    if (!w)
        return FALSE;
    const BOOL bWasDisabled = IsDisabled(w);
    if (w->isWindow())
        RefuseInput(w, !bEnable);
    else
        w->setEnabled(bEnable != FALSE);
    return bWasDisabled;
}

BOOL CWnd::IsWindowVisible() const
{
    const QWidget* w = AfxGetWidget(this);
    return w && w->isVisible();
}

BOOL CWnd::IsWindowEnabled() const
{
    const QWidget* w = AfxGetWidget(this);
    return w && w->isEnabled() && !IsDisabled(w);
}

DWORD CWnd::GetStyle() const
{
    const QWidget* w = AfxGetWidget(this);
    if (!w)
        return 0;
    DWORD dwStyle = w->property("afxStyle").toUInt() & ~(WS_VISIBLE | WS_DISABLED);
    if (!w->isHidden())
        dwStyle |= WS_VISIBLE;
    if (IsDisabled(w))
        dwStyle |= WS_DISABLED;
    return dwStyle;
}

BOOL CWnd::IsIconic() const
{
    const QWidget* w = AfxGetWidget(this);
    return w && w->isMinimized();
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    *lpRect = RECT{};
    if (const QWidget* w = AfxGetWidget(this))
    {
        lpRect->right = w->width();
        lpRect->bottom = w->height();
    }
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    if (QWidget* w = AfxGetWidget(this))
        w->setAcceptDrops(bAccept);
}

UINT AfxDragQueryFileCount(HDROP hDropInfo)
{
    return hDropInfo ? static_cast<UINT>(hDropInfo->names.size()) : 0;
}

CString AfxDragQueryFile(HDROP hDropInfo, UINT nFile)
{
    return hDropInfo && nFile < hDropInfo->names.size() ? hDropInfo->names[nFile] : CString();
}

void CWnd::Invalidate(BOOL)
{
    if (QWidget* w = AfxGetWidget(this))
        w->update();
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

void CWnd::OnClose()
{
    if (QWidget* w = AfxGetWidget(this))
        w->close();
}

// ---- menus ----

struct CMenu::Impl
{
    CWnd* pOwner;
    QMenu menu;
};

CMenu::CMenu(CWnd* pOwner) : m_pImpl(std::make_unique<Impl>())
{
    m_pImpl->pOwner = pOwner;
}

CMenu::~CMenu() = default;

// MFC's own signature.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
BOOL CMenu::AppendMenu(UINT nFlags, UINT nIDNewItem, const char* pszNewItem)
{
    if (nFlags & MF_SEPARATOR)
    {
        m_pImpl->menu.addSeparator();
        return TRUE;
    }
    QAction* pAction = m_pImpl->menu.addAction(ToQString(pszNewItem));
    // The item carries its command, as the system's menu items do.
    pAction->setData(nIDNewItem);
    CWnd* pOwner = m_pImpl->pOwner;
    QObject::connect(pAction, &QAction::triggered,
                     [pOwner, nIDNewItem] { pOwner->SendMessage(WM_SYSCOMMAND, nIDNewItem, 0); });
    return TRUE;
}

void CMenu::Popup(int x, int y)
{
    m_pImpl->menu.exec(QPoint(x, y));
}

// ---- controls ----

int CButton::GetCheck() const
{
    auto* p = qobject_cast<QAbstractButton*>(AfxGetWidget(this));
    return p && p->isChecked() ? 1 : 0;
}

void CButton::SetCancelWhileDisabled(BOOL bCancel)
{
    QWidget* w = AfxGetWidget(this);
    if (!w)
        return;
    // The window and its Qt window both know it, as both know that input is refused.
    QWidget* pWindow = w->window();
    QObject* const holders[] = {pWindow, pWindow->windowHandle()};
    for (QObject* pHolder : holders)
    {
        if (pHolder)
            pHolder->setProperty("afxCancelButton",
                                 bCancel ? QVariant::fromValue<QObject*>(w) : QVariant());
    }
    // A click that gave it the focus would leave the focus on a button about to hide.
    if (bCancel)
    {
        w->setProperty("afxFocusPolicy", static_cast<int>(w->focusPolicy()));
        w->setFocusPolicy(Qt::NoFocus);
    }
    else if (const QVariant policy = w->property("afxFocusPolicy"); policy.isValid())
    {
        w->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy.toInt()));
        w->setProperty("afxFocusPolicy", QVariant());
    }
}

void CButton::SetCheck(int nCheck)
{
    if (auto* p = qobject_cast<QAbstractButton*>(AfxGetWidget(this)))
        p->setChecked(nCheck != 0);
}

int CEdit::GetLineCount() const
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(AfxGetWidget(this)))
        return p->document()->blockCount();
    return 1;
}

// MFC's own signature.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void CEdit::LineScroll(int nLines, int nChars)
{
    auto* p = qobject_cast<QPlainTextEdit*>(AfxGetWidget(this));
    if (!p)
        return;
    QScrollBar* pVertical = p->verticalScrollBar();
    pVertical->setValue(pVertical->value() + nLines);
    QScrollBar* pHorizontal = p->horizontalScrollBar();
    pHorizontal->setValue(pHorizontal->value() + nChars * p->fontMetrics().averageCharWidth());
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    if (auto* p = qobject_cast<QProgressBar*>(AfxGetWidget(this)))
        p->setRange(nLower, nUpper);
}

int CProgressCtrl::SetPos(int nPos)
{
    auto* p = qobject_cast<QProgressBar*>(AfxGetWidget(this));
    if (!p)
        return 0;
    const int nOld = p->value();
    p->setValue(nPos);
    return nOld;
}

int CComboBox::GetCurSel() const
{
    auto* p = qobject_cast<QComboBox*>(AfxGetWidget(this));
    return p ? p->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect)
{
    auto* p = qobject_cast<QComboBox*>(AfxGetWidget(this));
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
