#pragma once

#include <string>

struct ifaddrs;

namespace ds {

// A cheap reachability check: is any non-loopback interface up with an IP address?
class NetworkInterfaces {
public:
    // Looks at the machine's interfaces (getifaddrs).
    static bool AnyUsable();
    // The same decision over a given interface list.
    static bool AnyUsable(const ifaddrs* list);

    // Whether the host of `url` can be reached: a loopback host (localhost, 127.0.0.0/8, ::1)
    // needs an up loopback interface, any other host (or an address without one) a usable
    // non-loopback interface.
    static bool CanReach(const std::string& url);
    // The same decision over a given interface list.
    static bool CanReach(const std::string& url, const ifaddrs* list);
    // Whether `url` names a loopback host; false for an address that does not parse.
    static bool IsLoopbackHost(const std::string& url);
};

}  // namespace ds
