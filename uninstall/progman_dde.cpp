/*
 * Removes a Program Manager item through a synchronous DDE conversation that lasts for one call.
 * The group is looked up in the list of groups and made active, the item is deleted, and then the
 * group is asked for its contents and deleted when none are left. The order matters, because
 * DeleteItem names no group and acts on the active one. The conversation object closes its handles
 * on each way out.
 */
#include "progman_dde.h"

#include <windows.h>
#include <ddeml.h>

#include "text.h"

namespace {

// DdeInitialize demands a callback; a client that only waits for its own transactions has nothing
// to answer in it.
HDDEDATA CALLBACK IgnoreDdeEvents(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return nullptr;
}

// Each handle is made from the one before, and a failed step leaves the later ones null, so the
// destructor releases just what was obtained, in reverse order.
class CProgmanConversation {
 public:
  CProgmanConversation() {
    if (DdeInitializeA(&m_instance, IgnoreDdeEvents, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
      m_instance = 0;
      return;
    }
    m_name = DdeCreateStringHandleA(m_instance, "PROGMAN", CP_WINANSI);
    if (m_name) m_conv = DdeConnect(m_instance, m_name, m_name, nullptr);
  }
  ~CProgmanConversation() {
    if (m_conv) DdeDisconnect(m_conv);
    if (m_name) DdeFreeStringHandle(m_instance, m_name);
    if (m_instance) DdeUninitialize(m_instance);
  }
  bool Connected() const { return m_conv != nullptr; }

  bool Execute(const std::string& command) {
    // The length counts the terminating zero. An execute yields no data handle, so a nonzero
    // result is nothing to free; the call waits up to 10 seconds.
    HDDEDATA result = DdeClientTransaction(
        reinterpret_cast<LPBYTE>(const_cast<char*>(command.c_str())),
        static_cast<DWORD>(command.size() + 1), m_conv, nullptr, CF_TEXT, XTYP_EXECUTE, 10000,
        nullptr);
    return result != nullptr;
  }

  bool Request(const std::string& item, std::string& answer) {
    HSZ hsz = DdeCreateStringHandleA(m_instance, item.c_str(), CP_WINANSI);
    if (!hsz) return false;
    HDDEDATA data = DdeClientTransaction(nullptr, 0, m_conv, hsz, CF_TEXT, XTYP_REQUEST, 5000,
                                         nullptr);
    DdeFreeStringHandle(m_instance, hsz);
    if (!data) return false;
    DWORD size = 0;
    if (BYTE* bytes = DdeAccessData(data, &size)) {
      answer.assign(reinterpret_cast<char*>(bytes), size);
      DdeUnaccessData(data);
    }
    DdeFreeDataHandle(data);
    // The data may run on past its terminating zero; the rest is cut off.
    answer = answer.substr(0, answer.find('\0'));
    return true;
  }

 private:
  DWORD m_instance = 0;
  HSZ m_name = nullptr;
  HCONV m_conv = nullptr;
};

// The answer to a request for a group: its own line first, then one line per item.
bool GroupIsEmpty(const std::string& answer) {
  std::string rest = answer.substr(answer.find('\n') == std::string::npos ? answer.size()
                                                                          : answer.find('\n') + 1);
  // An empty answer tells nothing about the group and does not count as an empty group; a header
  // line with only blanks behind it does.
  return !answer.empty() && Trim(rest).empty();
}

bool ListsGroup(const std::string& groups, const std::string& group) {
  size_t pos = 0;
  while (pos < groups.size()) {
    size_t end = groups.find('\n', pos);
    std::string line = groups.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? groups.size() : end + 1;
    if (ToUpper(Trim(line)) == ToUpper(group)) return true;
  }
  return false;
}

}  // namespace

bool RemoveProgmanItem(const std::string& group, const std::string& item) {
  CProgmanConversation conv;
  if (!conv.Connected()) return false;
  // A group that is gone took its items with it; asking for it again would create it.
  std::string groups;
  if (conv.Request("Groups", groups) && !ListsGroup(groups, group)) return true;
  // Creating an existing group only makes it the active one, which DeleteItem acts on.
  if (!conv.Execute(Format("[CreateGroup(%s)]", group.c_str()))) return false;
  if (!conv.Execute(Format("[DeleteItem(%s)]", item.c_str()))) return false;
  std::string answer;
  if (conv.Request(group, answer) && GroupIsEmpty(answer))
    conv.Execute(Format("[DeleteGroup(%s)]", group.c_str()));
  return true;
}
