#include <gtest/gtest.h>

#include "print_capture.h"
#include "scripted_prompts.h"
#include "test_report.h"

namespace {
std::vector<std::string> Texts(const CapturedPage& page) {
  std::vector<std::string> out;
  for (const CapturedText& t : page.texts) out.push_back(t.text);
  return out;
}
}  // namespace

TEST(PrintJob, ThreePagesIntoMetafilesWithTextsAndPositions) {
  CTestReport report(7, 3);
  auto pages = CapturePrintJob(report);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(Texts(pages[0]), (std::vector<std::string>{"Report", "Row 1", "Row 2", "Row 3"}));
  EXPECT_EQ(Texts(pages[1]), (std::vector<std::string>{"Report", "Row 4", "Row 5", "Row 6"}));
  EXPECT_EQ(Texts(pages[2]), (std::vector<std::string>{"Report", "Row 7"}));
  // Rows stand one under the other at the left margin.
  for (size_t i = 1; i < pages[1].texts.size(); ++i) {
    EXPECT_EQ(pages[1].texts[i].x, 50);
    EXPECT_EQ(pages[1].texts[i].y, 40 + 20 * static_cast<int>(i - 1));
  }
  EXPECT_EQ(report.m_begins, 1);
  EXPECT_EQ(report.m_ends, 1);
}

TEST(PrintJob, ARoutineThatStopsAfterOnePage) {
  // Without its own OnPrepareDC and without a page count a view has one page.
  struct OnePage : CPrintHooks {
    BOOL OnPreparePrinting(CPrintInfo*) override { return TRUE; }
    void OnPrint(HDC dc, CPrintInfo*) override { TextOutA(dc, 10, 10, "only", 4); }
    CWnd* PrintWindow() override { return nullptr; }
  } view;
  auto pages = CapturePrintJob(view);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].Joined(), "only\n");
  // An empty report still prints its one page with the header.
  CTestReport empty(0, 3);
  pages = CapturePrintJob(empty);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Texts(pages[0]), (std::vector<std::string>{"Report"}));
}

TEST(PrintJob, PagesTwoToThreeOfALongerJob) {
  CTestReport report(15, 3);  // five pages
  auto pages = CapturePrintJob(report, 2, 3);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Texts(pages[0]), (std::vector<std::string>{"Report", "Row 4", "Row 5", "Row 6"}));
  EXPECT_EQ(Texts(pages[1]), (std::vector<std::string>{"Report", "Row 7", "Row 8", "Row 9"}));
  // Page 1 was laid out to reach row 4; page 4 never was.
  EXPECT_EQ(report.m_printed, (std::vector<unsigned>{1, 2, 3}));
}

TEST(PrintJob, ToThePrinterThroughTheDialogsRange) {
  CScriptedPrompts prompts;
  prompts.AnswerPrint();       // the default printer exists
  prompts.AnswerPrint(2, 3);   // the dialog: pages 2 to 3
  CPrinterRecorder printer;
  CTestReport report(15, 3);
  report.OnFilePrint();
  EXPECT_EQ(printer.Calls(),
            (std::vector<std::string>{"CancelBox shown", "SetAbortProc", "StartDoc Test report",
                                      "StartPage", "EndPage", "StartPage", "EndPage", "EndDoc",
                                      "CancelBox gone"}));
  EXPECT_EQ(report.m_printed, (std::vector<unsigned>{1, 2, 3}));
  auto records = prompts.Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_TRUE(records[0].type & PD_RETURNDEFAULT);
  EXPECT_TRUE(records[1].type & PD_RETURNDC);
  EXPECT_TRUE(prompts.MessageTexts().empty());
}

TEST(PrintJob, CancelBoxStopsTheJob) {
  CScriptedPrompts prompts;
  prompts.AnswerPrint();  // direct: the default printer, no dialog
  CPrinterRecorder printer;
  printer.CancelAtPage(1);
  CTestReport report(15, 3);
  report.OnFilePrintDirect();
  EXPECT_EQ(printer.PagesStarted(), 1);
  const auto& calls = printer.Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "AbortDoc"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "EndDoc"), 0);
  EXPECT_EQ(report.m_ends, 1);
  EXPECT_TRUE(prompts.MessageTexts().empty());  // a cancel is no error
}

TEST(PrintJob, NoPrinterIsSaidAndNothingStarts) {
  CScriptedPrompts prompts;  // no printer: the default query fails, as under Wine
  CPrinterRecorder printer;
  CTestReport report(5, 3);
  report.OnFilePrint();
  report.OnFilePrintDirect();
  EXPECT_TRUE(printer.Calls().empty());
  EXPECT_EQ(prompts.MessageTexts(),
            (std::vector<std::string>(
                2, "No printers are installed. Install a printer, then try again.")));
  EXPECT_EQ(prompts.Records().size(), 4u);  // two queries, two messages: no dialog shown
}

TEST(PrintJob, PrinterRefusingTheJobIsReported) {
  CScriptedPrompts prompts;
  prompts.AnswerPrint();
  CPrinterRecorder printer;
  printer.FailStartDoc();
  CTestReport report(5, 3);
  report.OnFilePrintDirect();
  EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{"The document could not be printed."}));
  EXPECT_TRUE(report.m_printed.empty());
}
