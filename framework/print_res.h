// Resource ids of the printing strings and commands, in the framework's range 0xE000-0xEFFF
// (strings clear of the command ids, whose prompts are strings of the same number).
#pragma once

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

// The print commands.
#define IDC_FW_FILE_PRINT 0xE107          // 57607
#define IDC_FW_FILE_PRINT_DIRECT 0xE108   // 57608
#define IDC_FW_FILE_PRINT_PREVIEW 0xE109  // 57609
