/*
 * Edits the viewer's options on a copy: the constructor takes the bar's current values,
 * DoDataExchange moves them between the page's members and the controls, and OnApply writes them
 * back to the bar and saves them. The font goes another way, through the chooser in OnFontBrowse,
 * because its control holds only a description. OnReset has the bar load its options again.
 */
#include "viewer_page.h"

#include "ddx.h"
#include "options_resource.h"
#include "prompts.h"
#include "tarnwapp.h"
#include "tarnwdlg.h"
#include "text.h"

// The tab widths the viewer takes, in spaces.
constexpr short kMinTabSize = 0, kMaxTabSize = 80;

static std::string FontDescription(const std::string& name, int size) {
  return Format("%s %dpt", name.c_str(), size);
}

// The application's m_pBarDlg must be set before a page is constructed, since Bar() dereferences
// it here.
CViewerPropertyPage::CViewerPropertyPage() : CPropertyPage(IDD_VIEWER_PAGE) {
  const CTarnwDlg& bar = Bar();
  m_bReadOnly = bar.m_bReadOnly;
  m_bWordWrap = bar.m_bWordWrap;
  m_nSpacesPerTab = bar.m_nSpacesPerTab;
  m_strFontName = bar.m_strFontName;
  m_nFontSize = bar.m_nFontSize;
  m_strFont = FontDescription(m_strFontName, m_nFontSize);
}

CTarnwDlg& CViewerPropertyPage::Bar() const { return *TheTarnwApp()->m_pBarDlg; }

void CViewerPropertyPage::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, IDC_OPT_TAB_SIZE_SPIN, m_tabSpin);
  DDX_Text(dx, IDC_OPT_FONT, m_strFont);
  DDX_Check(dx, IDC_OPT_WORD_WRAP, m_bWordWrap);
  DDX_Check(dx, IDC_OPT_READ_ONLY, m_bReadOnly);
  DDX_Text(dx, IDC_OPT_TAB_SIZE, m_nSpacesPerTab);
  DDV_MinMaxInt(dx, m_nSpacesPerTab, kMinTabSize, kMaxTabSize);
}

BOOL CViewerPropertyPage::OnInitDialog() {
  // Filling the tab size box sends EN_CHANGE, which OnChanged would otherwise take for an edit by
  // the user.
  m_bLoading = true;
  BOOL result = CPropertyPage::OnInitDialog();
  m_tabSpin.SetRange(kMinTabSize, kMaxTabSize);
  UpdateData(FALSE);
  m_bLoading = false;
  return result;
}

bool CViewerPropertyPage::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  using P = CViewerPropertyPage;
  static const MessageMapEntry<P> map[] = {
      OnControl(IDC_OPT_WORD_WRAP, BN_CLICKED, &P::OnChanged),
      OnControl(IDC_OPT_READ_ONLY, BN_CLICKED, &P::OnChanged),
      OnControl(IDC_OPT_TAB_SIZE, EN_CHANGE, &P::OnChanged),
      OnControl(IDC_OPT_FONT_BROWSE, BN_CLICKED, &P::OnFontBrowse),
  };
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CPropertyPage::OnWndMsg(message, wParam, lParam, result);
}

void CViewerPropertyPage::OnChanged() {
  if (!m_bLoading) SetModified();
}

void CViewerPropertyPage::OnFontBrowse() {
  LOGFONTA font = {};
  lstrcpynA(font.lfFaceName, m_strFontName.c_str(), LF_FACESIZE);
  HDC screen = ::GetDC(nullptr);
  // Points become pixels, negative to ask for character height rather than cell height: 8 points
  // at 96 dpi give MulDiv(8, 96, 72) = 11, stored as -11.
  font.lfHeight = -::MulDiv(m_nFontSize, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
  ::ReleaseDC(nullptr, screen);
  CHOOSEFONTA choice = {};
  choice.lStructSize = sizeof(choice);
  choice.hwndOwner = GetSheet() ? GetSheet()->m_hWnd : m_hWnd;
  choice.lpLogFont = &font;
  // iPointSize is in tenths of a point: 8 goes in as 80 and is divided by 10 after the choice.
  choice.iPointSize = m_nFontSize * 10;
  choice.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
  if (!Prompts().ChooseFont(choice)) return;
  m_strFontName = font.lfFaceName;
  m_nFontSize = choice.iPointSize / 10;
  m_strFont = FontDescription(m_strFontName, m_nFontSize);
  ::SetDlgItemTextA(m_hWnd, IDC_OPT_FONT, m_strFont.c_str());
}

BOOL CViewerPropertyPage::OnApply() {
  // A failed exchange, such as a tab size above 80, leaves before the bar is touched, so it keeps
  // its old values.
  if (!UpdateData(TRUE)) return FALSE;
  CTarnwDlg& bar = Bar();
  bar.m_bReadOnly = m_bReadOnly;
  bar.m_bWordWrap = m_bWordWrap;
  bar.m_nSpacesPerTab = m_nSpacesPerTab;
  bar.m_strFontName = m_strFontName;
  bar.m_nFontSize = m_nFontSize;
  SetModified(FALSE);
  bar.SaveOptions();
  return TRUE;
}

void CViewerPropertyPage::OnReset() {
  Bar().LoadOptions();
  CPropertyPage::OnReset();
}
