/*
 * Puts an installed file into the Start menu, or into a Program Manager group on NT 3.51, and
 * notes it in the uninstall information. MakeStartMenuEntry chooses by platformKind: on NT 3.51 it
 * has a group and then an item made over DDE, otherwise it takes the paths from StartMenuPlaceOf
 * and writes a shell link. Each Program Manager function opens a conversation of its own, which
 * ends when the function returns.
 */
#include "startmenu.h"

#include <ddeml.h>
#include <objbase.h>
#include <shlobj.h>

#include "session.h"
#include "text.h"
#include "winpath.h"

namespace {

const char kNoStartMenu[] =
    "Warning: Setup can not create shortcut to the Start Menu. You have to add the application "
    "to the Start Menu manually...";

// The last backslash is dropped too: "C:\App\run.exe" gives "C:\App", and a bare "run.exe" gives
// an empty string.
std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// DDEML wants a callback even from a client. The transactions here are synchronous and return
// their result directly, so it has nothing to do.
HDDEDATA CALLBACK IgnoreDdeCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return nullptr;
}

// One conversation with the Program Manager, from initialisation to disconnection.
class CProgmanConversation {
 public:
  explicit CProgmanConversation(const CSetupSession& s) {
    if (DdeInitializeA(&m_inst, IgnoreDdeCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
      m_inst = 0;
      return;
    }
    m_hsz = DdeCreateStringHandleA(m_inst, s.places.progmanService.c_str(), CP_WINANSI);
    CONVCONTEXT context = {};
    context.cb = sizeof(context);
    // One string handle serves as both service and topic. If no server answers, m_conv stays null
    // while Initialised still says true; the failure shows later, in Execute or Request.
    m_conv = DdeConnect(m_inst, m_hsz, m_hsz, &context);
  }
  ~CProgmanConversation() {
    if (!m_inst) return;
    if (m_hsz) DdeFreeStringHandle(m_inst, m_hsz);
    if (m_conv) DdeDisconnect(m_conv);
    DdeUninitialize(m_inst);
  }
  bool Initialised() const { return m_inst != 0; }

  // An execute transaction with the command in CF_TEXT, its null included.
  enum class Sent { kOk, kNoMemory, kFailed };
  Sent Execute(const std::string& command, DWORD timeout) {
    HDDEDATA data = DdeCreateDataHandle(m_inst, reinterpret_cast<BYTE*>(const_cast<char*>(
                                                    command.c_str())),
                                        static_cast<DWORD>(command.size() + 1), 0, nullptr,
                                        CF_TEXT, 0);
    if (!data) return Sent::kNoMemory;
    // A length of -1 tells DDEML that the first argument is a data handle and not a pointer to
    // bytes.
    HDDEDATA r = DdeClientTransaction(reinterpret_cast<BYTE*>(data), static_cast<DWORD>(-1),
                                      m_conv, nullptr, CF_TEXT, XTYP_EXECUTE, timeout, nullptr);
    // The transaction takes the data handle over, whatever its outcome.
    return r ? Sent::kOk : Sent::kFailed;
  }

  bool Request(const char* item, std::string& answer, DWORD timeout) {
    HSZ hszItem = DdeCreateStringHandleA(m_inst, item, CP_WINANSI);
    HDDEDATA r = m_conv ? DdeClientTransaction(nullptr, 0, m_conv, hszItem, CF_TEXT,
                                               XTYP_REQUEST, timeout, nullptr)
                        : nullptr;
    if (hszItem) DdeFreeStringHandle(m_inst, hszItem);
    if (!r) return false;
    // The first call only asks for the size, the second copies. CF_TEXT ends at its null and the
    // block may be longer, so the answer is cut there.
    DWORD size = DdeGetData(r, nullptr, 0, 0);
    answer.assign(size, '\0');
    if (size) DdeGetData(r, reinterpret_cast<BYTE*>(&answer[0]), size, 0);
    DdeFreeDataHandle(r);
    size_t nul = answer.find('\0');
    if (nul != std::string::npos) answer.resize(nul);
    return true;
  }

 private:
  DWORD m_inst = 0;
  HSZ m_hsz = nullptr;
  HCONV m_conv = nullptr;
};

}  // namespace

// COM must be initialised on the calling thread. Each step runs only while hr is a success, so the
// first error skips the rest, shellLink is still released and that error is returned.
HRESULT CreateShortcut(const std::string& target, const std::string& link,
                       const std::string& description) {
  IShellLinkA* shellLink = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&shellLink));
  if (FAILED(hr)) return hr;
  hr = shellLink->SetPath(target.c_str());
  if (SUCCEEDED(hr)) hr = shellLink->SetDescription(description.c_str());
  if (SUCCEEDED(hr)) hr = shellLink->SetWorkingDirectory(DirectoryOf(target).c_str());
  IPersistFile* file = nullptr;
  if (SUCCEEDED(hr))
    hr = shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
  if (SUCCEEDED(hr)) {
    WCHAR wide[MAX_PATH] = {};
    // The -1 makes the terminating null count, so a link path of more than 259 characters fails
    // here instead of being saved cut short.
    if (MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide, MAX_PATH) == 0)
      hr = HRESULT_FROM_WIN32(GetLastError());
    else
      hr = file->Save(wide, TRUE);
    file->Release();
  }
  shellLink->Release();
  return hr;
}

bool CreateProgmanGroup(CSetupSession& s, const std::string& name) {
  CProgmanConversation conv(s);
  if (!conv.Initialised()) {
    s.Message("DDEML Initialization Failure");
    return false;
  }
  CProgmanConversation::Sent sent = conv.Execute(Format("[CreateGroup(%s)]", name.c_str()), 10000);
  if (sent == CProgmanConversation::Sent::kNoMemory) {
    s.Message("Memory Allocation failure");
    return false;
  }
  if (sent == CProgmanConversation::Sent::kFailed) {
    s.Message("DdeClientTransaction Failed");
    return false;
  }
  conv.Execute(Format("[ShowGroup(%s,1)]", name.c_str()), 10000);
  return true;
}

bool AddProgmanItem(CSetupSession& s, const std::string& item, const std::string& target) {
  CProgmanConversation conv(s);
  if (!conv.Initialised()) return false;
  std::string workDir = DirectoryOf(target);
  // ReplaceItem removes an item of the same name, so that a repeated installation does not leave
  // two. On a first run there is none, hence its result is not looked at. AddItem goes into the
  // active group, so CreateProgmanGroup has to come first.
  conv.Execute(Format("[ReplaceItem(\"%s\")]", item.c_str()), 1000);
  return conv.Execute(Format("[AddItem(\"%s\",\"%s\",\"%s\",0,0,0,\"%s\")]", target.c_str(),
                             item.c_str(), target.c_str(), workDir.c_str()),
                      1000) == CProgmanConversation::Sent::kOk;
}

bool ListProgmanGroups(CSetupSession& s, std::vector<std::string>& groups) {
  CProgmanConversation conv(s);
  std::string answer;
  if (!conv.Initialised() || !conv.Request("Groups", answer, 1000)) return false;
  // "Main\r\nGames\r\n" gives "Main" and "Games"; pos then equals the size and the loop ends. A
  // last name without a line feed is taken too, and empty lines are skipped.
  size_t pos = 0;
  while (pos < answer.size()) {
    size_t lf = answer.find('\n', pos);
    std::string part = answer.substr(pos, lf == std::string::npos ? std::string::npos : lf - pos);
    size_t cr = part.find('\r');
    if (cr != std::string::npos) part.resize(cr);
    if (!part.empty()) groups.push_back(part);
    if (lf == std::string::npos) break;
    pos = lf + 1;
  }
  return true;
}

void MakeStartMenuEntry(CSetupSession& s, const SetupFile& file, const std::string& targetPath) {
  if (s.platformKind == kPlatformNT351) {
    s.Uninst("pmngr %s@%s\n", s.ProgramFolderName.c_str(), file.shortcutName.c_str());
    CreateProgmanGroup(s, s.ProgramFolderName);
    AddProgmanItem(s, file.shortcutName, targetPath);
    return;
  }
  StartMenuPlace place;
  if (!StartMenuPlaceOf(s, file, place)) {
    if (!s.startMenuWarned) {
      s.Log("%s\n", kNoStartMenu);
      s.Message(kNoStartMenu);
      s.startMenuWarned = true;
    }
    return;
  }
  if (!place.folder.empty()) {
    s.Uninst("dir %s\n", place.folder.c_str());
    CreateDirectoryA(place.folder.c_str(), nullptr);
  }
  CreateShortcut(targetPath, place.link, s.script.productName);
  s.Uninst("file 0 0 %s\n", place.link.c_str());
}

bool StartMenuPlaceOf(const CSetupSession& s, const SetupFile& file, StartMenuPlace& place) {
  const std::string& programs =
      file.shortcutKind == 1 ? s.folders.UserProgramsFolder : s.folders.CommonProgramsFolder;
  if (programs.empty()) return false;
  // Both paths are normalised so that they compare equal however they are spelled. When they do,
  // place.folder is empty and MakeStartMenuEntry neither creates nor records a folder, while the
  // link path is still built from the local folder.
  std::string folder = NormalPath(programs + "\\" + s.ProgramFolderName);
  // The Programs folder itself is never the installation's.
  place.folder = EqualNoCase(folder, NormalPath(programs)) ? std::string() : folder;
  place.link = NormalPath(folder + "\\" + file.shortcutName + ".lnk");
  return true;
}
