#include "tests/mfc/TestScript.h"

namespace
{
const DLGITEMTEMPLATE sampleItems[] = {
    {IDC_SAMPLE_LABEL, DlgClass::Static, "Etiqueta", 4, 4, 40, 8, SS_LEFT | WS_VISIBLE, 0},
    {IDC_SAMPLE_EDIT, DlgClass::Edit, "", 4, 14, 40, 14, WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0},
    {IDC_SAMPLE_COMBO, DlgClass::ComboBox, "", 50, 14, 40, 60,
     CBS_DROPDOWNLIST | WS_TABSTOP | WS_VISIBLE, 0},
    {IDC_SAMPLE_CHECK, DlgClass::Button, "Marca", 4, 30, 40, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 0},
    {IDC_SAMPLE_BUTTON, DlgClass::Button, "Botón", 50, 30, 40, 14,
     BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0},
    {IDC_SAMPLE_LOG, DlgClass::Edit, "", 4, 46, 90, 30,
     ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_VISIBLE, 0},
};
const char* const sampleComboItems[] = {"uno", "dos", "tres"};
const DLGTEMPLATE sampleTemplate = {IDD_SAMPLE,
                                    "Muestra",
                                    100,
                                    80,
                                    WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                    0,
                                    8,
                                    "MS Sans Serif",
                                    sampleItems,
                                    6,
                                    IDC_SAMPLE_COMBO,
                                    sampleComboItems,
                                    3};
const DLGTEMPLATE* const sampleDialogs[] = {&sampleTemplate};
const STRINGRESOURCE sampleStrings[] = {{7, "siete"}, {8, ""}};
const AFX_RESOURCES sampleScript = {sampleDialogs, 1, sampleStrings, 2, nullptr, 0};

class CSampleApp : public CWinApp
{
};
CSampleApp sampleApp;
} // namespace

const DLGTEMPLATE& SampleTemplate()
{
    return sampleTemplate;
}

void UseTestScript()
{
    AfxSetResources(&sampleScript);
}

BEGIN_MESSAGE_MAP(CSampleDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_QUERYDRAGICON()
ON_BN_CLICKED(IDC_SAMPLE_BUTTON, CSampleDlg::OnSample)
ON_CBN_SELCHANGE(IDC_SAMPLE_COMBO, CSampleDlg::OnSelchangeSample)
ON_BN_CLICKED(IDC_SAMPLE_CHECK, CSampleDlg::OnCheckSample)
END_MESSAGE_MAP()

void CSampleDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    m_nLastSysCommand = nID;
    if ((nID & 0xFFF0) != IDM_SAMPLE)
        CDialog::OnSysCommand(nID, lParam);
}
