#pragma once
// Resource ids of the converter. The numbers are fixed: templates, maps and tests use them.

// Dialogs, strings, icons.
constexpr unsigned IDD_ABOUTBOX = 100;
constexpr unsigned IDS_ABOUTBOX = 101;
constexpr unsigned IDD_RUMBEX_DIALOG = 102;
constexpr unsigned IDR_MAINFRAME = 128;

// System-menu command of the About box.
constexpr unsigned IDM_ABOUTBOX = 0x0010;

// Controls of the main dialog.
constexpr int IDC_KIND = 1012;
constexpr int IDC_INPUT_LABEL1 = 1015;
constexpr int IDC_INPUT_LABEL2 = 1016;
constexpr int IDC_INPUT_LABEL3 = 1017;
constexpr int IDC_INPUT_LABEL4 = 1018;
constexpr int IDC_INPUT1 = 1019;
constexpr int IDC_INPUT2 = 1020;
constexpr int IDC_INPUT3 = 1021;
constexpr int IDC_INPUT4 = 1022;
constexpr int IDC_PROCESS_FILE = 1023;
constexpr int IDC_INPUT_FILE = 1024;
constexpr int IDC_OUTPUT_FILE = 1025;
constexpr int IDC_BROWSE_OUTPUT = 1026;
constexpr int IDC_BROWSE_INPUT = 1027;
constexpr int IDC_INPUT_FILE_LABEL = 1028;
constexpr int IDC_OUTPUT_FILE_LABEL = 1029;
constexpr int IDC_FINAL_ZONE_LABEL = 1030;
constexpr int IDC_FINAL_ZONE = 1031;
constexpr int IDC_CONVERT = 1032;
constexpr int IDC_OUT_NORTH_LABEL = 1033;
constexpr int IDC_INPUT_GROUP = 1034;
constexpr int IDC_INPUT_FILE_FRAME = 1035;
constexpr int IDC_OUTPUT_FILE_FRAME = 1036;
constexpr int IDC_FINAL_ZONE_FRAME = 1037;
constexpr int IDC_OUT_NORTH = 1038;
constexpr int IDC_OUT_EAST_LABEL = 1039;
constexpr int IDC_LOG = 1040;
constexpr int IDC_OUT_EAST = 1041;
constexpr int IDC_OUT_ZONE_LABEL = 1042;
constexpr int IDC_OUT_ZONE = 1043;
constexpr int IDC_STATION = 1044;
constexpr int IDC_STATION_LABEL = 1045;
constexpr int IDC_DATUM_NOTE = 1046;
constexpr int IDC_PROGRESS = 1047;
constexpr int IDC_CANCEL_RUN = 1048;
constexpr int IDC_FACTORS = 1049;
constexpr int IDC_OUT_SCALE_LABEL = 1050;
constexpr int IDC_OUT_SCALE = 1051;
constexpr int IDC_OUT_CONVERGENCE_LABEL = 1052;
constexpr int IDC_OUT_CONVERGENCE = 1053;
constexpr int IDC_HEIGHT_LABEL = 1054;
constexpr int IDC_HEIGHT = 1055;
constexpr int IDC_OUT_COMBINED_LABEL = 1056;
constexpr int IDC_OUT_COMBINED = 1057;
constexpr int IDC_CUADRO = 1058;
constexpr int IDC_STATIC = -1;
