// What the bar's in-process tests share: a bar created modeless in this process's own
// settings key, scripted prompts, and registry helpers.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "registry.h"
#include "scripted_prompts.h"
#include "tarnwapp.h"
#include "tarnwdlg.h"
#include "test_env.h"

extern CTarnwApp theApp;

class BarTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the bar as it starts: constructor, window, OnInitDialog.
  CTarnwDlg& StartBar();
  // The settings key, created on demand.
  CRegKey& Key();
  void PutDword(const char* name, DWORD value);
  void PutString(const char* name, const std::string& value);
  void PutRaw(const char* name, DWORD type, const void* data, DWORD size);
  bool HasValue(const char* name);
  DWORD GetDword(const char* name);
  std::string GetString(const char* name);
  bool KeyExists();

  static std::vector<std::string> Entries(const HistoryList& list) { return {list.begin(), list.end()}; }
  static std::vector<std::string> Items(const CComboBox& box);
  static std::string CurrentDirectory();

  CScriptedPrompts m_prompts;
  std::unique_ptr<CTarnwDlg> m_bar;

 private:
  CRegKey m_key;
};
