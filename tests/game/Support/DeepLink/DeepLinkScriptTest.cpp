/*
 * Checks the address parser on its own, then the script that reads the launch address at start,
 * logs the link target and reports NFT starts to the event log. The domain that a link must carry
 * is part of the shared deployment settings, so each test sets its own and the saved settings are
 * put back afterwards.
 */
#include "game/Support/DeepLink/DeepLinkScript.h"

#include "engine/Core/GameObject.h"
#include "engine/Platform/SystemInfo.h"
#include "game/Data/DeploymentSettings.h"
#include "game/Support/DeepLink/DeepLinkUtils.h"
#include "game/Support/NVPManager.h"
#include "tests/game/Data/LogCapture.h"
#include "tests/game/Services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(DeepLinkUtilsTest, OnlyThePrefixWithAFirstSegmentNftIsAnNftStart) {
    const DeploymentSettings saved = DeploymentSettings::Current();
    DeepLinkUtils::SetDomain("play.example.com");
    struct Case {
        std::string address;
        std::optional<LinkTarget> target;  // nullopt: no link at all
    };
    // Only the first segment after the prefix counts, whole and case-sensitive: "/nft/42/x" is an
    // NFT link, while "/nfts" and "/NFT" are links with no target. A different scheme or domain is
    // not a link.
    const std::vector<Case> cases = {
        {"nft://play.example.com/nft", LinkTarget::NFT},
        {"nft://play.example.com/nft/", LinkTarget::NFT},
        {"nft://play.example.com/nft/42/x", LinkTarget::NFT},
        {"nft://play.example.comnft", LinkTarget::NFT},  // the prefix is cut, not the slash
        {"nft://play.example.com/nfts", LinkTarget::None},
        {"nft://play.example.com/NFT", LinkTarget::None},
        {"nft://play.example.com/gallery/nft", LinkTarget::None},
        {"nft://play.example.com", LinkTarget::None},
        {"nft://play.example.com/", LinkTarget::None},
        {"nft://other.example.org/nft", std::nullopt},
        {"https://play.example.com/nft", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto info = DeepLinkUtils::Parse(c.address);
        // Stops the test on a mismatch, so the target is dereferenced below only when both sides
        // have a value.
        ASSERT_EQ(info.has_value(), c.target.has_value()) << c.address;
        if (info) {
            EXPECT_EQ(info->linkTarget, *c.target) << c.address;
            // The id stays 0 even when a number follows, as in "/nft/42/x".
            EXPECT_EQ(info->id, 0);
        }
    }
    // Without a domain setting no address is a link.
    DeepLinkUtils::SetDomain("");
    EXPECT_FALSE(DeepLinkUtils::Parse("nft:///nft").has_value());
    DeploymentSettings::SetCurrent(saved);
}

class DeepLinkScriptTest : public testing::ServicesTest {
protected:
    ~DeepLinkScriptTest() override {
        // The launch address is process-wide too and would otherwise reach later tests.
        ds::SystemInfo::SetLaunchAddress("");
        DeploymentSettings::SetCurrent(saved);
    }
    const DeploymentSettings saved = DeploymentSettings::Current();
};

TEST_F(DeepLinkScriptTest, StartLogsTheTargetAndReportsOnlyNftStarts) {
    DeepLinkUtils::SetDomain("play.example.com");
    LocalServices& services = StartLocal();
    ds::GameObject::Create("NVPManager").AddComponent<NVPManager>();
    // Gives the manager a frame to start before the first script is created.
    loop.Step(1);
    // A running total, because the event log keeps growing over the three passes: the first
    // address adds one report and the other two leave it at 1.
    int expectedReports = 0;
    for (const char* address :
         {"nft://play.example.com/nft/7", "nft://play.example.com/menu", ""}) {
        SCOPED_TRACE(address);
        ds::SystemInfo::SetLaunchAddress(address);
        // The fixture's constructor turns logging off, and the checks below read the log.
        ds::Log::SetEnabled(true);
        test::LogCapture log;
        ds::GameObject::Create("DeepLinkScript").AddComponent<DeepLinkScript>();
        loop.Step(2);
        // This substring test is enough for the three addresses here; it does not repeat the
        // parser's rule.
        const bool nft = std::string(address).find("/nft") != std::string::npos;
        expectedReports += nft ? 1 : 0;
        EXPECT_EQ(log.Contains("NV_DEBUG:: DeepLinkScript: Start -> LinkTarget.NFT"), nft);
        EXPECT_EQ(log.Contains("NV_DEBUG:: DeepLinkScript: Start -> LinkTarget.NONE"), !nft);
        int reported = 0;
        for (const auto& line : testing::ReadJsonLines(services.EventLogFile()))
            reported += line.dump().find("appStartFromNFTLink") != std::string::npos;
        EXPECT_EQ(reported, expectedReports);
    }
}

}  // namespace
}  // namespace game
