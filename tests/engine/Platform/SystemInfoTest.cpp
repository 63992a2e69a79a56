/*
 * Covers the parts of the platform layer that answer questions about the machine: language tags,
 * the launch address, which addresses may be opened, whether a network or a local backend can be
 * reached, and how numbers are grouped. Inputs that would depend on the machine are replaced, with
 * a recording URL opener and hand-built interface lists. Language, culture and opener are
 * process-wide settings, so tests put them back before they end.
 */
#include "engine/Platform/NetworkInterfaces.h"
#include "engine/Platform/NumberFormat.h"
#include "engine/Platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace ds {
namespace {

TEST(SystemInfoTest, ParsesLanguageTags) {
    struct Case {
        const char* tag;
        bool valid;
        const char* language;
        const char* region;
    };
    // Either separator and any letter case are accepted and normalised, so "pt_br" becomes pt and
    // BR. A region is two letters or three digits, which lets es-419 through but refuses pt-BRA
    // and de-1; a language of one letter or of seven is refused too.
    for (const Case& c :
         {Case{"pt-BR", true, "pt", "BR"}, Case{"pt_br", true, "pt", "BR"},
          Case{"DE", true, "de", ""}, Case{"es-419", true, "es", "419"},
          Case{"fil-PH", true, "fil", "PH"}, Case{"", false, "", ""}, Case{"e", false, "", ""},
          Case{"english", false, "", ""}, Case{"pt-BRA", false, "", ""},
          Case{"de-1", false, "", ""}, Case{"../x", false, "", ""}}) {
        SCOPED_TRACE(c.tag);
        auto parsed = SystemInfo::ParseLanguageTag(c.tag);
        ASSERT_EQ(parsed.has_value(), c.valid);
        // A refused tag has no value, so the fields below must not be read.
        if (!c.valid)
            continue;
        EXPECT_EQ(parsed->language, c.language);
        EXPECT_EQ(parsed->region, c.region);
    }
}

TEST(SystemInfoTest, LanguageOverrideWinsUntilCleared) {
    SystemInfo::OverrideLanguage("pt-BR");
    EXPECT_EQ(SystemInfo::Locale().language, "pt");
    EXPECT_EQ(SystemInfo::Locale().region, "BR");
    SystemInfo::OverrideLanguage("not a tag");  // ignored: the previous override stays
    EXPECT_EQ(SystemInfo::Locale().language, "pt");
    SystemInfo::OverrideLanguage("");
    // The real system language is unknown to the test, so it checks just that clearing the
    // override leaves some language to use.
    EXPECT_FALSE(SystemInfo::Locale().language.empty());
}

TEST(SystemInfoTest, LaunchAddressIsSetAndCleared) {
    SystemInfo::SetLaunchAddress("dripswing://mint?id=7");
    EXPECT_EQ(SystemInfo::LaunchAddress(), "dripswing://mint?id=7");
    SystemInfo::SetLaunchAddress("");
    EXPECT_FALSE(SystemInfo::LaunchAddress());
}

TEST(SystemInfoTest, OpensOnlyWebAndMailAddresses) {
    std::vector<std::string> opened;
    // Stands in for the real opener, so no browser starts and each address that gets through is
    // recorded.
    SystemInfo::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    for (const Case& c :
         {Case{"https://example.com/privacy", true}, Case{"HTTP://example.com", true},
          Case{"mailto:help@example.com", true}, Case{"file:///etc/passwd", false},
          Case{"javascript:alert(1)", false}, Case{"dripswing://open", false},
          Case{"https://", false}, Case{"https://a.com/\nrm", false},
          Case{"https://a.com/ b", false}, Case{"", false}}) {
        SCOPED_TRACE(c.url);
        opened.clear();
        EXPECT_EQ(SystemInfo::OpenUrl(c.url), c.opens);
        // Checking the return value alone would miss an address that was opened and then reported
        // as refused.
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    }
    // The lambda refers to the local vector opened, so it must not stay installed after this test
    // returns.
    SystemInfo::SetUrlOpener(nullptr);
}

TEST(SystemInfoTest, ReachableOnlyThroughAnUpNonLoopbackInterface) {
    sockaddr_in ipv4{};
    ipv4.sin_family = AF_INET;
    sockaddr_in6 ipv6{};
    ipv6.sin6_family = AF_INET6;
    // On Linux the interface list also has link-level entries of this family; an interface with
    // nothing else has no IP address and cannot carry traffic to a server.
    sockaddr link{};
    link.sa_family = AF_PACKET;

    struct Case {
        const char* name;
        unsigned flags;
        sockaddr* address;
        bool usable;
    };
    // Both flags are required: the "down" case below has IFF_UP without IFF_RUNNING, as with an
    // unplugged cable, and must not count.
    const unsigned up = IFF_UP | IFF_RUNNING;
    for (const Case& c :
         {Case{"loopback", up | IFF_LOOPBACK, reinterpret_cast<sockaddr*>(&ipv4), false},
          Case{"down", IFF_UP, reinterpret_cast<sockaddr*>(&ipv4), false},
          Case{"no IP address", up, &link, false}, Case{"no address", up, nullptr, false},
          Case{"ipv4", up, reinterpret_cast<sockaddr*>(&ipv4), true},
          Case{"ipv6", up, reinterpret_cast<sockaddr*>(&ipv6), true}}) {
        SCOPED_TRACE(c.name);
        ifaddrs loopback{};
        loopback.ifa_flags = up | IFF_LOOPBACK;
        loopback.ifa_addr = reinterpret_cast<sockaddr*>(&ipv4);
        ifaddrs entry{};
        entry.ifa_flags = c.flags;
        entry.ifa_addr = c.address;
        // The entry under test comes second, behind a loopback interface, so the search has to
        // walk on past one that does not count.
        loopback.ifa_next = &entry;
        EXPECT_EQ(NetworkInterfaces::AnyUsable(&loopback), c.usable);
    }
    EXPECT_FALSE(NetworkInterfaces::AnyUsable(nullptr));
}

TEST(SystemInfoTest, ABackendOnThisMachineNeedsOnlyTheLoopbackInterface) {
    sockaddr_in ipv4{};
    ipv4.sin_family = AF_INET;
    const unsigned up = IFF_UP | IFF_RUNNING;
    ifaddrs ethernet{};
    ethernet.ifa_flags = up;
    ethernet.ifa_addr = reinterpret_cast<sockaddr*>(&ipv4);
    ifaddrs loopback{};
    loopback.ifa_flags = up | IFF_LOOPBACK;
    loopback.ifa_addr = reinterpret_cast<sockaddr*>(&ipv4);
    // The copy keeps the address and loses IFF_UP and IFF_RUNNING, so the flags alone must make it
    // unusable.
    ifaddrs loopbackDown = loopback;
    loopbackDown.ifa_flags = IFF_LOOPBACK;

    // The last three columns give the expected answer when the list holds just the running
    // loopback, just the ethernet, or just the stopped loopback.
    struct Case {
        const char* url;
        bool loopbackHost, withLoopbackOnly, withEthernetOnly, withLoopbackDown;
    };
    for (const Case& c : {
             Case{"http://127.0.0.1:8080/v1", true, true, false, false},
             Case{"http://127.4.5.6/v1", true, true, false, false},
             Case{"http://LOCALHOST:99", true, true, false, false},
             Case{"http://[::1]:8080/v1", true, true, false, false},
             Case{"https://nft.example/v1", false, false, true, false},
             Case{"https://127.0.0.1.example/v1", false, false, true, false},
             Case{"http://128.0.0.1/", false, false, true, false},
             Case{"https://user@localhost.evil.example/", false, false, true, false},
             Case{"", false, false, true, false},
             Case{"not an address", false, false, true, false},
         }) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(NetworkInterfaces::IsLoopbackHost(c.url), c.loopbackHost);
        EXPECT_EQ(NetworkInterfaces::CanReach(c.url, &loopback), c.withLoopbackOnly);
        EXPECT_EQ(NetworkInterfaces::CanReach(c.url, &ethernet), c.withEthernetOnly);
        EXPECT_EQ(NetworkInterfaces::CanReach(c.url, &loopbackDown), c.withLoopbackDown);
    }
}

TEST(NumberFormatTest, GroupsDigitsByCulture) {
    struct Case {
        const char* culture;
        std::int64_t value;
        const char* text;
    };
    // Groups of three are counted from the right and the sign stays outside them: -98765 becomes
    // -98.765 in German. Three digits or fewer get no separator.
    for (const Case& c :
         {Case{"en", 1200, "1,200"}, Case{"en-US", 1234567, "1,234,567"}, Case{"de", 1200, "1.200"},
          Case{"de-DE", -98765, "-98.765"}, Case{"pt-BR", 25000, "25.000"}, Case{"en", 999, "999"},
          Case{"de", 0, "0"}}) {
        SCOPED_TRACE(testing::Message() << c.culture << " " << c.value);
        NumberFormat::SetCulture(c.culture);
        EXPECT_EQ(NumberFormat::Culture(), c.culture);
        EXPECT_EQ(NumberFormat::Grouped(c.value), c.text);
    }
    NumberFormat::SetCulture("");
}

TEST(NumberFormatTest, FollowsTheSystemLanguageWhenNoCultureIsSet) {
    // With no culture set, the separator follows the language override instead, so 1200 changes
    // from "1.200" to "1,200" without another call to SetCulture.
    NumberFormat::SetCulture("");
    SystemInfo::OverrideLanguage("de");
    EXPECT_EQ(NumberFormat::Grouped(1200), "1.200");
    SystemInfo::OverrideLanguage("en-GB");
    EXPECT_EQ(NumberFormat::Grouped(1200), "1,200");
    SystemInfo::OverrideLanguage("");
}

}  // namespace
}  // namespace ds
