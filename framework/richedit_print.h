// Pages of a rich edit control's text for printing and preview. The control formats them
// itself (EM_FORMATRANGE); a control that does not (Wine's answers 0 for every range)
// gets the plain text laid out in its default font instead, so that nothing is lost.
#pragma once
#include <windows.h>

#include <string>

class CRichEditPages {
 public:
  explicit CRichEditPages(HWND edit);
  // Frees what the control keeps of the last formatting.
  ~CRichEditPages();
  CRichEditPages(const CRichEditPages&) = delete;
  CRichEditPages& operator=(const CRichEditPages&) = delete;

  // Margins in twips; the defaults are 1.25 inches left and right, 1 inch top and bottom.
  RECT m_rectMargins = {1800, 1440, 1800, 1440};

  // Formats the page that starts at character start onto page (dc's device units), the
  // target device being the reference for measuring; draws it when draw. Returns where
  // the next page starts (TextLength() when the text is done); always past start while
  // text remains.
  long FormatPage(HDC dc, HDC target, const RECT& page, long start, bool draw);
  // The control's text length in character positions.
  long TextLength() const;

 private:
  long FormatWithControl(HDC dc, HDC target, const RECT& page, long start, bool draw);
  long FormatPlain(HDC dc, HDC target, const RECT& page, long start, bool draw);
  const std::u16string& PlainText();

  HWND m_hEdit;
  bool m_bPlain = false;
  bool m_bFormatted = false;
  bool m_bHaveText = false;
  std::u16string m_text;
};
