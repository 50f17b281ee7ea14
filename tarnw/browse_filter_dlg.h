// The Customize Browse Filter dialog: the pairs of the Browse dialog's filter text as list
// lines ("description<tab>pattern"), added and deleted, and the text built again on OK.
#pragma once
#include <string>
#include <vector>

#include "dialog.h"
#include "file_filter.h"
#include "listbox.h"

class CBrowseFilterDlg : public CDialog {
 public:
  CBrowseFilterDlg(const std::string& filter, CWnd* parent);

  // Longest texts the two fields take.
  static constexpr int kMaxDescriptionChars = 40;
  static constexpr int kMaxExtensionChars = 6;
  // The whole filter stays readable from the settings key (4096 bytes with its null).
  static constexpr size_t kMaxFilterChars = 4095;

  std::string m_strResult;  // the new filter text, after OK

  CWnd m_description, m_extension;
  CListBox m_list;

  static const char kSelectItem[];
  static const char kSeparatorInField[];
  static const char kFilterTooLong[];

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  std::vector<FilterPair> ListedPairs() const;
  void AddLine(const std::string& description, const std::string& pattern);

  void OnFieldChange();
  void OnListSetFocus();
  void OnListKillFocus();
  void OnAdd();
  void OnDelete();

  std::string m_strFilter;
};
