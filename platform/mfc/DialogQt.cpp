// The Qt side of dialogs: the dialog's widgets built from its template, and its modal run.
#include "platform/mfc/Dialog.h"

#include "platform/mfc/Resources.h"
#include "platform/mfc/WinApp.h"
#include "platform/qt/FontsQt.h"
#include "platform/qt/TextQt.h"
#include "platform/mfc/BackendQt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDropEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>
#include <cstdlib>

// The Qt window of a CDialog: it turns keys, the close box, the context menu and painting into
// the messages the dialog's map expects.
class CDialogWidget : public QDialog
{
public:
    CDialogWidget(CDialog* pOwner, QWidget* pParent) : QDialog(pParent), m_pOwner(pOwner) {}

    void reject() override { m_pOwner->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        switch (e->key())
        {
        case Qt::Key_Escape:
            m_pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (auto* pButton = qobject_cast<QPushButton*>(focusWidget()))
                pButton->click(); // a focused push button takes Enter for itself
            else if (const int nID = DefaultId(); nID != 0)
                m_pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
            return;
        case Qt::Key_F1:
            m_pOwner->SendMessage(WM_COMMAND, ID_HELP, 0);
            return;
        case Qt::Key_F10:
            if (e->modifiers() == Qt::ShiftModifier)
            {
                PopupSystemMenuFromKeyboard();
                return;
            }
            QDialog::keyPressEvent(e);
            return;
        default:
            QDialog::keyPressEvent(e);
        }
    }

    // The title bar's own menu is out of reach here, so the system menu opens as the dialog's
    // context menu: right button on the background, Shift+F10 or the Menu key.
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        if (e->reason() == QContextMenuEvent::Keyboard)
            PopupSystemMenuFromKeyboard();
        else
            PopupSystemMenu(e->globalPos());
    }

    // The keys of the system menu reach it from every control, an edit field's own menu
    // notwithstanding (that one still opens with the right button).
    bool eventFilter(QObject* pObject, QEvent* e) override
    {
        // Files dropped onto a control are the dialog's, once it takes files: an edit field
        // would otherwise take the file's address as typed text.
        if (IsFileDrag(e))
        {
            TakeFileDrag(static_cast<QDropEvent*>(e));
            return true;
        }
        const bool bMenuKey =
            (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F10 &&
             static_cast<QKeyEvent*>(e)->modifiers() == Qt::ShiftModifier) ||
            (e->type() == QEvent::ContextMenu &&
             static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Keyboard);
        if (!bMenuKey)
            return QDialog::eventFilter(pObject, e);
        PopupSystemMenuFromKeyboard();
        return true;
    }

    void dragEnterEvent(QDragEnterEvent* e) override { TakeFileDrag(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { TakeFileDrag(e); }
    void dropEvent(QDropEvent* e) override { TakeFileDrag(e); }

    void paintEvent(QPaintEvent* e) override
    {
        QDialog::paintEvent(e);
        setProperty("afxPainting", true);
        m_pOwner->SendMessage(WM_PAINT, 0, 0);
        setProperty("afxPainting", false);
    }

private:
    // A drag of files of this computer over a dialog that takes files (DragAcceptFiles).
    bool IsFileDrag(const QEvent* e) const
    {
        const QEvent::Type type = e->type();
        if (!acceptDrops() ||
            (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
            return false;
        const QMimeData* pData = static_cast<const QDropEvent*>(e)->mimeData();
        return pData && !LocalFiles(*pData).isEmpty();
    }

    static QStringList LocalFiles(const QMimeData& data)
    {
        QStringList files;
        for (const QUrl& url : data.urls())
        {
            if (url.isLocalFile())
                files << url.toLocalFile();
        }
        return files;
    }

    // Entering and moving over the dialog are accepted; the drop itself goes to the map as
    // WM_DROPFILES with its files, as the platform delivers it.
    void TakeFileDrag(QDropEvent* e)
    {
        if (!IsFileDrag(e))
        {
            e->ignore();
            return;
        }
        e->acceptProposedAction();
        if (e->type() != QEvent::Drop)
            return;
        HDROP__ drop;
        for (const QString& file : LocalFiles(*e->mimeData()))
            drop.names.push_back(FromQString(file));
        m_pOwner->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop), 0);
    }

    void PopupSystemMenu(const QPoint& globalPos)
    {
        if (CMenu* pMenu = m_pOwner->GetSystemMenu(FALSE))
            pMenu->Popup(globalPos.x(), globalPos.y());
    }

    // From the keyboard the menu opens at the window's top left corner, where the platform
    // drops it from the caption's icon.
    void PopupSystemMenuFromKeyboard() { PopupSystemMenu(mapToGlobal(QPoint(0, 0))); }

    // Without a default push button in the template, Enter means IDOK; a disabled default
    // button takes no Enter (0).
    int DefaultId() const
    {
        for (QPushButton* pButton : findChildren<QPushButton*>())
        {
            if ((pButton->property("afxStyle").toUInt() & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                return pButton->isEnabled() ? pButton->property("afxId").toInt() : 0;
        }
        return IDOK;
    }

    CDialog* m_pOwner;
};

namespace
{
QWidget* NewStatic(const DLGITEMTEMPLATE& item, QWidget* pParent)
{
    auto* pLabel = new QLabel(pParent);
    const DWORD dwType = item.style & SS_TYPEMASK;
    if (dwType == SS_ICON)
    {
        const HICON hIcon = AfxLoadIcon(static_cast<unsigned>(std::atoi(item.text)));
        pLabel->setPixmap(AfxIconToQIcon(hIcon).pixmap(32, 32));
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return pLabel;
    }
    pLabel->setText(ToQString(item.text));
    pLabel->setTextFormat(Qt::PlainText);
    const Qt::Alignment horizontal = dwType == SS_CENTER  ? Qt::AlignHCenter
                                     : dwType == SS_RIGHT ? Qt::AlignRight
                                                          : Qt::AlignLeft;
    pLabel->setAlignment(horizontal | Qt::AlignTop);
    return pLabel;
}

QWidget* NewEdit(const DLGITEMTEMPLATE& item, QWidget* pParent)
{
    const bool bReadOnly = item.style & ES_READONLY;
    if (item.style & ES_MULTILINE)
    {
        auto* pEdit = new QPlainTextEdit(pParent);
        pEdit->setReadOnly(bReadOnly);
        pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
        pEdit->setVerticalScrollBarPolicy(item.style & WS_VSCROLL ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
        pEdit->setHorizontalScrollBarPolicy(item.style & WS_HSCROLL ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAlwaysOff);
        if (!(item.style & WS_BORDER))
            pEdit->setFrameShape(QFrame::NoFrame);
        return pEdit;
    }
    auto* pEdit = new QLineEdit(pParent);
    pEdit->setReadOnly(bReadOnly);
    pEdit->setFrame(item.style & WS_BORDER);
    return pEdit;
}

QWidget* NewButton(const DLGITEMTEMPLATE& item, QWidget* pParent)
{
    const QString text = ToQString(item.text);
    switch (item.style & BS_TYPEMASK)
    {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        return new QCheckBox(text, pParent);
    case BS_GROUPBOX:
    {
        auto* pGroup = new QGroupBox(text, pParent);
        if ((item.style & BS_CENTER) == BS_CENTER)
            pGroup->setAlignment(Qt::AlignHCenter);
        // A frame only: the controls drawn inside it are its siblings and take the mouse.
        pGroup->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The frame's top line runs through the middle of the caption, as on the platform.
        pGroup->setStyleSheet(
            QStringLiteral(
                "QGroupBox { border: 1px solid palette(mid); margin-top: 0.5em; }"
                "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top %1;"
                " padding: 0 2px; left: 6px; }")
                .arg((item.style & BS_CENTER) == BS_CENTER ? QStringLiteral("center")
                                                           : QStringLiteral("left")));
        return pGroup;
    }
    default:
    {
        auto* pButton = new QPushButton(text, pParent);
        pButton->setAutoDefault(false);
        // The default push button is drawn as such; Enter reaches it through the dialog.
        pButton->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        return pButton;
    }
    }
}

QWidget* NewComboBox(const DLGTEMPLATE& dlg, const DLGITEMTEMPLATE& item, QWidget* pParent)
{
    auto* pCombo = new QComboBox(pParent);
    pCombo->setEditable(false);
    if (dlg.comboId == item.id)
    {
        for (int i = 0; i < dlg.comboItemCount; ++i)
            pCombo->addItem(ToQString(dlg.comboItems[i]));
    }
    pCombo->setCurrentIndex(-1); // filling the list selects nothing
    return pCombo;
}

QWidget* NewProgress(QWidget* pParent)
{
    auto* pBar = new QProgressBar(pParent);
    pBar->setRange(0, 100);
    pBar->setValue(0);
    pBar->setTextVisible(false); // the platform's bar shows no figure
    return pBar;
}

} // namespace

// ---- dialog ----

struct CDialog::CDialogSite
{
    std::unique_ptr<CDialogWidget> pDialog;

    // The dialog's font and the pixels of its dialog units.
    static void SetUpFont(CDialog& owner, const DLGTEMPLATE& dlg, QWidget& dialog);
};

void CDialog::CSiteDeleter::operator()(CDialogSite* pSite) const
{
    delete pSite;
}

CDialog::~CDialog()
{
    GetSystemMenu(TRUE);
    Detach();
}

BOOL CDialog::BuildFromTemplate()
{
    m_pTemplate = AfxFindDialogTemplate(m_nIDTemplate);
    if (!m_pTemplate)
        return FALSE;
    const DLGTEMPLATE& dlg = *m_pTemplate;

    QWidget* pParent = AfxGetWidget(m_pParentWnd);
    m_pSite.reset(new CDialogSite);
    m_pSite->pDialog = std::make_unique<CDialogWidget>(this, pParent);
    QDialog* pDialog = m_pSite->pDialog.get();
    pDialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
    pDialog->setWindowTitle(ToQString(dlg.caption));

    CDialogSite::SetUpFont(*this, dlg, *pDialog);
    pDialog->setFixedSize(DluToPixelsX(dlg.cx), DluToPixelsY(dlg.cy));

    std::vector<QWidget*> groups;
    for (int i = 0; i < dlg.itemCount; ++i)
    {
        const DLGITEMTEMPLATE& item = dlg.items[i];
        QWidget* pControl = nullptr;
        switch (item.kind)
        {
        case DlgClass::Static:
            pControl = NewStatic(item, pDialog);
            break;
        case DlgClass::Edit:
            pControl = NewEdit(item, pDialog);
            break;
        case DlgClass::Button:
            pControl = NewButton(item, pDialog);
            break;
        case DlgClass::ComboBox:
            pControl = NewComboBox(dlg, item, pDialog);
            break;
        case DlgClass::Progress:
            pControl = NewProgress(pDialog);
            break;
        }
        if (item.id != -1)
            pControl->setObjectName(QString::number(item.id));
        pControl->setProperty("afxId", item.id);
        pControl->setProperty("afxStyle", static_cast<uint>(item.style | WS_CHILD));
        pControl->setProperty("afxExStyle", static_cast<uint>(item.exStyle));

        int nHeight = DluToPixelsY(item.cy);
        if (item.kind == DlgClass::ComboBox) // the template's height is the dropped list's
            nHeight = std::min(nHeight, pControl->sizeHint().height());
        pControl->setGeometry(DluToPixelsX(item.x), DluToPixelsY(item.y), DluToPixelsX(item.cx),
                              nHeight);

        // The system menu's keys are the dialog's, whichever control has the focus.
        pControl->installEventFilter(pDialog);

        const bool bTabStop = item.style & WS_TABSTOP;
        if (item.kind == DlgClass::Static ||
            (item.kind == DlgClass::Button && (item.style & BS_TYPEMASK) == BS_GROUPBOX))
        {
            pControl->setFocusPolicy(Qt::NoFocus);
            if (item.kind == DlgClass::Button)
                groups.push_back(pControl);
        }
        else
        {
            pControl->setFocusPolicy(bTabStop ? Qt::StrongFocus : Qt::ClickFocus);
        }
        if (!(item.style & WS_VISIBLE))
            pControl->hide();
        if (item.style & WS_DISABLED)
            pControl->setEnabled(false);

        const int nID = item.id;
        if (auto* pCombo = qobject_cast<QComboBox*>(pControl))
        {
            QObject::connect(pCombo, &QComboBox::activated,
                             [this, nID](int)
                             { SendMessage(WM_COMMAND, MAKEWPARAM(nID, CBN_SELCHANGE), 0); });
        }
        else if (auto* pButton = qobject_cast<QAbstractButton*>(pControl))
        {
            QObject::connect(pButton, &QAbstractButton::clicked,
                             [this, nID]
                             { SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0); });
        }
        else if (auto* pEdit = qobject_cast<QLineEdit*>(pControl))
        {
            // As the platform's edit control, a change of its text by the program is one too.
            QObject::connect(pEdit, &QLineEdit::textChanged,
                             [this, nID](const QString&)
                             { SendMessage(WM_COMMAND, MAKEWPARAM(nID, EN_CHANGE), 0); });
        }
    }
    // Group boxes lie under the controls they frame.
    for (QWidget* pGroup : groups)
        pGroup->lower();

    Attach(AfxHandleOf(pDialog), 0);
    if (GetIcon(TRUE) || GetIcon(FALSE))
        SetIcon(GetIcon(TRUE) ? GetIcon(TRUE) : GetIcon(FALSE), TRUE);
    return TRUE;
}

void CDialog::CDialogSite::SetUpFont(CDialog& owner, const DLGTEMPLATE& dlg, QWidget& dialog)
{
    // The designer's font is not here. A known face has a stand-in that fits its texts and
    // keeps its cell, scaled with the screen's resolution; any other is drawn with the
    // desktop's sans-serif, whose own average character makes the dialog units.
    const CStandInFace* pStandIn = FindStandInFace(EFaceRole::Dialog, dlg.faceName, dlg.pointSize);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (pStandIn)
        font.setFamilies(pStandIn->families + QStringList{font.family()});
    font.setPointSize(dlg.pointSize);
    dialog.setFont(font);
    const QFontMetrics metrics(font);
    if (pStandIn)
    {
        const double dScale = metrics.fontDpi() / 96.0;
        owner.m_nBaseUnitX = static_cast<int>(std::lround(pStandIn->nCellX * dScale));
        owner.m_nBaseUnitY = static_cast<int>(std::lround(pStandIn->nCellY * dScale));
        return;
    }
    const int nWidth52 = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    owner.m_nBaseUnitX = (nWidth52 / 26 + 1) / 2;
    owner.m_nBaseUnitY = metrics.height();
}

BOOL CDialog::Create(CWnd* pParentWnd)
{
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    if (!BuildFromTemplate())
        return FALSE;
    OnInitDialog();
    return TRUE;
}

BOOL CDialog::PrepareModal()
{
    return m_pSite || Create();
}

INT_PTR CDialog::RunModalLoop()
{
    return m_pSite->pDialog->exec();
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    QWidget* w = pWndCtrl ? AfxGetWidget(pWndCtrl) : nullptr;
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* pEdit = qobject_cast<QLineEdit*>(w))
        pEdit->selectAll();
}

void CDialog::EndDialog(int nResult)
{
    m_nResult = nResult;
    if (!m_pSite)
        return;
    if (m_bInModalLoop)
        m_pSite->pDialog->done(nResult);
    else
        m_pSite->pDialog->hide();
}
