// The directory-list editing in a host form with the Find window's controls: adding typed
// names (absolute, relative, invalid), the loss of focus, Del Dir, Clear, the Delete key
// and the folder browser.
#include "dir_list_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog.h"
#include "scripted_prompts.h"
#include "test_env.h"
#include "text.h"

namespace {

constexpr UINT kHost = 500;
// The ids are matched to the members of DirListControls by position, so their order matters.
constexpr DirListControls kControls{1032, 1026, 1034, 1033, 1082, 1035};

// Hosts the editor in a real dialog. The script runs while the dialog initialises, when its
// controls exist, and the dialog then ends itself, so no user input is needed. Messages go to the
// editor before the dialog's own handling.
class CHostForm : public CDialog {
 public:
  explicit CHostForm(std::function<void(CHostForm&)> script)
      : CDialog(kHost), m_editor(*this, kControls, m_strAddDir), m_script(std::move(script)) {}

  // Declared before m_editor because members are initialised in declaration order and the editor's
  // constructor receives this string.
  std::string m_strAddDir;
  CDirListEditor m_editor;

  HWND Item(int id) const { return GetDlgItem(id); }
  // Sets the string and the edit together, so that neither holds an older text when the editor
  // acts.
  void Type(const std::string& text) {
    m_strAddDir = text;
    ::SetWindowTextA(Item(kControls.addDirEdit), text.c_str());
  }
  // Sent rather than posted, so the command has been handled when the call returns and the script
  // can check the result at once. Click itself moves no focus.
  void Click(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)Item(id)); }
  std::string EditText() const { return WindowText(Item(kControls.addDirEdit)); }
  // The index counts rows of the list as it stands now, so it shifts after each deletion or sorted
  // insertion.
  void Select(int index) { ::SendMessageA(Item(kControls.list), LB_SETCURSEL, index, 0); }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_script(*this);
    EndDialog(IDCANCEL);
    // FALSE tells the dialog manager not to set the focus itself.
    return FALSE;
  }
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    // A message the editor reports as handled stops here; the base class sees only the rest.
    return m_editor.OnFormMessage(m, w, l, r) || CDialog::OnWndMsg(m, w, l, r);
  }

 private:
  std::function<void(CHostForm&)> m_script;
};

void RunForm(const std::function<void(CHostForm&)>& script) {
  CHostForm form(script);
  // A failed ASSERT returns from RunForm only; the calling test goes on with its later checks.
  ASSERT_EQ(form.DoModal(), IDCANCEL);
}

std::string CurrentDir() {
  char dir[MAX_PATH];
  GetCurrentDirectoryA(sizeof dir, dir);
  return dir;
}

using V = std::vector<std::string>;

TEST(DirListEditor, TypedNamesAreAddedOnceAsFullUpperCasePaths) {
  const std::string root = MakeTestDir();
  CreateDirectoryA((root + "\\Alpha").c_str(), nullptr);
  CreateDirectoryA((root + "\\beta").c_str(), nullptr);
  WriteTestFile(root, "plain.txt", "x");
  // The current directory belongs to the whole process, so it is saved here and put back at the
  // end, or later tests would run inside this test's tree.
  const std::string before = CurrentDir();
  ASSERT_TRUE(SetCurrentDirectoryA(root.c_str()));
  CScriptedPrompts prompts;
  prompts.SetStrict();
  // One answer for each of the two refused names, NOSUCH and plain.txt.
  prompts.AnswerMessage(IDOK);
  prompts.AnswerMessage(IDOK);
  RunForm([&](CHostForm& form) {
    // The trailing backslash and the case must both disappear: the entry becomes the root in upper
    // case plus \BETA.
    form.Type(ToUpper(root) + "\\beta\\");
    form.Click(kControls.addButton);
    form.Type("  alpha  ");  // relative to the current directory
    form.Click(kControls.addButton);
    form.Type(root + "\\BETA");  // already listed
    form.Click(kControls.addButton);
    form.Type("NOSUCH");
    form.Click(kControls.addButton);
    // A refused name is cleared from the edit and from the string as well.
    EXPECT_EQ(form.EditText(), "");
    EXPECT_EQ(form.m_strAddDir, "");
    form.Type("plain.txt");  // a file is no directory
    form.Click(kControls.addButton);
    form.Type("   ");  // nothing typed: nothing happens
    EXPECT_FALSE(form.m_editor.AddTypedDirectory());
    // ALPHA was added after BETA but comes first, so the list is sorted; the second BETA left no
    // duplicate.
    EXPECT_EQ(form.m_editor.Directories(),
              (V{ToUpper(root) + "\\ALPHA", ToUpper(root) + "\\BETA"}));
  });
  // A relative name is reported with the current drive only, not the current directory: on drive
  // C: the text is C:\NOSUCH. The typed case is kept.
  EXPECT_EQ(prompts.MessageTexts(),
            (V{"ERROR : " + root.substr(0, 2) + "\\NOSUCH is an invalid directory",
               "ERROR : " + root.substr(0, 2) + "\\plain.txt is an invalid directory"}));
  EXPECT_EQ(CurrentDir(), root);
  SetCurrentDirectoryA(before.c_str());
}

TEST(DirListEditor, LeavingTheEditAddsItsTextAndDeleteNeedsASelection) {
  const std::string root = MakeTestDir();
  CreateDirectoryA((root + "\\one").c_str(), nullptr);
  CreateDirectoryA((root + "\\two").c_str(), nullptr);
  CreateDirectoryA((root + "\\three").c_str(), nullptr);
  const std::string up = ToUpper(root);
  CScriptedPrompts prompts;
  prompts.SetStrict();
  // Only the Delete Dir button without a selection needs an answer; the Delete key without one
  // must stay silent.
  prompts.AnswerMessage(IDOK);
  RunForm([&](CHostForm& form) {
    for (const char* name : {"one", "two", "three"}) {
      ::SetFocus(form.Item(kControls.addDirEdit));
      form.Type(root + "\\" + name);
      ::SetFocus(form.Item(kControls.list));  // the edit loses the focus
    }
    EXPECT_EQ(form.m_editor.Directories(), (V{up + "\\ONE", up + "\\THREE", up + "\\TWO"}));
    form.Click(kControls.deleteButton);  // nothing selected: the message
    // The sorted rows are ONE, THREE, TWO, so index 1 is THREE although it was added last.
    form.Select(1);
    form.Click(kControls.deleteButton);
    EXPECT_EQ(form.m_editor.Directories(), (V{up + "\\ONE", up + "\\TWO"}));
    form.Select(0);
    ::SendMessageA(form.Item(kControls.list), WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(form.m_editor.Directories(), (V{up + "\\TWO"}));
    ::SendMessageA(form.Item(kControls.list), LB_SETCURSEL, -1, 0);
    ::SendMessageA(form.Item(kControls.list), WM_KEYDOWN, VK_DELETE, 0);  // quietly nothing
    EXPECT_EQ(form.m_editor.Directories(), (V{up + "\\TWO"}));
    form.Click(kControls.clearButton);
    EXPECT_EQ(form.m_editor.Directories(), V{});
  });
  EXPECT_EQ(prompts.MessageTexts(),
            V{"You must first select a Directory in the Directories List Box"});
}

TEST(DirListEditor, BrowsingFillsTheEditWithAFileSystemFolderAndAddsNothingYet) {
  const std::string root = MakeTestDir();
  CScriptedPrompts prompts;
  prompts.SetStrict();
  // Answers are used in order: the first browse gets the folder, the second is cancelled.
  prompts.AnswerFolder(root);
  prompts.CancelNextDialog();
  RunForm([&](CHostForm& form) {
    form.Click(kControls.browseButton);
    EXPECT_TRUE(EqualNoCase(form.EditText(), root)) << form.EditText();
    EXPECT_EQ(form.m_strAddDir, form.EditText());
    // The focus has to be in the edit after browsing. Leaving the edit is what adds its text, so
    // the user can still change the folder first.
    EXPECT_TRUE(form.m_editor.AddDirFocused());
    EXPECT_EQ(form.m_editor.Directories(), V{});
    form.Click(kControls.browseButton);  // cancelled: the edit keeps its text
    EXPECT_TRUE(EqualNoCase(form.EditText(), root));
  });
  const auto records = prompts.Records();
  // Stops the test before records is indexed if a prompt is missing.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].kind, "folder");
  EXPECT_EQ(records[0].text, "Select Directory");
  EXPECT_EQ(records[0].type, static_cast<UINT>(BIF_RETURNONLYFSDIRS));
}

}  // namespace
