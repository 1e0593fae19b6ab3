#pragma once
// A small resource script of the framework's own tests: one dialog with one control of each
// kind, and the application object that carries it.

#include "platform/mfc/Afx.h"

constexpr unsigned IDD_SAMPLE = 200;
constexpr int IDC_SAMPLE_EDIT = 300;
constexpr int IDC_SAMPLE_COMBO = 301;
constexpr int IDC_SAMPLE_CHECK = 302;
constexpr int IDC_SAMPLE_BUTTON = 303;
constexpr int IDC_SAMPLE_LABEL = 304;
constexpr int IDC_SAMPLE_LOG = 305;
constexpr unsigned IDM_SAMPLE = 0x0010;

void UseTestScript();
const DLGTEMPLATE& SampleTemplate();

// Counts what reaches the handlers of its map.
class CSampleDlg : public CDialog
{
public:
    CSampleDlg() : CDialog(IDD_SAMPLE) {}

    int m_nClicks = 0;
    int m_nSelChanges = 0;
    int m_nChecks = 0;
    UINT m_nLastSysCommand = 0;
    HICON m_hDragIcon = reinterpret_cast<HICON>(0x1234);

    void OnSysCommand(UINT nID, LPARAM lParam);
    HCURSOR OnQueryDragIcon() { return m_hDragIcon; }
    void OnSample() { ++m_nClicks; }
    void OnSelchangeSample() { ++m_nSelChanges; }
    void OnCheckSample() { ++m_nChecks; }

    DECLARE_MESSAGE_MAP()
};
