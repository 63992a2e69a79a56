#pragma once

namespace game {

enum class LinkTarget { None = 0, NFT = 1 };

// What a launch address asks the game to open.
struct DeepLinkInfo {
    LinkTarget linkTarget = LinkTarget::None;
    int id = 0;
};

}  // namespace game
