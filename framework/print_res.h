// Resource ids of the printing strings, in the framework's range 0xE000-0xEFFF.
#pragma once

#define IDS_FW_NO_PRINTER 0xE100      // printing without any printer installed
#define IDS_FW_PRINT_FAILED 0xE101    // the printer refused the job
#define IDS_FW_PRINTING 0xE102        // the cancel box; %s is the job
#define IDS_FW_PRINTING_PAGE 0xE103   // %s is the page number
#define IDS_FW_CANCEL 0xE104
#define IDS_FW_PREVIEW_PRINT 0xE110
#define IDS_FW_PREVIEW_NEXT 0xE111
#define IDS_FW_PREVIEW_PREV 0xE112
#define IDS_FW_PREVIEW_ONE_PAGE 0xE113
#define IDS_FW_PREVIEW_TWO_PAGE 0xE114
#define IDS_FW_PREVIEW_ZOOM_IN 0xE115
#define IDS_FW_PREVIEW_ZOOM_OUT 0xE116
#define IDS_FW_PREVIEW_CLOSE 0xE117
#define IDS_FW_PREVIEW_PAGE 0xE118    // %s is the page number
#define IDS_FW_PREVIEW_PAGES 0xE119   // %s is the first and last page
