// Message maps, window messages and the prompts hook of the framework.

#include "tests/mfc/TestScript.h"
#include "tests/support/DialogDriver.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    return RunDialogTests(argc, argv);
}

namespace
{
class CAnsweringPrompts : public CPromptHook
{
public:
    CAnsweringPrompts() : m_pOld(AfxSetPromptHook(this)) {}
    ~CAnsweringPrompts() override { AfxSetPromptHook(m_pOld); }
    int MessageBox(const AfxMessageBoxRequest& request) override
    {
        m_message = request;
        return IDOK;
    }
    int FileDialog(const AfxFileDialogRequest& request, CString& rPathName) override
    {
        m_file = request;
        rPathName = m_strAnswer;
        return m_strAnswer.IsEmpty() ? IDCANCEL : IDOK;
    }
    AfxMessageBoxRequest m_message{};
    AfxFileDialogRequest m_file{};
    CString m_strAnswer;

private:
    CPromptHook* m_pOld;
};

class MessageMap : public testing::Test
{
protected:
    void SetUp() override
    {
        UseTestScript();
        ASSERT_TRUE(m_dlg.Create());
    }
    CSampleDlg m_dlg;
};

// User actions reach the map; setting a control by program notifies nobody.
TEST_F(MessageMap, NotificationsReachTheirHandlers)
{
    PressButton(m_dlg, IDC_SAMPLE_BUTTON);
    EXPECT_EQ(m_dlg.m_nClicks, 1);

    static_cast<CComboBox*>(m_dlg.GetDlgItem(IDC_SAMPLE_COMBO))->SetCurSel(1);
    EXPECT_EQ(m_dlg.m_nSelChanges, 0);
    ChooseItem(m_dlg, IDC_SAMPLE_COMBO, 1); // the user picks, even the same item
    EXPECT_EQ(m_dlg.m_nSelChanges, 1);

    auto* pCheck = static_cast<CButton*>(m_dlg.GetDlgItem(IDC_SAMPLE_CHECK));
    pCheck->SetCheck(1);
    EXPECT_EQ(m_dlg.m_nChecks, 0);
    PressButton(m_dlg, IDC_SAMPLE_CHECK); // an automatic box toggles first
    EXPECT_EQ(m_dlg.m_nChecks, 1);
    EXPECT_EQ(pCheck->GetCheck(), 0);
}

TEST_F(MessageMap, WindowMessagesAndSystemMenu)
{
    CMenu* pMenu = m_dlg.GetSystemMenu(FALSE);
    ASSERT_NE(pMenu, nullptr);
    const size_t nStandard = SystemMenuItems(m_dlg).size();
    pMenu->AppendMenu(MF_SEPARATOR);
    pMenu->AppendMenu(MF_STRING, IDM_SAMPLE, "&Acerca de...");
    const std::vector<MenuItem> menu = SystemMenuItems(m_dlg);
    ASSERT_EQ(menu.size(), nStandard + 2);
    EXPECT_EQ(menu[nStandard].nID, 0u);
    EXPECT_EQ(menu[nStandard + 1].nID, IDM_SAMPLE);
    EXPECT_EQ(menu[nStandard + 1].text, "&Acerca de...");
    EXPECT_EQ(m_dlg.GetSystemMenu(FALSE), pMenu);

    m_dlg.SendMessage(WM_SYSCOMMAND, IDM_SAMPLE, 0);
    EXPECT_EQ(m_dlg.m_nLastSysCommand, IDM_SAMPLE);
    EXPECT_EQ(m_dlg.SendMessage(WM_QUERYDRAGICON), reinterpret_cast<LRESULT>(m_dlg.m_hDragIcon));

    // The close command passes through the handler to the base: the dialog ends as IDCANCEL.
    m_dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(m_dlg.m_nLastSysCommand, SC_CLOSE);
    EXPECT_EQ(m_dlg.GetResult(), IDCANCEL);
}

TEST_F(MessageMap, PromptsGoThroughTheHook)
{
    CAnsweringPrompts prompts;
    AfxWinInit("C:\\Programas\\muestra.EXE");
    EXPECT_EQ(m_dlg.MessageBox("Hola"), IDOK);
    EXPECT_EQ(prompts.m_message.caption, "muestra");
    EXPECT_EQ(prompts.m_message.hOwner, m_dlg.GetSafeHwnd());

    prompts.m_strAnswer = "/datos/salida.txt";
    CFileDialog save(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     "Archivo de Datos|*.DAT||", &m_dlg);
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_FALSE(prompts.m_file.bOpen);
    EXPECT_EQ(prompts.m_file.filter, "Archivo de Datos|*.DAT||");
    EXPECT_EQ(save.GetPathName(), "/datos/salida.txt");
    EXPECT_EQ(save.GetFileName(), "salida.txt");
    EXPECT_EQ(save.GetFileExt(), "txt");

    prompts.m_strAnswer = "/datos.v2/salida";
    CFileDialog open(TRUE);
    ASSERT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetFileExt(), "");

    prompts.m_strAnswer.Empty();
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_EQ(open.GetPathName(), "/datos.v2/salida"); // a cancelled run keeps the last choice
}

TEST_F(MessageMap, StringTable)
{
    CString text;
    EXPECT_TRUE(AfxLoadString(7, text));
    EXPECT_EQ(text, "siete");
    EXPECT_FALSE(AfxLoadString(8, text)); // an empty entry loads as nothing
    EXPECT_FALSE(AfxLoadString(9, text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(AfxLoadIcon(128), nullptr);
}
} // namespace
