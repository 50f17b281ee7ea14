// Resource ids of the framework's own strings, in the range 0xE000-0xEFFF that no program
// uses for its own resources. Strings are stored in blocks of sixteen ids, and a block may come
// from one resource script only: 0xE000-0xE00F belongs to the programs (their title, the
// viewer's units), so the framework's own start at 0xE010.
#pragma once

#define IDS_FW_IDLE_MESSAGE 0xE010    // the status display when nothing is going on
#define IDS_FW_UNTITLED 0xE011        // the title of a document without a name
#define IDS_FW_ASK_TO_SAVE 0xE012     // the save-changes question; %s is the document
#define IDS_FW_OPEN_FAILED 0xE013
#define IDS_FW_SAVE_FAILED 0xE014
#define IDS_FW_OUT_OF_MEMORY 0xE015
#define IDS_FW_UNEXPECTED 0xE016      // an exception of no known kind; %s is its text
#define IDS_FW_PARSE_DATETIME 0xE017
#define IDS_FW_ALL_FILES_FILTER 0xE018

// Printing: the job's messages, the cancel box and the preview's buttons.
#define IDS_FW_NO_PRINTER 0xE060      // printing without any printer installed
#define IDS_FW_PRINT_FAILED 0xE061    // the printer refused the job
#define IDS_FW_PRINTING 0xE062        // the cancel box; %s is the job
#define IDS_FW_PRINTING_PAGE 0xE063   // %s is the page number
#define IDS_FW_CANCEL 0xE064
#define IDS_FW_PREVIEW_PRINT 0xE065
#define IDS_FW_PREVIEW_NEXT 0xE066
#define IDS_FW_PREVIEW_PREV 0xE067
#define IDS_FW_PREVIEW_ONE_PAGE 0xE068
#define IDS_FW_PREVIEW_TWO_PAGE 0xE069
#define IDS_FW_PREVIEW_ZOOM_IN 0xE06A
#define IDS_FW_PREVIEW_ZOOM_OUT 0xE06B
#define IDS_FW_PREVIEW_CLOSE 0xE06C
#define IDS_FW_PREVIEW_PAGE 0xE06D    // %s is the page number
#define IDS_FW_PREVIEW_PAGES 0xE06E   // %s is the first and last page

// File errors by cause (CFileException::Cause added to the first); %s is the file.
#define IDS_FW_FILE_FIRST 0xE020

// Status-bar indicators: their strings are the panes' texts and widths.
#define ID_INDICATOR_CAPS 0xE701  // 59137
#define ID_INDICATOR_NUM 0xE702   // 59138
#define ID_INDICATOR_SCRL 0xE703  // 59139

// Window ids of a frame's children; the View menu's toggles of the two bars have their ids.
#define AFX_IDW_TOOLBAR 0xE800     // the main toolbar
#define AFX_IDW_STATUS_BAR 0xE801  // the status bar
#define IDW_PANE_FIRST 0xE900      // the view
#define ID_VIEW_TOOLBAR AFX_IDW_TOOLBAR
#define ID_VIEW_STATUS_BAR AFX_IDW_STATUS_BAR

// Standard commands: the framework handles some itself, the programs' menus use them all.
#define IDC_FW_FILE_NEW 0xE100      // 57600
#define IDC_FW_FILE_OPEN 0xE101     // 57601
#define IDC_FW_FILE_SAVE 0xE103     // 57603
#define IDC_FW_FILE_SAVE_AS 0xE104  // 57604
#define IDC_FW_FILE_PRINT 0xE107          // 57607
#define IDC_FW_FILE_PRINT_DIRECT 0xE108   // 57608
#define IDC_FW_FILE_PRINT_PREVIEW 0xE109  // 57609
#define IDC_FW_EDIT_CLEAR 0xE120       // 57632
#define IDC_FW_EDIT_COPY 0xE122        // 57634
#define IDC_FW_EDIT_CUT 0xE123         // 57635
#define IDC_FW_EDIT_FIND 0xE124        // 57636
#define IDC_FW_EDIT_PASTE 0xE125       // 57637
#define IDC_FW_EDIT_REPEAT 0xE128      // 57640, Find Next
#define IDC_FW_EDIT_REPLACE 0xE129     // 57641
#define IDC_FW_EDIT_SELECT_ALL 0xE12A  // 57642
#define IDC_FW_EDIT_UNDO 0xE12B        // 57643
#define IDC_FW_APP_ABOUT 0xE140       // 57664
#define IDC_FW_APP_EXIT 0xE141        // 57665
#define IDC_FW_FORMAT_FONT 0xE160     // 57696
#define IDC_FW_OLE_EDIT_LINKS 0xE201   // 57857
#define IDC_FW_OLE_VERB_FIRST 0xE210   // 57872
#define IDC_FW_OLE_VERB_LAST 0xE21F
#define ID_HELP 0xE146                 // 57670, the application's Help command

// OleInitialize for the lifetime of the object, on the calling thread.
