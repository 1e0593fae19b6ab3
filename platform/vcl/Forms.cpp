#include "platform/vcl/Forms.h"

#include "platform/text/CodePage.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/QtBridge.h"
#include "platform/win32/WinUser.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QWidget>

#include <cstdio>
#include <string>
#include <unistd.h>

// The form's window. Closing it through the window system closes the form.
class CFormWindow : public QWidget
{
public:
    explicit CFormWindow(TForm* pForm) : m_pForm(pForm) {}

protected:
    void closeEvent(QCloseEvent* pEvent) override
    {
        pEvent->accept();
        m_pForm->Close();
    }

private:
    TForm* m_pForm;
};

namespace
{

// Qt keeps the argument vector for the life of the application, so it lives as long.
QApplication* EnsureQtApplication()
{
    if (auto* pApp = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return pApp;
    static std::string strProgram = []
    {
        char szPath[4096] = {};
        const ssize_t n = readlink("/proc/self/exe", szPath, sizeof szPath - 1);
        return n > 0 ? std::string(szPath, static_cast<size_t>(n)) : std::string("program");
    }();
    static int argc = 1;
    static char* argv[] = {strProgram.data(), nullptr};
    ExitIfNoDisplay();
    auto* pApp = new QApplication(argc, argv);
    pApp->setQuitOnLastWindowClosed(false);
    return pApp;
}

} // namespace

// The program's forms end with the process, while the window system is still there.
TApplication* Application = new TApplication;

TForm::TForm(TComponent* pOwner)
    : TComponent(pOwner), m_pWindow((EnsureQtApplication(), std::make_unique<CFormWindow>(this)))
{
    ApplyWindow();
}

TForm::~TForm()
{
    // The controls' widgets are children of the window: they go first.
    DestroyComponents();
}

QWidget* TForm::Widget() const
{
    return m_pWindow.get();
}

void TForm::ApplyWindow()
{
    Qt::WindowFlags flags = Qt::Window;
    if (m_borderStyle == bsNone)
        flags |= Qt::FramelessWindowHint;
    else if (m_borderStyle == bsDialog)
        flags |= Qt::Dialog;
    m_pWindow->setWindowFlags(flags);
    m_pWindow->setWindowTitle(ToQString(m_strCaption));
    m_pWindow->move(m_nLeft, m_nTop);
    m_pWindow->resize(m_nClientWidth, m_nClientHeight);
    if (m_borderStyle == bsSingle || m_borderStyle == bsDialog)
        m_pWindow->setFixedSize(m_nClientWidth, m_nClientHeight);
    QPalette pal = m_pWindow->palette();
    pal.setColor(QPalette::Window, ToQColor(m_color));
    pal.setColor(QPalette::WindowText, ToQColor(m_font.m_color));
    m_pWindow->setPalette(pal);
    m_pWindow->setAutoFillBackground(true);
    m_pWindow->setFont(ToQFont(m_font));
    if (m_pIcon)
        m_pWindow->setWindowIcon(*m_pIcon);
}

bool TForm::SetProperty(const CString& strName, const TPropValue& value, TReader& reader)
{
    int* pn = SameName(strName, "Left")           ? &m_nLeft
              : SameName(strName, "Top")          ? &m_nTop
              : SameName(strName, "ClientWidth")  ? &m_nClientWidth
              : SameName(strName, "ClientHeight") ? &m_nClientHeight
                                                  : nullptr;
    if (pn)
        reader.ReadInteger(value, *pn);
    else if (SameName(strName, "Caption"))
        reader.ReadString(value, m_strCaption);
    else if (SameName(strName, "Color"))
        ReadColor(value, reader, m_color);
    else if (SameName(strName, "BorderStyle"))
    {
        static const std::pair<const char*, TFormBorderStyle> kStyles[] = {
            {"bsNone", bsNone},
            {"bsSingle", bsSingle},
            {"bsSizeable", bsSizeable},
            {"bsDialog", bsDialog}};
        reader.ReadEnum(value, kStyles, "estilo de borde desconocido ", m_borderStyle);
    }
    else if (SameName(strName.Left(5), "Font."))
        return m_font.SetProperty(strName.Mid(5), value, reader);
    else if (SameName(strName, "Icon.Images"))
    {
        if (value.m_kind != TPropValue::List)
            reader.Fail("se esperaba una lista de archivos");
        else
        {
            m_iconImages = value.m_items;
            m_pIcon = std::make_unique<QIcon>();
            for (const CString& strFile : m_iconImages)
                m_pIcon->addFile(ToQString(reader.ResolveFile(strFile)));
        }
    }
    else if (SameName(strName, "Position"))
    {
        // Forms open where they were designed; no other placement is offered.
        CString str;
        if (reader.ReadIdent(value, str) && !SameName(str, "poDesigned"))
            reader.Fail("posición no disponible " + str);
    }
    else if (SameName(strName, "Width") || SameName(strName, "Height") ||
             SameName(strName, "PixelsPerInch") || SameName(strName, "TextHeight") ||
             SameName(strName, "OldCreateOrder") || SameName(strName, "Visible"))
        ; // the client size decides; the rest describes the designer's screen
    else
        return TComponent::SetProperty(strName, value, reader);
    return true;
}

void TForm::Loaded()
{
    ApplyWindow();
}

void TForm::Show()
{
    m_pWindow->show();
}

void TForm::Hide()
{
    m_pWindow->hide();
}

bool TForm::Visible() const
{
    return m_pWindow->isVisible();
}

void TForm::Close()
{
    m_pWindow->hide();
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

TApplication::~TApplication()
{
    DestroyComponents();
}

void TApplication::Initialize()
{
    EnsureQtApplication();
}

bool TApplication::AddForm(TForm* pForm)
{
    const CString strError = ReadStoredForm(pForm);
    if (!strError.IsEmpty())
    {
        std::fprintf(stderr, "%s\n", Cp1252ToUtf8(strError.str()).c_str());
        delete pForm;
        Terminate();
        return false;
    }
    if (!m_pMainForm)
        m_pMainForm = pForm;
    return true;
}

void TApplication::Run()
{
    if (m_bTerminated || !m_pMainForm)
        return;
    m_pMainForm->Show();
    m_bRunning = true;
    QApplication::exec();
    m_bRunning = false;
    m_pMainForm->Hide();
}

void TApplication::Terminate()
{
    m_bTerminated = true;
    if (m_bRunning)
        QCoreApplication::exit(0);
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents();
}
