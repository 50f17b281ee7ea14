// The starting-directory list of the Find and Grep windows, edited the same way in both:
// an Add Dir edit whose text is added when it loses the focus (or by Add, or by Enter), a
// "..." button that browses for a folder into that edit, Del Dir, Clear, and the Delete key
// in the list box. The form owns the controls and offers its messages to the editor.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

class CWnd;

struct DirListControls {
  int addDirEdit;
  int browseButton;
  int addButton;  // 0: the form has no Add command (clicking it only takes the focus)
  int list;       // a sorted list box that passes its keys to the form
  int deleteButton;
  int clearButton;
};

class CDirListEditor {
 public:
  // addDirText is the form's member exchanged with the Add Dir edit; the editor empties it
  // together with the edit.
  CDirListEditor(CWnd& form, const DirListControls& controls, std::string& addDirText);

  // A message of the form: true when it belonged to the directory controls (result set).
  bool OnFormMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // Adds the Add Dir edit's text when it names an existing directory, otherwise shows
  // "ERROR : %s is an invalid directory"; either way the edit is emptied. False when the
  // trimmed text was empty (nothing happened).
  bool AddTypedDirectory();
  // The shell's folder browser (file-system folders only) into the Add Dir edit.
  void Browse();
  // Del Dir: the selected entry, or "You must first select a Directory in the Directories
  // List Box".
  void DeleteSelected();
  void Clear();
  bool AddDirFocused() const;

  // The entries in list order, and entries added as they stand (settings loaded).
  std::vector<std::string> Directories() const;
  void AddEntry(const std::string& entry);

 private:
  HWND Control(int id) const;
  CWnd& m_form;
  DirListControls m_ids;
  std::string& m_addDirText;
};

// The results list of a form reaches the form's right and bottom edges, less a scroll
// bar's room, when the form is resized; a list pushed out of sight or below 20 pixels stays.
void LayoutResultsList(HWND form, HWND list);
