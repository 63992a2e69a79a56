/*
 * Judges from the local network interfaces alone, with nothing sent, whether a web address could
 * be reached. CanReach takes the host out of the address with libcurl's URL parser, then asks for
 * an up loopback interface or for a usable outside one. The overloads with a list make the
 * decision; those without one fetch the machine's list, hold it for the call and free it on
 * return.
 */
#include "engine/Platform/NetworkInterfaces.h"

#include "engine/Core/Log.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>

namespace ds {

bool NetworkInterfaces::AnyUsable(const ifaddrs* list) {
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // getifaddrs leaves the address null for an interface that has none, so this test must
        // come before the family is read.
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

namespace {

// The machine's interface list, freed with the handle; null when it cannot be read.
std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> MachineInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Log::Warning("Network check failed: {}", std::strerror(errno));
        // A null list walks as an empty one, so a failed read counts as no interface at all.
        list = nullptr;
    }
    return {list, [](ifaddrs* l) {
                if (l != nullptr)
                    freeifaddrs(l);
            }};
}

bool AnyLoopbackUp(const ifaddrs* list) {
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        if ((flags & IFF_LOOPBACK) != 0 && (flags & IFF_UP) != 0)
            return true;
    }
    return false;
}

// The host part of an address as the web client would read it ("[::1]" comes back as
// "::1"); empty when the address does not parse.
std::string HostOf(const std::string& url) {
    std::unique_ptr<CURLU, void (*)(CURLU*)> handle(curl_url(), curl_url_cleanup);
    // With no flags curl does not guess a missing scheme, so "localhost/x" fails here and gives an
    // empty host.
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return {};
    char* part = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_HOST, &part, 0) != CURLUE_OK || part == nullptr)
        return {};
    std::string host = part;
    curl_free(part);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    return host;
}

}  // namespace

bool NetworkInterfaces::AnyUsable() {
    auto list = MachineInterfaces();
    return AnyUsable(list.get());
}

bool NetworkInterfaces::IsLoopbackHost(const std::string& url) {
    std::string host = HostOf(url);
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (host == "localhost")
        return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

bool NetworkInterfaces::CanReach(const std::string& url, const ifaddrs* list) {
    return IsLoopbackHost(url) ? AnyLoopbackUp(list) : AnyUsable(list);
}

bool NetworkInterfaces::CanReach(const std::string& url) {
    auto list = MachineInterfaces();
    return CanReach(url, list.get());
}

}  // namespace ds
