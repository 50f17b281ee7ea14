// The installer's windows: the start window, the five-page installation wizard and the
// progress window.
#pragma once
#include <string>
#include <vector>

#include "dialog.h"
#include "install.h"
#include "propsheet.h"

class CSetupSession;

// Shown while the system and the script are read.
class CStartWnd : public CDialog {
 public:
  CStartWnd();
  ~CStartWnd() override { DestroyWindow(); }
};

class CProgressWnd : public CDialog, public IInstallProgress {
 public:
  CProgressWnd();
  // Creates, shows and focuses the window.
  BOOL Open();
  void SetPhase(const std::string& text) override;
  void SetFile(const std::string& text) override;
  void SetRange(int files) override;
  void Step() override;
  void Close() override;
};

// The names of the subdirectories of a Programs folder.
std::vector<std::string> ListProgramsFolders(const std::string& folder);

class CInstallSheet;

class CWelcomeTab : public CPropertyPage {
 public:
  CWelcomeTab(CInstallSheet& sheet);
  std::string m_strDestPath;
  std::string m_strWelcomeText;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  // A destination the uninstaller could not remove keeps the user on this page.
  LRESULT OnWizardNext() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CInstallSheet& m_sheet;
};

class CInstallType : public CPropertyPage {
 public:
  CInstallType();
  int m_nInstallType = kInstallTypical;

 protected:
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  void DoDataExchange(CDataExchange* dx) override;
};

class CModules : public CPropertyPage {
 public:
  CModules(CInstallSheet& sheet);
  int m_nCheck[10] = {};

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CInstallSheet& m_sheet;
};

class CSelectFolder : public CPropertyPage {
 public:
  CSelectFolder(CInstallSheet& sheet);
  std::string m_strInstruction;
  std::string m_strFolderName;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CInstallSheet& m_sheet;
};

class CFinish : public CPropertyPage {
 public:
  CFinish();

 protected:
  BOOL OnSetActive() override;
};

class CInstallSheet : public CPropertySheet {
 public:
  explicit CInstallSheet(CSetupSession& s);
  CSetupSession& Session() const { return m_session; }
  // The choices of the pages, read after the wizard finished.
  InstallChoices Choices() const;

  CWelcomeTab m_welcome;
  CInstallType m_type;
  CModules m_modules;
  CSelectFolder m_folder;
  CFinish m_finish;

 private:
  CSetupSession& m_session;
};
