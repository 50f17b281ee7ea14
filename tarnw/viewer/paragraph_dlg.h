// The Paragraph dialog: indents and alignment of the selected paragraphs.
#pragma once
#include <windows.h>
#include <richedit.h>

#include "context_help_dialog.h"

class CParagraphDlg : public CContextHelpDialog {
 public:
  enum Alignment { kAlignNone = -1, kAlignLeft = 0, kAlignRight = 1, kAlignCentre = 2 };

  CParagraphDlg(const PARAFORMAT& format, CWnd* parent);

  PARAFORMAT m_pf;            // the format given; after OK, the format to apply
  int m_nWordWrap = 0;        // set by the caller: 0 disables the alignment list
  int m_nAlignment;           // Alignment
  int m_nFirstIndent = 0;     // twips, kMeasureNotSet when not set
  int m_nLeftIndent = 0;
  int m_nRightIndent = 0;

  const DWORD* GetHelpIds() const override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
