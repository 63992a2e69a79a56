#pragma once

struct ifaddrs;

namespace ds {

// A cheap reachability check: is any non-loopback interface up with an IP address?
class NetworkInterfaces {
public:
    // Looks at the machine's interfaces (getifaddrs).
    static bool AnyUsable();
    // The same decision over a given interface list.
    static bool AnyUsable(const ifaddrs* list);
};

}  // namespace ds
