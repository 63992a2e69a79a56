#include "engine/Platform/NetworkInterfaces.h"

#include "engine/Core/Log.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace ds {

bool NetworkInterfaces::AnyUsable(const ifaddrs* list) {
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr)
            continue;
        int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6)
            continue;
        unsigned flags = entry->ifa_flags;
        if ((flags & IFF_LOOPBACK) != 0)
            continue;
        if ((flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0)
            return true;
    }
    return false;
}

bool NetworkInterfaces::AnyUsable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Log::Warning("Network check failed: {}", std::strerror(errno));
        return false;
    }
    bool usable = AnyUsable(list);
    freeifaddrs(list);
    return usable;
}

}  // namespace ds
