/*
 * Tries the rich edit helpers on real controls: the choice of the library, streaming in and out,
 * and printing. Text goes into an EditWindow through the stream helpers, then CapturePrintJob
 * drives a RichEditReport, whose CRichEditPages splits the text into pages, and the captured texts
 * are compared with what went in. A window class exists only once its library is loaded, so the
 * tests take its name from LoadRichEditLibrary or RichEdit. Where both versions matter, a loop
 * runs the same checks on each.
 */
#include <gtest/gtest.h>

#include <richedit.h>

#include <stdexcept>

#include "gdi_guard.h"
#include "print_capture.h"
#include "richedit_library.h"
#include "richedit_print.h"
#include "richedit_stream.h"

namespace {
// A rich edit window of the given class, destroyed with the object.
struct EditWindow {
  HWND h;
  // A failed creation leaves h null without an error, which the library test checks for itself.
  explicit EditWindow(const char* cls)
      : h(CreateWindowExA(0, cls, "", WS_POPUP | ES_MULTILINE, 0, 0, 400, 300, nullptr, nullptr,
                          nullptr, nullptr)) {}
  ~EditWindow() { DestroyWindow(h); }
};

// The view side of rich-edit printing, as the rich edit view does it.
struct RichEditReport : CPrintHooks {
  HWND edit;
  // Exists only between OnBeginPrinting and OnEndPrinting; the hooks that format pages must run
  // within that time.
  std::unique_ptr<CRichEditPages> pages;
  // The first character of each page known so far: starts[0] is page 1's. It grows by one for each
  // page measured or printed.
  std::vector<long> starts;
  HDC target = nullptr;
  explicit RichEditReport(HWND h) : edit(h) {}
  BOOL OnPreparePrinting(CPrintInfo*) override { return TRUE; }
  // Starting again from page 1 drops the page starts of an earlier job. The job's DC is kept as
  // the target for every later FormatPage, so that measuring and drawing break lines alike.
  void OnBeginPrinting(HDC dc, CPrintInfo*) override {
    pages = std::make_unique<CRichEditPages>(edit);
    starts = {0};
    target = dc;
  }
  void OnPrepareDC(HDC dc, CPrintInfo* info) override {
    // Measures ahead until the current page's start is known or the text ends. Going straight to
    // page 3 with starts {0} takes two rounds; after page 2 was printed, OnPrint has already added
    // the start and nothing is measured.
    while (starts.size() < info->m_nCurPage && starts.back() < pages->TextLength())
      starts.push_back(pages->FormatPage(dc, target, info->m_rectDraw, starts.back(), false));
    // Page 1 always prints, even for an empty text. With 100 characters and starts {0, 60, 100},
    // page 2 goes on as 60 < 100, but page 3 stops the job. The size is tested first because it
    // guards the index.
    info->m_bContinuePrinting = info->m_nCurPage <= starts.size() &&
                                (info->m_nCurPage == 1 || starts[info->m_nCurPage - 1] < pages->TextLength());
  }
  void OnPrint(HDC dc, CPrintInfo* info) override {
    long next = pages->FormatPage(dc, target, info->m_rectDraw, starts[info->m_nCurPage - 1], true);
    // Added only if this is the last known page, so that formatting a page again does not enter
    // the next start twice.
    if (starts.size() == info->m_nCurPage) starts.push_back(next);
  }
  void OnEndPrinting(HDC, CPrintInfo*) override { pages.reset(); }
  CWnd* PrintWindow() override { return nullptr; }
};

std::string Lines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "Line " + std::to_string(i) + " of the text\r\n";
  return text;
}
}  // namespace

TEST(RichEditLibrary, FallsBackToVersion1WhenVersion2IsAbsent) {
  RichEditLibrary v1 = LoadRichEditLibrary(false);
  EXPECT_STREQ(v1.className, "RICHEDIT");
  EXPECT_EQ(v1.version, 1);
  RichEditLibrary v2 = LoadRichEditLibrary(true);
  EXPECT_STREQ(v2.className, "RichEdit20A");
  EXPECT_EQ(v2.version, 2);
  EXPECT_EQ(RichEdit().version, 2);
  // Both take the records of the old size that every version knows.
  for (const char* cls : {v1.className, v2.className}) {
    EditWindow edit(cls);
    ASSERT_TRUE(edit.h) << cls;
    CHARFORMATA cf = {};
    // The size tells the control which version of the record it gets.
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_BOLD;
    cf.dwEffects = CFE_BOLD;
    EXPECT_TRUE(SendMessageA(edit.h, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf))) << cls;
    PARAFORMAT pf = {};
    pf.cbSize = sizeof(pf);
    pf.dwMask = PFM_TABSTOPS;
    pf.cTabCount = 2;
    pf.rgxTabs[0] = 720;
    pf.rgxTabs[1] = 1440;
    EXPECT_TRUE(SendMessageA(edit.h, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf))) << cls;
  }
}

TEST(RichEditStream, TextAndRichTextInAndOutBothVersions) {
  for (bool allow2 : {false, true}) {
    EditWindow edit(LoadRichEditLibrary(allow2).className);
    // Far beyond the control's default limit: nothing is cut.
    std::string big = Lines(2000);
    // Each line has 19 characters plus its number's digits, 44893 in all. Counting each line end
    // as one character still leaves 42893, above the 40000 asked for below.
    ASSERT_GT(big.size(), 40000u);
    EXPECT_GT(SetRichEditText(edit.h, false, big), 40000) << allow2;
    std::string out = GetRichEditText(edit.h, false);
    // The first line takes 20 characters with its CR LF, so 28 reach into the second and check the
    // line end too.
    EXPECT_EQ(out.substr(0, 28), big.substr(0, 28));
    EXPECT_NE(out.find("Line 2000 of the text"), std::string::npos) << allow2;
    // Rich text keeps its formatting through a round trip.
    SetRichEditText(edit.h, true, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain {\\b bold} end\\par}");
    EXPECT_EQ(GetRichEditText(edit.h, false).substr(0, 19), "plain bold end") << allow2;
    std::string rtf = GetRichEditText(edit.h, true);
    EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u);
    EXPECT_NE(rtf.find("\\b"), std::string::npos) << rtf;
  }
}

TEST(RichEditStream, ReaderAndWriterErrorsReachTheCaller) {
  EditWindow edit(RichEdit().className);
  SetRichEditText(edit.h, false, "kept");
  EXPECT_THROW(StreamIntoRichEdit(edit.h, false, [](char*, size_t) -> size_t {
                 throw std::runtime_error("read failed");
               }),
               std::runtime_error);
  // The failed read may have changed the text, so it is set again to give the writer something to
  // receive.
  SetRichEditText(edit.h, false, "kept");
  EXPECT_THROW(StreamOutOfRichEdit(edit.h, false, [](const char*, size_t) {
                 throw std::runtime_error("disk full");
               }),
               std::runtime_error);
}

TEST(RichEditPrint, TextSplitOverPagesNoLineLostOrDoubled) {
  for (bool allow2 : {false, true}) {
    EditWindow edit(LoadRichEditLibrary(allow2).className);
    SetRichEditText(edit.h, false, Lines(150));
    RichEditReport report(edit.h);
    auto pages = CapturePrintJob(report);
    // With a single page no page break would be tried.
    ASSERT_GE(pages.size(), 2u) << allow2;
    std::vector<std::string> lines;
    for (const CapturedPage& page : pages) {
      int lastY = -1;
      for (const CapturedText& t : page.texts) {
        EXPECT_GT(t.y, lastY);  // top to bottom within a page
        lastY = t.y;
        lines.push_back(t.text);
      }
    }
    // Must stop the test on a wrong count, since the loop below indexes 150 lines.
    ASSERT_EQ(lines.size(), 150u) << allow2;
    for (int i = 0; i < 150; ++i) EXPECT_EQ(lines[i], "Line " + std::to_string(i + 1) + " of the text");
  }
}

TEST(RichEditPrint, CharactersOutsideTheCodePageArePrinted) {
  EditWindow edit(LoadRichEditLibrary(true).className);
  const std::u16string text = u"caf\u00E9 \u03B1\u03B2\u03B3\r\n\u0394\t\U0001F600 end\r\n";
  size_t at = 0;
  StreamUnicodeIntoRichEdit(edit.h, [&](char* buffer, size_t size) {
    // Sizes are in bytes but at counts UTF-16 units, hence the doubling here and the halving
    // below. The text has 20 units, the emoji taking two, so a large buffer gets 40 bytes and then
    // 0, the end.
    const size_t n = std::min(size, 2 * (text.size() - at));
    memcpy(buffer, text.data() + at, n);
    at += n / 2;
    return n;
  });
  RichEditReport report(edit.h);
  auto pages = CapturePrintJob(report);
  ASSERT_EQ(pages.size(), 1u);
  std::u16string printed;
  // The bars show where one captured text ends; the tab itself appears in none.
  for (const CapturedText& t : pages[0].texts) printed += t.units + u"|";
  EXPECT_EQ(printed, u"caf\u00E9 \u03B1\u03B2\u03B3|\u0394|\U0001F600 end|");
  // The tab moves what follows it to the right of the Delta.
  ASSERT_EQ(pages[0].texts.size(), 3u);
  EXPECT_GT(pages[0].texts[2].x, pages[0].texts[1].x);
  EXPECT_EQ(pages[0].texts[2].y, pages[0].texts[1].y);
}

TEST(RichEditPrint, PagesTwoToThreeOfTheText) {
  EditWindow edit(RichEdit().className);
  SetRichEditText(edit.h, false, Lines(200));
  RichEditReport all(edit.h);
  auto every = CapturePrintJob(all);
  // Four pages leave one after the range, so stopping at page 3 is tested as well.
  ASSERT_GE(every.size(), 4u);
  RichEditReport range(edit.h);
  auto some = CapturePrintJob(range, 2, 3);
  ASSERT_EQ(some.size(), 2u);
  EXPECT_EQ(some[0].Joined(), every[1].Joined());
  EXPECT_EQ(some[1].Joined(), every[2].Joined());
}
