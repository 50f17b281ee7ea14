// How the bar makes the Grep window's thread: the Grep window plugs its class in here, so
// that the bar does not depend on it. Without a factory no Grep window can be made.
#pragma once
#include <memory>
#include <string>

class CBarLink;
class CBarThreadLists;
class CWinThread;

// Makes the thread object (not started); null when it cannot be made. The thread keeps the
// lists it leaves at its end.
using GrepThreadFactory = CWinThread* (*)(CBarLink* link, std::shared_ptr<CBarThreadLists> lists,
                                          const std::string& version);

void SetGrepThreadFactory(GrepThreadFactory factory);
