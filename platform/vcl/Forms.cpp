#include "platform/vcl/Forms.h"

#include "platform/text/CodePage.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/WindowSystem.h"

#include <algorithm>
#include <cstdio>

// The program's forms end with the process, while the window system is still there.
TApplication* Application = new TApplication;

TForm::TForm(TComponent* pOwner) : TComponent(pOwner), m_pWindow(CreateFormWindow(*this))
{
    m_pWindow->Update();
}

TForm::~TForm()
{
    // The controls are drawn on the window: they go first.
    DestroyComponents();
    for (TControl* p : m_controls)
        p->m_pParent = nullptr;
}

void TForm::RemoveControl(TControl* pControl)
{
    std::erase(m_controls, pControl);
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
            m_iconFiles.clear();
            for (const CString& strFile : m_iconImages)
                m_iconFiles.push_back(reader.ResolveFile(strFile));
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
    m_pWindow->Update();
}

void TForm::Show()
{
    m_pWindow->SetVisible(true);
}

void TForm::Hide()
{
    m_pWindow->SetVisible(false);
}

bool TForm::Visible() const
{
    return m_pWindow->IsVisible();
}

void TForm::Close()
{
    m_pWindow->SetVisible(false);
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

TApplication::~TApplication()
{
    DestroyComponents();
}

void TApplication::Initialize()
{
    InitializeWindowSystem();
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
    RunMessageLoop();
    m_bRunning = false;
    m_pMainForm->Hide();
}

void TApplication::Terminate()
{
    m_bTerminated = true;
    if (m_bRunning)
        QuitMessageLoop();
}

void TApplication::ProcessMessages()
{
    ProcessWaitingMessages();
}
