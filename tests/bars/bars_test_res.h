/*
 * Plain preprocessor numbers, a form that a resource script and C++ code can both include.
 */
#pragma once
#define IDR_BARS_FRAME 128
#define IDR_SECOND_BAR 129
#define ID_SECOND_BAR 110
#define ID_TEST_A 32800
#define ID_TEST_B 32801
#define ID_TEST_C 32802
#define ID_TEST_D 32803
#define ID_TEST_E 32804
#define ID_TEST_F 32805
#define ID_PANE_SIZE 114
#define ID_TEST_COMBO 9998
