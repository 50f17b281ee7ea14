// A prompt implementation for tests: records every prompt and answers from a script.
// Installed for the lifetime of the object. Unscripted message boxes get the default
// answer (IDOK unless changed); unscripted dialogs are cancelled. Strict prompts fail the
// test at an unscripted prompt instead.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "lock.h"
#include "prompts.h"

class CScriptedPrompts : public IPrompts {
 public:
  struct Record {
    std::string kind;  // "message", "open", "save", "font", "folder", "print"
    std::string text;  // message text, or the dialog's filter / title
    std::string caption;
    UINT type = 0;     // message box type, or the dialog's flags
    HWND owner = nullptr;
    DWORD helpContext = 0;  // of a message box
    DWORD filterIndex = 0;  // the file dialog's filter entry chosen when it opened (1-based)
  };

  CScriptedPrompts();
  ~CScriptedPrompts() override;

  void AnswerMessage(int answer);
  // The next file dialog picks this path, with the read-only box as given.
  void AnswerFile(const std::string& path, bool readOnly = true);
  // The next file dialog picks this path with the filter's entry (1-based) chosen.
  void AnswerFileWithEntry(const std::string& path, DWORD filterIndex);
  void AnswerFolder(const std::string& path);
  // The next font dialog picks this face at this size in tenths of a point.
  void AnswerFont(const std::string& face, int pointSizeTenths);
  // The next print dialog picks the screen as its printer (a DC when one is asked for),
  // with the pages from to to when from is not 0.
  void AnswerPrint(WORD from = 0, WORD to = 0);
  void CancelNextDialog();
  void SetDefaultMessageAnswer(int answer) { m_defaultAnswer = answer; }
  // Every prompt must have been scripted; one that was not fails the test (any thread).
  void SetStrict(bool strict = true) { m_strict = strict; }

  std::vector<Record> Records() const;
  std::vector<std::string> MessageTexts() const;
  void Clear();

  int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                 UINT type) override;
  int HelpMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type,
                     DWORD helpContext) override;
  BOOL GetOpenFileName(OPENFILENAMEA& ofn) override;
  BOOL GetSaveFileName(OPENFILENAMEA& ofn) override;
  BOOL ChooseFont(CHOOSEFONTA& cf) override;
  LPITEMIDLIST BrowseForFolder(BROWSEINFOA& bi) override;
  BOOL PrintDlg(PRINTDLGA& pd) override;

 private:
  struct Answer {
    int result;
    std::string path;
    bool readOnly;
    WORD fromPage = 0;
    WORD toPage = 0;
    int pointSize = 0;  // font dialogs: tenths of a point
    DWORD filterIndex = 0;  // file dialogs: the filter entry picked; 0 keeps the dialog's
  };
  // The next scripted answer; false (and, when strict, a failure naming what) without one.
  bool Pop(Answer& a, const std::string& what);
  BOOL FileDialog(const char* kind, OPENFILENAMEA& ofn);
  static std::string FilterText(const char* filter);

  mutable CLock m_lock;
  std::deque<Answer> m_answers;
  std::vector<Record> m_records;
  int m_defaultAnswer = IDOK;
  bool m_strict = false;
  IPrompts* m_previous;
};
