// Dates in the user's locale (Wine's is en-US): parsing a date, a time or both, formatting
// with the date or the time left out, and the exchange with an edit control.
#include <gtest/gtest.h>

#include "ddx.h"
#include "ole_date.h"
#include "scripted_prompts.h"
#include "wnd.h"

namespace {

TEST(DateLocale, TextsParseAsDatesTimesOrBoth) {
  // The expected fields of each text. A time without a date falls on 12/30/1899, day zero of the
  // OLE date, so "13:45" is that day at 13:45:00. A date without a time is midnight.
  struct Case {
    const char* text;
    int y, mo, d, h, mi, s;
  } cases[] = {
      {"1/1/1997", 1997, 1, 1, 0, 0, 0},
      {"1/31/1997 1:30:05 PM", 1997, 1, 31, 13, 30, 5},
      {"12/31/1899", 1899, 12, 31, 0, 0, 0},
      {"12/30/9999", 9999, 12, 30, 0, 0, 0},
      {"13:45", 1899, 12, 30, 13, 45, 0},
  };
  for (const Case& c : cases) {
    COleDateTime date;
    ASSERT_TRUE(date.ParseDateTime(c.text)) << c.text;
    EXPECT_EQ(date, COleDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.text;
  }
  // The refused texts cover nothing at all, a word, numbers that fit no month in either order, and
  // a good date followed by extra text. Each must also leave the object marked invalid.
  for (const char* bad : {"", "tomorrow", "13/45/1997", "1/1/1997 xyz"}) {
    COleDateTime date;
    EXPECT_FALSE(date.ParseDateTime(bad)) << bad;
    EXPECT_EQ(date.GetStatus(), COleDateTime::invalid) << bad;
  }
}

TEST(DateLocale, FormatLeavesOutMidnightAndTheZeroDateAndRoundTrips) {
  EXPECT_EQ(COleDateTime(1899, 12, 31, 0, 0, 0).Format(), "12/31/1899");
  EXPECT_EQ(COleDateTime(9999, 12, 30, 0, 0, 0).Format(), "12/30/9999");
  EXPECT_EQ(COleDateTime(1997, 1, 31, 13, 30, 5).Format(), "1/31/1997 1:30:05 PM");
  // On day zero the date part is dropped. One day later, as in the first line of this test, the
  // date is shown and midnight is dropped instead.
  EXPECT_EQ(COleDateTime(1899, 12, 30, 13, 45, 0).Format(), "1:45:00 PM");
  COleDateTime invalid;
  invalid.m_status = COleDateTime::invalid;
  EXPECT_EQ(invalid.Format(), "");
  // The samples are the last second of a day, where rounding would show, and a date before day
  // zero, whose serial number is negative.
  for (const COleDateTime& date : {COleDateTime(1999, 7, 4, 23, 59, 59), COleDateTime(1601, 1, 1, 0, 0, 0)}) {
    COleDateTime back;
    ASSERT_TRUE(back.ParseDateTime(date.Format())) << date.Format();
    EXPECT_EQ(back, date);
  }
  SYSTEMTIME st{};
  st.wYear = 2001; st.wMonth = 9; st.wDay = 8; st.wHour = 7; st.wMinute = 6; st.wSecond = 5;
  EXPECT_EQ(COleDateTime(st), COleDateTime(2001, 9, 8, 7, 6, 5));
}

TEST(DateLocale, ExchangeShowsTheDateAndRefusesATextThatIsNone) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "date host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                            nullptr));
  // For a child window the menu argument carries the control id, by which the exchange finds the
  // edit control.
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, host.m_hWnd,
                              reinterpret_cast<HMENU>(1046), nullptr, nullptr);
  COleDateTime date(1997, 1, 1, 0, 0, 0);
  // FALSE copies from the variable to the control, and TRUE below copies back.
  CDataExchange show(&host, FALSE);
  DDX_DateTimeText(&show, 1046, date);
  EXPECT_EQ(WindowText(edit), "1/1/1997");

  // Blanks around the text must not make the date fail.
  SetWindowTextA(edit, "  2/3/1998 ");
  CDataExchange take(&host, TRUE);
  DDX_DateTimeText(&take, 1046, date);
  EXPECT_EQ(date, COleDateTime(1998, 2, 3, 0, 0, 0));

  CScriptedPrompts prompts;
  prompts.SetStrict();
  // The answer is queued beforehand because the message box comes up inside the exchange call.
  prompts.AnswerMessage(IDOK);
  SetWindowTextA(edit, "no date");
  bool failed = false;
  try {
    // A refused text is reported by an exception, after the message has been shown and the focus
    // put on the edit control.
    DDX_DateTimeText(&take, 1046, date);
  } catch (const CDataExchange::Failure&) {
    failed = true;
  }
  EXPECT_TRUE(failed);
  EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{"Please enter a date and/or time."});
  EXPECT_EQ(GetFocus(), edit);
  host.DestroyWindow();
}

}  // namespace
