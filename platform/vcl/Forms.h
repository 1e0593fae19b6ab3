#pragma once
// Forms and the application object. A form's components and settings come from its stored form,
// read when the application creates it; the application's message loop runs until Terminate.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

#include <memory>
#include <vector>

class CFormWindow;

enum TFormBorderStyle
{
    bsNone,
    bsSingle,
    bsSizeable,
    bsDialog
};

class TForm : public TComponent
{
public:
    explicit TForm(TComponent* pOwner);
    ~TForm() override;

    // What the form publishes to its stored form: its component fields and event handlers.
    virtual void DeclarePublished(TPublisher& publisher) { (void)publisher; }

    int GetLeft() const { return m_nLeft; }
    int GetTop() const { return m_nTop; }
    int GetClientWidth() const { return m_nClientWidth; }
    int GetClientHeight() const { return m_nClientHeight; }
    TFormBorderStyle GetBorderStyle() const { return m_borderStyle; }
    TColor GetColor() const { return m_color; }
    const CString& GetCaption() const { return m_strCaption; }
    const TFont& GetFont() const { return m_font; }
    // The files the icon's images were read from, as the stored form names them, and as the
    // window system opens them.
    const std::vector<CString>& GetIconImages() const { return m_iconImages; }
    const std::vector<CString>& IconFiles() const { return m_iconFiles; }
    // The controls placed on the form, in the order they are painted: the last one on top.
    const std::vector<TControl*>& Controls() const { return m_controls; }

    void Show();
    void Hide();
    // Hides the form; closing the main form ends the application.
    void Close();
    bool Visible() const;
    CFormWindow* Window() const { return m_pWindow.get(); }

    bool SetProperty(const CString& strName, const TPropValue& value, TReader& reader) override;
    void Loaded() override;

private:
    friend class TControl;
    void AddControl(TControl* pControl) { m_controls.push_back(pControl); }
    void RemoveControl(TControl* pControl);

    int m_nLeft = 0, m_nTop = 0, m_nClientWidth = 0, m_nClientHeight = 0;
    TFormBorderStyle m_borderStyle = bsSizeable;
    TColor m_color = clBtnFace;
    CString m_strCaption;
    TFont m_font;
    std::vector<CString> m_iconImages;
    std::vector<CString> m_iconFiles;
    std::vector<TControl*> m_controls;
    std::unique_ptr<CFormWindow> m_pWindow;
};

class TApplication : public TComponent
{
public:
    explicit TApplication(TComponent* pOwner = nullptr) : TComponent(pOwner) {}
    ~TApplication() override;
    CString ClassName() const override { return "TApplication"; }

    // Prepares the window system; the first call in a program.
    void Initialize();
    // Creates a form of class T from its stored form and sets *ppReference to it. The first form
    // created becomes the main form. A stored form that cannot be read is reported on standard
    // error and ends the application before it runs.
    template <class T> void CreateForm(T** ppReference)
    {
        Initialize();
        T* pForm = new T(this);
        *ppReference = pForm;
        if (!AddForm(pForm))
            *ppReference = nullptr;
    }
    // Shows the main form and runs the message loop until Terminate.
    void Run();
    // Ends the message loop; a Run that has not started yet returns at once.
    void Terminate();
    bool Terminated() const { return m_bTerminated; }
    // Handles the events that are waiting, then returns.
    void ProcessMessages();
    TForm* MainForm() const { return m_pMainForm; }

private:
    bool AddForm(TForm* pForm);

    TForm* m_pMainForm = nullptr;
    bool m_bTerminated = false;
    bool m_bRunning = false;
};

// The program's application object.
extern TApplication* Application;
