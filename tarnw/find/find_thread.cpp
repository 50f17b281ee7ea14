#include "find_thread.h"

#include "find_resource.h"

CFindThread::CFindThread(const WindowContext& context)
    : TWindowThread(context, IDR_FIND, ThreadApartment::kCom) {}

std::unique_ptr<CFindView> CFindThread::MakeView() { return std::make_unique<CFindView>(Context()); }

CWinThread* CreateFindThread(const WindowContext& context) { return new CFindThread(context); }
