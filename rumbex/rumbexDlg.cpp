#include "rumbex/rumbexDlg.h"

#include "rumbex/Resource.h"

// ---- main dialog ----

CConverterDlg::CConverterDlg(CWnd* pParent) : CDialog(IDD_RUMBEX_DIALOG, pParent)
{
    m_nKind = -1;
    m_bProcessFile = FALSE;
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

void CConverterDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOG, m_ctlLog);
    DDX_Control(pDX, IDC_INPUT_GROUP, m_ctlInputGroup);
    DDX_Control(pDX, IDC_STATION_LABEL, m_ctlStationLabel);
    DDX_Control(pDX, IDC_STATION, m_ctlStation);
    DDX_Control(pDX, IDC_OUTPUT_FILE_LABEL, m_ctlOutputFileLabel);
    DDX_Control(pDX, IDC_INPUT_FILE_LABEL, m_ctlInputFileLabel);
    DDX_Control(pDX, IDC_FINAL_ZONE_FRAME, m_ctlFinalZoneFrame);
    DDX_Control(pDX, IDC_OUTPUT_FILE_FRAME, m_ctlOutputFileFrame);
    DDX_Control(pDX, IDC_INPUT_FILE_FRAME, m_ctlInputFileFrame);
    DDX_Control(pDX, IDC_OUTPUT_FILE, m_ctlOutputFile);
    DDX_Control(pDX, IDC_INPUT_FILE, m_ctlInputFile);
    DDX_Control(pDX, IDC_BROWSE_OUTPUT, m_ctlBrowseOutput);
    DDX_Control(pDX, IDC_BROWSE_INPUT, m_ctlBrowseInput);
    DDX_Control(pDX, IDC_OUT_EAST_LABEL, m_ctlOutEastLabel);
    DDX_Control(pDX, IDC_OUT_EAST, m_ctlOutEast);
    DDX_Control(pDX, IDC_OUT_NORTH_LABEL, m_ctlOutNorthLabel);
    DDX_Control(pDX, IDC_OUT_NORTH, m_ctlOutNorth);
    DDX_Control(pDX, IDC_DATUM_NOTE, m_ctlDatumNote);
    DDX_Control(pDX, IDC_OUT_ZONE_LABEL, m_ctlOutZoneLabel);
    DDX_Control(pDX, IDC_OUT_ZONE, m_ctlOutZone);
    DDX_Control(pDX, IDC_FINAL_ZONE, m_ctlFinalZone);
    DDX_Control(pDX, IDC_FINAL_ZONE_LABEL, m_ctlFinalZoneLabel);
    DDX_Control(pDX, IDC_INPUT1, m_ctlInput[0]);
    DDX_Control(pDX, IDC_INPUT2, m_ctlInput[1]);
    DDX_Control(pDX, IDC_INPUT3, m_ctlInput[2]);
    DDX_Control(pDX, IDC_INPUT4, m_ctlInput[3]);
    DDX_Control(pDX, IDC_INPUT_LABEL1, m_ctlInputLabel[0]);
    DDX_Control(pDX, IDC_INPUT_LABEL2, m_ctlInputLabel[1]);
    DDX_Control(pDX, IDC_INPUT_LABEL3, m_ctlInputLabel[2]);
    DDX_Control(pDX, IDC_INPUT_LABEL4, m_ctlInputLabel[3]);
    DDX_Control(pDX, IDC_KIND, m_ctlKind);
    DDX_CBIndex(pDX, IDC_KIND, m_nKind);
    DDX_Text(pDX, IDC_INPUT1, m_strInput[0]);
    DDX_Text(pDX, IDC_INPUT2, m_strInput[1]);
    DDX_Text(pDX, IDC_INPUT3, m_strInput[2]);
    DDX_Text(pDX, IDC_INPUT4, m_strInput[3]);
    DDX_Text(pDX, IDC_INPUT_LABEL1, m_strInputLabel[0]);
    DDX_Text(pDX, IDC_INPUT_LABEL2, m_strInputLabel[1]);
    DDX_Text(pDX, IDC_INPUT_LABEL3, m_strInputLabel[2]);
    DDX_Text(pDX, IDC_INPUT_LABEL4, m_strInputLabel[3]);
    DDX_Text(pDX, IDC_FINAL_ZONE_LABEL, m_strFinalZoneLabel);
    DDX_Text(pDX, IDC_FINAL_ZONE, m_strFinalZone);
    DDX_Text(pDX, IDC_OUT_ZONE, m_strOutZone);
    DDX_Text(pDX, IDC_OUT_ZONE_LABEL, m_strOutZoneLabel);
    DDX_Text(pDX, IDC_OUT_NORTH, m_strOutNorth);
    DDX_Text(pDX, IDC_OUT_NORTH_LABEL, m_strOutNorthLabel);
    DDX_Text(pDX, IDC_OUT_EAST_LABEL, m_strOutEastLabel);
    DDX_Check(pDX, IDC_PROCESS_FILE, m_bProcessFile);
    DDX_Text(pDX, IDC_INPUT_FILE, m_strInputFile);
    DDX_Text(pDX, IDC_OUTPUT_FILE, m_strOutputFile);
    DDX_Text(pDX, IDC_STATION, m_strStation);
    DDX_Text(pDX, IDC_OUT_EAST, m_strOutEast);
    DDX_Text(pDX, IDC_LOG, m_strLog);
    // No DDV_ checks: texts are taken as typed and checked when a conversion runs.
}

BEGIN_MESSAGE_MAP(CConverterDlg, CDialog)
END_MESSAGE_MAP()

// ---- About box ----

CAboutBox::CAboutBox() : CDialog(IDD_ABOUTBOX) {}

void CAboutBox::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CAboutBox, CDialog)
END_MESSAGE_MAP()
