/*
 * Numbers the help tests use to load resources and find controls.
 */
#pragma once
#define IDR_HELP_FRAME 128
#define IDD_HELP_DIALOG 200
#define IDD_HELP_PAGE 201
#define IDC_HELP_EDIT 1001
